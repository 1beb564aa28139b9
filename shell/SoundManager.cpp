/*
 * Keeps the two switches in static memory and copies them to the settings store when they are set.
 * Playing looks only at the kept values, which start as on, so a stored "off" counts only after
 * the matching getter has read it.
 */
#include "shell/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Settings.h"
#include "shell/SceneManager.h"

namespace {
// Applied when the effects switch is turned on; the music volume is applied at each start of
// music.
constexpr float kEffectsVolume = 0.2f;
constexpr float kMusicVolume = 0.1f;
}  // namespace

// The prefix is the built-in institution, never the signed-in one, so every account on the device
// shares the switches.
std::string SoundManager::soundKey() {
    // The stored choice is found by this exact text: under a changed key the getter finds nothing
    // and returns true.
    return SceneManager::getBankBrandDashes() + "CWCK_Sound";
}
std::string SoundManager::musicKey() {
    return SceneManager::getBankBrandDashes() + "CWCK_Music";
}

bool SoundManager::getSoundState() {
    soundState_ = engine::Settings::shared()->getBool(soundKey(), true);
    return soundState_;
}

bool SoundManager::getMusicState() {
    musicState_ = engine::Settings::shared()->getBool(musicKey(), true);
    return musicState_;
}

void SoundManager::setSoundState(bool on) {
    soundState_ = on;
    if (on)
        engine::Audio::shared()->setEffectsVolume(kEffectsVolume);
    auto settings = engine::Settings::shared();
    settings->setBool(soundKey(), on);
    settings->flush();
}

void SoundManager::setMusicState(bool on) {
    musicState_ = on;
    // Switching music off silences it at once, and switching it on starts nothing until the next
    // playMusic. The effects switch only decides whether later effects play.
    if (!on)
        stopMusic();
    auto settings = engine::Settings::shared();
    settings->setBool(musicKey(), on);
    settings->flush();
}

// The id returned is the one stopSoundWithTag takes.
unsigned SoundManager::playSound(const std::string& file) {
    if (!soundState_)
        return kNotPlayed;
    return engine::Audio::shared()->playEffect(file, false, 1.f, 0.f, 1.f);
}

void SoundManager::stopSoundWithTag(unsigned id) {
    engine::Audio::shared()->stopEffect(id);
}

void SoundManager::stopAllSounds() {
    engine::Audio::shared()->stopAllEffects();
}

void SoundManager::playMusic(const std::string& file) {
    if (!musicState_)
        return;
    auto audio = engine::Audio::shared();
    if (audio->isBackgroundMusicPlaying())
        audio->stopBackgroundMusic(false);
    // Set before playback starts, so the track does not begin at another volume.
    audio->setBackgroundMusicVolume(kMusicVolume);
    audio->playBackgroundMusic(file, true);
}

void SoundManager::stopMusic() {
    auto audio = engine::Audio::shared();
    // Stopping keeps the music's data loaded for the next play.
    if (audio->isBackgroundMusicPlaying())
        audio->stopBackgroundMusic(false);
}

void SoundManager::resetForTests() {
    soundState_ = true;
    musicState_ = true;
}
