#pragma once
#include <memory>
#include <string>

#include "screens/home/PlayerProfileScene.h"

class GenericButton;

namespace engine {
class Scene;
}  // namespace engine

// The current child's profile ("Edit Player"): avatar, nickname, age range and birthday, prefilled
// from the player. Only what changed is sent; a save returns to the child's hub. Without a current
// player only the frame is shown.
class EditPlayerScene : public PlayerProfileScene {
  public:
    static constexpr engine::Color3B kGreenBar{139, 197, 65};
    static constexpr const char* kNote =
        "Note: Nickname must be at least 1 character and may not contain any non-alphanumeric characters";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<EditPlayerScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    void editBoxReturn(engine::EditBox* box) override;

    void submitNewPlayerCallback(engine::Node* sender);

    // A stored birthday as "March, 5"; "Not Given" for none or for a month or day that is no date.
    static std::string convertBirthdayToDisplay(const std::string& birthday);
    // "March, 5" back to "0000-03-05".
    static std::string convertBirthdayToNum(const std::string& display);
    // 1 to 12 for an exact month name, else 0.
    static int getNumForMonth(const std::string& month);

    GenericButton* getSaveButton() const { return saveButton_.get(); }

  private:
    std::shared_ptr<GenericButton> saveButton_;
};
