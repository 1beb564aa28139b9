// ParentChoresManagementScene: editing and deleting the listed chores, and how the results come back.
#include <algorithm>

#include "data/ChoreCycle.h"
#include "data/DataManager.h"
#include "screens/chores/ParentChoresManagementScene.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/lists/CheckListData.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"

using namespace engine;

namespace {
constexpr const char* kClick = "menuclickv3.mp3";
}  // namespace

// A linear search that returns null for an unknown id. The pointer is not an owner: chores_ is
// emptied on each list refresh, so it should not be kept across one.
ChoreData* ParentChoresManagementScene::findChoreWithID(const std::string& id) const {
    for (const auto& chore : chores_)
        if (chore && chore->id == id)
            return chore.get();
    return nullptr;
}

bool ParentChoresManagementScene::isStringInVec(const std::string& text,
                                                const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Splits a row's id at its commas, keeping empty pieces between them: "12,15" gives 12 and 15,
// "12,,15" gives 12, an empty piece and 15. A comma at the very end adds nothing, so "12," gives
// just 12.
std::vector<std::string> ParentChoresManagementScene::parseChoreIDsFromDataIDStr(const std::string& text) {
    std::vector<std::string> ids;
    std::string piece;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            ids.push_back(piece);
            piece.clear();
            continue;
        }
        piece += text[i];
        if (i + 1 == text.size())
            ids.push_back(piece);
    }
    // Empty text yields one empty id, so the result has at least one entry for any input.
    if (text.empty())
        ids.push_back("");
    return ids;
}

// ---- Editing ------------------------------------------------------------------------------------

void ParentChoresManagementScene::openEditFor(const std::string& rowId) {
    ChoreData* chore = findChoreWithID(rowId);
    if (!chore || !assignPanel_)
        return;
    // The panel keeps the chore while it is open; `chores` shares the model's record.
    std::shared_ptr<ChoreData> held;
    // The search gave a bare pointer, so its owner is looked up again here. The panel then holds a
    // share of the record, which lasts through the chores_.clear() that follows a confirmed edit.
    for (const auto& c : chores_)
        if (c.get() == chore)
            held = c;
    assignPanel_->setPCOBType(PCOB_EDIT, held, [this](Node* sender) { confActionItemCallback(sender); });
    openPanelOverList(*assignPanel_);
}

void ParentChoresManagementScene::viewActionItemCallback(CheckListItem* row) {
    // Row taps are ignored while an overlay is open, so a second panel cannot be started over the
    // first.
    if (SceneManager::getOverlayOpen() || !row)
        return;
    openEditFor(row->getListData().id);
}

void ParentChoresManagementScene::singleEditCallback(Node*) {
    if (SceneManager::getOverlayOpen() || !actionList_)
        return;
    const auto rows = actionList_->getCheckedItems();
    if (rows.empty())
        return;
    SoundManager::playSound(kClick);
    // The row's id is read before the rows are unchecked. The bottom row is then reset directly,
    // without counting checks again.
    openEditFor(rows.front()->getListData().id);
    actionList_->uncheckCheckedItems();
    switchBotStateTo(NothingChecked);
}

void ParentChoresManagementScene::confActionItemCallback(Node*) {
    SoundManager::playSound(kClick);
    // The result is used only while the panel is still in edit mode; in another mode the list is
    // not rebuilt here.
    if (!assignPanel_ || assignPanel_->getPCOBMode() != PCOB_EDIT)
        return;
    updateActionListView(0);
    // The rebuilt rows are all unchecked: rows checked before a row was tapped are gone with them.
    switchBotStateTo(NothingChecked);
}

// ---- Deleting -----------------------------------------------------------------------------------

void ParentChoresManagementScene::multiDeleteCallback(Node*) {
    // This step only asks. It fills the panel with the names of the checked chores and children,
    // and deleteConfirmation reads the checked rows again once the parent has answered.
    if (SceneManager::getOverlayOpen() || !actionList_ || !deletePanel_)
        return;
    SoundManager::playSound(kClick);
    const auto rows = actionList_->getCheckedItems();
    const size_t n = rows.size();
    std::string choresText, kidsText;
    std::vector<std::string> kids;
    for (size_t i = 0; i < n; ++i) {
        // Three chores read "Dishes, Beds, and Trash", two read "Dishes, and Beds", and a single
        // one stands alone.
        const bool lastOfSeveral = i + 1 == n && n >= 2;
        choresText +=
            std::string(i > 0 ? ", " : "") + (lastOfSeveral ? "and " : "") + rows[i]->getValueForKey("Chore");
        const std::string kid = rows[i]->getValueForKey("Kid");
        if (isStringInVec(kid, kids))
            continue;
        kids.push_back(kid);
        // Each child is named once. The comma depends on the names gathered and not on the row
        // index, since rows may repeat a child: rows for Ann, Ann and Ben give "Ann, and Ben".
        kidsText += std::string(kids.size() > 1 ? ", " : "") + (lastOfSeveral ? "and " : "") + kid;
    }
    deletePanel_->setInfoStrs({choresText, kidsText});
    openPanelOverList(*deletePanel_);
}

void ParentChoresManagementScene::deleteConfirmation(Node*) {
    if (!deletePanel_)
        return;
    SoundManager::playSound(kClick);
    // The panel closes on either answer. Only the first option, "Yes, delete!", goes on; after any
    // other the rows stay checked.
    deletePanel_->slideIn();
    if (deletePanel_->getSelectedOption() != FirstOption || !actionList_)
        return;
    // One row can stand for several chores, so its id is split. The ids are collected from all the
    // rows first, and one that matches no listed chore is skipped.
    std::vector<std::string> ids;
    for (const auto& row : actionList_->getCheckedItems())
        for (const auto& id : parseChoreIDsFromDataIDStr(row->getListData().id)) ids.push_back(id);
    for (const auto& id : ids)
        if (ChoreData* chore = findChoreWithID(id))
            deactivateChore(chore);
    // errorResponse reads this flag to tell that deactivations may still be waiting in the queue.
    deleting_ = true;
    scheduleCheck();
}

void ParentChoresManagementScene::deactivateChore(ChoreData* chore) {
    if (chore)
        ChoreCycle::endChore(*DataManager::getInstance(), *chore);
}

// ---- Results ------------------------------------------------------------------------------------

void ParentChoresManagementScene::finishDeleting() {
    // Both outcomes end here. The rebuild reads the chores afresh, so the list shows what the
    // model now holds even if some deactivations failed.
    deleting_ = false;
    updateActionListView(0);
    switchBotStateTo(NothingChecked);
}

void ParentChoresManagementScene::successResponse() {
    finishDeleting();
}

void ParentChoresManagementScene::errorResponse() {
    // The frame has shown the failure; the deactivations queued after it still run, and the list is
    // rebuilt once they are done, so every chore they ended drops out of it.
    auto dm = DataManager::getInstance();
    // Waits for another round only if a deletion is running, actions remain in the queue and their
    // highest priority is not 2. If the first of three deactivations fails with two still queued,
    // the check is scheduled again; once the queue is empty, the list is rebuilt.
    if (deleting_ && !dm->getActionQueueEmpty() && dm->getHighestPriority() != 2) {
        scheduleCheck();
        return;
    }
    finishDeleting();
}
