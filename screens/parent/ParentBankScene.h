#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ALDetailStatus.h"
#include "api/ALMFAType.h"
#include "data/DataQueueItem.h"
#include "engine/widgets/ScrollView.h"
#include "shell/frame/StyleNode.h"

class ALLoginNode;
class PlayerData;
class ConfirmationDialog;
class ControlButtonSet;
class LabeledButton;
class ListMoreButton;
class PanelDisplay;
class PBPlayerSummary;
class PipCounter;
class TransLineItem;
namespace engine {
class ColorLayer;
class Label;
}  // namespace engine

// The parent's bank page ("Parent Bank"): the children as cards with balance, goal and link state; one
// child's transactions in pages of four; and the wizard that links a child's savings to an account at
// the family's bank, with its help chain. Exactly one of the three views shows at a time.
//
// Every action goes through the data manager's queue; `requestKind` says which one the page waits for,
// so the frame's poll routes each answer. What the parent types for the bank is never logged and is
// wiped once used, when its panel goes, when the wizard closes and when the page goes.
class ParentBankScene : public StyleNode {
  public:
    static constexpr const char* kLinkImage = "ReconcileButtonUnselected.png";
    static constexpr const char* kLinkImageSelected = "ReconcileButtonSelected.png";
    static constexpr const char* kNextImage = "BankNextButtonUnselected.png";
    static constexpr const char* kNextImageSelected = "BankNextButtonSelected.png";
    static constexpr engine::Color3B kLinkColor{10, 130, 138};
    static constexpr engine::Color3B kTextColor{88, 89, 91};
    // Re-fetches in a row that bring neither a challenge to show nor an account before the page gives up.
    static constexpr int kMaxRefetches = 3;

    enum RequestKind : int {
        kLoadAccounts = 0,
        kPlayerTransactions = 1,
        kPoll = 2,
        kSignIn = 3,
        kChallenges = 4,
        kAnswers = 5,
        kAccountsContinue = 6,
        kLinkAccount = 7,
    };

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ParentBankScene> create();
    ~ParentBankScene() override;

    bool init() override;
    void onExit() override;
    void successResponse() override;
    void errorResponse() override;

    // Views.
    virtual void hideAllActiveViews();
    virtual void setCurrentView(std::shared_ptr<engine::Node> panel);
    virtual void updateView();
    virtual void selectPlayer(PanelDisplay* card);
    virtual void backToList(engine::Node* sender);
    virtual void updateList(float dt);
    virtual void extendList(engine::Node* sender);

    // The link wizard.
    virtual void linkPopUp(engine::Node* sender);
    virtual void startLinkPlayer(engine::Node* sender);
    virtual void submitCredentials();
    virtual void getMFA();
    virtual void alPoll();
    virtual void routeALChallenged();
    virtual void showALChallenges() {}
    virtual void showALChoice();
    virtual void showALQuestion();
    virtual void showALImageData();
    virtual void showALImageChoice();
    virtual void showALCodeInput();
    virtual void submitMFA();
    virtual std::string getChallengeSelected();
    virtual std::vector<std::string> getChoiceSelected();
    virtual std::vector<std::string> getQuestionAnswer();
    virtual std::vector<std::string> getImageAnswer();
    virtual std::vector<std::string> getImageSelected();
    virtual std::vector<std::string> getCodeInput();
    virtual void getAccountList();
    virtual void goRightToAccountList();
    virtual void showAccountList();
    virtual void confirmFinalLink();
    virtual void dismissConfirm(engine::Node* sender);
    virtual void finishLinkPlayer(engine::Node* sender);

    // Help when the account is not listed.
    virtual void dontSeeAccount(engine::Node* sender);
    virtual void doesHaveAccount(engine::Node* sender);
    virtual void dontHaveAccount(engine::Node* sender);
    virtual void tryAgain(engine::Node* sender);
    virtual void contactFI(engine::Node* sender);

    virtual void updateStepCheck(engine::Node* sender);
    virtual void prevStepCallback(engine::Node* sender);
    virtual void nextStepCallback(engine::Node* sender);
    virtual void selectorCallback(engine::Node*) {}
    virtual void scrollViewListener(engine::Node*, engine::ScrollView::EventType) {}

  private:
    // The support address for the e-mail: one plain address, else empty.
    static std::string plainAddress(const std::string& address);
    void buildTransactionArea();
    void buildPlayerBar();
    void buildWizardBar();
    // At priority 1, then the frame's poll unless told otherwise; the page's copy of the parameters is
    // wiped once queued.
    void queue(DataAction action, std::vector<std::string> params, bool poll = true);
    void routeByStatus();
    // Counts a fetch that brought nothing to show; false (after the banner) once too many came in a row.
    bool countRefetch();
    void showBanner(const std::string& text);
    void wipeEntries();
    static void wipePanel(engine::Node* panel);
    std::shared_ptr<PlayerData> managedChild() const;
    std::string childName() const;
    void showSummaryFor(const std::shared_ptr<PlayerData>& player);
    void placePanel(const std::shared_ptr<engine::Node>& panel);
    void restoreNextButton();
    void setLinkButtonState(bool enabled, int opacity);
    bool linkAvailable() const;

    engine::Size cardSize_;
    engine::Size panelSize_;
    engine::Vec2 panelOrigin_;
    int requestKind_ = kLoadAccounts;
    bool resumeLink_ = false;
    bool hasLinkAccounts_ = false;
    int listPages_ = 0;
    int refetches_ = 0;
    float contentTop_ = 0.f;
    float contentHeight_ = 0.f;
    float barHeight_ = 0.f;

    std::shared_ptr<engine::Node> transArea_;
    std::shared_ptr<engine::ScrollView> transScroll_;
    std::shared_ptr<ListMoreButton> moreButton_;
    std::vector<std::shared_ptr<TransLineItem>> rows_;
    std::vector<std::shared_ptr<engine::ColorLayer>> rules_;
    std::shared_ptr<engine::Node> playerBar_;
    std::shared_ptr<LabeledButton> backButton_;
    std::shared_ptr<LabeledButton> linkButton_;

    std::shared_ptr<engine::Node> childArea_;
    std::shared_ptr<engine::Label> hint_;
    std::shared_ptr<engine::ScrollView> childScroll_;
    std::vector<std::shared_ptr<PanelDisplay>> cards_;
    PanelDisplay* selectedCard_ = nullptr;
    std::shared_ptr<PBPlayerSummary> summary_;

    std::shared_ptr<ConfirmationDialog> linkDialog_;
    std::shared_ptr<ConfirmationDialog> confirmDialog_;

    std::shared_ptr<engine::Node> wizardBar_;
    std::shared_ptr<ControlButtonSet> stepButtons_;
    std::shared_ptr<PipCounter> pips_;
    std::shared_ptr<ALLoginNode> loginPanel_;
    std::shared_ptr<engine::ColorLayer> panelSheet_;  // under whichever link panel is shown
    std::shared_ptr<engine::Node> currentPanel_;
    ALMFAType currentMFAType_ = AL_MFA_NONE;
};
