#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/ShellState.h"

class PlayerData;

namespace engine {
class Scene;
}

// The app's screen switching and global state: static operations only. The part that the lower layers
// call (section flags, connection lost, current login, branding, debug hook) is ShellState, inherited
// here, so screens use the same names through SceneManager.
class SceneManager : public ShellState {
public:
    // --- Global flags ---------------------------------------------------------------------------------
    static bool getPickerOpen() { return pickerOpen_.load(std::memory_order_acquire); }
    static void setPickerOpen(bool open) { pickerOpen_.store(open, std::memory_order_release); }
    static bool getOverlayOpen() { return overlayOpen_.load(std::memory_order_acquire); }
    static void setOverlayOpen(bool open) { overlayOpen_.store(open, std::memory_order_release); }
    static bool getThinkerOpen() { return thinkerOpen_.load(std::memory_order_acquire); }
    static void setThinkerOpen(bool open) { thinkerOpen_.store(open, std::memory_order_release); }
    static bool getIsTransition() { return isTransition_.load(std::memory_order_acquire); }
    static void setIsTransition(bool on) { isTransition_.store(on, std::memory_order_release); }
    static bool getMusicLoaded() { return musicLoaded_.load(std::memory_order_acquire); }
    static void setMusicLoaded(bool loaded) { musicLoaded_.store(loaded, std::memory_order_release); }

    // --- Screens --------------------------------------------------------------------------------------
    // Builds the engine scene of a screen; registered per screen title.
    using SceneBuilder = std::function<std::shared_ptr<engine::Scene>()>;
    static void setScreenBuilder(const std::string& title, SceneBuilder builder);

    // Engine thread: replaces the running scene with the sign-in screen ("Unlock") at once, moves the
    // data manager's node into it and restarts its state check. Without a registered sign-in screen only
    // the title changes. ShellState::runUnlock carries calls from other threads over to here.
    static void showSignInScreen();

    // Engine thread: hands a scene to the director (first run or replacement), notes that a scene runs,
    // and moves the data manager's node into it at z-order 10000.
    static void presentScene(const std::shared_ptr<engine::Scene>& scene);

    // Engine thread (others are carried over): the direct switch to the lost-connection screen; sets the
    // title "Connection Lost" itself and presents the screen registered under that title.
    static void runConnectionLost();

    // --- Mirrors of the data manager's current records ------------------------------------------------
    // The current player is ShellState's; the parent player (the parent's own player record) is set by
    // the data manager and the frame's account edit. Shared, so a screen's copy stays valid.
    static std::shared_ptr<PlayerData> getParentPlayer();
    static void setParentPlayer(std::shared_ptr<PlayerData> player);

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

    // --- Sound switches (the settings menu's) -----------------------------------------------------------
    static void toggleSound();
    static void toggleMusic();

    // --- Text tools -----------------------------------------------------------------------------------
    // Whole cents as "$d.cc" with no thousands separators ("$0.05", "$123.45"); negative amounts get "-".
    static std::string getCashFormatted(int64_t cents);
    // Keeps letters, digits and "@.$ ,|'\n-*()_!/\~#"; drops every other byte (all of a multi-byte character).
    static std::string removeInvalidCharacters(const std::string& text);
    // One "@", a later ".", and a character other than "." after that dot.
    static bool getIsValidEmailAddr(const std::string& text);
    // Uniform in [low, high] from a generator freshly seeded by the system random device; low when
    // high < low. Safe on any thread.
    static int getRandomIntInRange(int low, int high);

    // Puts every flag and the screen table back to their start values (tests).
    static void resetForTests();

private:
    static inline std::atomic<bool> pickerOpen_{false};
    static inline std::atomic<bool> overlayOpen_{false};
    static inline std::atomic<bool> thinkerOpen_{false};
    static inline std::atomic<bool> isTransition_{false};
    static inline std::atomic<bool> musicLoaded_{false};
    static inline std::atomic<int> pigPoints_{0};
};
