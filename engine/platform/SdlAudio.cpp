/*
 * Plays effects, music and raw sample streams through SDL_mixer, and keeps its own ids, volumes
 * and music state so that calls still work without a device. Sound names are resolved to paths,
 * which key the caches of loaded chunks and music. An effect id is tied to a mixer channel from
 * both sides, in effects_ and channelOwner_, and channelOf accepts the pair only when they agree.
 * Streams bypass the channels: callers queue samples and mixStreams takes them out on the audio
 * thread, with streamMutex_ between the two.
 */
#include "engine/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// A stream keeps at most this many seconds queued; a producer further ahead loses the excess.
constexpr int kStreamSeconds = 4;

// Turns 0..1 into the mixer's 0..128: 0.2 gives 25.6, rounded to 26. The clamp also matters
// because the mixer takes a negative volume as a query and changes nothing.
int toMixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(const Options& options) {
    // A driver asked for by name gets one attempt; only the default device falls back to "dummy".
    if (!options.driver.empty()) {
        openDevice(options.driver);
    } else if (!openDevice("")) {
        log("Audio: no sound device (%s); playing silently", SDL_GetError());
        openDevice("dummy");
    }
    if (!opened_)
        log("Audio: no audio device at all; sounds are tracked but not played");
    // Passing -1 only asks for the channel count. Owner 0 marks a channel that has played nothing
    // yet, as ids start at 1.
    channelOwner_.assign(opened_ ? size_t(Mix_AllocateChannels(-1)) : 0, 0);
}

// Each failing step undoes the ones before it, hint and subsystem included, so the constructor can
// try again with another driver.
bool SdlAudio::openDevice(const std::string& driver) {
    // Override: an asked-for driver wins over SDL_AUDIODRIVER in the environment.
    if (!driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!driver.empty())
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (!driver.empty())
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return false;
    }
    if (!driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    sdlInit_ = true;
    opened_ = true;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : driver;
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // mixStreams adds native-endian signed 16-bit samples, so it is hooked in only when the device
    // runs in that format. format_ then tells producers the rate and channel count to deliver.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
        format_ = {rate, channels};
        Mix_SetPostMix(&SdlAudio::mixStreams, this);
    }
    Mix_Volume(-1, toMixVolume(effectsVolume_));
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    return true;
}

SdlAudio::~SdlAudio() {
    if (opened_) {
        // The callback goes first, as it uses this object from the audio thread. Playback stops
        // before the chunks and music it reads are freed, and the device closes last.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : musics_) Mix_FreeMusic(music);
    if (opened_)
        Mix_CloseAudio();
    if (sdlInit_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::findSoundFile(const std::string& name) {
    if (name.empty())
        return {};
    auto files = Files::shared();
    std::string path = files->fullPathFor(name);
    if (!path.empty() || endsWith(name, ".wav"))
        return path;
    // Only a dot after the last slash starts an extension: "fx/click.mp3" becomes "fx/click.wav",
    // while "v1.2/click" keeps its whole name and becomes "v1.2/click.wav".
    auto dot = name.find_last_of('.');
    auto slash = name.find_last_of('/');
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? name
                           : name.substr(0, dot);
    return files->fullPathFor(stem + ".wav");
}

std::string SdlAudio::resolve(const std::string& name) {
    std::string path = findSoundFile(name);
    if (path.empty() && reportedMissing_.insert(name).second)
        log("Audio: sound \"%s\" not found", name.c_str());
    return path;
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        log("Audio: cannot load \"%s\": %s", path.c_str(), Mix_GetError());
    // A file that does not load is remembered too, so it is reported once.
    chunks_[path] = chunk;
    return chunk;
}

// Caches a failed load as null, like chunkFor, so repeated requests do not open and report the
// file again.
Mix_Music* SdlAudio::musicFor(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end())
        return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music)
        log("Audio: cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
    musics_[path] = music;
    return music;
}

// Channels are reused, so the stored number alone proves nothing. If effect 5 ended on channel 2
// and effect 9 now plays there, channelOwner_[2] is 9 and asking for 5 gives -1; stopping 5 then
// leaves 9 alone. A paused channel still counts as playing.
int SdlAudio::channelOf(unsigned id) const {
    auto it = effects_.find(id);
    if (it == effects_.end() || !opened_)
        return -1;
    int ch = it->second.channel;
    if (ch < 0 || size_t(ch) >= channelOwner_.size() || channelOwner_[size_t(ch)] != id)
        return -1;
    return Mix_Playing(ch) ? ch : -1;
}

void SdlAudio::applyChannelVolume(int channel, float gain) {
    Mix_Volume(channel, toMixVolume(effectsVolume_ * gain));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    // Pitch is not supported by the mixer; effects play at their own rate.
    std::string path = resolve(file);
    if (path.empty())
        return kNoEffect;
    // Forget effects that finished, so the table stays small.
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (channelOf(it->first) < 0)
            it = effects_.erase(it);
        else
            ++it;
    }
    // The counter steps over kNoEffect when it wraps, since that value means failure.
    unsigned id = nextId_++;
    if (nextId_ == kNoEffect)
        nextId_ = 1;
    // Without a device the id gets no table entry, so later calls with it find no channel and do
    // nothing.
    if (!opened_)
        return id;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk)
        return kNoEffect;
    // Channel -1 takes any free one; the loop count is extra repeats, with -1 for endless.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With all channels busy the caller still gets an id, but one that controls nothing.
    if (ch < 0) {
        log("Audio: no free channel for \"%s\"", file.c_str());
        return id;
    }
    if (size_t(ch) >= channelOwner_.size())
        channelOwner_.resize(size_t(ch) + 1, 0);
    channelOwner_[size_t(ch)] = id;
    effects_[id] = Effect{ch, gain};
    // A channel keeps the volume of its previous effect, so it is set again for each new one.
    applyChannelVolume(ch, gain);
    float p = std::clamp(pan, -1.f, 1.f);
    // Pan 0 gives 127 on both sides, -1 gives 254 left and 0 right, and 0.5 gives 64 and 191.
    Mix_SetPanning(ch, Uint8(std::lround(127.f * (1.f - p))), Uint8(std::lround(127.f * (1.f + p))));
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0)
        Mix_HaltChannel(ch);
    effects_.erase(id);
}

void SdlAudio::stopAllEffects() {
    if (opened_)
        Mix_HaltChannel(-1);
    effects_.clear();
}

void SdlAudio::pauseEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0)
        Mix_Pause(ch);
}

void SdlAudio::resumeEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0)
        Mix_Resume(ch);
}

void SdlAudio::preloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty() && opened_)
        chunkFor(path);
}

void SdlAudio::unloadEffect(const std::string& file) {
    // Looks the file up without resolve, so unloading a missing sound logs nothing.
    std::string path = findSoundFile(file);
    auto it = chunks_.find(path);
    if (it == chunks_.end())
        return;
    if (opened_) {
        // Channels still using the chunk are halted before its memory is freed, which ends running
        // effects of this file.
        for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
            if (Mix_GetChunk(int(ch)) == it->second)
                Mix_HaltChannel(int(ch));
    }
    if (it->second)
        Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    // Streams follow the effects volume too; the value is atomic because mixStreams reads it on
    // the audio thread.
    streamVolume_ = int(std::lround(effectsVolume_ * SDL_MIX_MAXVOLUME));
    if (!opened_)
        return;
    // Running effects are rescaled from their own gain: volume 0.5 with gain 0.5 sets 32 of 128.
    for (auto& [id, effect] : effects_)
        if (channelOf(id) >= 0)
            applyChannelVolume(effect.channel, effect.gain);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // The old music stops before the new file is looked up, so a missing or unloadable file leaves
    // silence.
    stopBackgroundMusic(false);
    std::string path = resolve(file);
    if (path.empty())
        return;
    if (opened_) {
        Mix_Music* music = musicFor(path);
        if (!music)
            return;
        Mix_VolumeMusic(toMixVolume(musicVolume_));
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            log("Audio: cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
            return;
        }
    }
    musicPath_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    if (opened_)
        Mix_HaltMusic();
    musicPlaying_ = false;
    musicPaused_ = false;
    // musicPath_ outlives a plain stop, so a later call with releaseData can still free that
    // music.
    if (releaseData && !musicPath_.empty()) {
        auto it = musics_.find(musicPath_);
        if (it != musics_.end()) {
            if (it->second)
                Mix_FreeMusic(it->second);
            musics_.erase(it);
        }
    }
}

void SdlAudio::pauseBackgroundMusic() {
    if (!musicPlaying_)
        return;
    if (opened_)
        Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlAudio::resumeBackgroundMusic() {
    if (!musicPlaying_ || !musicPaused_)
        return;
    if (opened_)
        Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    // Music that played to its end without looping has stopped.
    if (opened_)
        return musicPlaying_ && Mix_PlayingMusic();
    return musicPlaying_;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty() && opened_)
        musicFor(path);
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (opened_)
        Mix_VolumeMusic(toMixVolume(musicVolume_));
}

void SdlAudio::mixStreams(void* self, uint8_t* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard<std::mutex> lock(audio->streamMutex_);
    // Leaving before the queues are touched lets streams continue from the same sample after
    // resumeAll.
    if (audio->allPaused_)
        return;
    const size_t wanted = size_t(len) / sizeof(int16_t);
    std::vector<int16_t> chunk;
    const int volume = audio->streamVolume_.load();
    for (auto& [id, s] : audio->streams_) {
        if (s.paused || s.samples.empty())
            continue;
        // A short queue adds what it has and leaves the rest of the buffer as mixed. The samples
        // are copied out because a deque is not contiguous.
        const size_t n = std::min(wanted, s.samples.size());
        chunk.assign(s.samples.begin(), s.samples.begin() + long(n));
        s.samples.erase(s.samples.begin(), s.samples.begin() + long(n));
        SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(chunk.data()), AUDIO_S16SYS,
                           Uint32(n * sizeof(int16_t)), volume);
    }
}

unsigned SdlAudio::openStream() {
    std::lock_guard<std::mutex> lock(streamMutex_);
    unsigned id = nextStream_++;
    streams_[id];
    return id;
}

void SdlAudio::queueStream(unsigned id, const int16_t* samples, size_t frames) {
    if (!samples || !opened_)
        return;  // nothing plays without a device; nothing is kept either
    std::lock_guard<std::mutex> lock(streamMutex_);
    auto it = streams_.find(id);
    if (it == streams_.end())
        return;
    const size_t values = frames * size_t(format_.channels);
    // Counted in single values, not frames: 44100 Hz stereo allows 352800. With 352000 queued, a
    // push of 1024 frames (2048 values) keeps its first 800.
    const size_t cap = size_t(kStreamSeconds) * size_t(format_.rate) * size_t(format_.channels);
    auto& q = it->second.samples;
    const size_t room = cap > q.size() ? cap - q.size() : 0;
    q.insert(q.end(), samples, samples + std::min(values, room));
}

void SdlAudio::clearStream(unsigned id) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    auto it = streams_.find(id);
    if (it != streams_.end())
        it->second.samples.clear();
}

void SdlAudio::pauseStream(unsigned id, bool paused) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    auto it = streams_.find(id);
    if (it != streams_.end())
        it->second.paused = paused;
}

void SdlAudio::closeStream(unsigned id) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    streams_.erase(id);
}

void SdlAudio::pauseAll() {
    {
        // The lock is released before the mixer is called: Mix_Pause waits for the audio device
        // lock, which the audio thread holds while mixStreams waits for streamMutex_. Holding both
        // here could deadlock.
        std::lock_guard<std::mutex> lock(streamMutex_);
        allPaused_ = true;
    }
    if (opened_)
        Mix_Pause(-1);
    pauseBackgroundMusic();
}

void SdlAudio::resumeAll() {
    {
        std::lock_guard<std::mutex> lock(streamMutex_);
        allPaused_ = false;
    }
    if (opened_)
        Mix_Resume(-1);
    // Does nothing unless music is marked as playing and paused.
    resumeBackgroundMusic();
}

}  // namespace engine
