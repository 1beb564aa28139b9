/*
 * Plays no sound: calls update members describing what would be playing and pass a line of text to
 * record(), so a caller can check afterwards what was asked for. Effects and streams are known by
 * ids counted up separately, music is a single slot, and pausing only flips flags. Stream samples
 * are kept apart from the set of open streams, so they outlive closing.
 */
#include "engine/platform/RecordingAudio.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Two fixed decimals keep the recorded lines predictable: 0.5 becomes "0.50".
std::string fmt2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

}  // namespace

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float /*pan*/,
                                    float gain) {
    unsigned id = nextId_++;
    // The volume is fixed at the start: a later setEffectsVolume() does not alter effects already
    // in playing_. An effects volume of 0.5 with gain 3 gives 1.5, clamped to 1.
    float volume = std::clamp(effectsVolume_ * gain, 0.f, 1.f);
    playing_[id] = Effect{file, volume, loop, false};
    // One entry per play, repeats included; preloading adds none.
    effectFiles_.push_back(file);
    record("effect " + file + " volume=" + fmt2(volume) + " loop=" + (loop ? "1" : "0") + " -> " +
           std::to_string(id));
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    // An unknown id erases nothing, but the call is still recorded.
    playing_.erase(id);
    record("stop effect " + std::to_string(id));
}

void RecordingAudio::stopAllEffects() {
    playing_.clear();
    record("stop all effects");
}

void RecordingAudio::pauseEffect(unsigned id) {
    // Uses find, since indexing with an unknown id would create an effect that was never played.
    auto it = playing_.find(id);
    if (it != playing_.end())
        it->second.paused = true;
    record("pause effect " + std::to_string(id));
}

void RecordingAudio::resumeEffect(unsigned id) {
    auto it = playing_.find(id);
    if (it != playing_.end())
        it->second.paused = false;
    record("resume effect " + std::to_string(id));
}

void RecordingAudio::preloadEffect(const std::string& file) {
    record("preload effect " + file);
}
void RecordingAudio::unloadEffect(const std::string& file) {
    record("unload effect " + file);
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    record("effects volume " + fmt2(effectsVolume_));
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    // Keeps the volume in force at the start; later volume changes touch only musicVolume_.
    musicStartVolume_ = musicVolume_;
    record("music " + file + " volume=" + fmt2(musicVolume_) + " loop=" + (loop ? "1" : "0"));
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    record(releaseData ? "stop music release" : "stop music");
}

void RecordingAudio::pauseBackgroundMusic() {
    // Pausing with no music playing leaves the flag unset, so musicPaused_ is set only while
    // musicPlaying_ is.
    if (musicPlaying_)
        musicPaused_ = true;
    record("pause music");
}

void RecordingAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    record("resume music");
}

void RecordingAudio::preloadBackgroundMusic(const std::string& file) {
    record("preload music " + file);
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    record("music volume " + fmt2(musicVolume_));
}

void RecordingAudio::pauseAll() {
    for (auto& [id, e] : playing_) e.paused = true;
    if (musicPlaying_)
        musicPaused_ = true;
    record("pause all");
}

void RecordingAudio::resumeAll() {
    // Also resumes effects that were paused one by one before pauseAll().
    for (auto& [id, e] : playing_) e.paused = false;
    musicPaused_ = false;
    record("resume all");
}

std::vector<std::string> RecordingAudio::effectFiles() const {
    return effectFiles_;
}

unsigned RecordingAudio::openStream() {
    unsigned id = nextStream_++;
    streams_[id];
    openStreams_[id] = true;
    record("open stream " + std::to_string(id));
    return id;
}

void RecordingAudio::queueStream(unsigned id, const int16_t* samples, size_t frames) {
    // Samples for a stream never opened or already closed are dropped, as is a null pointer, with
    // nothing recorded.
    if (!openStreams_.count(id) || !samples)
        return;
    auto& out = streams_[id];
    // A frame holds one sample per channel, so 100 frames of 2 channels append 200 values. A
    // channel count below 1 is taken as 1.
    out.insert(out.end(), samples, samples + frames * size_t(std::max(1, streamFormat_.channels)));
}

void RecordingAudio::clearStream(unsigned id) {
    // Only the request is recorded; samples queued so far stay in streams_.
    record("clear stream " + std::to_string(id));
}

void RecordingAudio::pauseStream(unsigned id, bool paused) {
    // No paused state is kept, so queueStream() goes on accepting samples.
    record(std::string(paused ? "pause" : "resume") + " stream " + std::to_string(id));
}

void RecordingAudio::closeStream(unsigned id) {
    // Only the open mark goes, so streamSamples() still returns what was queued. A second close
    // records nothing.
    if (openStreams_.erase(id))
        record("close stream " + std::to_string(id));
}

const std::vector<int16_t>& RecordingAudio::streamSamples(unsigned id) const {
    // Static, so the reference returned for an unknown id stays valid after the call.
    static const std::vector<int16_t> none;
    auto it = streams_.find(id);
    return it == streams_.end() ? none : it->second;
}

}  // namespace engine
