#pragma once
#include <string>

// The one place the app plays audio: two user switches (effects, music) kept in the settings store in
// front of the engine's audio. Engine thread only.
class SoundManager {
  public:
    // What playSound returns when effects are switched off.
    static constexpr unsigned kNotPlayed = 4294967295u;

    // Read the stored switch (on when absent), keep it and return it.
    static bool getSoundState();
    static bool getMusicState();
    // Keep, apply and store the switch, then flush the store.
    static void setSoundState(bool on);
    static void setMusicState(bool on);

    // Plays `file` once at pitch 1, pan 0, gain 1; kNotPlayed when effects are off.
    static unsigned playSound(const std::string& file);
    static void stopSoundWithTag(unsigned id);
    static void stopAllSounds();
    // Replaces any music with `file`, looped, at volume 0.1; nothing when music is off.
    static void playMusic(const std::string& file);
    static void stopMusic();

    // The settings keys of the two switches.
    static std::string soundKey();
    static std::string musicKey();

    // Both kept switches back on, as at program start (tests).
    static void resetForTests();

  private:
    static inline bool soundState_ = true;
    static inline bool musicState_ = true;
};
