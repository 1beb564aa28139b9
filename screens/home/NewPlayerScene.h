#pragma once
#include <memory>
#include <string>

#include "screens/home/PlayerProfileScene.h"

class ConfirmationOverlayBox;
class GenericButton;

namespace engine {
class Label;
class Scene;
}  // namespace engine

// A new child's profile ("New Player"): avatar, nickname, optional age range and birthday. Without a
// birthday the parent is asked once whether to give one; a registration adds the child and shows the
// home screen.
class NewPlayerScene : public PlayerProfileScene {
  public:
    static constexpr const char* kNote =
        "Note: Nickname must be at least 1 character and only be made of letters and numbers";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<NewPlayerScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    void editBoxReturn(engine::EditBox* box) override;

    void submitNewPlayerCallback(engine::Node* sender);
    void confirmNewPlayerSubmit(engine::Node* sender);
    void backMenuCallback(engine::Node* sender);

    ConfirmationOverlayBox* getConfirmBox() const { return confirmBox_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }

  private:
    void registerPlayer();

    std::shared_ptr<ConfirmationOverlayBox> confirmBox_;
    std::shared_ptr<GenericButton> submitButton_;
    std::shared_ptr<engine::Label> note_;
};
