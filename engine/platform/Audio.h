#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The simple audio engine: short effects played by file name, and one piece of looped background
// music. Volumes are 0..1. Effect ids start at 1; 0 means nothing was played (a missing file, or
// no sound at all). Engine thread only.
//
// The process-wide engine is an SdlAudio (SDL2_mixer, on a silent device where there is no sound
// card); tests install a RecordingAudio.
class Audio {
  public:
    static constexpr unsigned kNoEffect = 0;

    virtual ~Audio() = default;

    // --- Effects --------------------------------------------------------------------------------
    // Plays `file` (an asset name or a full path) once, or until stopped when looping. Pitch is a
    // playback-rate factor, pan runs from -1 (left) to 1 (right), gain scales the effects volume.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                                float pan = 0.f, float gain = 1.f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    // Loads an effect ahead of its first play.
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Applies to effects already playing and to later ones. 1 until set.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // --- Background music -----------------------------------------------------------------------
    // Replaces any music playing.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    // Stopping keeps the music loaded unless `releaseData`.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // --- Streamed sound (a video's track) -------------------------------------------------------
    // Samples handed over as they are decoded: interleaved signed 16-bit at the rate and channel
    // count of streamFormat(), played in the order queued. Ids start at 1; 0 means no stream.
    struct StreamFormat {
        int rate = 44100;
        int channels = 2;
    };
    virtual StreamFormat streamFormat() const = 0;
    virtual unsigned openStream() = 0;
    // `frames` sample frames (frames * channels values).
    virtual void queueStream(unsigned id, const int16_t* samples, size_t frames) = 0;
    // Drops what is queued and not yet played (a seek).
    virtual void clearStream(unsigned id) = 0;
    virtual void pauseStream(unsigned id, bool paused) = 0;
    virtual void closeStream(unsigned id) = 0;

    // --- The app going to the background and back -----------------------------------------------
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // The process-wide engine, made on first use.
    static std::shared_ptr<Audio> shared();
    // Replaces it and returns the previous one; nullptr restores the default.
    static std::shared_ptr<Audio> install(std::shared_ptr<Audio> audio);
};

}  // namespace engine
