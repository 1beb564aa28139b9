#pragma once
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The audio engine on SDL2_mixer. Where no sound device can be opened it runs on SDL's silent
// "dummy" device, and where not even that opens, without a device: every call still succeeds and
// keeps its state (ids, volumes, whether music plays), so the app never notices.
//
// Sound names resolve through Files; a name that is missing falls back to the same name ending in
// ".wav" (the placeholder sounds of the build are WAV files). A sound that is still missing is
// logged once per name and plays nothing.
class SdlAudio : public Audio {
  public:
    struct Options {
        // An SDL audio driver to use ("dummy" for silence); empty: the system's default device,
        // then the silent one.
        std::string driver;
    };

    SdlAudio();
    explicit SdlAudio(const Options& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The SDL driver in use ("dummy" when silent), or empty when no device opened at all.
    const std::string& driverName() const { return driver_; }
    bool hasDevice() const { return opened_; }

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
    bool isBackgroundMusicPlaying() const override;
    void preloadBackgroundMusic(const std::string& file) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    StreamFormat streamFormat() const override { return format_; }
    unsigned openStream() override;
    void queueStream(unsigned id, const int16_t* samples, size_t frames) override;
    void clearStream(unsigned id) override;
    void pauseStream(unsigned id, bool paused) override;
    void closeStream(unsigned id) override;

    void pauseAll() override;
    void resumeAll() override;

    // Where a sound name is found (with the ".wav" fallback); empty when nowhere.
    static std::string findSoundFile(const std::string& name);

  private:
    struct Effect {
        int channel = -1;
        float gain = 1.f;
    };

    bool openDevice(const std::string& driver);
    // The full path of a sound, logging a missing one once; empty when missing.
    std::string resolve(const std::string& name);
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    // The channel an effect still plays on, or -1.
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel, float gain);

    struct Stream {
        std::deque<int16_t> samples;
        bool paused = false;
    };
    // Runs on SDL's audio thread after the mixer: adds the streams to what the device plays.
    static void mixStreams(void* self, uint8_t* stream, int len);

    bool sdlInit_ = false;
    bool opened_ = false;
    std::string driver_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    unsigned nextId_ = 1;
    std::map<unsigned, Effect> effects_;
    std::vector<unsigned> channelOwner_;  // effect id per mixer channel
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::set<std::string> reportedMissing_;
    std::string musicPath_;
    bool musicPlaying_ = false;  // kept also without a device
    bool musicPaused_ = false;
    StreamFormat format_;
    std::mutex streamMutex_;  // streams_ is shared with the audio thread
    std::map<unsigned, Stream> streams_;
    unsigned nextStream_ = 1;
    bool allPaused_ = false;
    std::atomic<int> streamVolume_{128};  // SDL_MIX_MAXVOLUME scaled by the effects volume
};

}  // namespace engine
