// The wardrobe's shelf arrangement: box rows to boxes, box numbers, empty boxes, rearranging after a
// drop, and scrolling while a lifted card sits at a window edge.
#include <algorithm>

#include "api/GameData.h"
#include "core/GameDataKeys.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "games/closet/ClosetScene.h"
#include "games/kit/ClosetBox.h"
#include "games/kit/ClosetBoxItem.h"
#include "games/kit/ClosetText.h"
#include "games/kit/ScrollingNode.h"

using namespace engine;

namespace {
const char* const kGame = GameDataKeys::kClosetGame;
}

// Without a data manager or a player the save is logged and dropped, while the boxes on the shelf
// stay as they are.
void ClosetScene::saveRow(const std::string& key, const std::string& value) {
    auto dm = DataManager::getInstance();
    const std::string player = ClosetBox::savePlayer();
    if (!dm || player.empty()) {
        log("Closet: no player to save %s for; nothing queued", key.c_str());
        return;
    }
    dm->queueDataAction(DM_ACTION(updateGame), {player, kGame, key, value}, 2);
}

// Rebuilds boxRows_ as pairs that fillBoxes and getEmptyBoxNum read as row[0], the key, and
// row[1], the names. boxItems_ has to be filled first: with no stored rows each card gets a row of
// its own, the third one under boxKey(2).
void ClosetScene::loadBoxData(float) {
    boxRows_.clear();
    if (auto dm = DataManager::getInstance())
        for (const auto& datum : dm->getAllDataForGame(kGame))
            if (datum && ClosetText::isBoxRowKey(datum->name))
                boxRows_.push_back({datum->name, datum->value});
    if (boxRows_.empty() && !boxItems_.empty()) {
        for (size_t i = 0; i < boxItems_.size(); ++i) {
            const std::string key = ClosetText::boxKey(int(i));
            const std::string name = boxItems_[i]->getItemName();
            boxRows_.push_back({key, name});
            saveRow(key, name);
        }
        scheduleCheck();
    }
    boxDataLoaded_ = true;
}

// Asks the scroller for a run of as many tiles as the box has cards. Vec2(0, 0) means no place,
// which is also the answer for an empty box.
Vec2 ClosetScene::claimFor(int count) {
    switch (count) {
        case 1:
            return scroller_->getNextEmptyTile();
        case 2:
            return scroller_->getNextEmptyDoubleTile();
        case 3:
            return scroller_->getNextEmptyTripleTile();
        default:
            return Vec2(0, 0);
    }
}

std::shared_ptr<ClosetBox> ClosetScene::addBox(const std::vector<std::shared_ptr<ClosetBoxItem>>& cards,
                                               const Vec2& place, int id) {
    auto box = ClosetBox::create(
        cards, [this](ClosetBox* b) { updateSnoutly(b); }, [this](ClosetBox* b) { itemMovedCallback(b); },
        [this](ClosetBoxItem* card) { itemScrollCallback(card); });
    if (!box)
        return nullptr;
    box->setPosition(place);
    box->updateContainerBox();
    box->setBoxID(id);
    box->setStartingZOrder(2);
    scroller_->getScrollNode()->addChild(box, 2);
    boxes_.push_back(box);
    return box;
}

void ClosetScene::fillBoxes(float dt) {
    // Cards are taken out of this copy as rows claim them, so no card lands in two boxes and a
    // name listed twice needs two cards.
    std::vector<std::shared_ptr<ClosetBoxItem>> remaining = boxItems_;
    for (const auto& row : boxRows_) {
        const std::vector<std::string> names = ClosetText::separateByPipes(row[1]);
        // An empty row is passed over before highestBoxNum_ is raised; getEmptyBoxNum hands its
        // number out later.
        if (names.empty())
            continue;
        const int num = ClosetText::getBoxNum(row[0]);
        highestBoxNum_ = std::max(highestBoxNum_, num);
        std::vector<std::shared_ptr<ClosetBoxItem>> found;
        for (const auto& name : names) {
            auto it = std::find_if(remaining.begin(), remaining.end(),
                                   [&](const auto& item) { return item->getItemName() == name; });
            if (it == remaining.end())
                continue;
            found.push_back(*it);
            remaining.erase(it);
        }
        // A box holds three cards at most: the rest go back for boxes of their own, and the row is
        // corrected like a row naming what is not owned.
        bool cut = false;
        while (found.size() > size_t(ClosetBox::kMaxItems)) {
            remaining.push_back(found.back());
            found.pop_back();
            cut = true;
        }
        // Cut cards were appended from the back: a row A|B|C|D|E leaves E, D at the end of the
        // list. Sorting by place in boxItems_ restores the order in which the leftovers get their
        // boxes.
        if (cut)
            std::stable_sort(remaining.begin(), remaining.end(), [this](const auto& a, const auto& b) {
                auto pos = [this](const auto& x) { return std::find(boxItems_.begin(), boxItems_.end(), x); };
                return pos(a) < pos(b);
            });
        if (!found.empty())
            addBox(found, claimFor(int(found.size())), num);
        // Only the saved row is corrected. The pair in boxRows_ keeps its text, so getEmptyBoxNum
        // does not take it for a free row.
        if (found.size() < names.size()) {
            std::vector<std::string> kept;
            for (const auto& item : found) kept.push_back(item->getItemName());
            saveRow(row[0], ClosetText::writeBoxValue(kept));
        }
    }
    for (const auto& item : remaining) {
        auto box = addBox({item}, scroller_->getNextEmptyTile(), getEmptyBoxNum());
        if (box)
            box->updateBoxDelayed(dt);
    }
    fillScrollerWithEmpties(dt);
}

// Prefers the number of an empty row and marks that row in memory, so that it is given out once.
// Otherwise it counts up: after a highest number of 4 comes 5, and on a shelf without numbers the
// first is 0.
int ClosetScene::getEmptyBoxNum() {
    for (auto& row : boxRows_) {
        if (row[1].empty()) {
            row[1] = "Occupied";
            // A reused number counts as handed out, or the next new box could be given it again.
            const int num = ClosetText::getBoxNum(row[0]);
            highestBoxNum_ = std::max(highestBoxNum_, num);
            return num;
        }
    }
    return ++highestBoxNum_;
}

void ClosetScene::fillScrollerWithEmpties(float) {
    // The loop ends only when the scroller answers (0, 0), so it relies on a tile handed out not
    // being offered again.
    for (;;) {
        const Vec2 place = scroller_->getNextEmptyTile();
        if (place == Vec2(0, 0))
            return;
        log("Inserting another empty Box");
        addBox({}, place, getEmptyBoxNum());
    }
}

// Places the boxes in up to two passes plus a fallback. An empty box gets (0, 0) from claimFor,
// which counts as a failure, so a shelf with empty boxes goes on to pass 1, where they are hidden
// and leave their tiles to boxes with cards. New empty boxes then fill what is left.
void ClosetScene::rearrangeAllBoxes(float attempt) {
    scroller_->freeAllTiles();
    bool failed = false;
    for (const auto& box : boxes_) {
        if (box->getNumItems() == 0 && attempt > 0) {
            box->setVisible(false);
            box->setPosition(0, 0);
            continue;
        }
        const Vec2 place = claimFor(box->getNumItems());
        box->setPosition(place);
        if (place == Vec2(0, 0))
            failed = true;
    }
    if (failed && attempt < 1) {
        log("Box placement unsuccessful, trying again");
        rearrangeAllBoxes(attempt + 1);
        // The inner call has already refilled the shelf with empties, so this one must not do it
        // again.
        return;
    }
    if (failed) {
        // A fragmented shelf: no further passes. Place the boxes with cards again, widest first, so
        // every card stays on a tile of its own and can still be reached.
        log("Box placement unsuccessful, placing the widest boxes first");
        scroller_->freeAllTiles();
        std::vector<std::shared_ptr<ClosetBox>> full;
        for (const auto& box : boxes_)
            if (box->getNumItems() > 0)
                full.push_back(box);
        std::stable_sort(full.begin(), full.end(),
                         [](const auto& a, const auto& b) { return a->getNumItems() > b->getNumItems(); });
        for (const auto& box : full) {
            box->setPosition(claimFor(box->getNumItems()));
            box->setVisible(true);
        }
    }
    fillScrollerWithEmpties(0.f);
}

void ClosetScene::itemMovedCallback(ClosetBox* box) {
    if (!box || !box->getSelectedItem())
        return;
    ClosetBoxItem* item = box->getSelectedItem();
    // This share keeps the card alive while it passes from one box to the other.
    std::shared_ptr<ClosetBoxItem> held;
    for (const auto& card : box->getItemsInBox())
        if (card.get() == item)
            held = card;
    if (!held)
        return;
    const Vec2 local = scroller_->getPosition() + scroller_->getScrollNode()->getPosition() +
                       box->getPosition() + item->getPosition();
    const Vec2 drop = getFrameLayer()->convertToWorldSpace(local);
    for (const auto& b : boxes_) {
        // Hidden boxes were put aside by a rearrangement: a card must never end up in one.
        if (b.get() == box || b->getNumItems() >= ClosetBox::kMaxItems || !b->isVisible())
            continue;
        if (!b->isItemInBox(item, drop))
            continue;
        // The target takes the card before the source lets go, so a refusal leaves the card where
        // it was.
        if (!b->dropInItem(held))
            break;
        b->updateBoxDelayed(0.f);
        box->dropOutItem(item);
        box->updateBoxDelayed(0.f);
        // A lone card moved to an empty box changes no widths, so both boxes keep their tiles. If
        // the source still has cards, place stays (0, 0) below and the shelf is rearranged.
        if (b->getNumItems() == 1 && box->getNumItems() == 0)
            break;
        Vec2 place(0, 0);
        if (b->getNumItems() == 2)
            place = scroller_->getNextEmptyDoubleTile();
        else if (b->getNumItems() == 3)
            place = scroller_->getNextEmptyTripleTile();
        if (place == Vec2(0, 0))
            rearrangeAllBoxes(0);
        else
            b->setPosition(place);
        // Rearranging can append to boxes_ and invalidate this loop's iterators and b, so the loop
        // has to end here.
        break;
    }
    box->updateContainerBox();
}

void ClosetScene::itemScrollCallback(ClosetBoxItem* card) {
    if (!card || !scroller_)
        return;
    // With W at 1000, a card at 950 scrolls by (950 - 890) * 0.75 = 45 and one at 50 by -45.
    // Measuring from 0.89 and 0.11 rather than the thresholds gives a step of 7.5 right at the
    // edge zone instead of zero.
    const float x = card->convertToWorldSpace(Vec2(0, 0)).x;
    const float W = Director::getInstance()->getWinSize().width;
    float dx;
    if (x >= 0.9f * W)
        dx = (x - 0.89f * W) * 0.75f;
    else if (x <= 0.1f * W)
        dx = (x - 0.11f * W) * 0.75f;
    else
        return;
    scroller_->scrollByWithItem(dx, 0.2f, card);
}
