// The clothing store's purchase: Buy it!, the confirmation panel, the list saves and the points.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/ClosetItemData.h"
#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "core/GameDataKeys.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "data/DataQueueItem.h"
#include "engine/base/Log.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ClosetStoreScroller.h"
#include "games/kit/ClosetText.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

void ClosetStoreScene::menuBuyCallback(Node*) {
    if (SceneManager::getOverlayOpen() || SceneManager::isLeaving(this) || isPurchasePending())
        return;
    SoundManager::playSound(kClickSound);
    bool unowned = false;
    for (int c = 0; c < 3; ++c) {
        ClosetStoreScroller* rack = getRack(kCategories[c].rack);
        ClosetStoreItem* item = rack ? rack->getItemByName(selectedFor(c)) : nullptr;
        if (item && !item->getItemName().empty() && !item->getItemPurchased())
            unowned = true;
    }
    if (!unowned)
        return;
    SnoutlyPointsLabel* label = getPointsLabel();
    const int points = label ? label->getSnoutlyPoints() : 0;
    if (runningTotal_ <= points)
        openConfirmationPurchaseDialog(0);
    else
        notEnoughPoints(0);
}

void ClosetStoreScene::notEnoughPoints(float) {
    if (SoundManager::getSoundState())
        SoundManager::playSound("NotEnoughPoints.wav");
    if (figure_)
        figure_->playFlash(155, 155, 155);
}

void ClosetStoreScene::openConfirmationPurchaseDialog(float) {
    if (!purchasePanel_)
        return;
    std::string list = "-";
    std::string prompt = "Are you sure you want to buy this item?";
    auto dm = DataManager::getInstance();
    // The name its card shows: the selection is the item's key (a service id or the catalogue name
    // run together), which a child would not recognise.
    auto shownName = [&](int category, const std::string& selection) {
        if (CircleMaths::isInteger(selection) && dm)
            if (auto held = dm->getClosetItemByID(selection))
                return held->item_name;
        ClosetStoreScroller* rack = getRack(kCategories[category].rack);
        if (ClosetStoreItem* item = rack ? rack->getItemByName(selection) : nullptr)
            if (const std::string& shown = item->getStoreItemInfo().displayName; !shown.empty())
                return shown;
        return selection;
    };
    for (int c = 0; c < 3; ++c) {
        const std::string& selection = selectedFor(c);
        if (selection.empty())
            continue;
        if (list.size() >= 2) {
            prompt = "Are you sure you want to buy these items?";
            list += "\n-";
        }
        list += shownName(c, selection);
    }
    const int total = totalMeter_ ? static_cast<int>(std::trunc(totalMeter_->getTotalOfAllValues())) : 0;
    char totalRow[32];
    std::snprintf(totalRow, sizeof totalRow, "Total: %d", total);
    purchasePanel_->setInfoStrs({list, totalRow});
    purchasePanel_->setPromptStr(prompt);
    purchasePanel_->slideOut();
}

void ClosetStoreScene::confirmBuyCallback(Node*) {
    if (!purchasePanel_ || purchasePanel_->getSelectedOption() != FirstOption || isPurchasePending())
        return;
    SoundManager::playSound("coins.wav");
    setMeterBackground(kSaveBG);
    pending_ = Pending{};
    for (int c = 0; c < 3; ++c) {
        ClosetStoreScroller* rack = selectedFor(c).empty() ? nullptr : getRack(kCategories[c].rack);
        ClosetStoreItem* item = rack ? rack->getItemByName(selectedFor(c)) : nullptr;
        if (!item || item->getItemPurchased())
            continue;
        item->setItemPurchased(true);
        ownedFor(c).push_back(item->getItemName());
        pending_.bought.push_back({c, item->getItemName(), item->getItemPrice()});
    }
    savePurchased(0);
}

void ClosetStoreScene::savePurchased(float) {
    auto dm = DataManager::getInstance();
    if (!dm)
        return;
    const std::string owner = ownerName();
    // One step, points first: the new points, then the three lists. Each save sets its value outright,
    // so the manager sends a save again when its answer is lost and keeps the step until it is done,
    // also past the app's end: no moment leaves an item owned and unpaid. Each save names the value held
    // before it, so one sent again never overwrites a change made elsewhere meanwhile. When the service
    // refuses a save, the ones after it are dropped and only the items whose own list went through stay
    // bought.
    pending_.group = "ClosetPurchase" + std::to_string(++purchaseCount_);
    pending_.lists.clear();
    int charge = 0;
    for (const Bought& b : pending_.bought) charge += b.price;
    SnoutlyPointsLabel* label = getPointsLabel();
    auto player = dm->getCurrentPlayer();
    pending_.pointsBefore = label ? label->getSnoutlyPoints() : 0;
    pending_.pointsSaved = label && player;
    if (pending_.pointsSaved) {
        const int points = std::min(pending_.pointsBefore - charge, GlobalConfigs::MAX_POINTS);
        dm->queueDataAction(
            DataQueueItem(DM_ACTION(updateGame),
                          {player->playername, GameDataKeys::kPointsGame, GameDataKeys::kPointsKey,
                           std::to_string(points),
                           dm->getGameDataByGameAndKey(GameDataKeys::kPointsGame, GameDataKeys::kPointsKey)},
                          1, pending_.group)
                .resendSafely());
    }
    for (int c = 0; c < 3; ++c) {
        pending_.lists.push_back(ClosetText::writeOwnedList(ownedFor(c)));
        dm->queueDataAction(
            DataQueueItem(DM_ACTION(updateGame),
                          {owner, GameDataKeys::kClosetGame, kCategories[c].key, pending_.lists.back(),
                           dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, kCategories[c].key)},
                          1, pending_.group)
                .resendSafely());
    }
    scheduleCheck();
}

void ClosetStoreScene::successResponse() {
    if (isPurchasePending())
        finishPurchase(int(pending_.pointsSaved) + 3);
}

void ClosetStoreScene::errorResponse() {
    if (!isPurchasePending())
        return;
    auto dm = DataManager::getInstance();
    if (!dm)
        return;
    if (dm->getLastErrorGroup() != pending_.group) {
        // Another operation's step failed; this purchase's saves are still to run.
        scheduleCheck();
        return;
    }
    // The saves run one at a time in order: those still waiting come after the one that failed.
    const auto queue = dm->getActionQueue();
    const int waiting = int(std::count_if(
        queue.begin(), queue.end(), [&](const DataQueueItem& item) { return item.group == pending_.group; }));
    dm->dropQueuedGroup(pending_.group);
    finishPurchase(std::max(0, int(pending_.pointsSaved) + 3 - waiting - 1));
}

void ClosetStoreScene::finishPurchase(int steps) {
    Pending done = std::move(pending_);
    pending_ = Pending{};
    auto dm = DataManager::getInstance();
    // Points refused: nothing was paid, so nothing is bought.
    const int saved = done.pointsSaved ? std::max(0, steps - 1) : steps;
    const bool paid = !done.pointsSaved || steps > 0;
    // The service holds these lists now; the manager keeps its own copy only for the current player's
    // name, and the parent section writes under the login's id.
    for (int c = 0; paid && c < saved && c < int(done.lists.size()); ++c)
        if (dm)
            dm->putGameDataByGameAndKey(GameDataKeys::kClosetGame, kCategories[c].key, done.lists[size_t(c)]);
    int charge = 0, refund = 0;
    bool reverted = false;
    for (const Bought& b : done.bought) {
        if (paid && b.category < saved) {
            charge += b.price;
            continue;
        }
        // Not bought after all: Buy it! may be pressed for it again.
        reverted = true;
        if (paid)
            refund += b.price;
        auto& owned = ownedFor(b.category);
        auto it = std::find(owned.rbegin(), owned.rend(), b.name);
        if (it != owned.rend())
            owned.erase(std::next(it).base());
        ClosetStoreScroller* rack = getRack(kCategories[b.category].rack);
        if (ClosetStoreItem* item = rack ? rack->getItemByName(b.name) : nullptr) {
            item->setItemPurchased(false);
            item->showPriceTag();
        }
    }
    if (SnoutlyPointsLabel* label = getPointsLabel(); label && (charge > 0 || refund > 0)) {
        int shown = done.pointsBefore - charge;
        // Points changed elsewhere meanwhile got this purchase's cost taken off them: the child sees what
        // the service holds now.
        const std::string held =
            dm ? dm->getGameDataByGameAndKey(GameDataKeys::kPointsGame, GameDataKeys::kPointsKey) : "";
        if (done.pointsSaved && refund == 0 && CircleMaths::isInteger(held) && held.size() < 10)
            shown = std::stoi(held);
        label->setSnoutlyPoints(shown);
        if (done.pointsSaved) {
            SceneManager::setPigPoints(label->getSnoutlyPoints());
            // The points went out before a list the service refused: the item not kept is paid back.
            if (refund > 0)
                label->saveSnoutlyPoints();
        } else {
            label->saveSnoutlyPoints();
        }
    }
    if (reverted)
        updateRunningTotal();
}
