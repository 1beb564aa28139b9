// The screens by title (their table is installed from above), the back queue and the scene clean-up.
#include <algorithm>
#include <mutex>

#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SceneTransitioner.h"
#include "shell/ScreenTableHost.h"
#include "shell/SoundManager.h"
#include "shell/TipHost.h"

namespace {

struct ScreenState {
    std::mutex mutex;  // the builders may be registered from any thread
    std::map<std::string, SceneManager::SceneBuilder> builders;
    std::map<std::string, SceneManager::PictureList> pictures;
    SceneManager::PictureList sectionPictures;
    // Engine thread only from here on.
    std::vector<std::string> previousScenes;
    // Counts the row runs, so a switch waiting for its pictures knows when a later one came.
    unsigned runNumber = 0;
    bool waitingForPictures = false;
    std::string prevSceneTitle = "Default";
    bool isBacking = false;
};

ScreenState& screens() {
    static ScreenState s;
    return s;
}

SceneManager::SceneBuilder builderFor(const std::string& title) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    auto it = screens().builders.find(title);
    return it == screens().builders.end() ? SceneManager::SceneBuilder{} : it->second;
}

ScreenPictures picturesFor(const std::string& title) {
    SceneManager::PictureList list, section;
    {
        std::lock_guard<std::mutex> lock(screens().mutex);
        if (auto it = screens().pictures.find(title); it != screens().pictures.end())
            list = it->second;
        section = screens().sectionPictures;
    }
    ScreenPictures pictures = list ? list() : ScreenPictures{};
    // The frame of a screen in a section shows the family's own (avatars, alerts) besides the screen's.
    if (section && (SceneManager::getIsParentSection() || SceneManager::getIsChildSection()))
        pictures.add(section());
    return pictures;
}

std::shared_ptr<engine::Scene> buildScreen(const std::string& title) {
    auto builder = builderFor(title);
    auto scene = builder ? builder() : nullptr;
    if (!scene)
        engine::log("SceneManager: no screen could be built for %s", title.c_str());
    return scene;
}

// Titles whose screens are never returned to by the back key: the games' inner screens, the splash
// and the lost-connection screen.
bool neverQueued(const std::string& title) {
    const ScreenRow* row = ScreenTableHost::find(title);
    return row && row->backQueue == ScreenRow::BackQueue::NeverQueued;
}

std::string joined(const std::vector<std::string>& titles) {
    std::string out;
    for (const auto& t : titles) out += (out.empty() ? "" : ",") + t;
    return out;
}

}  // namespace

// --- Builders and the table ----------------------------------------------------------------------------

void SceneManager::setScreenBuilder(const std::string& title, SceneBuilder builder) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().builders[title] = std::move(builder);
}

void SceneManager::setScreenPictures(const std::string& title, PictureList pictures) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().pictures[title] = std::move(pictures);
}

void SceneManager::setSectionPictures(PictureList pictures) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().sectionPictures = std::move(pictures);
}

bool SceneManager::isWaitingForPictures() {
    return screens().waitingForPictures;
}

bool SceneManager::hasScreenBuilder(const std::string& title) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    return screens().builders.count(title) != 0;
}

const std::vector<std::string>& SceneManager::getScreenTitles() {
    return ScreenTableHost::runTitles();
}

const std::map<std::string, SceneManager::RunOperation>& SceneManager::getAllScenes() {
    return ScreenTableHost::runs();
}

// --- One row's run -------------------------------------------------------------------------------------

void SceneManager::runRow(const std::string& title, bool cleanup, Sections sections, Switch how) {
    if (cleanup)
        sceneCleanup();
    switch (sections) {
        case Sections::Parent:
            setIsParentSection(true);
            setIsChildSection(false);
            break;
        case Sections::Child:
            setIsChildSection(true);
            setIsParentSection(false);
            break;
        case Sections::BothOff:
            setIsParentSection(false);
            setIsChildSection(false);
            break;
        case Sections::Unchanged:
            break;
    }
    setCurrentSceneTitle(title);
    dropPictureWait();
    const unsigned run = screens().runNumber;
    const ScreenPictures pictures =
        engine::PicturePreloader::isReadyAtOnce() ? ScreenPictures{} : picturesFor(title);
    if (engine::PicturePreloader::isLoaded(pictures.sheets, pictures.pictures)) {
        buildAndSwitch(title, how);
        return;
    }
    screens().waitingForPictures = true;
    engine::PicturePreloader::whenLoaded(pictures.sheets, pictures.pictures, [run, title, how] {
        if (run != screens().runNumber)
            return;
        screens().waitingForPictures = false;
        buildAndSwitch(title, how);
    });
}

void SceneManager::buildAndSwitch(const std::string& title, Switch how) {
    auto scene = buildScreen(title);
    if (!scene)
        return;
    switch (how) {
        case Switch::Direct:
            directSwitch(scene);
            break;
        case Switch::Forward:
            transitionForwardToScene(scene);
            break;
        case Switch::Backward:
            transitionBackwardToScene(scene);
            break;
        case Switch::Down:
            transitionDownToScene(scene);
            break;
        case Switch::Plain:
            transitionWithoutEffectToScene(scene);
            break;
    }
}

void SceneManager::dropPictureWait() {
    ++screens().runNumber;
    screens().waitingForPictures = false;
}

void SceneManager::directSwitch(const std::shared_ptr<engine::Scene>& scene) {
    dropPictureWait();
    // A switch still waiting would otherwise be dropped with the old scene and keep the transition
    // flag raised for good.
    SceneTransitioner::cancelWaiting();
    auto* director = engine::Director::getInstance();
    engine::log("Transitioning To Scene %s", getCurrentSceneTitle().c_str());
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    noteSceneRunning(true);
    DataManager::moveIntoScene(scene);
}

// --- The rows ------------------------------------------------------------------------------------------

void SceneManager::runUnlock() {
    // Worker callers (the request records, the login renewal) hand the whole switch over.
    if (!engine::isEngineThread()) {
        engine::runOnEngineThread([] { runUnlock(); });
        return;
    }
    runRow("Unlock", false, Sections::Unchanged, Switch::Direct);
}
void SceneManager::runHome() {
    runRow("Home", true, Sections::BothOff, Switch::Plain);
}
void SceneManager::runPlayerHome() {
    runRow("Player Home", true, Sections::Child, Switch::Forward);
}
void SceneManager::runNewIncome() {
    runRow("Bank", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runNewAccount() {
    runRow("New Player", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runEditAccount() {
    runRow("Edit Player", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runParentHome() {
    runRow("Parent Home", true, Sections::Parent, Switch::Forward);
}
void SceneManager::runParentBank() {
    runRow("Parent Bank", true, Sections::Parent, Switch::Forward);
}
// The management entry is the parent's bank page under its own title.
void SceneManager::runParentManagement() {
    runRow("Parent Bank", true, Sections::Parent, Switch::Forward);
}
void SceneManager::runParentChores() {
    runRow("Parent Chores", true, Sections::Parent, Switch::Forward);
}
void SceneManager::runParentChoresManagement() {
    runRow("Parent Chores Management", true, Sections::Parent, Switch::Forward);
}
void SceneManager::runEditParent() {
    runRow("Parent Edit", true, Sections::Parent, Switch::Forward);
}
void SceneManager::runResources() {
    runRow("Resources", true, Sections::Parent, Switch::Forward);
}
void SceneManager::runAccountSync() {}
void SceneManager::runChores() {
    runRow("Chores", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runChoresMiniGame() {
    runRow("Chores Minigame", true, Sections::Unchanged, Switch::Plain);
}
void SceneManager::runGoal() {
    runRow("Goals", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSummary() {
    runRow("PFM", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runReconcile() {
    runRow("Reconcile", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runLessons() {
    runRow("Lessons", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runAchievements() {
    runRow("Achievements", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runEditRecurring() {
    runRow("Parent Recurring", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runNewUser() {
    runRow("Register", true, Sections::Unchanged, Switch::Direct);
}

void SceneManager::runGames() {
    sceneCleanup();
    SoundManager::stopAllSounds();
    SoundManager::stopMusic();
    // Coming from the child's home the page turns forward; back from a game or the closet, backward.
    const bool fromPlayerHome = getCurrentSceneTitle() == "Player Home";
    runRow("Games", false, Sections::Unchanged, fromPlayerHome ? Switch::Forward : Switch::Backward);
}

void SceneManager::runCloset() {
    runRow("Closet", true, Sections::Unchanged, Switch::Plain);
}
void SceneManager::runClosetStore() {
    runRow("Closet Store", true, Sections::Unchanged, Switch::Forward);
}

void SceneManager::runFactory() {
    sceneCleanup();
    // The candy factory starts its music anew.
    setMusicLoaded(false);
    runRow("Candy Factory", false, Sections::Unchanged, Switch::Forward);
}

void SceneManager::runFactoryBonus() {
    runRow("CF Jelly", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runFactoryGrab() {
    runRow("CF Grab", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSDIntro() {
    runRow("Dig Intro", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSDSelect() {
    runRow("Dig Select", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runPigDig() {
    runRow("Dig", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSMSetup() {
    runRow("Memory Setup", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSMGame() {
    runRow("Memory Multiplayer", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSMOnePlayer() {
    runRow("Memory Singleplayer", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runDash() {
    runRow("Dash Intro", true, Sections::Unchanged, Switch::Forward);
}
// The runner's own screens keep what the run left behind.
void SceneManager::runDashGame() {
    runRow("Dash", false, Sections::Unchanged, Switch::Plain);
}
void SceneManager::runDashToll() {
    runRow("Dash Toll", false, Sections::Unchanged, Switch::Down);
}
void SceneManager::runDashBank() {
    runRow("Dash Deposit", false, Sections::Unchanged, Switch::Down);
}
void SceneManager::runDashLose() {
    runRow("Dash Gameover", false, Sections::Unchanged, Switch::Plain);
}
void SceneManager::runVillageSelector() {
    runRow("Village Selector", true, Sections::Unchanged, Switch::Forward);
}
void SceneManager::runSVGame() {
    runRow("Village", true, Sections::Unchanged, Switch::Forward);
}

void SceneManager::runAccount() {
    runRow("Bank", true, Sections::Unchanged, Switch::Backward);
}

void SceneManager::presentScene(const std::shared_ptr<engine::Scene>& scene, const std::string& title) {
    if (!scene)
        return;
    sceneCleanup();
    setCurrentSceneTitle(title);
    transitionWithoutEffectToScene(scene);
}

void SceneManager::runConnectionLost() {
    if (!engine::isEngineThread()) {
        engine::runOnEngineThread([] { runConnectionLost(); });
        return;
    }
    dropPictureWait();
    // Not through setCurrentSceneTitle: the previous title and the back queue stay as they were.
    ShellState::setCurrentSceneTitle("Connection Lost");
    if (auto scene = buildScreen("Connection Lost"))
        directSwitch(scene);
}

void SceneManager::runWelcome() {
    if (auto scene = buildScreen("Welcome!"))
        directSwitch(scene);
}

// --- Titles and the back queue -------------------------------------------------------------------------

void SceneManager::setCurrentSceneTitle(const std::string& title) {
    std::string left = getCurrentSceneTitle();
    screens().prevSceneTitle = left;
    ShellState::setCurrentSceneTitle(title);
    applyBackQueueRule(left, title);
}

std::string SceneManager::getPrevSceneTitle() {
    return screens().prevSceneTitle;
}

std::vector<std::string> SceneManager::getPreviousScenes() {
    return screens().previousScenes;
}

void SceneManager::applyBackQueueRule(const std::string& left, const std::string& now) {
    auto& queue = screens().previousScenes;
    if (!screens().isBacking) {
        if (neverQueued(left)) {
            engine::log("Not adding previous scene (%s)", left.c_str());
        } else if (now == "Home" && left != "New Player" && left != "Unlock") {
            engine::log("Going home. Purging back queue:(%s) and CurrentScene:(%s)", joined(queue).c_str(),
                        now.c_str());
            queue.clear();
        } else if (left == "Home" && now == "Unlock") {
            engine::log("Not adding Home to back list when we log out. Purging back queue");
            queue.clear();
        } else {
            engine::log("Adding previous scene (%s)", left.c_str());
            queue.push_back(left);
        }
        return;
    }
    engine::log("We don't add the scene we backed from to the back queue or we're not really going back");
    if (left == "Home" && now == "Unlock") {
        engine::log("Not adding Home to back list when we log out. Purging back queue");
        if (auto manager = DataManager::getInstance())
            manager->queueDeleteAll();
        queue.clear();
    } else if (left == "New Player" || left == "Unlock") {
        // Backing out of these changes nothing more.
    } else if (now == "Home") {
        engine::log("Going home. Purging back queue and player data scene:(%s) and CurrentScene:(%s)",
                    joined(queue).c_str(), now.c_str());
        if (auto manager = DataManager::getInstance())
            manager->queueDataAction(DM_ACTION(deleteAllPlayer), {}, 2);
        queue.clear();
    }
}

std::string SceneManager::getPreviousScene() {
    auto& queue = screens().previousScenes;
    if (queue.empty()) {
        engine::log("No previous scenes found.");
        return "";
    }
    std::string title = queue.back();
    queue.pop_back();
    return title;
}

void SceneManager::runPreviousScene() {
    // A back move while a switch waits would complete beside it: one press, one step.
    if (getIsTransition()) {
        engine::log("Back move refused: a screen switch is waiting");
        return;
    }
    screens().isBacking = true;
    std::string title = getPreviousScene();
    engine::log("Looking for previous scene (%s)", title.c_str());
    const auto& all = getAllScenes();
    auto it = all.find(title);
    if (it == all.end()) {
        engine::log("Previous scene (%s) not found", title.c_str());
        screens().isBacking = false;
        return;
    }
    engine::log("Previous scene (%s) found", title.c_str());
    it->second();
    screens().isBacking = false;
}

// --- Clean-up ------------------------------------------------------------------------------------------

void SceneManager::sceneCleanup() {
    setPickerOpen(false);
    setOverlayOpen(false);
    if (auto tips = TipHost::getNode()) {
        tips->setVisible(false);
        TipHost::clearShownTips(getCurrentSceneTitle());
    }
    if (auto scene = getShownScene()) {
        scene->unscheduleAllCallbacks();
        // Only the direct children: deeper nodes keep theirs until they go with their screen.
        auto children = scene->getChildren();
        for (const auto& child : children) child->unscheduleAllCallbacks();
    }
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void SceneManager::resetScreensForTests() {
    SceneTransitioner::cancelWaiting();
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().builders.clear();
    screens().pictures.clear();
    screens().sectionPictures = nullptr;
    dropPictureWait();
    screens().previousScenes.clear();
    screens().prevSceneTitle = "Default";
    screens().isBacking = false;
}
