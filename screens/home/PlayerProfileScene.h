#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/EditBox.h"
#include "shell/frame/StyleNode.h"
#include "ui/widgets/selectors/GenericPageSelectorData.h"

class GenericPagingSelector;
class GenericSelectorButton;
class GenericPickerButton;

namespace engine {
class Label;
}  // namespace engine

// The child's profile form that the new and edit player screens share: the avatar row (the login's
// avatars, or the nine built-in ones without them), the avatar choice, the nickname box with its
// cleaning, and the age range and birthday picker buttons.
class PlayerProfileScene : public StyleNode, public engine::EditBoxDelegate {
  public:
    static constexpr const char* kNicknameBox = "nicknameBox";
    static constexpr const char* kNoteLabel = "noteLabel";
    static constexpr const char* kNotGiven = "Not Given";
    static constexpr engine::Color3B kPickerGrey{225, 225, 225};
    static constexpr engine::Color3B kRed{224, 32, 39};
    static constexpr engine::Color3B kGreen{0, 120, 70};

    // The avatar button's callback: a built-in avatar is kept as its number, a downloaded one as its
    // second id.
    void selectAvatar(GenericSelectorButton* button);
    // The id an avatar of the row is saved as, from its caption.
    static std::string avatarIdOf(const std::string& caption);
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    // The nickname is taken, cleaned, when editing ends.
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    static const std::vector<std::string>& ageRanges();

    bool getIsSubmitting() const { return isSubmitting_; }
    const std::string& getNickname() const { return nickname_; }
    const std::string& getAvatarId() const { return avatarId_; }
    GenericPagingSelector* getAvatarRow() const { return avatarRow_.get(); }
    engine::EditBox* getNicknameBox() const { return nicknameBox_.get(); }
    GenericPickerButton* getAgeButton() const { return ageButton_.get(); }
    GenericPickerButton* getBirthdayButton() const { return birthdayButton_.get(); }

  protected:
    // The avatar records in row order; with `preselect` the first login avatar becomes the choice.
    std::vector<GenericPageSelectorData> avatarList(bool preselect);
    // The avatar row under the top bar, in the content layer at z.
    bool addAvatarRow(bool preselect, int z);
    // Centres the row on the avatar whose id is the one held (the child's stored avatar); an id the row
    // lacks leaves the row as it is.
    void showStoredAvatar();
    // The nickname box of size `size` under the avatar row, in the content layer at z.
    bool addNicknameBox(const engine::Size& size, const std::string& text, const std::string& placeholder,
                        int z);
    // A white note in `box`, centred and top-aligned, with the given shadow; a text that would run out
    // of the box at `fontSize` gets a smaller size that fits.
    static std::shared_ptr<engine::Label> makeNote(const std::string& text, float fontSize,
                                                   const engine::Size& box, const engine::Color4B& shadow,
                                                   const engine::Size& offset, int blur);
    // A picker button of the profile form ("list" over the age ranges, or "birthday").
    static std::shared_ptr<GenericPickerButton> makePicker(const std::string& prompt, const std::string& type,
                                                           const engine::Size& size);

    bool isSubmitting_ = false;
    std::string nickname_;
    std::string ageRange_;
    std::string birthday_;
    std::string avatarId_;
    std::shared_ptr<GenericPagingSelector> avatarRow_;
    std::shared_ptr<engine::EditBox> nicknameBox_;
    std::shared_ptr<GenericPickerButton> ageButton_;
    std::shared_ptr<GenericPickerButton> birthdayButton_;
};
