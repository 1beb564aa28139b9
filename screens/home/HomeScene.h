#pragma once
#include <memory>
#include <string>

#include "shell/frame/StyleNode.h"

class ConfirmationOverlayBox;
class ContactButton;
class ForgotLoginOverlayBox;
class GenericSelector;
class PassConfOverlayBox;

namespace engine {
class Scene;
}

// The signed-in parent's home: the row of the parent, the shown children and "New Player". The home
// bundle is loaded again when the row was last built three hours ago or more.
class HomeScene : public StyleNode {
  public:
    static constexpr const char* kLoadKey = "loadData";
    static constexpr const char* kLaunchKey = "launchPlayerHomeOnDelay";
    static constexpr const char* kSelectorName = "selectorScroller";
    static constexpr const char* kLogoName = "CWCKlogo";
    static constexpr long kReloadHours = 3;

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<HomeScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;

    void loadData(float dt);
    void menuAccountCallback(engine::Node* sender);
    void menuNewPlayerCallback(engine::Node* sender);
    void menuPasswordCheck(engine::Node* sender);
    void menuParentCallback(engine::Node* sender);
    void menuForgotCallback(engine::Node* sender);
    void deleteResponseCallback(engine::Node* sender);
    void launchPlayerHomeOnDelay(float dt);

    bool getBusy() const { return busy_; }
    GenericSelector* getSelector() const { return selector_.get(); }
    PassConfOverlayBox* getParentPassBox() const { return passBox_.get(); }
    ForgotLoginOverlayBox* getForgotBox() const { return forgotBox_.get(); }
    ConfirmationOverlayBox* getDeleteConfirm() const { return deleteConfirm_.get(); }
    ContactButton* getContactButton() const { return contactButton_.get(); }

  private:
    // Wall-clock seconds, so tests can move "now".
    static long nowSeconds();
    void buildRow();

    bool busy_ = false;
    std::string deletingName_;
    int deleteAttempts_ = 0;
    std::shared_ptr<GenericSelector> selector_;
    std::shared_ptr<PassConfOverlayBox> passBox_;
    std::shared_ptr<ForgotLoginOverlayBox> forgotBox_;
    std::shared_ptr<ConfirmationOverlayBox> deleteConfirm_;
    std::shared_ptr<ContactButton> contactButton_;
};
