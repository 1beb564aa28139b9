// ParentChoresScene: the decisions on occurrences and how their results come back.
#include "api/GenericData.h"
#include "core/DateManager.h"
#include "data/ChoreCycle.h"
#include "data/DataManager.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "screens/chores/ParentChoresScene.h"
#include "shell/SoundManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {

// This has to match the group name that ChoreCycle gives the steps of one occurrence, since
// errorResponse uses it to tell which occurrence lost a step.
constexpr const char* kOccurrenceGroup = "occ:";  // ChoreCycle's group of one occurrence's steps

// Takes the occurrence id out of a queue group: "occ:42" gives "42", while "chore:7" or an empty
// group gives an empty string, which errorResponse reads as no occurrence. The 4 is the length of
// kOccurrenceGroup, so the two change together.
std::string occurrenceOfGroup(const std::string& group) {
    return group.rfind(kOccurrenceGroup, 0) == 0 ? group.substr(4) : std::string();
}

// The amount is text, and strtod reads its leading number: "2.50" pays, while "0" or text that
// doesn't start with a number yields 0 and counts as no reward.
bool paysReward(const ChoreData& chore) {
    return std::strtod(chore.amount.c_str(), nullptr) > 0;
}

}  // namespace

// ---- Lookups ----------------------------------------------------------------------------------

std::shared_ptr<ChoreData> ParentChoresScene::getChoreByID(const std::string& id) const {
    // The screen's own list decides whether a chore is known here; the model only supplies the
    // newer copy. A chore the model holds but the screen lacks therefore gives null, and the
    // decisions skip it.
    for (const auto& chore : chores_) {
        if (!chore || chore->id != id)
            continue;
        // The model replaces a changed chore with a copy; its counters are the ones to raise.
        auto held = DataManager::getInstance()->getChoreByID(id);
        // The screen's copy still serves when the model no longer holds the chore.
        return held ? held : chore;
    }
    return nullptr;
}

std::shared_ptr<ChoreTransactionData> ParentChoresScene::getChoreTransactionByID(
    const std::string& id) const {
    // The model comes first because its copy carries the latest status. The lists inside the
    // screen's chores are a fallback, so a row can still be resolved when the model has no such
    // occurrence.
    if (auto held = DataManager::getInstance()->getChoreTransactionByID(id))
        return held;
    for (const auto& chore : chores_) {
        if (!chore)
            continue;
        for (const auto& occurrence : chore->activechores)
            if (occurrence && occurrence->id == id)
                return occurrence;
    }
    return nullptr;
}

std::shared_ptr<ChoreData> ParentChoresScene::choreFor(const ChoreTransactionData& occurrence) const {
    return getChoreByID(occurrence.choreid);
}

// Unlike getChoreTransactionByID this has no fallback to the screen's chores, so null means the
// model doesn't hold the occurrence. Callers test for that before reading the status.
std::shared_ptr<ChoreTransactionData> ParentChoresScene::current(
    const ChoreTransactionData& occurrence) const {
    return DataManager::getInstance()->getChoreTransactionByID(occurrence.id);
}

RecordList<ChoreTransactionData> ParentChoresScene::getSelectedChores(
    const std::vector<std::shared_ptr<CheckListItem>>& rows) const {
    RecordList<ChoreTransactionData> found;
    // Rows whose occurrence can't be found are left out, so the result may be shorter than the
    // rows and must not be matched to them by index.
    for (const auto& row : rows) {
        if (auto occurrence = getChoreTransactionByID(row->getListData().id))
            found.push_back(occurrence);
    }
    return found;
}

// ---- Single decisions -------------------------------------------------------------------------

void ParentChoresScene::approveChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence,
                                             bool updateChoreCount) {
    if (!occurrence)
        return;
    auto chore = choreFor(*occurrence);
    if (!chore)
        return;
    auto now = current(*occurrence);
    if (now && now->status == "Approved")
        return;  // decided already: approving again would pay again
    auto dm = DataManager::getInstance();
    // An id in paid_ had its reward sent by an earlier approval that failed at a later step.
    // Approving it again queues the remaining work without a second deposit.
    const bool deposit = paid_.count(occurrence->id) == 0;
    // Recorded only when a deposit is really due, because errorResponse uses this set to judge
    // whether money went out before a failure.
    if (deposit && paysReward(*chore))
        decision_.deposited.insert(occurrence->id);
    if (updateChoreCount)
        ChoreCycle::approve(*dm, *chore, *occurrence, deposit);
    else
        ChoreCycle::approveUncounted(*dm, *chore, *occurrence, deposit);
}

void ParentChoresScene::denyChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence,
                                          bool updateChoreCount) {
    if (!occurrence)
        return;
    auto chore = choreFor(*occurrence);
    if (!chore)
        return;
    auto dm = DataManager::getInstance();
    if (updateChoreCount)
        ChoreCycle::reject(*dm, *chore, *occurrence);
    else
        ChoreCycle::rejectUncounted(*dm, *chore, *occurrence);
}

void ParentChoresScene::resendChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence) {
    if (!occurrence)
        return;
    if (auto chore = choreFor(*occurrence))
        ChoreCycle::reassign(*DataManager::getInstance(), *chore, *occurrence);
}

void ParentChoresScene::cancelChoreWithData(const std::shared_ptr<ChoreTransactionData>& occurrence) {
    if (!occurrence)
        return;
    if (auto chore = choreFor(*occurrence))
        ChoreCycle::cancel(*DataManager::getInstance(), *chore, *occurrence);
}

// ---- Batches ----------------------------------------------------------------------------------

namespace {

// The occurrences grouped by chore id, groups in order of first appearance.
std::vector<std::pair<std::string, RecordList<ChoreTransactionData>>> byChore(
    const RecordList<ChoreTransactionData>& occurrences) {
    std::vector<std::pair<std::string, RecordList<ChoreTransactionData>>> groups;
    for (const auto& occurrence : occurrences) {
        if (!occurrence)
            continue;
        // A linear search over a vector keeps the order of first appearance, which a map would
        // lose. Occurrences 1, 2, 3 of chores A, B, A become A: 1, 3 and then B: 2.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == occurrence->choreid; });
        if (it == groups.end())
            groups.push_back({occurrence->choreid, {occurrence}});
        else
            it->second.push_back(occurrence);
    }
    return groups;
}

}  // namespace

void ParentChoresScene::approveChoresWithData(const RecordList<ChoreTransactionData>& occurrences) {
    auto dm = DataManager::getInstance();
    for (const auto& [choreId, group] : byChore(occurrences)) {
        auto chore = getChoreByID(choreId);
        if (!chore)
            continue;
        // Holds the group's occurrences that are not approved yet; only these are queued and
        // recorded for the counter check.
        RecordList<ChoreTransactionData> open;
        for (const auto& occurrence : group) {
            auto now = current(*occurrence);
            if (now && now->status == "Approved")
                continue;
            open.push_back(occurrence);
            if (paid_.count(occurrence->id) == 0 && paysReward(*chore))
                decision_.deposited.insert(occurrence->id);
            // An occurrence skipped above must stay out of this record: queueCounterRepairs adds
            // one to the starting counter for each recorded id that is "Approved" at the end, and
            // would add it wrongly.
            decision_.choreOccurrences[choreId].push_back(occurrence->id);
        }
        if (open.empty())
            continue;
        decision_.choreOrder.push_back(choreId);
        // Taken before approveAll gets the chore, because this must be the counter as it stood
        // before the batch. queueCounterRepairs counts up from it.
        decision_.counterBefore[choreId] = GenericData::leadingInt(chore->approved);
        ChoreCycle::approveAll(*dm, *chore, open, paid_);
    }
}

void ParentChoresScene::denyChoresWithData(const RecordList<ChoreTransactionData>& occurrences) {
    auto dm = DataManager::getInstance();
    for (const auto& [choreId, group] : byChore(occurrences)) {
        auto chore = getChoreByID(choreId);
        if (!chore)
            continue;
        decision_.choreOrder.push_back(choreId);
        // The mirror of the approve batch: a rejection is counted in "assigned", so that counter
        // is the one kept as the starting point.
        decision_.counterBefore[choreId] = GenericData::leadingInt(chore->assigned);
        for (const auto& occurrence : group) decision_.choreOccurrences[choreId].push_back(occurrence->id);
        ChoreCycle::rejectAll(*dm, *chore, group);
    }
}

// Re-assigning and cancelling go one occurrence at a time and record no counters, so
// queueCounterRepairs has nothing to do for them.
void ParentChoresScene::resendChoresWithData(const RecordList<ChoreTransactionData>& occurrences) {
    for (const auto& occurrence : occurrences) resendChoreWithData(occurrence);
}

void ParentChoresScene::cancelChoresWithData(const RecordList<ChoreTransactionData>& occurrences) {
    for (const auto& occurrence : occurrences) cancelChoreWithData(occurrence);
}

// ---- Panels closing ---------------------------------------------------------------------------

void ParentChoresScene::beginDecision(Decision::Flow flow, int option, std::vector<std::string> rowIds) {
    // Clears all that the previous decision recorded, so this must run before the approve and deny
    // methods, which add to decision_. paid_ lives outside it and survives from one decision to
    // the next.
    decision_ = Decision{};
    decision_.flow = flow;
    // The list is remembered here because the parent may switch lists while the queued work runs,
    // and finishDecision must clean up the one the decision was made on.
    decision_.listMode = listMode_;
    decision_.option = option;
    decision_.rowIds = std::move(rowIds);
}

void ParentChoresScene::detailsSubmitCallback(FmtConfOB* panel) {
    if (!panel || !assignPanel_ || assignPanel_->getIsOut())
        return;
    SoundManager::playSound("menuclickv3.mp3");
    const int option = panel->getSelectedOption();
    const int mode = panel->getSelectedMode();
    CheckListScrollView* list = visibleList();
    const auto rows = list ? list->getCheckedItems() : std::vector<std::shared_ptr<CheckListItem>>{};
    std::vector<std::string> ids;
    // Every checked row is followed, even one whose occurrence getSelectedChores can't find, so
    // that finishDecision can still remove or uncheck it.
    for (const auto& row : rows) ids.push_back(row->getListData().id);
    beginDecision(Decision::Batch, option, ids);
    decision_.approving = option == 0 && mode == ApproveMode && listMode_ == 0;
    decision_.rejecting = option == 0 && mode == DenyMode && listMode_ == 0;
    const RecordList<ChoreTransactionData> occurrences = getSelectedChores(rows);
    // Any other option queues nothing. The checked rows are still in the decision, and
    // finishDecision then unchecks them without removing any.
    if (option == 0) {
        if (mode == ApproveMode && listMode_ == 0)
            approveChoresWithData(occurrences);
        else if (mode == ApproveMode && listMode_ == 1)
            resendChoresWithData(occurrences);
        else if (mode == DenyMode && listMode_ == 0)
            denyChoresWithData(occurrences);
        else if (mode == DenyMode && listMode_ == 1)
            cancelChoresWithData(occurrences);
    }
    scheduleCheck();
}

void ParentChoresScene::confirmSingleChore(FmtConfOB* panel) {
    if (!panel)
        return;
    // The panel's name carries the id of the occurrence it was opened for.
    const std::string id = panel->getName();
    if (id.empty())
        return;
    SoundManager::playSound("menuclickv3.mp3");
    const int option = panel->getSelectedOption();
    if (option != 0 && option != 1)
        return;  // closed without a choice
    beginDecision(Decision::Single, option, {id});
    auto occurrence = getChoreTransactionByID(id);
    // The same option means different things per list: on the submitted list 0 approves and 1
    // rejects, on the missed list 0 re-assigns and 1 cancels.
    if (option == 0 && listMode_ == 1) {
        resendChoreWithData(occurrence);
    } else if (option == 0) {
        // A single approval never fills choreOrder, so the flag alone leads to no counter repair.
        decision_.approving = true;
        approveChoreWithData(occurrence, true);
    } else if (listMode_ == 0) {
        denyChoreWithData(occurrence, true);
    } else {
        cancelChoreWithData(occurrence);
    }
    scheduleCheck();
}

// ---- Results ----------------------------------------------------------------------------------

void ParentChoresScene::checkMgrState(float dt) {
    // The frame clears the error before errorResponse runs: note which step failed first.
    auto dm = DataManager::getInstance();
    if (dm && dm->getManagerState() == DataManager::kError) {
        const auto queue = dm->getActionQueue();
        // The front of the queue is taken as the step that failed, so it is read before the base
        // class gets to act on the error.
        failedAction_ = queue.empty() ? std::string() : queue.front().action.name();
        failedGroup_ = dm->getLastErrorGroup();
    }
    StyleNode::checkMgrState(dt);
}

void ParentChoresScene::successResponse() {
    finishDecision();
}

void ParentChoresScene::errorResponse() {
    auto dm = DataManager::getInstance();
    const std::string occurrence = occurrenceOfGroup(failedGroup_);
    // A lost step may leave a chore's counter out of line with its occurrences; this flag lets
    // queueCounterRepairs look into it.
    if (decision_.flow != Decision::None)
        decision_.lostSteps = true;
    // A failure in another group, such as a "chore:" counter repair, belongs to no single
    // occurrence and drops nothing.
    if (!occurrence.empty() && decision_.flow != Decision::None) {
        // The occurrence's other steps must not run without the one that failed.
        dm->dropQueuedGroup(failedGroup_);
        decision_.dropped.insert(occurrence);
        // If the deposit itself failed, no reward went out and the occurrence stays payable. The
        // test relies on the deposit running ahead of the occurrence's other steps: a failure in
        // any of them then means it had gone through.
        if (decision_.deposited.count(occurrence) && failedAction_ != "addTransactionFP")
            paid_.insert(occurrence);  // the reward went out before the failed step
    }
    // Cleared once used, so a later error isn't blamed on this step.
    failedAction_.clear();
    failedGroup_.clear();
    // Work of priority 2 runs in the background and doesn't hold the decision open. Anything more
    // urgent does, and the rows are matched only after it has ended.
    if (decision_.flow != Decision::None && dm->getHighestPriority() != 2 && !dm->getActionQueueEmpty()) {
        scheduleCheck();  // the other occurrences of the decision still run
        return;
    }
    finishDecision();
}

bool ParentChoresScene::queueCounterRepairs() {
    if (!(decision_.approving || decision_.rejecting) || decision_.countersChecked || !decision_.lostSteps)
        return false;
    // Set before anything is queued, so one decision gets at most one round of repairs. A repair
    // that fails brings control back here, and without this it could queue itself again and again.
    decision_.countersChecked = true;
    // An approval counts in "approved"; a rejection sends the chore back, counting in "assigned".
    const char* status = decision_.approving ? "Approved" : "Rejected";
    // The slot must fit the status above and the field compared below: 13 carries "approved" and
    // 12 carries "assigned".
    const size_t position = decision_.approving ? 13 : 12;
    auto dm = DataManager::getInstance();
    bool queued = false;
    for (const auto& choreId : decision_.choreOrder) {
        auto chore = dm->getChoreByID(choreId);
        if (!chore)
            continue;
        // Counts what really happened instead of trusting the raised counter. With 5 before the
        // batch and two of three occurrences "Approved" at the end, the count is 7; a chore that
        // says 8 gets an update to 7, and one that already says 7 is left alone.
        int count = decision_.counterBefore[choreId];
        for (const auto& id : decision_.choreOccurrences[choreId]) {
            auto occurrence = dm->getChoreTransactionByID(id);
            if (occurrence && occurrence->status == status)
                ++count;
        }
        if (GenericData::leadingInt(decision_.approving ? chore->approved : chore->assigned) == count)
            continue;
        std::vector<std::string> params(15);
        params[0] = chore->playername;
        params[1] = chore->id;
        params[position] = std::to_string(count);
        // The "chore:" group keeps the repair apart from the occurrences' steps, so its failure
        // doesn't drop any of them.
        dm->queueDataAction(
            DataQueueItem(DM_ACTION(updateChore), std::move(params), 1, "chore:" + chore->id));
        queued = true;
    }
    return queued;
}

// Tells whether a row still belongs in its list according to the model. An occurrence the model no
// longer holds counts as closed.
bool ParentChoresScene::rowStillOpen(const std::string& id, int mode) const {
    auto occurrence = DataManager::getInstance()->getChoreTransactionByID(id);
    if (!occurrence)
        return false;
    if (mode == 0)
        return occurrence->status == "Submitted";
    // A re-assigned chore may well be "Assigned" again, so the status isn't enough: a missed row
    // stays only while its date is also in the past.
    return occurrence->status == "Assigned" && DateManager::isDateInPast(occurrence->date);
}

void ParentChoresScene::finishDecision() {
    // The first pass may queue repairs and leave decision_ untouched; the poll then comes back
    // here, countersChecked is set, and the rows are handled.
    if (queueCounterRepairs()) {
        scheduleCheck();
        return;
    }
    if (decision_.flow != Decision::None) {
        CheckListScrollView* list = decision_.listMode == 0 ? submittedList_.get() : missedList_.get();
        if (list) {
            for (const auto& id : decision_.rowIds) {
                // Option 0 acts in both flows, but option 1 acts only for a single chore. After a
                // batch closed with option 1 every row stays, whatever the model says.
                const bool acted =
                    decision_.option == 0 || (decision_.flow == Decision::Single && decision_.option == 1);
                if (acted && !rowStillOpen(id, decision_.listMode)) {
                    list->removeItemByID(id);
                    // The occurrence has left the list, so the note that its reward was already
                    // sent is no longer needed. A row that stays keeps the note for the next try.
                    paid_.erase(id);
                    continue;
                }
                // A row that stays open is only unchecked, so the parent can choose it again.
                for (const auto& row : list->getAllItems()) {
                    if (row->getListData().id == id && row->getSelectorBubState())
                        row->setBubChecked(false);
                }
            }
        }
    }
    // With the flow back at None, a later success or error from unrelated work touches no rows.
    decision_ = Decision{};
    updatePlayerSelectorAlerts(0);
    CheckListScrollView* shown = visibleList();
    // The main buttons return only when no row is checked in the visible list, which may be a
    // different list from the one just handled.
    if (!shown || shown->getCheckedItems().empty())
        switchBotButtonsTo(Main);
}
