/*
 * Holds the process-wide state behind ShellState and carries out what the lower layers ask of it.
 * The current login and player each sit in an atomic shared pointer, while the title, the parent
 * player, the two screen switches and the debug observer share one mutex. A login is changed by
 * copying the record, editing the copy and swapping it in only if the original is still current.
 * Callbacks are copied out under the mutex and run after it is released. Work on the scene runs at
 * once on the engine thread and is posted there from any other.
 */
#include "api/ShellState.h"

#include <mutex>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/SecretRedactor.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialisation.
std::atomic<std::shared_ptr<LoginData>>& currentLoginSlot() {
    static std::atomic<std::shared_ptr<LoginData>> slot;
    return slot;
}

std::atomic<std::shared_ptr<PlayerData>>& currentPlayerSlot() {
    static std::atomic<std::shared_ptr<PlayerData>> slot;
    return slot;
}

// The mutex guards every other member; take it for each read and write, and never hold it while
// calling one of the stored functions.
struct TextState {
    std::mutex mutex;
    std::string sceneTitle = "Welcome!";
    ShellState::DebugTextObserver debugObserver;
    std::shared_ptr<PlayerData> parentPlayer;
    ShellState::Switch toSignIn;
    ShellState::Switch toConnectionLost;
};

TextState& texts() {
    static TextState t;
    return t;
}

// Must run on the engine thread, since it reads and changes the scene graph. Without a running
// scene or without a bar it does nothing.
void removeConnectionLostBar() {
    auto scene = engine::Director::getInstance()->getRunningScene();
    // During an effect the bar belongs to the scene being shown.
    if (auto transition = std::dynamic_pointer_cast<engine::TransitionScene>(scene))
        scene = transition->getInScene();
    if (scene && scene->getChildByName("connectionLostNode"))
        scene->removeChildByName("connectionLostNode", true);
}

// The login whose branding counts: only while a scene runs.
std::shared_ptr<LoginData> brandingLogin() {
    // Null stands for both "no scene" and "no login", so the getters below need a single test
    // before they fall back to the built-in values.
    if (!ShellState::isSceneRunning())
        return nullptr;
    return ShellState::getCurrentLogin();
}

}  // namespace

// --- Connection lost ----------------------------------------------------------------------------------

void ShellState::hideConnectionLost() {
    if (engine::isEngineThread()) {
        removeConnectionLostBar();
    } else {
        // Posted, not awaited: the bar may still be on screen when the caller continues.
        engine::runOnEngineThread(removeConnectionLostBar);
    }
}

// --- Current login and player -------------------------------------------------------------------------

std::shared_ptr<PlayerData> ShellState::getCurrentPlayer() {
    return currentPlayerSlot().load(std::memory_order_acquire);
}

void ShellState::setCurrentPlayer(std::shared_ptr<PlayerData> player) {
    currentPlayerSlot().store(std::move(player), std::memory_order_release);
}

std::shared_ptr<LoginData> ShellState::getCurrentLogin() {
    return currentLoginSlot().load(std::memory_order_acquire);
}

void ShellState::setCurrentLogin(std::shared_ptr<LoginData> login) {
    currentLoginSlot().store(std::move(login), std::memory_order_release);
}

bool ShellState::replaceCurrentLogin(const std::shared_ptr<LoginData>& expected,
                                     std::shared_ptr<LoginData> replacement) {
    // A failed exchange writes the value it found into its first argument, so a local copy
    // protects the caller's `expected`. The match is on the record's identity, not its contents:
    // an equal copy of the login does not count as current.
    std::shared_ptr<LoginData> seen = expected;
    return currentLoginSlot().compare_exchange_strong(seen, std::move(replacement),
                                                      std::memory_order_acq_rel);
}

// `change` can run more than once, each time on a fresh copy, so it should touch nothing but the
// record it is given. If another thread publishes login B while A's copy is being edited, the swap
// fails, that copy is dropped and the edit is repeated on B. Holding `current` keeps A's address
// from being reused before the comparison.
bool ShellState::updateCurrentLogin(const std::function<void(LoginData&)>& change) {
    for (;;) {
        auto current = getCurrentLogin();
        if (!current)
            return false;
        auto copy = std::make_shared<LoginData>(*current);
        change(*copy);
        if (replaceCurrentLogin(current, std::move(copy)))
            return true;
    }
}

void ShellState::refreshCurrentLogin() {
    auto current = getCurrentLogin();
    if (current) {
        // Sign in into a copy so that nobody reading the current one sees it change; a copy, not an
        // empty record, because a picture the renewal answer leaves out keeps the one it had.
        auto renewed = std::make_shared<LoginData>(*current);
        if (renewed->load()) {
            // The result is ignored on purpose of the swap: if another record was published during
            // the load, that one stays and the renewed copy is dropped.
            replaceCurrentLogin(current, std::move(renewed));
            return;
        }
        // Clears the slot only while the record that failed to renew is still in it, so a login
        // published meanwhile is not wiped.
        replaceCurrentLogin(current, nullptr);
    }
    switchToSignIn();
}

std::shared_ptr<PlayerData> ShellState::getParentPlayer() {
    // The returned pointer is copied before the lock is released, and the caller's copy keeps the
    // record alive after setParentPlayer installs another.
    std::lock_guard<std::mutex> lock(texts().mutex);
    return texts().parentPlayer;
}

void ShellState::setParentPlayer(std::shared_ptr<PlayerData> player) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().parentPlayer = std::move(player);
}

// --- Screen switches the lower layers ask for ----------------------------------------------------------

namespace {

// The whole switch runs on the engine thread: the title, the scene and the data manager's move
// belong together.
void runSwitch(ShellState::Switch sw, const char* what) {
    // Calling an empty std::function would throw, so a switch that was not installed ends here.
    if (!sw) {
        engine::log("Shell: no %s switch installed", what);
        return;
    }
    if (engine::isEngineThread()) {
        sw();
    } else {
        // The switch is moved into the queue and the caller returns before it has run; until then
        // the title and scene are still the old ones.
        engine::runOnEngineThread(std::move(sw));
    }
}

}  // namespace

void ShellState::setSignInSwitch(Switch toSignIn) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().toSignIn = std::move(toSignIn);
}

void ShellState::setConnectionLostSwitch(Switch toConnectionLost) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().toConnectionLost = std::move(toConnectionLost);
}

void ShellState::switchToSignIn() {
    Switch sw;
    {
        std::lock_guard<std::mutex> lock(texts().mutex);
        // Copied so that the lock ends before the switch runs. The mutex is not recursive, and a
        // switch that stores the new title through storeSceneTitle would otherwise block on it.
        sw = texts().toSignIn;
    }
    runSwitch(std::move(sw), "sign-in");
}

void ShellState::switchToConnectionLost() {
    Switch sw;
    {
        std::lock_guard<std::mutex> lock(texts().mutex);
        sw = texts().toConnectionLost;
    }
    runSwitch(std::move(sw), "connection-lost");
}

int ShellState::getRandomIntInRange(int low, int high) {
    return engine::Random::rangedDraw(low, high);
}

// --- Screen title -------------------------------------------------------------------------------------

std::string ShellState::getCurrentSceneTitle() {
    std::lock_guard<std::mutex> lock(texts().mutex);
    return texts().sceneTitle;
}

void ShellState::storeSceneTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().sceneTitle = title;
}

// --- Branding -----------------------------------------------------------------------------------------

std::string ShellState::getAppName() {
    auto login = brandingLogin();
    if (login && !login->appname.empty())
        return login->appname;
    return kBuiltInAppName;
}

std::string ShellState::getBankBrand() {
    auto login = brandingLogin();
    // An empty ownername is returned as it is, unlike the app name and display name, which fall
    // back when empty.
    return login ? login->ownername : std::string(kBuiltInBankBrand);
}

std::string ShellState::getBankBrandDisplay() {
    auto login = brandingLogin();
    if (login && !login->displayname.empty())
        return login->displayname;
    return kBuiltInBankBrandDisplay;
}

bool ShellState::getIsCreditUnion() {
    auto login = brandingLogin();
    // Without a login the answer is true, in line with the built-in brand.
    return !login || login->ownertype == "Credit Union";
}

// Works on the built-in name even when a login is current, so it can differ from getBankBrand.
std::string ShellState::getBankBrandDashes() {
    std::string name = kBuiltInBankBrand;
    for (char& c : name) {
        if (c == ' ')
            c = '-';
    }
    return name;
}

// --- Debug text hook ----------------------------------------------------------------------------------

void ShellState::showString(const std::string& text) {
    // The observer is copied and called outside the lock, so it may itself use the title or
    // replace the observer.
    DebugTextObserver observer;
    {
        std::lock_guard<std::mutex> lock(texts().mutex);
        observer = texts().debugObserver;
    }
    if (!observer)
        return;
    // The redactor has to be registered before engine::redact is asked to mask the text; repeated
    // calls do nothing.
    SecretRedactor::install();
    observer(engine::redact(text));
}

void ShellState::setDebugTextObserver(DebugTextObserver observer) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().debugObserver = std::move(observer);
}

void ShellState::resetStateForTests() {
    setIsChildSection(false);
    setIsParentSection(false);
    setConnectionLost(false);
    noteSceneRunning(false);
    setCurrentLogin(nullptr);
    setCurrentPlayer(nullptr);
    storeSceneTitle("Welcome!");
    setParentPlayer(nullptr);
    setDebugTextObserver({});
}
