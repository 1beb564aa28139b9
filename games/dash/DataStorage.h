#pragma once
#include <string>
#include <vector>

// The state of the runner game in progress, kept in memory across the game's screens (title, runs,
// toll and bank stops, game over) and never saved. Static only; engine thread only.
class DataStorage {
  public:
    DataStorage() = delete;

    static constexpr int kMaxDashes = 5;

    static bool getGameRunning() { return gameRunning_; }
    static void setGameRunning(bool running) { gameRunning_ = running; }
    static int getScore() { return score_; }
    static void setScore(int score) { score_ = score; }
    static int getLevel() { return level_; }
    static void setLevel(int level) { level_ = level; }
    static int getLap() { return lap_; }
    static void setLap(int lap) { lap_ = lap; }
    static int getDashes() { return dashes_; }
    // Above five stores five.
    static void setDashes(int dashes) { dashes_ = dashes > kMaxDashes ? kMaxDashes : dashes; }
    static int getLevelScore() { return levelScore_; }
    static void setLevelScore(int points) { levelScore_ = points; }
    static bool getMusicLoaded() { return musicLoaded_; }
    static void setMusicLoaded(bool loaded) { musicLoaded_ = loaded; }
    static bool getFirstDash() { return firstDash_; }
    static void setFirstDash(bool first) { firstDash_ = first; }
    static float getSpeed() { return speed_; }
    static void setSpeed(float speed) { speed_ = speed; }
    static bool getJoystickControls() { return joystickControls_; }
    static void setJoystickControls(bool joystick) { joystickControls_ = joystick; }
    static int getProgress() { return progress_; }
    static void setProgress(int progress) { progress_ = progress; }
    static std::vector<int> getLastTenQuestions() { return lastTenQuestions_; }
    static void setLastTenQuestions(const std::vector<int>& questions);

    // A new game's values; the control mode, speed, running flag and question list stay.
    static void resetToDefault();

    // A whole number drawn uniformly from [low, high], both ends included (low when high < low).
    // From the engine's ranged draw (so a process seed fixes it); scripted draws (tests) come first.
    static int getRandomIntInRange(int low, int high);

    // Tests: the random device the engine's seeds come from ("/dev/urandom" normally) and the
    // program-start values.
    static void setRandomDeviceForTests(const std::string& device);
    static void restoreStartValuesForTests();

  private:
    static inline bool gameRunning_ = false;
    static inline int score_ = 0;
    static inline int level_ = 1;
    static inline int lap_ = 1;
    static inline int dashes_ = 1;
    static inline int levelScore_ = 0;
    static inline bool musicLoaded_ = false;
    static inline bool firstDash_ = true;
    static inline float speed_ = 1.0f;
    static inline bool joystickControls_ = false;
    static inline int progress_ = 0;
    static inline std::vector<int> lastTenQuestions_;
};
