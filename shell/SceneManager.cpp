#include "shell/SceneManager.h"

#include <map>
#include <mutex>
#include <random>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

struct ScreenTable {
    std::mutex mutex;
    std::map<std::string, SceneManager::SceneBuilder> builders;
};

ScreenTable& screens() {
    static ScreenTable t;
    return t;
}

SceneManager::SceneBuilder builderFor(const std::string& title) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    auto it = screens().builders.find(title);
    return it == screens().builders.end() ? SceneManager::SceneBuilder{} : it->second;
}

}  // namespace

void SceneManager::setScreenBuilder(const std::string& title, SceneBuilder builder) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().builders[title] = std::move(builder);
}

void SceneManager::showSignInScreen() {
    engine::log("Transitioning To Scene %s", "Unlock");
    auto builder = builderFor("Unlock");
    if (!builder) return;
    if (auto scene = builder()) presentScene(scene);
}

void SceneManager::presentScene(const std::shared_ptr<engine::Scene>& scene) {
    if (!scene) return;
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    noteSceneRunning(true);
    DataManager::moveIntoScene(scene);
}

void SceneManager::resetForTests() {
    ShellState::resetForTests();
    setPickerOpen(false);
    setOverlayOpen(false);
    setThinkerOpen(false);
    setIsTransition(false);
    setMusicLoaded(false);
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().builders.clear();
}

// --- Text tools ---------------------------------------------------------------------------------------

std::string SceneManager::getCashFormatted(int64_t cents) {
    // The magnitude as unsigned, so the most negative amount does not overflow.
    uint64_t magnitude = cents < 0 ? uint64_t(0) - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string out = cents < 0 ? "-$" : "$";
    out.append(digits, 0, digits.size() - 2);
    out += '.';
    out.append(digits, digits.size() - 2, 2);
    return out;
}

std::string SceneManager::removeInvalidCharacters(const std::string& text) {
    static const std::string kKeptPunctuation = "@.$ ,|'\n-*()_!/\\~#";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letterOrDigit || kKeptPunctuation.find(c) != std::string::npos) out += c;
    }
    return out;
}

bool SceneManager::getIsValidEmailAddr(const std::string& text) {
    bool seenAt = false, seenDot = false;
    for (char c : text) {
        if (c == '@') {
            if (seenAt) return false;
            seenAt = true;
        } else if (seenDot) {
            if (c != '.') return true;
        } else if (seenAt && c == '.') {
            seenDot = true;
        }
    }
    return false;
}

int SceneManager::getRandomIntInRange(int low, int high) {
    if (high < low) return low;
    std::random_device device("/dev/urandom");
    std::mt19937 generator(device());
    return std::uniform_int_distribution<int>(low, high)(generator);
}
