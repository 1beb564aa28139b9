// The screens by title (their table is installed from above), the back queue and the scene clean-up.
#include <algorithm>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/FrameFontsHost.h"
#include "shell/SceneManager.h"
#include "shell/SceneTransitioner.h"
#include "shell/ScreenTableHost.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/SoundManager.h"
#include "shell/TipHost.h"

namespace {

struct ScreenState {
    std::mutex mutex;  // the section's pictures may be registered from any thread
    SceneManager::PictureList sectionPictures;
    // Engine thread only from here on.
    std::vector<std::string> previousScenes;
    // Counts the row runs, so a switch waiting for its pictures knows when a later one came.
    unsigned runNumber = 0;
    bool waitingForPictures = false;
    // What the screen being switched to lists, kept when the pictures left unused go after its switch
    // (none for a row that keeps the screen before as it is).
    std::optional<ScreenPictures> keptAfterSwitch;
    // The director's hook that lets them go once the switch is over (0: none).
    int dropHook = 0;
    std::string prevSceneTitle = "Default";
    bool isBacking = false;
};

// Engine thread only.
ScreenState& screens() {
    static ScreenState s;
    return s;
}

// The sheet the frame of every screen but the games' draws from (bars, side menu, buttons).
constexpr const char* kFrameSheet = "NavigationAndBGSpriteSheet.plist";

ScreenPictures picturesFor(const std::string& title) {
    SceneManager::PictureList section;
    {
        std::lock_guard<std::mutex> lock(screens().mutex);
        section = screens().sectionPictures;
    }
    auto list = ScreenTableHost::picturesOf(title);
    ScreenPictures pictures = list ? list() : ScreenPictures{};
    // Listed rather than kept for good: a game's screen lets its 8 MB go, and a framed screen entered
    // after one has it decoded on the workers before the switch, never in its first frame.
    const auto row = ScreenTableHost::find(title);
    const bool framed = !row || row->framed;
    if (framed)
        pictures.sheets.push_back(kFrameSheet);
    const auto frame = FrameFontsHost::texts(framed);
    pictures.texts.insert(pictures.texts.end(), frame.begin(), frame.end());
    // Every switch shows the busy layer while it runs.
    pictures.texts.push_back(SnoutlyThinkerLayer::workingText());
    // The frame of a screen in a section shows the family's own (avatars, alerts) besides the screen's.
    if (section && (SceneManager::getIsParentSection() || SceneManager::getIsChildSection()))
        pictures.add(section());
    return pictures;
}

// Calls `show` at once when the list's pictures are in and its fonts open, else on the engine thread
// once the workers have made them, unless a later switch came first; the shown screen stays up
// meanwhile. The list is asked again once its pictures are in: a text's size may follow a picture's.
void whenPicturesIn(std::function<ScreenPictures()> list, std::function<void()> show) {
    const ScreenPictures pictures = list();
    if (engine::PicturePreloader::isLoaded(pictures.sheets, pictures.pictures, pictures.texts)) {
        show();
        return;
    }
    const unsigned run = screens().runNumber;
    screens().waitingForPictures = true;
    auto shown = [run, show = std::move(show)] {
        if (run != screens().runNumber)
            return;
        screens().waitingForPictures = false;
        show();
    };
    engine::PicturePreloader::whenLoaded(pictures.sheets, pictures.pictures, pictures.texts,
                                         [run, list = std::move(list), shown = std::move(shown)]() mutable {
                                             if (run != screens().runNumber)
                                                 return;
                                             engine::PicturePreloader::whenLoaded({}, {}, list().texts,
                                                                                  std::move(shown));
                                         });
}

void removeDropHook() {
    if (const int hook = std::exchange(screens().dropHook, 0))
        engine::Director::getInstance()->removeAfterUpdateHook(hook);
}

// Once `scene` runs alone (its effect over, the screen left gone with it), the pictures nobody holds
// go but for `kept`: a screen left does not keep its pictures through the next one's visit, and
// going back decodes them on the workers again before the switch. A later switch replaces the wait.
void dropLeftPicturesAfter(const std::shared_ptr<engine::Scene>& scene, ScreenPictures kept,
                           engine::PicturePreloader::Mark before) {
    removeDropHook();
    std::weak_ptr<engine::Scene> target = scene;
    screens().dropHook = engine::Director::getInstance()->addAfterUpdateHook([target, kept, before](float) {
        auto* director = engine::Director::getInstance();
        auto shown = target.lock();
        if (shown && (director->isInTransition() || director->getRunningScene() != shown))
            return;
        removeDropHook();
        if (shown)
            engine::PicturePreloader::dropUnusedExcept(kept.sheets, kept.pictures, before);
    });
}

std::shared_ptr<engine::Scene> buildScreen(const std::string& title) {
    auto builder = ScreenTableHost::builderOf(title);
    auto scene = builder ? builder() : nullptr;
    if (!scene)
        engine::log("SceneManager: no screen could be built for %s", title.c_str());
    return scene;
}

// Titles whose screens are never returned to by the back key: the games' inner screens, the splash
// and the lost-connection screen.
bool neverQueued(const std::string& title) {
    const auto row = ScreenTableHost::find(title);
    return row && row->backQueue == ScreenRow::BackQueue::NeverQueued;
}

std::string joined(const std::vector<std::string>& titles) {
    std::string out;
    for (const auto& t : titles) out += (out.empty() ? "" : ",") + t;
    return out;
}

}  // namespace

// --- Builders and the table ----------------------------------------------------------------------------

void SceneManager::setSectionPictures(PictureList pictures) {
    std::lock_guard<std::mutex> lock(screens().mutex);
    screens().sectionPictures = std::move(pictures);
}

bool SceneManager::isWaitingForPictures() {
    return screens().waitingForPictures;
}

std::map<std::string, SceneManager::RunOperation> SceneManager::getAllScenes() {
    std::map<std::string, RunOperation> runs;
    for (const auto& title : ScreenTableHost::runTitles()) runs.emplace(title, [title] { runScreen(title); });
    return runs;
}

// --- One row's run -------------------------------------------------------------------------------------

void SceneManager::runScreen(const std::string& title, std::optional<ScreenRow::Switch> effect) {
    if (!engine::isEngineThread()) {
        engine::runOnEngineThread([title, effect] { runScreen(title, effect); });
        return;
    }
    const auto row = ScreenTableHost::find(title);
    if (!row) {
        engine::log("SceneManager: no row for %s", title.c_str());
        return;
    }
    if (row->opensNothing)
        return;
    if (!row->shows.empty()) {
        runScreen(row->shows, effect);
        return;
    }
    if (row->cleanup == ScreenRow::Cleanup::Scene)
        sceneCleanup();
    if (row->alsoCleanup)
        row->alsoCleanup();
    switch (row->sectionChange) {
        case ScreenRow::SectionChange::Parent:
            setIsParentSection(true);
            setIsChildSection(false);
            break;
        case ScreenRow::SectionChange::Child:
            setIsChildSection(true);
            setIsParentSection(false);
            break;
        case ScreenRow::SectionChange::BothOff:
            setIsParentSection(false);
            setIsChildSection(false);
            break;
        case ScreenRow::SectionChange::Unchanged:
            break;
    }
    const ScreenRow::Switch how = effect            ? *effect
                                  : row->effectFrom ? row->effectFrom(getCurrentSceneTitle())
                                                    : row->effect;
    setCurrentSceneTitle(title);
    dropPictureWait();
    // A host that builds every screen at once still keeps the row's pictures when the left ones go.
    const ScreenPictures listed = picturesFor(title);
    if (row->cleanup == ScreenRow::Cleanup::Scene)
        screens().keptAfterSwitch = listed;
    else
        screens().keptAfterSwitch.reset();
    whenPicturesIn(
        [title] { return engine::PicturePreloader::isReadyAtOnce() ? ScreenPictures{} : picturesFor(title); },
        [title, how] { buildAndSwitch(title, how); });
}

void SceneManager::buildAndSwitch(const std::string& title, ScreenRow::Switch how) {
    // What the screen loads as it is built, or later, is its own: only what was in before may go.
    const auto before = engine::PicturePreloader::mark();
    auto scene = buildScreen(title);
    if (!scene)
        return;
    if (auto kept = std::exchange(screens().keptAfterSwitch, std::nullopt))
        dropLeftPicturesAfter(scene, std::move(*kept), before);
    else
        removeDropHook();
    switch (how) {
        case ScreenRow::Switch::Direct:
            directSwitch(scene);
            break;
        case ScreenRow::Switch::Forward:
            transitionForwardToScene(scene);
            break;
        case ScreenRow::Switch::Backward:
            transitionBackwardToScene(scene);
            break;
        case ScreenRow::Switch::Down:
            transitionDownToScene(scene);
            break;
        case ScreenRow::Switch::Plain:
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

// --- The run operations: each runs its row -------------------------------------------------------------

// clang-format off
void SceneManager::runUnlock() { runScreen("Unlock"); }
void SceneManager::runHome() { runScreen("Home"); }
void SceneManager::runPlayerHome() { runScreen("Player Home"); }
void SceneManager::runNewIncome() { runScreen("Bank"); }
void SceneManager::runNewAccount() { runScreen("New Player"); }
void SceneManager::runEditAccount() { runScreen("Edit Player"); }
void SceneManager::runParentHome() { runScreen("Parent Home"); }
void SceneManager::runParentBank() { runScreen("Parent Bank"); }
void SceneManager::runParentManagement() { runScreen("Parent Management"); }
void SceneManager::runParentChores() { runScreen("Parent Chores"); }
void SceneManager::runParentChoresManagement() { runScreen("Parent Chores Management"); }
void SceneManager::runEditParent() { runScreen("Parent Edit"); }
void SceneManager::runResources() { runScreen("Resources"); }
void SceneManager::runAccountSync() { runScreen("Account Sync"); }
void SceneManager::runChores() { runScreen("Chores"); }
void SceneManager::runChoresMiniGame() { runScreen("Chores Minigame"); }
void SceneManager::runGoal() { runScreen("Goals"); }
void SceneManager::runSummary() { runScreen("PFM"); }
void SceneManager::runReconcile() { runScreen("Reconcile"); }
void SceneManager::runLessons() { runScreen("Lessons"); }
void SceneManager::runAchievements() { runScreen("Achievements"); }
void SceneManager::runEditRecurring() { runScreen("Parent Recurring"); }
void SceneManager::runNewUser() { runScreen("Register"); }
void SceneManager::runGames() { runScreen("Games"); }
void SceneManager::runCloset() { runScreen("Closet"); }
void SceneManager::runClosetStore() { runScreen("Closet Store"); }
void SceneManager::runFactory() { runScreen("Candy Factory"); }
void SceneManager::runFactoryBonus() { runScreen("CF Jelly"); }
void SceneManager::runFactoryGrab() { runScreen("CF Grab"); }
void SceneManager::runSDIntro() { runScreen("Dig Intro"); }
void SceneManager::runSDSelect() { runScreen("Dig Select"); }
void SceneManager::runPigDig() { runScreen("Dig"); }
void SceneManager::runSMSetup() { runScreen("Memory Setup"); }
void SceneManager::runSMGame() { runScreen("Memory Multiplayer"); }
void SceneManager::runSMOnePlayer() { runScreen("Memory Singleplayer"); }
void SceneManager::runDash() { runScreen("Dash Intro"); }
void SceneManager::runDashGame() { runScreen("Dash"); }
void SceneManager::runDashToll() { runScreen("Dash Toll"); }
void SceneManager::runDashBank() { runScreen("Dash Deposit"); }
void SceneManager::runDashLose() { runScreen("Dash Gameover"); }
void SceneManager::runVillageSelector() { runScreen("Village Selector"); }
void SceneManager::runSVGame() { runScreen("Village"); }
void SceneManager::runAccount() { runScreen("Bank", ScreenRow::Switch::Backward); }
// clang-format on

void SceneManager::backToGames() {
    auto& queue = screens().previousScenes;
    const auto games = std::find(queue.rbegin(), queue.rend(), "Games");
    if (games == queue.rend()) {
        runGames();
        return;
    }
    queue.erase(std::prev(games.base()), queue.end());
    screens().isBacking = true;
    runGames();
    screens().isBacking = false;
}

void SceneManager::runConnectionLost() {
    if (!engine::isEngineThread()) {
        engine::runOnEngineThread([] { runConnectionLost(); });
        return;
    }
    dropPictureWait();
    // Not through setCurrentSceneTitle: the previous title and the back queue stay as they were.
    storeSceneTitle("Connection Lost");
    // Its pictures (the frame's sheet, gone while a game that draws no frame showed) are decoded on
    // the workers first, as for any switch.
    whenPicturesIn(
        [] {
            return engine::PicturePreloader::isReadyAtOnce() ? ScreenPictures{}
                                                             : picturesFor("Connection Lost");
        },
        [] {
            if (auto scene = buildScreen("Connection Lost"))
                directSwitch(scene);
        });
}

void SceneManager::runWelcome(const std::shared_ptr<engine::Scene>& standIn) {
    if (auto scene = standIn ? standIn : buildScreen("Welcome!"))
        directSwitch(scene);
}

// --- Titles and the back queue -------------------------------------------------------------------------

void SceneManager::setCurrentSceneTitle(const std::string& title) {
    std::string left = getCurrentSceneTitle();
    screens().prevSceneTitle = left;
    storeSceneTitle(title);
    applyBackQueueRule(left, title);
}

std::string SceneManager::getPrevSceneTitle() {
    return screens().prevSceneTitle;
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
    ScreenTableHost::clearBuildersForTests();
    {
        std::lock_guard<std::mutex> lock(screens().mutex);
        screens().sectionPictures = nullptr;
    }
    dropPictureWait();
    removeDropHook();
    screens().keptAfterSwitch.reset();
    screens().previousScenes.clear();
    screens().prevSceneTitle = "Default";
    screens().isBacking = false;
}
