/*
 * Runs the shell on a test clock, shows screens through the scene manager's table and reads back
 * what the running scene draws. SetUp resets process-wide state and swaps in recording audio and
 * browser back ends; TearDown puts the earlier ones back. showTitle runs a table row, ticks until
 * the new scene itself is running, then has settle wait for the data manager and the worker pool
 * before shownScreen picks the node to return. The label and window checks walk visible nodes only
 * and measure them with worldBox.
 */
#include "support/ScreenTest.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>

#include "api/LoginData.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/platform/Files.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "screens/goals/AchievementManager.h"
#include "shell/AchievementHost.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/StyleNode.h"
#include "support/DataManagerTestPeer.h"
#include "support/SceneManagerTestPeer.h"
#include "support/ShellTeardown.h"
#include "support/TestScreens.h"
#include "ui/overlays/TipManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lists/ListTools.h"

namespace testkit {

ScreenTest::ScreenTest() = default;
ScreenTest::~ScreenTest() = default;

namespace {
// The build's generated art: the test binaries live in <build>/tests/, the art in <build>/assets/.
std::string buildAssets() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "assets/";
    // The first parent_path drops the binary's name and the second its directory, so build/tests/x
    // gives build/assets/.
    return (exe.parent_path().parent_path() / "assets").string() + "/";
}
}  // namespace

void ScreenTest::SetUp() {
    engine::markEngineThread();
    env.files()->addSearchPath(buildAssets());
    writeStyles("{}");
    driver.director().setWinSize({540, 960});
    SceneManagerTestPeer::reset();
    SoundManager::resetForTests();
    SceneManager::installSwitches();
    audio = std::make_shared<engine::RecordingAudio>();
    previousAudio_ = engine::Audio::install(audio);
    browser = std::make_shared<engine::RecordingBrowser>();
    previousBrowser_ = engine::Browser::install(browser);
    TipManager::destroyInstanceForTests();
    AchievementManager::destroyInstanceForTests();
    AppDelegate::installBusyIndicators();
    dm = engine::createNode<datakit::TestDataManager>();
    // A fatal failure here ends SetUp at once, but gtest still calls TearDown, which is why that
    // checks dm before using it.
    ASSERT_TRUE(dm);
    DataManagerTestPeer::install(dm);
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    AchievementManager::install();
    // Every title shows its placeholder until a test registers its own screen.
    showPlaceholders();
    service.on("addownerlog", R"({"status":"success"})");
    auto first = driver.runEmptyScene("first");
    SceneManager::noteSceneRunning(true);
    DataManager::moveIntoScene(first);
    auto tips = TipManager::getInstance();
    if (!tips->getParent())
        first->addChild(tips, TipManager::kZOrder);
}

void ScreenTest::TearDown() {
    if (dm)
        dm->getWorkerLauncher().joinAll();
    // The shell is let go while the recording back ends are still installed, so a sound it stops
    // or plays on its way out does not reach the restored ones.
    releaseShell(driver);
    engine::Audio::install(previousAudio_);
    engine::Browser::install(previousBrowser_);
}

std::shared_ptr<LoginData> ScreenTest::signIn(const std::string& nickname) {
    auto login = signInAs("7", "tok");
    SceneManager::updateCurrentLogin([&](LoginData& record) { record.nickname = nickname; });
    return SceneManager::getCurrentLogin();
}

void ScreenTest::writeStyles(const std::string& json) {
    env.writeAsset("SceneStyles.json", json);
}

bool ScreenTest::settle(double maxSeconds) {
    auto idle = [this] {
        return !SceneManager::getIsTransition() && dm->getActionQueueEmpty() &&
               dm->getManagerState() == DataManager::kReady;
    };
    if (!driver.until(idle, maxSeconds))
        return false;
    // What the workers make for the screen (text and pie pictures, sizes) is handed over in the
    // ticks below.
    engine::WorkerPool::shared().waitUntilIdle();
    // One more poll interval, so a screen's 0.2 s poll sees the manager ready and acts on it.
    driver.seconds(0.25);
    // What the screen asked of the workers as it took the answer in (texts laid out before its rows or
    // buttons are built) is handed over and built too.
    engine::WorkerPool::shared().waitUntilIdle();
    driver.frames(3);
    // The ticks above may have started new work, so idleness is waited for again with a fresh
    // limit: with the default 5 s the whole call can take a little over 10.25 s of test time.
    return driver.until(idle, maxSeconds);
}

engine::Node* ScreenTest::showTitle(const std::string& title, double maxSeconds) {
    const auto& rows = SceneManager::getAllScenes();
    auto row = rows.find(title);
    if (row == rows.end()) {
        // Fails the test without stopping it, so the caller still gets the null and must not
        // follow it.
        ADD_FAILURE() << "no screen titled " << title;
        return nullptr;
    }
    // Holding the old scene keeps its address from being reused, so the comparison below can't
    // take a new scene for it.
    auto before = running();
    row->second();
    // Until the effect has handed over to the new scene itself.
    driver.until(
        [&] {
            auto now = running();
            return now && now != before && !dynamic_cast<engine::TransitionScene*>(now.get()) &&
                   !SceneManager::getIsTransition();
        },
        maxSeconds);
    // A time-out in either wait isn't reported: the screen then shown is returned, which may still
    // be the old one.
    settle(maxSeconds);
    return shownScreen();
}

engine::Node* ScreenTest::shownScreen() {
    auto scene = running();
    if (!scene)
        return nullptr;
    // A StyleNode wins wherever it stands: children [plain node, StyleNode] give the StyleNode,
    // and the loop below only serves scenes without one.
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<StyleNode*>(child.get()))
            return child.get();
    for (const auto& child : scene->getChildren()) {
        if (child.get() == dm.get() || child->getName() == SceneManager::kThinkerWheelName ||
            child.get() == TipManager::getInstance().get() || child.get() == AchievementHost::getNode().get())
            continue;
        return child.get();
    }
    return nullptr;
}

engine::Rect ScreenTest::worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // A text button lays itself out around its position, not up and right of it.
    const bool centred = dynamic_cast<const GenericButton*>(&node) != nullptr;
    // A 100 by 40 button starts at (-50, -20) in its own space, any other node at (0, 0).
    const float x0 = centred ? -size.width / 2 : 0.f, y0 = centred ? -size.height / 2 : 0.f;
    return ListTools::toWorld(node, engine::Rect(x0, y0, size.width, size.height));
}

namespace {
// Visits a node before its children and stops at a hidden one, so a visible child of a hidden
// parent is never reached. Parents above the starting node aren't looked at.
template <class Visit>
void walkVisible(engine::Node& node, const Visit& visit) {
    if (!node.isVisible())
        return;
    visit(node);
    for (const auto& child : node.getChildren()) walkVisible(*child, visit);
}
}  // namespace

std::string ScreenTest::runningTitle() {
    auto* shown = dynamic_cast<PlaceholderScreen*>(shownScreen());
    return shown ? shown->getTitle() : "";
}

bool ScreenTest::labelShown(const std::string& text) {
    for (const auto& l : visibleLabels())
        if (l.text == text)
            return true;
    return false;
}

std::vector<ScreenTest::LabelBox> ScreenTest::visibleLabels(engine::Node* root) {
    std::vector<LabelBox> labels;
    engine::Node* start = root ? root : running().get();
    if (!start)
        return labels;
    walkVisible(*start, [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::Label*>(&node); label && !label->getString().empty())
            labels.push_back({label->getString(), worldBox(*label)});
    });
    return labels;
}

std::vector<ScreenTest::OffWindow> ScreenTest::offWindow(engine::Node* root, float tolerance) {
    std::vector<OffWindow> found;
    engine::Node* start = root ? root : running().get();
    if (!start)
        return found;
    const engine::Size win = driver.director().getWinSize();
    walkVisible(*start, [&](engine::Node& node) {
        // Only what draws: a plain node's box is bookkeeping (a closed panel's, a layer's).
        const bool draws = dynamic_cast<engine::Sprite*>(&node) || dynamic_cast<engine::Label*>(&node) ||
                           dynamic_cast<engine::ColorLayer*>(&node);
        const engine::Size size = node.getContentSize();
        if (!draws || size.width <= 0 || size.height <= 0 || &node == start)
            return;
        const engine::Rect box = worldBox(node);
        // With a 540 wide window and tolerance 1, a right edge at 541 passes and one at 541.5 is
        // reported.
        if (box.getMinX() < -tolerance || box.getMinY() < -tolerance ||
            box.getMaxX() > win.width + tolerance || box.getMaxY() > win.height + tolerance) {
            std::string what = node.getName();
            if (auto* label = dynamic_cast<engine::Label*>(&node))
                what += " \"" + label->getString() + "\"";
            // Still empty only for unnamed sprites and colour layers, since a label has added its
            // quoted text by now.
            if (what.empty())
                what = typeid(node).name();
            found.push_back({what, box, &node});
        }
    });
    return found;
}

std::vector<ScreenTest::OffWindow> ScreenTest::offWindowExcept(
    const std::vector<const engine::Node*>& parkedUnder, engine::Node* root) {
    const engine::Size win = driver.director().getWinSize();
    std::vector<OffWindow> kept;
    for (auto& off : offWindow(root)) {
        const engine::Rect& b = off.box;
        // Touching counts as outside: in a 540 wide window a box from 540 to 640 is wholly out,
        // while one from 500 to 600 is not and is kept even under a listed node.
        const bool wholly =
            b.getMinX() >= win.width || b.getMaxX() <= 0 || b.getMinY() >= win.height || b.getMaxY() <= 0;
        bool listed = false;
        // The climb starts at the drawing itself, so a listed node may be the drawing or any of
        // its parents.
        for (const engine::Node* n = off.node; n && !listed; n = n->getParent())
            listed = std::find(parkedUnder.begin(), parkedUnder.end(), n) != parkedUnder.end();
        if (!(wholly && listed))
            kept.push_back(off);
    }
    return kept;
}

size_t ScreenTest::effectsPlayed(const std::string& file) const {
    size_t n = 0;
    // Each exact match adds one, so the path must be spelled as it was played.
    for (const auto& f : audio->effectFiles()) n += f == file;
    return n;
}

}  // namespace testkit
