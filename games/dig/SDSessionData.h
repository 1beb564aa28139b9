#pragma once

// What passes from the world selection and the intro to the play scene: the level to play and
// whether the intro was started. Engine thread only.
class SDSessionData {
  public:
    static int getLevelNum() { return levelNum_; }
    static void setLevelNum(int level) { levelNum_ = level; }
    static bool getIntroWatched() { return introWatched_; }
    static void setIntroWatched(bool watched) { introWatched_ = watched; }
    // Start values (tests).
    static void reset() {
        levelNum_ = 0;
        introWatched_ = false;
    }

  private:
    static inline int levelNum_ = 0;
    static inline bool introWatched_ = false;
};
