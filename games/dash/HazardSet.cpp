/*
 * Fills one window-sized stretch of the run with a randomly picked layout. init works out the slot
 * centres, chooses a layout from the table entry for the difficulty and passes each slot's name to
 * fillSlot, which places a hazard or, for "none", sometimes a power-up. Bad table data is logged
 * and leaves slots empty, and init still succeeds.
 */
#include "games/dash/HazardSet.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DashTables.h"
#include "games/dash/DataStorage.h"
#include "games/dash/Hazard.h"
#include "games/dash/PowerUp.h"

namespace {

const std::vector<std::string> kCoinTypes = {PowerUp::kCoin};
const std::vector<std::string> kOrbTypes = {PowerUp::kDashOrb};

}  // namespace

std::shared_ptr<HazardSet> HazardSet::create(int difficulty) {
    return engine::createNode<HazardSet>(difficulty);
}

engine::Vec2 HazardSet::slotCentre(int slot, const engine::Size& window) {
    const float play = 0.5625f * window.height;
    // Slots count from left to right in rows of three, starting with the lowest row. In a 1080 x
    // 1920 window slot 4 is row 2, lane 2, which gives x 540 and y 576.
    const int row = slot / 3 + 1, lane = slot % 3 + 1;
    return {(window.width - play) / 2 + float(lane) * 0.25f * play,
            (0.2f * float(row) - 0.1f) * window.height};
}

bool HazardSet::init(int difficulty) {
    if (!Node::init())
        return false;
    slotPositions_.clear();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");
    difficulty_ = difficulty;
    winSize_ = engine::Director::getInstance()->getWinSize();
    for (int k = 0; k < kSlots; ++k) slotPositions_.push_back(slotCentre(k, winSize_));
    setContentSize(winSize_);

    // The table is checked as it is read: a broken one leaves the set empty instead of throwing.
    const std::string entryName = "Difficulty" + std::to_string(difficulty);
    const json::Object entry = DashTables::entry(DashTables::kHazardSets, entryName);
    const auto sets = entry.Find("Sets");
    // An empty array must be ruled out here, since the pick below would otherwise range from 0 to
    // -1.
    if (sets == entry.end() || !sets->element.Is<json::Array>() ||
        sets->element.CastTo<json::Array>().Empty()) {
        engine::log("HazardSet: %s has no layouts; the set stays empty", entryName.c_str());
        return true;
    }
    const json::Array& layouts = sets->element.CastTo<json::Array>();
    const int pick = DataStorage::getRandomIntInRange(0, int(layouts.Size()) - 1);
    const json::UnknownElement& layout = layouts[size_t(pick)];
    if (!layout.Is<json::Object>()) {
        engine::log("HazardSet: layout %d of %s is no object; the set stays empty", pick, entryName.c_str());
        return true;
    }
    const json::Object& slots = layout.CastTo<json::Object>();
    // Bad slots are gathered so that one log line names them all, while the good slots are still
    // filled.
    std::string badSlots;
    for (int k = 0; k < kSlots; ++k) {
        const std::string key = "slot" + std::to_string(k);
        const auto value = slots.Find(key);
        if (value == slots.end() || !value->element.Is<json::String>()) {
            badSlots += (badSlots.empty() ? "" : ", ") + key;
            continue;
        }
        fillSlot(k, value->element.CastTo<json::String>().Value());
    }
    if (!badSlots.empty())
        engine::log("HazardSet: layout %d of %s names nothing in %s; those slots stay empty", pick,
                    entryName.c_str(), badSlots.c_str());
    return true;
}

void HazardSet::fillSlot(int slot, const std::string& name) {
    const engine::Vec2 centre = slotPositions_[size_t(slot)];
    if (name == "none") {
        // Rolls of 71 to 100 give a power-up, so about 30 % of the empty slots get one.
        if (DataStorage::getRandomIntInRange(1, 100) >= 71)
            addPowerUp(slot);
        return;
    }
    auto hazard = Hazard::create();
    if (!hazard)
        return;
    // The type comes before the position because the mid-lane flag is read from the table. An
    // eighth of the width is half a lane step in a 9:16 window, which puts the hazard between two
    // lanes.
    hazard->setType(name);
    if (hazard->getMidLane()) {
        const float side = DataStorage::getRandomIntInRange(1, 100) < 51 ? -1.f : 1.f;
        hazard->setPosition(centre.x + side * winSize_.width / 8, centre.y);
    } else {
        hazard->setPosition(centre);
    }
    addChild(hazard, 2);
    // Ground cover lies under everything else of the set.
    if (name == "MudPit" || name == "CandyPile")
        reorderChild(hazard.get(), 1);
}

void HazardSet::addPowerUp(int slot) {
    // Nine rolls in ten pick the coin list, the rest the orb list. The second roll picks within
    // the list, so adding types needs no change here as long as neither list is empty.
    const auto& list = DataStorage::getRandomIntInRange(1, 100) < 91 ? kCoinTypes : kOrbTypes;
    const std::string& type = list[size_t(DataStorage::getRandomIntInRange(0, int(list.size()) - 1))];
    const float side = 0.05f * winSize_.height;
    auto powerUp = PowerUp::create(type, {side, side});
    if (!powerUp)
        return;
    powerUp->setPosition(slotPositions_[size_t(slot)]);
    addChild(powerUp, 1, kPowerUpName);
}
