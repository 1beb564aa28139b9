/*
 * Holds the parts of the runner game's shared state that need more than a plain getter or setter,
 * and passes random draws on to the engine.
 */
#include "games/dash/DataStorage.h"

#include "engine/base/Random.h"

void DataStorage::setLastTenQuestions(const std::vector<int>& questions) {
    if (&questions == &lastTenQuestions_)
        return;
    lastTenQuestions_ = questions;
}

void DataStorage::resetToDefault() {
    level_ = 1;
    lap_ = 1;
    dashes_ = 1;
    firstDash_ = true;
    score_ = 0;
    levelScore_ = 0;
    progress_ = 0;
    musicLoaded_ = false;
}

int DataStorage::getRandomIntInRange(int low, int high) {
    return engine::Random::rangedDraw(low, high);
}

void DataStorage::setRandomDeviceForTests(const std::string& device) {
    engine::Random::setDeviceForTests(device);
}

// The reset leaves the running flag, speed, control mode and question list alone, so they are
// restored separately here.
void DataStorage::restoreStartValuesForTests() {
    resetToDefault();
    gameRunning_ = false;
    speed_ = 1.0f;
    joystickControls_ = false;
    lastTenQuestions_.clear();
    engine::Random::setDeviceForTests("");
}
