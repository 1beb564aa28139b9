#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/DataQueueItem.h"
#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "shell/frame/StyleNode.h"
#include "ui/widgets/lists/CheckListData.h"

class CheckListScrollView;
class ColorLabeledButton;
class DoubleAreaButton;
class FmtConfOB;
class SyncWindow;
class TransactionData;

namespace engine {
class Scene;
}  // namespace engine

// "Match Your Transactions": for the current player and one month at a time, the linked account's
// unmatched transactions over the Savings Register's unmatched entries. Rows of equal amounts are
// tinted in pairs; a checked row goes onto its card (account left, register right), and the match
// button between the cards removes, adds or updates a register entry so that the register agrees
// with the bank, then marks the bank transaction matched.
//
// A match runs in two steps: the register side first (for an added entry, its own match update too),
// and the bank transaction's mark only once that has succeeded, so a failed register change never
// leaves a bank transaction marked with nothing matched to it.
//
// The screen loads nothing itself: the rows come from the data manager's model.
class ReconcileScene : public StyleNode {
  public:
    static constexpr const char* kTitle = "Reconcile";
    static constexpr const char* kEmptyNote = "No unmatched transactions!";
    static constexpr const char* kSavingsName = "Savings";
    static constexpr const char* kSyncName = "Sync";
    static constexpr const char* kCoinSound = "coins.wav";
    static constexpr const char* kCoinPicture = "snoutlycoin.png";
    static constexpr const char* kNoPlayer = "No active player";
    static constexpr int kMinPoints = 10;
    static constexpr int kMaxPoints = 20;
    static constexpr float kFlightSeconds = 0.4f;
    static constexpr float kCardFadeSeconds = 0.5f;

    // The colours pairs of equal amounts are tinted with, at most one pair each.
    static const std::vector<engine::Color3B>& pairColors();
    // One row of either list for a transaction: its id; "Date", "Amount", "Memo".
    static CheckListData rowFor(const TransactionData& transaction);

    // The texts it lays out as it is built, for laying them out ahead on a worker (the match button's
    // caption once its picture is in).
    static std::vector<engine::Label::TextSpec> texts();

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ReconcileScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;

    virtual void monthAdd(engine::Node* sender);
    virtual void monthSubtract(engine::Node* sender);
    virtual void updateTimeLabel();
    virtual void clearSavingsWindow();
    virtual void clearYSAWindow();
    virtual void updateSavingsScroller(float);
    virtual void updateYSAScroller(float);
    virtual void updateAutoMatches();
    virtual void savingsCheckCallback(engine::Node* sender);
    virtual void ysaCheckCallback(engine::Node* sender);
    virtual void reconcileCallback(engine::Node* sender);
    virtual void confirmReconcile(engine::Node* sender);
    virtual void doReconcile();
    virtual void animateCoinExplosion(int count);

    // Which step of a match waits on the data manager.
    enum class Awaiting { Nothing, RegisterSide, AccountSide };

    int getMonth() const { return month_; }
    int getYear() const { return year_; }
    Awaiting getAwaiting() const { return awaiting_; }
    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    engine::Label* getYSAHeading() const { return ysaHeading_.get(); }
    engine::Label* getSavingsHeading() const { return savingsHeading_.get(); }
    SyncWindow* getSavingsWindow() const { return savingsWindow_.get(); }
    SyncWindow* getYSAWindow() const { return ysaWindow_.get(); }
    CheckListScrollView* getSavingsScroller() const { return savingsScroller_.get(); }
    CheckListScrollView* getYSAScroller() const { return ysaScroller_.get(); }
    ColorLabeledButton* getReconcileButton() const { return reconcileButton_.get(); }
    DoubleAreaButton* getNextButton() const { return nextButton_.get(); }
    DoubleAreaButton* getPrevButton() const { return prevButton_.get(); }
    FmtConfOB* getConfOB() const { return confOB_.get(); }

  private:
    void buildMonthRow(float fs);
    void buildLists(const engine::Size& listSize, const engine::Size& rowSize, float fs);
    void buildCards();
    void buildButtonAndPanel();
    void afterMonthChange();
    // Copies the first checked row of the list onto the card, or empties the card.
    void copyCheckedRow(CheckListScrollView& list, SyncWindow& card, bool savingsSide);
    // The three information rows and the prompt; then the panel opens.
    void askFirst(const std::vector<std::string>& rows, const std::string& prompt);
    static std::vector<std::string> infoRows(const TransactionData& transaction);
    std::shared_ptr<TransactionData> accountTransaction() const;
    std::shared_ptr<TransactionData> registerTransaction() const;
    // A register entry that already names the bank transaction as its match, with its date and amount.
    bool isMatchedInRegister(const TransactionData& account) const;
    std::string playerName() const;
    // Queues the register side's change; the bank transaction's mark follows once it succeeded (none
    // when the account id is empty).
    void queueRegisterSide(DataAction action, std::vector<std::string> params, const std::string& accountId);
    void queueAccountSide();
    void finishMatch();
    void refillAfterFailure();
    void fadeCard(SyncWindow& card, bool savingsSide);

    int month_ = 1;
    int year_ = 2000;
    std::shared_ptr<engine::Label> timeLabel_;
    std::shared_ptr<SyncWindow> savingsWindow_;
    std::shared_ptr<SyncWindow> ysaWindow_;
    std::shared_ptr<CheckListScrollView> savingsScroller_;
    std::shared_ptr<CheckListScrollView> ysaScroller_;
    std::shared_ptr<ColorLabeledButton> reconcileButton_;
    std::shared_ptr<FmtConfOB> confOB_;
    std::shared_ptr<DoubleAreaButton> nextButton_;
    std::shared_ptr<DoubleAreaButton> prevButton_;
    std::shared_ptr<engine::Label> ysaHeading_;
    std::shared_ptr<engine::Label> savingsHeading_;
    engine::Color3B sky_;
    float band_ = 0.f;

    Awaiting awaiting_ = Awaiting::Nothing;
    // The bank transaction whose mark waits for the register side, and the day of the match.
    std::string pendingAccountId_;
    std::string matchDay_;
};
