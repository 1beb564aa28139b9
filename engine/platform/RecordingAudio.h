#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

namespace engine {

// An audio engine for tests: plays nothing and records every call in order, as lines such as
// "effect menuclickv3.mp3 volume=0.20 loop=0 -> 3", "stop effect 3", "music Ambler.mp3 volume=0.10
// loop=1", "stop music", "effects volume 0.20", "pause all". Effects get ids 1, 2, 3 ... and stay
// in playingEffects() until stopped.
class RecordingAudio : public Audio {
  public:
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    void preloadBackgroundMusic(const std::string& file) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    StreamFormat streamFormat() const override { return streamFormat_; }
    unsigned openStream() override;
    void queueStream(unsigned id, const int16_t* samples, size_t frames) override;
    void clearStream(unsigned id) override;
    void pauseStream(unsigned id, bool paused) override;
    void closeStream(unsigned id) override;

    void pauseAll() override;
    void resumeAll() override;

    struct Effect {
        std::string file;
        float volume = 0.f;  // the effects volume times the gain when it started
        bool loop = false;
        bool paused = false;
    };

    // Streams record "open stream 1", "clear stream 1", "pause stream 1", "resume stream 1" and "close
    // stream 1"; their samples are kept apart, in the order queued (also after a close).
    void setStreamFormat(StreamFormat format) { streamFormat_ = format; }
    const std::vector<int16_t>& streamSamples(unsigned id) const;
    bool isStreamOpen(unsigned id) const { return openStreams_.count(id) != 0; }

    const std::vector<std::string>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The files of the effects played so far, in order.
    std::vector<std::string> effectFiles() const;
    // Effects started and not stopped, by id.
    const std::map<unsigned, Effect>& playingEffects() const { return playing_; }
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    // Volume the current music started with.
    float musicStartVolume() const { return musicStartVolume_; }

  private:
    void record(std::string line) { events_.push_back(std::move(line)); }

    std::vector<std::string> events_;
    std::vector<std::string> effectFiles_;
    std::map<unsigned, Effect> playing_;
    StreamFormat streamFormat_;
    std::map<unsigned, std::vector<int16_t>> streams_;
    std::map<unsigned, bool> openStreams_;
    unsigned nextStream_ = 1;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    float musicStartVolume_ = 0.f;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
};

}  // namespace engine
