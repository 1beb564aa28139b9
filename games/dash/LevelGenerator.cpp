/*
 * Builds a level's hazard sets up front and deals them out one at a time. init has readLevel check
 * the entry and fill difficulties_ and numberOfSets_, then draws a difficulty for each set and
 * stacks the results in sets_, which getNextSet empties from the back.
 */
#include "games/dash/LevelGenerator.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "games/dash/DashTables.h"
#include "games/dash/DataStorage.h"
#include "games/dash/HazardSet.h"

namespace {

// A whole number from a JSON number (fraction dropped); false for anything else or out of range.
bool wholeNumber(const json::UnknownElement& element, int& out) {
    if (!element.Is<json::Number>())
        return false;
    const double value = element.CastTo<json::Number>().Value();
    // Checked before the cast, because converting a double outside int's range is undefined. 3.9
    // passes and becomes 3.
    if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0)
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::shared_ptr<LevelGenerator> LevelGenerator::create(int level) {
    return engine::createNode<LevelGenerator>(level);
}

bool LevelGenerator::init(int level) {
    if (!Node::init())
        return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    if (!readLevel(level)) {
        // readLevel may fail halfway through the list, so what it stored is cleared. init still
        // succeeds, and the run gets its end marker.
        difficulties_.clear();
        numberOfSets_ = 0;
        return true;
    }
    for (int i = 0; i < numberOfSets_; ++i) {
        // Both bounds can be drawn, hence the minus one; readLevel has made sure the list is not
        // empty when sets are asked for.
        const int pick = DataStorage::getRandomIntInRange(0, int(difficulties_.size()) - 1);
        if (auto set = HazardSet::create(difficulties_[size_t(pick)]))
            sets_.push_back(set);
    }
    return true;
}

// Checks the entry as it reads it; false (logged) for a level that cannot be built.
bool LevelGenerator::readLevel(int level) {
    const std::string name = "Level" + std::to_string(level);
    const json::Object entry = DashTables::entry(DashTables::kLevels, name);
    if (entry.Empty())
        return false;
    const auto range = entry.Find("Set Difficulty Range");
    // A missing range is accepted here and matters only if the level asks for sets.
    if (range != entry.end()) {
        if (!range->element.Is<json::Array>()) {
            engine::log("LevelGenerator: %s has a \"Set Difficulty Range\" that is no list", name.c_str());
            return false;
        }
        for (const json::UnknownElement& element : range->element.CastTo<json::Array>()) {
            int difficulty = 0;
            if (!wholeNumber(element, difficulty)) {
                engine::log("LevelGenerator: %s lists a difficulty that is no number", name.c_str());
                return false;
            }
            difficulties_.push_back(difficulty);
        }
    }
    const auto count = entry.Find("Number of Sets");
    // A missing or null count leaves the number at 0, which is a valid level without sets.
    if (count != entry.end() && !count->element.Is<json::Null>() &&
        !wholeNumber(count->element, numberOfSets_)) {
        engine::log("LevelGenerator: %s has a \"Number of Sets\" that is no number", name.c_str());
        return false;
    }
    if (numberOfSets_ < 0)
        numberOfSets_ = 0;
    if (numberOfSets_ > 0 && difficulties_.empty()) {
        engine::log("LevelGenerator: %s asks for %d sets but lists no difficulty", name.c_str(),
                    numberOfSets_);
        return false;
    }
    return true;
}

std::shared_ptr<engine::Node> LevelGenerator::getNextSet() {
    if (sets_.empty()) {
        auto marker = engine::Node::create();
        marker->setTag(kEndMarkerTag);
        return marker;
    }
    // Held before the pop, so the set outlives its place in the list.
    std::shared_ptr<engine::Node> set = sets_.back();
    sets_.pop_back();
    return set;
}
