/*
 * Holds the shell's state that any thread may ask for: the current login and player, the screen
 * title, the branding drawn from the login, and the debug text hook. Login and player are whole
 * records swapped through atomic pointers, while the title and the observer share a mutex. A login
 * is changed by copying it, editing the copy and swapping it in, so a reader keeps a consistent
 * record for as long as it holds its pointer. Work on scenes is passed to the engine thread when
 * the caller is on another one.
 */
#include "shell/ShellState.h"

#include <mutex>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/SecretRedactor.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"

namespace {

std::atomic<std::shared_ptr<LoginData>>& currentLoginSlot() {
    static std::atomic<std::shared_ptr<LoginData>> slot;
    return slot;
}

std::atomic<std::shared_ptr<PlayerData>>& currentPlayerSlot() {
    static std::atomic<std::shared_ptr<PlayerData>> slot;
    return slot;
}

struct TextState {
    std::mutex mutex;
    std::string sceneTitle = "Welcome!";
    ShellState::DebugTextObserver debugObserver;
};

TextState& texts() {
    static TextState t;
    return t;
}

// Touches the scene tree, so it must run on the engine thread; hideConnectionLost sees to that.
// With no scene or no bar it does nothing.
void removeConnectionLostBar() {
    auto scene = engine::Director::getInstance()->getRunningScene();
    if (scene && scene->getChildByName("connectionLostNode")) scene->removeChildByName("connectionLostNode", true);
}

// The login whose branding counts: only while a scene runs.
std::shared_ptr<LoginData> brandingLogin() {
    // Before a scene runs, the branding getters therefore give their built-in values even if a
    // login is set.
    if (!ShellState::isSceneRunning()) return nullptr;
    return ShellState::getCurrentLogin();
}

}  // namespace

// --- Connection lost ----------------------------------------------------------------------------------

void ShellState::hideConnectionLost() {
    if (engine::isEngineThread()) {
        removeConnectionLostBar();
    } else {
        engine::runOnEngineThread(removeConnectionLostBar);
    }
}

// --- Current login and player -------------------------------------------------------------------------

std::shared_ptr<PlayerData> ShellState::getCurrentPlayer() {
    return currentPlayerSlot().load(std::memory_order_acquire);
}

void ShellState::setCurrentPlayer(std::shared_ptr<PlayerData> player) {
    // The release store pairs with the acquire load in getCurrentPlayer, so a reader that gets
    // this record also sees everything written to it before the store.
    currentPlayerSlot().store(std::move(player), std::memory_order_release);
}

std::shared_ptr<LoginData> ShellState::getCurrentLogin() { return currentLoginSlot().load(std::memory_order_acquire); }

void ShellState::setCurrentLogin(std::shared_ptr<LoginData> login) {
    currentLoginSlot().store(std::move(login), std::memory_order_release);
}

// Swaps only if the slot still holds the very record the caller read; equal contents in another
// record don't count. On false the slot is unchanged and the replacement is dropped.
bool ShellState::replaceCurrentLogin(const std::shared_ptr<LoginData>& expected,
                                     std::shared_ptr<LoginData> replacement) {
    // A failed exchange overwrites its first argument with what it found, so a local copy is
    // passed and the caller's pointer stays as it was.
    std::shared_ptr<LoginData> seen = expected;
    return currentLoginSlot().compare_exchange_strong(seen, std::move(replacement), std::memory_order_acq_rel);
}

// The change may be called more than once, so it should do nothing but edit the record it is
// given. If two threads start from the same login, the second swap fails, and that thread copies
// the new login and applies its change to it, so both edits are kept. Returns false when nobody is
// signed in.
bool ShellState::updateCurrentLogin(const std::function<void(LoginData&)>& change) {
    for (;;) {
        auto current = getCurrentLogin();
        if (!current) return false;
        auto copy = std::make_shared<LoginData>(*current);
        change(*copy);
        if (replaceCurrentLogin(current, std::move(copy))) return true;
    }
}

void ShellState::refreshCurrentLogin() {
    auto current = getCurrentLogin();
    if (current) {
        // Sign in into a copy so that nobody reading the current one sees it change; a copy, not an
        // empty record, because a picture the renewal answer leaves out keeps the one it had.
        auto renewed = std::make_shared<LoginData>(*current);
        if (renewed->load()) {
            // If another login was put in while the renewal ran, this swap fails and the newer one
            // stays; either way a login is not forced out here.
            replaceCurrentLogin(current, std::move(renewed));
            return;
        }
        // Clears the login only if it is still the one whose renewal failed.
        replaceCurrentLogin(current, nullptr);
    }
    runUnlock();
}

// The title changes at once on the calling thread, while the screen itself is shown on the engine
// thread.
void ShellState::runUnlock() {
    setCurrentSceneTitle("Unlock");
    if (engine::isEngineThread()) {
        SceneManager::showSignInScreen();
    } else {
        engine::runOnEngineThread([] { SceneManager::showSignInScreen(); });
    }
}

// --- Screen title -------------------------------------------------------------------------------------

std::string ShellState::getCurrentSceneTitle() {
    std::lock_guard<std::mutex> lock(texts().mutex);
    return texts().sceneTitle;
}

void ShellState::setCurrentSceneTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().sceneTitle = title;
}

// --- Branding -----------------------------------------------------------------------------------------

std::string ShellState::getAppName() {
    auto login = brandingLogin();
    if (login && !login->appname.empty()) return login->appname;
    return kBuiltInAppName;
}

std::string ShellState::getBankBrand() {
    auto login = brandingLogin();
    // An empty owner name is returned as it is; only a missing login gives the built-in brand.
    return login ? login->ownername : std::string(kBuiltInBankBrand);
}

std::string ShellState::getBankBrandDisplay() {
    auto login = brandingLogin();
    if (login && !login->displayname.empty()) return login->displayname;
    return kBuiltInBankBrandDisplay;
}

bool ShellState::getIsCreditUnion() {
    auto login = brandingLogin();
    // Without a branding login the answer is true. The owner type must match this text exactly.
    return !login || login->ownertype == "Credit Union";
}

std::string ShellState::getBankBrandDashes() {
    // Works on the built-in brand, not the login's: a name such as A B C becomes A-B-C.
    std::string name = kBuiltInBankBrand;
    for (char& c : name) {
        if (c == ' ') c = '-';
    }
    return name;
}

// --- Debug text hook ----------------------------------------------------------------------------------

void ShellState::showString(const std::string& text) {
    DebugTextObserver observer;
    {
        // The observer is copied under the lock and called after it is released, so it may itself
        // read the title or replace the observer without deadlock.
        std::lock_guard<std::mutex> lock(texts().mutex);
        observer = texts().debugObserver;
    }
    if (!observer) return;
    // The redactor goes in before the text is redacted, so the observer is given the redacted
    // text, not the raw one.
    SecretRedactor::install();
    observer(engine::redact(text));
}

void ShellState::setDebugTextObserver(DebugTextObserver observer) {
    std::lock_guard<std::mutex> lock(texts().mutex);
    texts().debugObserver = std::move(observer);
}

void ShellState::resetForTests() {
    setIsChildSection(false);
    setIsParentSection(false);
    setConnectionLost(false);
    noteSceneRunning(false);
    setCurrentLogin(nullptr);
    setCurrentPlayer(nullptr);
    setCurrentSceneTitle("Welcome!");
    setDebugTextObserver({});
}
