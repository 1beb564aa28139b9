#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "data/DataModel.h"
#include "shell/frame/StyleNode.h"

class CheckListItem;
class CheckListScrollView;
class ChoreScoreFOO;
class ChoresSubscriptionOB;
class FmtConfOB;
class LabeledButton;
class OverlayBox;
class PageSelector;
class ParentChoresOverlayBox;
class TopMeterContainer;
struct CheckListData;

namespace engine {
class Scene;
}

// Which bottom buttons show: each button carries its state as its tag.
enum BotButtonState : int { NothingChecked = 0, OneChecked = 1, SeveralChecked = 2 };

// The parent's chore office: every upcoming chore of the family with its child, its task and its
// days and times, filtered by child; the chosen child's chore earnings of the year on a meter; and
// from the bottom row the chore score card, a new chore, the weekly report, and for checked rows the
// edit panel and the delete confirmation. A deleted chore is made inactive on the service; the list
// is rebuilt from the data manager's model once all deactivations have run.
class ParentChoresManagementScene : public StyleNode {
  public:
    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ParentChoresManagementScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;

    virtual void confActionItemCallback(engine::Node* sender);
    virtual void checkBubActionCallback(engine::Node* sender);
    virtual void switchBotStateTo(BotButtonState state);
    virtual void singleEditCallback(engine::Node* sender);
    virtual void multiDeleteCallback(engine::Node* sender);
    virtual void deleteConfirmation(engine::Node* sender);
    virtual void deactivateChore(ChoreData* chore);

    void hideScrollViews(engine::Node* sender);
    void updateActionListView(float dt);
    void updateActionListCallback(engine::Node* sender);
    void pageSelectorCallback(engine::Node* sender);
    void quickChorePageSelCallback(ParentChoresOverlayBox* panel);
    void choreScoreCallback(engine::Node* sender);
    void newCallback(engine::Node* sender);
    void subscriptionCallback(engine::Node* sender);
    void backCallback(engine::Node* sender);
    void viewActionItemCallback(CheckListItem* row);

    // The year's total of "Approved" occurrence amounts of one child, or of all for "All Kids".
    double calcTotalAmtByPlayer(const std::string& name) const;
    // One short text for a chore's days ("Monday", "All Days", "M.W.F").
    static std::string formatChoreDays(const std::vector<std::string>& dayNames);
    static bool compareDays(const std::string& a, const std::string& b);
    static bool hasAssignedChores(const ChoreData& chore);
    // The latest "date" among the chore's occurrences; empty without occurrences.
    static std::string getLatestDatedTransForChore(const ChoreData& chore);
    static std::vector<std::string> parseChoreIDsFromDataIDStr(const std::string& text);
    static bool isStringInVec(const std::string& text, const std::vector<std::string>& list);
    // The year of a DB date, 0 when the text is not three numbers joined by "-".
    static int yearOf(const std::string& date);
    // The row of a chore as the list shows it.
    static CheckListData rowFor(const ChoreData& chore);
    ChoreData* findChoreWithID(const std::string& id) const;
    bool getAllChTransData();
    int getNumApprovedInFuture(const ChoreData& chore) const;
    void unloadChoresData(engine::Node* sender);

    // Inspection.
    BotButtonState getBotButtonState() const { return botButtonState_; }
    const RecordList<ChoreData>& getChores() const { return chores_; }
    const RecordList<ChoreTransactionData>& getChoreTransactions() const { return choreTransactions_; }
    PageSelector* getPlayerSelector() const { return playerSelector_.get(); }
    CheckListScrollView* getActionList() const { return actionList_.get(); }
    ParentChoresOverlayBox* getAssignPanel() const { return assignPanel_.get(); }
    FmtConfOB* getDeletePanel() const { return deletePanel_.get(); }
    ChoreScoreFOO* getChoreScoreCard() const { return choreScoreCard_.get(); }
    TopMeterContainer* getYtdMeter() const { return ytdMeter_.get(); }
    ChoresSubscriptionOB* getSubscriptionPanel() const { return subscriptionPanel_.get(); }
    const std::vector<std::shared_ptr<LabeledButton>>& getBotButtons() const { return botButtons_; }
    bool getDeleting() const { return deleting_; }

    static constexpr const char* kAllKids = "All Kids";
    static constexpr const char* kMeterID = "YTD Earnings";
    static constexpr const char* kNoChoresName = "noNotificationsLabel";

  private:
    void buildEmptyFamily();
    void buildBottomButtons();
    void buildPanels();
    void buildMeter();
    // The first-visit tip beside Assign.
    void showAssignTip();
    void followSelection(const std::string& option);
    void filterList(const std::string& option);
    std::string selectedOption() const;
    void openPanelOverList(OverlayBox& panel);
    void openEditFor(const std::string& rowId);
    void finishDeleting();

    BotButtonState botButtonState_ = NothingChecked;
    RecordList<ChoreData> chores_;
    RecordList<ChoreTransactionData> choreTransactions_;
    std::shared_ptr<PageSelector> playerSelector_;
    std::shared_ptr<CheckListScrollView> actionList_;
    std::shared_ptr<ParentChoresOverlayBox> assignPanel_;
    std::shared_ptr<FmtConfOB> deletePanel_;
    std::shared_ptr<ChoreScoreFOO> choreScoreCard_;
    std::shared_ptr<TopMeterContainer> ytdMeter_;
    std::shared_ptr<ChoresSubscriptionOB> subscriptionPanel_;
    std::vector<std::shared_ptr<LabeledButton>> botButtons_;
    std::shared_ptr<LabeledButton> backButton_;
    std::vector<std::string> options_;
    // Deactivations were queued and the screen polls until none of them is left.
    bool deleting_ = false;
};
