#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class LoginData;
class PlayerData;

// The small part of the shell that the lower layers (core, api, data) may call: the section flags sent
// with every request, the connection-lost flag, the current login, the current screen title, the
// institution branding, the debug text hook, and the sign-in renewal with its way back to the sign-in
// screen. It lives in api/ so that those layers reach it without including the shell.
// SceneManager derives from it, so the shell and the screens call the same operations as
// SceneManager::setConnectionLost, SceneManager::getCurrentLogin, ...; none of them is hidden there
// under the same name with other behaviour.
//
// Every operation here is safe to call from the data manager's worker: flags are atomics, the current
// login is published whole (an atomic swap of a shared_ptr; readers keep their own reference), and
// whatever changes the scene graph is carried over to the engine thread.
class ShellState {
  public:
    // Section flags: the "is_child"/"is_parent" values of every request.
    static bool getIsChildSection() { return childSection_.load(std::memory_order_acquire); }
    static bool getIsParentSection() { return parentSection_.load(std::memory_order_acquire); }
    static void setIsChildSection(bool on) { childSection_.store(on, std::memory_order_release); }
    static void setIsParentSection(bool on) { parentSection_.store(on, std::memory_order_release); }

    // The connection-lost flag: raised by a transport failure, lowered by an answer that could be read.
    static bool isConnectionLost() { return connectionLost_.load(std::memory_order_acquire); }
    static void setConnectionLost(bool lost) { connectionLost_.store(lost, std::memory_order_release); }
    // Removes the red bar ("connectionLostNode") from the running scene; from another thread the removal
    // is posted to the engine thread.
    static void hideConnectionLost();

    // The current login, the same record for the scene manager and the data manager; null while nobody
    // is signed in. A change publishes a whole record: nothing is refilled or freed under a reader.
    static std::shared_ptr<LoginData> getCurrentLogin();
    static void setCurrentLogin(std::shared_ptr<LoginData> login);
    // Publishes `replacement` only when `expected` is still current; false when another record took over.
    static bool replaceCurrentLogin(const std::shared_ptr<LoginData>& expected,
                                    std::shared_ptr<LoginData> replacement);
    // Copies the current login, lets `change` edit the copy and publishes it; false with no login.
    static bool updateCurrentLogin(const std::function<void(LoginData&)>& change);

    // The child whose section is open (null when none), installed by the data manager; published whole
    // like the login. The owner log names it.
    static std::shared_ptr<PlayerData> getCurrentPlayer();
    static void setCurrentPlayer(std::shared_ptr<PlayerData> player);

    // The parent's own player record, mirrored by the data manager and the frame's account edit.
    static std::shared_ptr<PlayerData> getParentPlayer();
    static void setParentPlayer(std::shared_ptr<PlayerData> player);

    // Signs in again with the current login's name, digest and device. Success publishes the renewed
    // record; failure (or no login) leaves no login current and shows the sign-in screen. Callers learn
    // the outcome from getCurrentLogin() afterwards.
    static void refreshCurrentLogin();

    // The two screen switches the lower layers ask for, installed by the shell at start-up (the lower
    // layers cannot include the scene manager). Without an installed switch the call is logged and
    // nothing happens. Either may be called from any thread: the switch is handed whole to the engine
    // thread.
    using Switch = std::function<void()>;
    static void setSignInSwitch(Switch toSignIn);
    static void setConnectionLostSwitch(Switch toConnectionLost);
    // Back to the sign-in screen ("Unlock") through the installed switch.
    static void switchToSignIn();
    // The direct switch to the lost-connection screen through the installed switch.
    static void switchToConnectionLost();

    // The title the last screen switch stored. Storing one changes nothing else (the scene manager's
    // setCurrentSceneTitle also keeps the previous title and the back queue).
    static std::string getCurrentSceneTitle();
    static void storeSceneTitle(const std::string& title);

    // Whether the director runs a scene; the scene manager notes it whenever it hands one over, so the
    // worker can ask without touching the director.
    static bool isSceneRunning() { return sceneRunning_.load(std::memory_order_acquire); }
    static void noteSceneRunning(bool running) { sceneRunning_.store(running, std::memory_order_release); }

    // Branding: the current login's values while a scene runs and a login is current, else the built-in.
    static std::string getAppName();    // "appname" when not empty, else "Marlow."
    static std::string getBankBrand();  // "ownername" (even when empty), else "Ostrander FCU"
    static std::string
    getBankBrandDisplay();           // "displayname" when not empty, else "Ostrander Federal Credit Union"
    static bool getIsCreditUnion();  // false only for a login whose "ownertype" is not "Credit Union"
    static std::string getBankBrandDashes();  // the built-in name with '-' for every space

    // Uniform in [low, high] from the engine's ranged draw (seeded by the process seed when one is set);
    // low when high < low. Safe on any thread. A test's scripted draws (engine::Random::setScript) stand in.
    static int getRandomIntInRange(int low, int high);

    // The debug text hook: shows and logs nothing. An observer (tests, a developer build) receives the
    // text after the log redactor has masked its secrets.
    static void showString(const std::string& text);
    using DebugTextObserver = std::function<void(const std::string&)>;
    static void setDebugTextObserver(DebugTextObserver observer);

    static constexpr const char* kBuiltInBankBrand = "Ostrander FCU";
    static constexpr const char* kBuiltInBankBrandDisplay = "Ostrander Federal Credit Union";
    static constexpr const char* kBuiltInAppName = "Marlow.";

    // Puts every value back to its start value (tests).
    static void resetStateForTests();

  protected:
    static inline std::atomic<bool> childSection_{false};
    static inline std::atomic<bool> parentSection_{false};
    static inline std::atomic<bool> connectionLost_{false};
    static inline std::atomic<bool> sceneRunning_{false};
};
