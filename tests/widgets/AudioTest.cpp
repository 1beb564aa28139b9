/*
 * Checks the audio engine in two forms: SdlAudio, which finds and plays sound files, and
 * RecordingAudio, which writes each call down as a line of text. The SdlAudio tests generate short
 * wave files into a test environment's assets and play them on SDL's "dummy" driver, so they need
 * no sound hardware. Effects are followed by the id that playEffect returns, while music is a
 * single piece that a new one replaces. Further tests cover a driver that can't be opened, the
 * process-wide shared engine, and the sounds listed in sounds.json.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/WaveTone.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace {

class SdlAudioTest : public ::testing::Test {
  protected:
    // Writes the sounds as .wav files before a test asks for them by name; "click" serves as the
    // effect and "song" as the longer piece for music.
    void SetUp() override {
        auto wav = engine::WaveTone::make(engine::WaveTone::shapeForName("click", 0.05));
        env.writeAsset("click.wav", std::string(wav.begin(), wav.end()));
        auto song = engine::WaveTone::make(engine::WaveTone::shapeForName("song", 0.5));
        env.writeAsset("song.wav", std::string(song.begin(), song.end()));
    }

    // Members are destroyed in reverse order, so the audio engine goes first, while the
    // environment with its assets and the log capture still exist.
    testkit::TestEnvironment env;
    testkit::LogCapture logs;
    engine::SdlAudio audio{engine::SdlAudio::Options{"dummy"}};
};

// Counts lines, not matches: a line that holds the needle twice still counts once.
int countLines(const testkit::LogCapture& logs, const std::string& needle) {
    auto lines = logs.lines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](auto& l) { return l.find(needle) != std::string::npos; }));
}

}  // namespace

TEST_F(SdlAudioTest, EffectsPlayOnTheSilentDeviceAndStop) {
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.driverName(), "dummy");
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.f);
    audio.setEffectsVolume(0.2f);
    // The same file is started twice and must give two ids, so that one playback can be stopped
    // without the other.
    unsigned a = audio.playEffect("click.wav", false, 1.f, 0.f, 1.f);
    unsigned b = audio.playEffect("click.wav", true, 1.f, 0.5f, 1.f);
    EXPECT_NE(a, engine::Audio::kNoEffect);
    EXPECT_NE(b, engine::Audio::kNoEffect);
    EXPECT_NE(a, b);
    // Works on the looping effect, which doesn't end by itself and so is still there to be paused,
    // resumed and stopped.
    audio.pauseEffect(b);
    audio.resumeEffect(b);
    audio.stopEffect(b);
    audio.stopEffect(12345);  // unknown ids are ignored
    audio.stopAllEffects();
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.2f);
}

TEST_F(SdlAudioTest, PlaceholderWavStandsInForANamedSound) {
    // Only click.wav exists, so the .mp3 name has to be answered by the .wav with the same stem.
    // "other" has neither file and gives an empty path.
    EXPECT_NE(audio.playEffect("click.mp3", false, 1.f, 0.f, 1.f), engine::Audio::kNoEffect);
    EXPECT_FALSE(engine::SdlAudio::findSoundFile("click.mp3").empty());
    EXPECT_TRUE(engine::SdlAudio::findSoundFile("other.mp3").empty());
}

TEST_F(SdlAudioTest, MissingSoundIsLoggedOnceAndPlaysNothing) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio.playEffect("nowhere.mp3", false, 1.f, 0.f, 1.f), 0u);
    // The fourth request for the same name, this time as music. One log line for all four shows
    // that effects and music share the memory of what was already reported.
    audio.playBackgroundMusic("nowhere.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(countLines(logs, "\"nowhere.mp3\" not found"), 1);
}

TEST_F(SdlAudioTest, MusicLoopsStopsAndKeepsItsVolume) {
    audio.setBackgroundMusicVolume(0.1f);
    audio.playBackgroundMusic("song.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.1f);
    audio.pauseAll();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // paused music still counts as playing
    audio.resumeAll();
    // Started without a stop in between: the new piece takes the place of the old one, and the
    // single stop below is enough to end playback.
    audio.playBackgroundMusic("click.wav", true);  // replaces the piece
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);  // nothing playing: no effect
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(SdlAudioWithoutDeviceTest, CallsStillSucceedAndKeepTheirState) {
    testkit::TestEnvironment env;
    auto wav = engine::WaveTone::make(engine::WaveTone::shapeForName("click", 0.05));
    env.writeAsset("click.wav", std::string(wav.begin(), wav.end()));
    // No driver has this name, so opening the device fails, yet the object must stay usable and
    // keep ids, volumes and the music state.
    engine::SdlAudio audio{engine::SdlAudio::Options{"no-such-driver"}};
    EXPECT_FALSE(audio.hasDevice());
    unsigned a = audio.playEffect("click.wav", false, 1.f, 0.f, 1.f);
    EXPECT_NE(a, engine::Audio::kNoEffect);
    EXPECT_NE(audio.playEffect("click.wav", false, 1.f, 0.f, 1.f), a);
    // Files are still looked up without a device, so a missing sound gives kNoEffect even though a
    // present one gets a new id.
    EXPECT_EQ(audio.playEffect("missing.wav", false, 1.f, 0.f, 1.f), engine::Audio::kNoEffect);
    audio.stopEffect(a);
    audio.setEffectsVolume(0.2f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.2f);
    audio.playBackgroundMusic("click.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudioTest, RecordsEveryCallInOrder) {
    engine::RecordingAudio audio;
    audio.setEffectsVolume(0.2f);
    unsigned id = audio.playEffect("menuclickv3.mp3", false, 1.f, 0.f, 1.f);
    audio.setBackgroundMusicVolume(0.1f);
    audio.playBackgroundMusic("Ambler.mp3", true);
    audio.stopEffect(id);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopBackgroundMusic(false);
    // The effect was asked for at volume 1 with the effects volume at 0.2, and its line shows
    // 0.20. The id 1 after the arrow is the one the later stop line names.
    EXPECT_EQ(audio.events(), (std::vector<std::string>{
                                  "effects volume 0.20",
                                  "effect menuclickv3.mp3 volume=0.20 loop=0 -> 1",
                                  "music volume 0.10",
                                  "music Ambler.mp3 volume=0.10 loop=1",
                                  "stop effect 1",
                                  "pause all",
                                  "resume all",
                                  "stop music",
                              }));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping ends playback but keeps the name of the last piece.
    EXPECT_EQ(audio.musicFile(), "Ambler.mp3");
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST(RecordingAudioTest, InstalledEngineIsTheSharedOne) {
    auto fake = std::make_shared<engine::RecordingAudio>();
    auto previous = engine::Audio::install(fake);
    // An EXPECT rather than an ASSERT, so the test goes on to put the previous engine back even
    // when the check fails; later tests in the process use the same shared engine.
    EXPECT_EQ(engine::Audio::shared(), fake);
    engine::Audio::install(previous);
}

TEST(PlaceholderSoundsTest, EveryListedSoundIsGeneratedAndPlays) {
    testkit::TestEnvironment env;
    // Adds the build's assets folder to the search path, so names from the list resolve to files
    // there and not only in the environment's own assets.
    env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
    std::ifstream in(testkit::sourceDir() + "/assets/sounds.json");
    // A list that can't be read or parsed makes parse throw, which fails the test instead of
    // leaving nothing to check.
    auto doc = nlohmann::json::parse(in);
    engine::SdlAudio audio{engine::SdlAudio::Options{"dummy"}};
    int count = 0;
    for (const char* list : {"effects", "music"}) {
        for (const auto& entry : doc.at(list)) {
            std::string name = entry.at("name");
            SCOPED_TRACE(name);
            EXPECT_FALSE(engine::SdlAudio::findSoundFile(name).empty());
            ++count;
        }
    }
    // Guards against a loop that passes because the lists are nearly empty: at least 41 entries
    // must have been checked.
    EXPECT_GT(count, 40);
    EXPECT_NE(audio.playEffect("menuclickv3.mp3", false, 1.f, 0.f, 1.f), engine::Audio::kNoEffect);
    audio.playBackgroundMusic("Ambler.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}
