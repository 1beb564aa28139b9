#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/PlayerData.h"
#include "data/DataModel.h"
#include "shell/frame/StyleNode.h"

class CheckListItem;
class CheckListScrollView;
class ChoresSubscriptionOB;
class FmtConfOB;
class GenericPagingSelector;
class GenericSelectorButton;
class LabeledButton;
class ParentChoresOverlayBox;
struct CheckListData;

namespace engine {
class Label;
class Scene;
}  // namespace engine

// The bottom button set shown.
enum BotButtonSet : int { Main = 0, SubmittedActions = 1, MissedActions = 2 };
// The question the batch confirmation asked.
enum : int { ApproveMode = 0, DenyMode = 1 };

// The parent's office for chore work: per child, the occurrences handed in ("Submitted Chores") and
// those let pass ("Missed Chores") as two check lists, one shown at a time. The parent approves or
// rejects handed-in ones and re-assigns or cancels missed ones, one tapped row or all checked rows at
// once; assigns new chores, orders the weekly report and goes on to chore management.
//
// Each decision is queued through ChoreCycle and followed to its end: a failed step drops the rest
// of its occurrence, the work still queued runs on, and the rows are then matched to the model, so a
// row leaves exactly when its occurrence was decided on the service.
class ParentChoresScene : public StyleNode {
  public:
    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ParentChoresScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    void checkMgrState(float dt) override;

    void hideScrollViews(engine::Node* sender);
    void pageSelectorCallback(GenericSelectorButton* button);
    void updateActionListView(float dt);
    void manageCallback(LabeledButton* button);
    void missedCallback(LabeledButton* button);
    void depositCallback(LabeledButton* button);
    void subscriptionCallback(LabeledButton* button);
    void approveActionItemCallback(LabeledButton* button);
    void denyActionItemCallback(LabeledButton* button);
    void quickChorePageSelCallback(ParentChoresOverlayBox* panel);
    void viewActionItemCallback(CheckListItem* row);
    void checkBubCallback(CheckListScrollView* list);
    void detailsSubmitCallback(FmtConfOB* panel);
    void confirmSingleChore(FmtConfOB* panel);
    RecordList<ChoreTransactionData> getSelectedChores(
        const std::vector<std::shared_ptr<CheckListItem>>& rows) const;
    void updatePlayerSelectorAlerts(float dt = 0.f);
    void switchBotButtonsTo(int set);
    void runManageDelayed(float dt);

    // The decisions (each looks its occurrences and chores up again in the model).
    void approveChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence, bool updateChoreCount);
    void denyChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence, bool updateChoreCount);
    void resendChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence);
    void cancelChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence);
    void approveChoresWithData(const RecordList<ChoreTransactionData>& occurrences);
    void denyChoresWithData(const RecordList<ChoreTransactionData>& occurrences);
    void resendChoresWithData(const RecordList<ChoreTransactionData>& occurrences);
    void cancelChoresWithData(const RecordList<ChoreTransactionData>& occurrences);
    std::shared_ptr<ChoreTransactionData> getChoreTransactionByID(const std::string& id) const;
    std::shared_ptr<ChoreData> getChoreByID(const std::string& id) const;

    // The row of an occurrence as the lists show it.
    static CheckListData rowFor(const ChoreTransactionData& occurrence, const std::string& kid);
    static std::vector<std::string> iconsFor(const std::string& timeOfDay);

    // Inspection.
    int getListMode() const { return listMode_; }
    int getBotButtonSet() const { return botButtonSet_; }
    GenericPagingSelector* getPlayerSelector() const { return playerSelector_.get(); }
    CheckListScrollView* getSubmittedList() const { return submittedList_.get(); }
    CheckListScrollView* getMissedList() const { return missedList_.get(); }
    ParentChoresOverlayBox* getAssignPanel() const { return assignPanel_.get(); }
    FmtConfOB* getDetailsPanel() const { return detailsPanel_.get(); }
    FmtConfOB* getSingleChorePanel() const { return singleChorePanel_.get(); }
    ChoresSubscriptionOB* getSubscriptionPanel() const { return subscriptionPanel_.get(); }
    const RecordList<ChoreData>& getChores() const { return chores_; }
    const RecordList<PlayerData>& getPlayers() const { return players_; }
    const std::vector<std::shared_ptr<LabeledButton>>& getBotButtons() const { return botButtons_; }
    // Occurrences whose reward went out while a later step of their approval failed.
    const std::set<std::string>& getPaidOccurrences() const { return paid_; }

    static constexpr const char* kAllKids = "All Kids";
    static constexpr const char* kManageKey = "runManagedDelayed";

  private:
    // What the running poll follows: the rows one decision touches and what it queued.
    struct Decision {
        enum Flow { None, Single, Batch } flow = None;
        int listMode = 0;
        int option = 2;
        bool approving = false;
        bool rejecting = false;  // a reject batch: its counter is "assigned"
        std::vector<std::string> rowIds;
        std::set<std::string> deposited;  // occurrences whose deposit was queued
        std::set<std::string> dropped;    // occurrences whose remaining steps were dropped
        // Approve and reject batches: per chore, its counter before the batch and the batch's
        // occurrences.
        std::vector<std::string> choreOrder;
        std::map<std::string, int> counterBefore;
        std::map<std::string, std::vector<std::string>> choreOccurrences;
        bool lostSteps = false;  // a step failed and was not retried
        bool countersChecked = false;
    };

    void buildEmptyFamily();
    void buildBottomButtons();
    void buildPanels();
    CheckListScrollView* visibleList() const;
    std::shared_ptr<CheckListScrollView> visibleListShared() const;
    std::string selectedCaption() const;
    void filterLists(const std::string& caption);
    void fillDetailsPanel(int tag, bool approve);
    // The chore of an occurrence among the screen's chores, as the model holds it now; null when
    // the screen has none.
    std::shared_ptr<ChoreData> choreFor(const ChoreTransactionData& occurrence) const;
    // The occurrence as the model holds it now.
    std::shared_ptr<ChoreTransactionData> current(const ChoreTransactionData& occurrence) const;
    void beginDecision(Decision::Flow flow, int option, std::vector<std::string> rowIds);
    // Once no foreground work remains: true counters for a batch that lost occurrences, then the
    // rows matched to the model.
    void finishDecision();
    bool queueCounterRepairs();
    bool rowStillOpen(const std::string& id, int mode) const;

    int botButtonSet_ = Main;
    int listMode_ = 0;
    std::shared_ptr<GenericPagingSelector> playerSelector_;
    std::shared_ptr<CheckListScrollView> submittedList_;
    std::shared_ptr<CheckListScrollView> missedList_;
    std::shared_ptr<ParentChoresOverlayBox> assignPanel_;
    std::shared_ptr<FmtConfOB> detailsPanel_;
    std::shared_ptr<FmtConfOB> singleChorePanel_;
    std::shared_ptr<ChoresSubscriptionOB> subscriptionPanel_;
    std::shared_ptr<engine::Label> actionsTitle_;
    RecordList<ChoreData> chores_;
    RecordList<PlayerData> players_;
    std::vector<std::shared_ptr<LabeledButton>> botButtons_;
    std::vector<std::string> playerCaptions_;

    Decision decision_;
    std::set<std::string> paid_;
    // The failed step as the poll saw it, before the frame cleared the error.
    std::string failedAction_;
    std::string failedGroup_;
};
