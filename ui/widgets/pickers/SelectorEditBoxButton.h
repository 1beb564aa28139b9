#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/widgets/EditBox.h"
#include "ui/widgets/pickers/PickerField.h"

namespace engine {
class Menu;
}  // namespace engine
class GenericButton;

// A form field for a value from a short list that may also be typed: a light grey button that opens
// the list picker in the bottom panel (dark layer, white box, bar and "Done!" in the host node). When
// "Other" is picked the button turns into an edit box with a back button at its right end that
// reopens the list; the typed text, cleaned of characters outside the allowed set, becomes the value.
// The owner reads getOptionSelected. The field opens whatever other picker is up, and clears the
// shared picker-open flag at once when it closes.
class SelectorEditBoxButton : public PickerField, public engine::EditBoxDelegate {
  public:
    static std::shared_ptr<SelectorEditBoxButton> create(engine::Node* host, const engine::Size& size,
                                                         const std::string& prompt,
                                                         const std::vector<std::string>& options,
                                                         const engine::Color3B& color);
    virtual bool init(engine::Node* host, const engine::Size& size, const std::string& prompt,
                      const std::vector<std::string>& options, const engine::Color3B& color);
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // Both play the click every time, whether or not there is anything to open or close.
    void openPersonPicker(engine::Node* sender);
    void closePersonPicker(engine::Node* sender);

    const std::string& getOptionSelected() const { return selectedOption_; }
    // Back to the grey button, showing the text; the text becomes the value.
    void setOptionSelected(const std::string& option);
    // Back to the grey button, showing the text; the value stays.
    void setText(const std::string& text);
    // The grey button shown (true) or the edit box with its back button (false).
    void toggleEditBox(bool showButton);
    void setButtonColor(const engine::Color3B& color);

    void createDarkBG(int z);
    void createDoneBarAt(const engine::Color4B& color, int z);
    void createWhiteBox(engine::Node* node);
    void destroyDarkBG();
    void destroyDoneBar();
    void destroyWhiteBox(engine::Node* node);

    GenericButton* getMainButton() const { return mainButton_.get(); }
    GenericButton* getDoneButton() const { return doneButton_.get(); }
    engine::EditBox* getOtherBox() const { return otherBox_.get(); }
    engine::Menu* getBackMenu() const { return backMenu_.get(); }
    engine::Node* getHostNode() const { return hostNode_.lock().get(); }
    bool isPickerShowing() const { return pickerOpen_; }

    // Removed while its panel is up, the field takes the panel and its flag down with it.
    void cleanup() override;

    static constexpr const char* kClick = "menuclickv3.mp3";
    static constexpr const char* kOther = "Other";
    static constexpr engine::Color3B kGrey{225, 225, 225};

  private:
    // A tap above "Done!" while this field's own panel is open, shown or not.
    bool closesOnTap(const engine::Vec2& windowPoint) const override;
    void closeOnTap() override { closePersonPicker(this); }
    bool panelUp() const override { return pickerOpen_; }
    void takeDownPanel();

    std::weak_ptr<engine::Node> hostNode_;
    bool pickerOpen_ = false;
    std::string promptText_;
    std::string selectedOption_;
    std::vector<std::string> options_;
    engine::Color3B doneColor_;
    std::shared_ptr<GenericButton> mainButton_;
    std::shared_ptr<GenericButton> doneButton_;
    std::shared_ptr<engine::EditBox> otherBox_;
    std::shared_ptr<engine::Menu> backMenu_;
    std::weak_ptr<engine::Node> picker_;
};
