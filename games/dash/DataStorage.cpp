#include "games/dash/DataStorage.h"

#include <chrono>
#include <exception>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

std::string& deviceName() {
    static std::string name = "/dev/urandom";
    return name;
}

bool& fallbackLogged() {
    static bool logged = false;
    return logged;
}

// Without a readable device the draw still has to happen: the clock and a counter make a seed that
// differs from call to call.
uint32_t fallbackSeed() {
    static uint32_t counter = 0;
    if (!fallbackLogged()) {
        fallbackLogged() = true;
        engine::log("DataStorage: the random device %s cannot be opened; seeding from the clock",
                    deviceName().c_str());
    }
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(ticks ^ (ticks >> 32)) + 2654435761u * ++counter;
}

uint32_t deviceSeed() {
    try {
        std::random_device device(deviceName());
        return device();
    } catch (const std::exception&) {
        return fallbackSeed();
    }
}

}  // namespace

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
    if (auto scripted = engine::Random::scriptedDraw(low, high))
        return *scripted;
    if (high <= low)
        return low;
    std::mt19937 generator(deviceSeed());
    return std::uniform_int_distribution<int>(low, high)(generator);
}

void DataStorage::setRandomDeviceForTests(const std::string& device) {
    deviceName() = device;
}

void DataStorage::restoreStartValuesForTests() {
    resetToDefault();
    gameRunning_ = false;
    speed_ = 1.0f;
    joystickControls_ = false;
    lastTenQuestions_.clear();
    deviceName() = "/dev/urandom";
}
