#pragma once
#include <memory>
#include <string>

#include "shell/frame/StyleNode.h"

class ConfirmationOverlayBox;
class ContactButton;
class FmtConfOB;
class ForgotLoginOverlayBox;
class GenericButton;
class GenericSelector;
class GenericSelectorButton;
class PassConfOverlayBox;
class TipSlideoutBox;
class ZovozIdoveBox;
class ZovozIdoveButton;

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The signed-in parent's home: the row of the parent, the shown children and "New Player". The home
// bundle is loaded again when the row was last built three hours ago or more.
class HomeScene : public StyleNode {
  public:
    static constexpr const char* kLoadKey = "loadData";
    static constexpr const char* kLaunchKey = "launchPlayerHomeOnDelay";
    static constexpr const char* kSelectorName = "selectorScroller";
    static constexpr const char* kLogoName = "CWCKlogo";
    static constexpr long kReloadHours = 3;
    static constexpr const char* kFactKey = "showFact";
    static constexpr const char* kQCKey = "showQC";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<HomeScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;

    virtual void showFact(float dt);
    virtual void showQC(float dt);
    // The account-sync warning's answer, and the password given after "Yes, right away!".
    virtual void syncIssueCallback(FmtConfOB* prompt);
    virtual void syncPWConfirm(engine::Node* sender);
    void showZovozIdoveCallback(engine::Node* sender);
    void loadData(float dt);
    void menuAccountCallback(GenericSelectorButton* button);
    void menuNewPlayerCallback(engine::Node* sender);
    void menuPasswordCheck(engine::Node* sender);
    void menuParentCallback(engine::Node* sender);
    void menuForgotCallback(engine::Node* sender);
    void deleteAccount(GenericSelectorButton* button);
    void deleteResponseCallback(GenericButton* button);
    void doDelete();
    void launchPlayerHomeOnDelay(float dt);

    // The parent's own player is registered, then hidden from the child row.
    static void queueParentRegistration();
    // The parent's own player (null while it is not registered) becomes current, in the parent section.
    static void makeParentCurrent();

    static constexpr int kMaxDeleteAttempts = 10;
    static constexpr const char* kDeleteGiveUp = "Unable to delete player! If this error persists, email ";
    static constexpr const char* kSyncText =
        "You will be unable to use Account Sync features such as account reconciliation until the "
        "credentials are updated and the accounts re-linked. Do you want to do this now?";

    bool getBusy() const { return busy_; }
    const std::string& getDeletingName() const { return deletingName_; }
    int getDeleteAttempts() const { return deleteAttempts_; }
    engine::Sprite* getTrashBucket() const { return trashBucket_.get(); }
    GenericSelector* getSelector() const { return selector_.get(); }
    PassConfOverlayBox* getParentPassBox() const { return passBox_.get(); }
    ForgotLoginOverlayBox* getForgotBox() const { return forgotBox_.get(); }
    ConfirmationOverlayBox* getDeleteConfirm() const { return deleteConfirm_.get(); }
    ContactButton* getContactButton() const { return contactButton_.get(); }
    TipSlideoutBox* getFactBox() const { return factBox_.get(); }
    ZovozIdoveButton* getQCButton() const { return qcButton_.get(); }
    ZovozIdoveBox* getQCBox() const { return qcBox_.get(); }
    FmtConfOB* getSyncPrompt() const { return syncPrompt_.get(); }
    PassConfOverlayBox* getSyncPassBox() const { return syncPassBox_.get(); }

  private:
    // Wall-clock seconds, so tests can move "now".
    static long nowSeconds();
    void buildRow();
    void countUseForRatePrompt();
    void addTrashBucket();
    // Makes the parent's own player current and enters the parent section through `run`.
    void enterParentSection(void (*run)());
    void buildSyncIssuePrompt();

    // Which parent request the busy flag waits for.
    enum class ParentRequest { Registration, Credentials };
    ParentRequest parentRequest_ = ParentRequest::Registration;

    bool busy_ = false;
    std::string deletingName_;
    int deleteAttempts_ = 0;
    std::shared_ptr<GenericSelector> selector_;
    std::shared_ptr<PassConfOverlayBox> passBox_;
    std::shared_ptr<ForgotLoginOverlayBox> forgotBox_;
    std::shared_ptr<ConfirmationOverlayBox> deleteConfirm_;
    std::shared_ptr<ContactButton> contactButton_;
    std::shared_ptr<engine::Sprite> trashBucket_;
    std::shared_ptr<TipSlideoutBox> factBox_;
    std::shared_ptr<ZovozIdoveButton> qcButton_;
    std::shared_ptr<ZovozIdoveBox> qcBox_;
    std::shared_ptr<FmtConfOB> syncPrompt_;
    std::shared_ptr<PassConfOverlayBox> syncPassBox_;
};
