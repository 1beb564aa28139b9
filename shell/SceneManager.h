#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/ShellState.h"
#include "shell/SMGameSettings.h"
#include "shell/ScreenRow.h"

class PlayerData;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The app's screen switching and global state: static operations only. The part that the lower layers
// call (section flags, connection lost, current login, branding, debug hook) is ShellState, inherited
// here, so screens use the same names through SceneManager.
class SceneManager : public ShellState {
  public:
    // --- Global flags ---------------------------------------------------------------------------------
    // Open picker panels are counted, so one panel finishing its close leaves another's flag up.
    // Raising counts one more; clearing forgets them all (screen switches, resets).
    static bool getPickerOpen() { return openPickers_.load(std::memory_order_acquire) > 0; }
    static void setPickerOpen(bool open) {
        if (open)
            openPickers_.fetch_add(1, std::memory_order_acq_rel);
        else
            openPickers_.store(0, std::memory_order_release);
    }
    // One picker panel closed.
    static void notePickerClosed() {
        int open = openPickers_.load(std::memory_order_acquire);
        while (open > 0 && !openPickers_.compare_exchange_weak(open, open - 1, std::memory_order_acq_rel)) {
        }
    }
    static bool getOverlayOpen() { return overlayOpen_.load(std::memory_order_acquire); }
    static void setOverlayOpen(bool open) { overlayOpen_.store(open, std::memory_order_release); }
    static bool getThinkerOpen() { return thinkerOpen_.load(std::memory_order_acquire); }
    static void setThinkerOpen(bool open) { thinkerOpen_.store(open, std::memory_order_release); }
    // Busy overlays report here whether they are showing in a running scene; the busy flag is true
    // while any of them is, whichever changed last. Engine thread.
    static void noteBusyOverlay(const void* overlay, bool showing);
    static bool getIsTransition() { return isTransition_.load(std::memory_order_acquire); }
    static void setIsTransition(bool on) { isTransition_.store(on, std::memory_order_release); }
    static bool getMusicLoaded() { return musicLoaded_.load(std::memory_order_acquire); }
    static void setMusicLoaded(bool loaded) { musicLoaded_.store(loaded, std::memory_order_release); }

    // --- Screens by title ------------------------------------------------------------------------------
    // The screen table's rows hold each screen's builder and pictures, installed once at start-up.
    // "Unlock", "Welcome!" and "Connection Lost" have rows too.
    // A switch to a screen whose pictures (asked for at each switch: a screen may need other pictures by
    // the level or the time of day) are not all loaded yet decodes them on the workers first, the shown
    // screen staying up meanwhile, and builds the screen at the tick after they are ready; a later
    // switch gives a waiting one up.
    using SceneBuilder = ScreenRow::Builder;
    using PictureList = ScreenRow::Pictures;
    // What the frame of every screen in the parent's or the child's section shows besides the
    // screen's own pictures (installed by the frame at start-up).
    static void setSectionPictures(PictureList pictures);
    // Whether a switch is waiting for its screen's pictures.
    static bool isWaitingForPictures();
    // The screen table: title to run operation (each runs its row by its title).
    using RunOperation = std::function<void()>;
    static std::map<std::string, RunOperation> getAllScenes();

    // The run operations, one per row, each a caller of runScreen with its row's title.
    static void runUnlock();
    static void runHome();
    static void runPlayerHome();
    static void runNewIncome();
    static void runNewAccount();
    static void runEditAccount();
    static void runParentHome();
    static void runParentBank();
    static void runParentManagement();
    static void runParentChores();
    static void runParentChoresManagement();
    static void runEditParent();
    static void runResources();
    static void runAccountSync();
    static void runChores();
    static void runChoresMiniGame();
    static void runGoal();
    static void runSummary();
    static void runReconcile();
    static void runLessons();
    static void runAchievements();
    static void runEditRecurring();
    static void runNewUser();
    static void runGames();
    // A game's way out (its Close, its back button): a back move to the games page, so the game's own
    // screens drop off the back queue and the next back reaches the screen before the games. Forward
    // to the games when they are not queued.
    static void backToGames();
    static void runCloset();
    static void runClosetStore();
    static void runFactory();
    static void runFactoryBonus();
    static void runFactoryGrab();
    static void runSDIntro();
    static void runSDSelect();
    static void runPigDig();
    static void runSMSetup();
    static void runSMGame();
    static void runSMOnePlayer();
    static void runDash();
    static void runDashGame();
    static void runDashToll();
    static void runDashBank();
    static void runDashLose();
    static void runVillageSelector();
    static void runSVGame();
    // Back to the child's bank page (title "Bank", page turned backwards).
    static void runAccount();
    // Runs the row of `title` as the table gives it: its clean-up, section flags, title (back queue as
    // for any switch), pictures, builder and switch effect; `effect` stands in for the row's own. A row
    // that shows another runs that one; a row that opens nothing does nothing. Any thread: a caller off
    // the engine thread (the request records, the login renewal) hands the whole run over to it.
    static void runScreen(const std::string& title, std::optional<ScreenRow::Switch> effect = std::nullopt);
    // The direct switch to the lost-connection screen: title "Connection Lost" set without the back-queue
    // rule, so the previous title and the queue stay. Any thread (carried over to the engine thread).
    static void runConnectionLost();
    // The first screen: runs the "Welcome!" row's screen as the director's first scene, or `standIn` in
    // its place (a host that opens another screen first).
    static void runWelcome(const std::shared_ptr<engine::Scene>& standIn = nullptr);

    // The current title moves to the previous one, the new one is set, then the back-queue rule runs.
    static void setCurrentSceneTitle(const std::string& title);
    static std::string getPrevSceneTitle();
    // Takes the newest title off the back queue ("" and a log line when it is empty).
    static std::string getPreviousScene();
    // The back move: runs the newest queued title's operation. Refused (and logged) while a switch waits,
    // so one back press makes one step.
    static void runPreviousScene();
    // Clears the touch flags, hides the tip manager and forgets its tips for the title being left, stops
    // the schedules of the scene being shown and of its direct children, then drops unused frames and
    // textures.
    static void sceneCleanup();

    // --- Transitions ------------------------------------------------------------------------------------
    // Log the navigation, wait until the data manager has no foreground work, move the nodes that live
    // across screens into the new scene, then switch with the effect. While the connection is lost, the
    // lost-connection screen runs instead. A later switch cancels one still waiting.
    static void transitionForwardToScene(const std::shared_ptr<engine::Scene>& scene);
    static void transitionBackwardToScene(const std::shared_ptr<engine::Scene>& scene);
    static void transitionDownToScene(const std::shared_ptr<engine::Scene>& scene);
    static void transitionWithoutEffectToScene(const std::shared_ptr<engine::Scene>& scene);

    // --- Leaving a screen (engine thread) ---------------------------------------------------------------
    // A screen leaves once. Each way off a screen (a button, the back key, a run's end) starts with
    // beginLeaving: it refuses (false) a screen that is already leaving, so a second tap makes no second
    // switch, and otherwise marks the screen leaving for as long as it lives.
    static bool beginLeaving(const engine::Node* screen);
    static bool isLeaving(const engine::Node* screen);
    // The screen stays after all (its preload failed, the way off was declined): it may leave again.
    static void stayOnScreen(const engine::Node* screen);

    // --- Connection lost bar ---------------------------------------------------------------------------
    // Adds the red "No connection found..." bar to the shown scene unless it has one (twice as tall on a
    // tall window). Nothing without a scene.
    static void displayConnectionLost();
    // Adds the bar (basic height) to `node` unless it has one.
    static void addConnectionLostToNode(engine::Node* node);
    static constexpr const char* kConnectionLostName = "connectionLostNode";
    static constexpr int kConnectionLostZOrder = 7822;

    // --- The shell's busy overlay ("SM_ThinkerWheel" among the shown scene's children) -----------------
    // Shows it animated with `text` until the screen is replaced; nothing while the data manager has work
    // queued (it shows its own).
    static void runThinkerWheelIndefWText(const std::string& text);
    // The same with "Working...", hidden again after `seconds`.
    static void runThinkerWheelFor(float seconds);
    static constexpr const char* kThinkerWheelName = "SM_ThinkerWheel";
    static constexpr int kThinkerWheelZOrder = 1000;
    static constexpr const char* kThinkerWheelForKey = "SM_ThinkerWheelFor";

    // --- Points ---------------------------------------------------------------------------------------
    // Reads the "SnoutlyPoints" game datum (leading decimal number, 0 when none) and keeps it.
    static int getPigPoints();
    // Keeps min(points, GlobalConfigs::MAX_POINTS) and writes it into the datum in memory only.
    static void setPigPoints(int points);
    // With a current player, queues the save of the kept points (background).
    static void savePigPoints();

    // --- Birthday greeting (settings store, key: player name + "Birthday") ---------------------------
    static bool getBirthdaySeen();
    static void setBirthdaySeen(bool seen);

    // --- Small stores that games hand between their screens (engine thread) --------------------------
    static std::string getVillage();
    static void setVillage(const std::string& village);
    static std::string getDayorNight();
    static void setDayorNight(const std::string& dayOrNight);
    static std::string getSnoutlyHat();
    static void setSnoutlyHat(const std::string& hat);
    static std::string getSnoutlyCoat();
    static void setSnoutlyCoat(const std::string& coat);
    static std::string getSnoutlyAccs();
    static void setSnoutlyAccs(const std::string& accessory);
    // The memory game's setup, kept by value: a new one replaces the one held. With none held the
    // readers answer the default record (one player, 18 cards, "Default").
    static void setSMSettings(const SMGameSettings& settings);
    static int getSMPlayers();
    static int getSMCards();
    static std::vector<std::string> getSMNames();

    // --- Sound switches (the settings menu's) -----------------------------------------------------------
    static void toggleSound();
    static void toggleMusic();

    // --- Text tools -----------------------------------------------------------------------------------
    // Whole cents as "$d.cc" with no thousands separators ("$0.05", "$123.45"); negative amounts get "-".
    static std::string getCashFormatted(int64_t cents);
    // Keeps letters, digits and "@.$ ,|'\n-*()_!/\~#"; drops every other byte (all of a multi-byte
    // character).
    static std::string removeInvalidCharacters(const std::string& text);
    // One "@", a later ".", and a character other than "." after that dot.
    static bool getIsValidEmailAddr(const std::string& text);

    // Installs the shell's sign-in and connection-lost switches into ShellState (start-up; idempotent).
    static void installSwitches();
    // Hands the data manager the shell's busy layer (start-up; idempotent). The bank-wait pop-up is a
    // widget the app installs beside it (BankThinkerPUB::install).
    static void installBusyLayers();

  private:
    // ---- Test seams: only the test kit's SceneManagerTestPeer calls these ----
    friend class SceneManagerTestPeer;
    // Puts every flag, the titles, the back queue and the builders back to their start values; the
    // switches stay installed.
    static void resetForTests();

    // The scene shown: the running scene, or during an effect the scene being switched to.
    static std::shared_ptr<engine::Scene> getShownScene();

    static inline std::atomic<int> openPickers_{0};
    static inline std::atomic<bool> overlayOpen_{false};
    static inline std::atomic<bool> thinkerOpen_{false};
    static inline std::atomic<bool> isTransition_{false};
    static inline std::atomic<bool> musicLoaded_{false};
    static inline std::atomic<int> pigPoints_{0};

    static void buildAndSwitch(const std::string& title, ScreenRow::Switch how);
    // Any switch gives up the one waiting for its pictures.
    static void dropPictureWait();
    static void directSwitch(const std::shared_ptr<engine::Scene>& scene);
    static void transitionToScene(const std::shared_ptr<engine::Scene>& scene, const char* effect);
    static void applyBackQueueRule(const std::string& left, const std::string& now);
    static void resetScreensForTests();
    static void resetLeavingForTests();
};
