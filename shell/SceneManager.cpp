#include "shell/SceneManager.h"

#include <map>
#include <mutex>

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
