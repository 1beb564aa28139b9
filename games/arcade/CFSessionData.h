#pragma once

// The candy factory's progress between its screens: the level and the bonus multiplier. Both are 0
// at program start, which the factory reads as a fresh start. Stored as given: the factory limits
// them where it reads them. Engine thread only.
class CFSessionData {
  public:
    static void setLevel(int level) { level_ = level; }
    static void setMultiplier(int multiplier) { multiplier_ = multiplier; }
    static int getLevel() { return level_; }
    static int getMultiplier() { return multiplier_; }

  private:
    static inline int level_ = 0;
    static inline int multiplier_ = 0;
};
