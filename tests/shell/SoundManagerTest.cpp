// The effects and music switches in front of the audio engine, kept in the settings store.
#include <gtest/gtest.h>

#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/platform/RecordingSettings.h"
#include "engine/platform/Settings.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

namespace {

class SoundSwitches : public ::testing::Test {
  protected:
    void SetUp() override {
        // SoundManager keeps its switches and effects volume in static state, so a test that
        // turned sound off would silence the next one without this.
        SoundManager::resetForTests();
        audio = std::make_shared<engine::RecordingAudio>();
        settings = std::make_shared<engine::RecordingSettings>();
        oldAudio = engine::Audio::install(audio);
        oldSettings = engine::Settings::install(settings);
    }
    void TearDown() override {
        engine::Audio::install(oldAudio);
        engine::Settings::install(oldSettings);
        SoundManager::resetForTests();
    }
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::RecordingSettings> settings;
    std::shared_ptr<engine::Audio> oldAudio;
    std::shared_ptr<engine::Settings> oldSettings;
};

// The other tests spell these keys out literally, so a change to the key format shows up there
// too.
TEST_F(SoundSwitches, KeysUseTheBuiltInInstitutionWithDashes) {
    EXPECT_EQ(SoundManager::soundKey(), "Ostrander-FCUCWCK_Sound");
    EXPECT_EQ(SoundManager::musicKey(), "Ostrander-FCUCWCK_Music");
}

// playSound looks at a switch held in memory, not at the store. The stored false takes hold only
// once getSoundState reads it, so a.mp3 plays and b.mp3 does not. A refused effect returns
// 4294967295, the largest 32-bit unsigned value.
TEST_F(SoundSwitches, StoredOffSilencesEffects) {
    settings->setBool("Ostrander-FCUCWCK_Sound", false);
    // Until read, the kept switch is still the start value.
    EXPECT_NE(SoundManager::playSound("a.mp3"), SoundManager::kNotPlayed);
    EXPECT_FALSE(SoundManager::getSoundState());
    EXPECT_EQ(SoundManager::playSound("b.mp3"), 4294967295u);
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"a.mp3"});
}

TEST_F(SoundSwitches, AbsentSwitchesReadOn) {
    EXPECT_TRUE(SoundManager::getSoundState());
    EXPECT_TRUE(SoundManager::getMusicState());
}

// Effects start at full volume, and setSoundState(true) lowers later ones to 0.2. The recorder
// numbers effects from 1, so at(1) is a.mp3 and at(2) is b.mp3.
TEST_F(SoundSwitches, EffectsVolumeOnlyAfterSwitchingOn) {
    SoundManager::playSound("a.mp3");
    EXPECT_FLOAT_EQ(audio->playingEffects().at(1).volume, 1.f);
    SoundManager::setSoundState(true);
    SoundManager::playSound("b.mp3");
    EXPECT_FLOAT_EQ(audio->playingEffects().at(2).volume, 0.2f);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_TRUE(settings->getBool("Ostrander-FCUCWCK_Sound", false));
    EXPECT_EQ(settings->flushCount(), 1);
}

// Switching off stops the music and stores false; switching on only stores true, and the piece
// stays silent until playMusic is called again. Each toggle flushes once, hence two flushes.
TEST_F(SoundSwitches, ToggleMusicStopsButDoesNotRestart) {
    SoundManager::playMusic("Ambler.mp3");
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    SceneManager::toggleMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(settings->getBool("Ostrander-FCUCWCK_Music", true));
    SceneManager::toggleMusic();
    EXPECT_TRUE(settings->getBool("Ostrander-FCUCWCK_Music", false));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    SoundManager::playMusic("Ambler.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(settings->flushCount(), 2);
}

// A second playMusic call stops the running piece before starting its own, looping at volume 0.1.
TEST_F(SoundSwitches, PlayMusicRestartsWithTheNewFile) {
    SoundManager::playMusic("One.mp3");
    SoundManager::playMusic("Two.mp3");
    EXPECT_EQ(audio->musicFile(), "Two.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_FLOAT_EQ(audio->musicStartVolume(), 0.1f);
    // The first piece was stopped without releasing its data.
    auto events = audio->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "stop music"), events.end());
}

// An empty event list means the engine was not even asked to stop.
TEST_F(SoundSwitches, StopMusicWithNothingPlayingDoesNothing) {
    SoundManager::stopMusic();
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(SoundSwitches, MusicOffPlaysNothing) {
    SoundManager::setMusicState(false);
    // Drops whatever switching off recorded, so the check below covers playMusic alone.
    audio->clearEvents();
    SoundManager::playMusic("Ambler.mp3");
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(SoundSwitches, ToggleSoundFlipsTheStoredSwitch) {
    // Nothing is stored yet and an absent switch reads as on, so the first toggle turns effects
    // off.
    SceneManager::toggleSound();
    EXPECT_FALSE(settings->getBool("Ostrander-FCUCWCK_Sound", true));
    EXPECT_EQ(SoundManager::playSound("a.mp3"), SoundManager::kNotPlayed);
    SceneManager::toggleSound();
    EXPECT_NE(SoundManager::playSound("a.mp3"), SoundManager::kNotPlayed);
}

TEST_F(SoundSwitches, StopsReachTheEngine) {
    unsigned id = SoundManager::playSound("a.mp3");
    SoundManager::playSound("b.mp3");
    // The id returned by playSound is the tag to stop by; b.mp3 keeps playing.
    SoundManager::stopSoundWithTag(id);
    EXPECT_EQ(audio->playingEffects().size(), 1u);
    SoundManager::stopAllSounds();
    EXPECT_TRUE(audio->playingEffects().empty());
}

}  // namespace
