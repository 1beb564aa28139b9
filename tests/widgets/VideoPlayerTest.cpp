// The video player decoding real clips (made at test time, frame k a known grey, sound a counting
// signal) under the test clock: which frame is on show at each time, pause, resume, seek, the one
// COMPLETED, the sound reaching the audio service in order, and bad inputs ending in ERROR.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/render/VideoDecoder.h"
#include "engine/widgets/VideoPlayer.h"
#include "support/TempFolder.h"
#include "support/TestClips.h"
#include "support/TestService.h"
#include "support/WidgetTest.h"

namespace {

using E = engine::VideoPlayer::EventType;

// Gives each test a scene, a recording audio service, a list of the player's events and a clock
// position. The events of every player made through player() go into the same list, so tests that
// use several players clear it in between.
class VideoPlayerTest : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        audio->setStreamFormat({8000, 1});  // the clips' own, so the samples pass unchanged
    }
    // The listener is attached before the file is set, so no event can be missed. An empty name
    // leaves the player without a source, for the caller to set a file or an address. The scene
    // holds the player as well, so dropping the returned pointer does not end it; removeFromParent
    // is needed too.
    std::shared_ptr<engine::VideoPlayer> player(const std::string& file) {
        auto p = engine::VideoPlayer::create();
        p->setContentSize({320, 180});
        p->setPosition(540, 960);
        p->addEventListener([this](engine::Node*, E e) { events.push_back(e); });
        scene->addChild(p);
        if (!file.empty()) {
            EXPECT_TRUE(p->setFileName(file));
        }
        return p;
    }
    // The grey of the frame on show, or -1.
    static int shownGrey(const engine::VideoPlayer& p) {
        // The clip's frames are plain grey, so one colour channel of the middle pixel identifies
        // the frame.
        const auto& t = p.getFrameTexture();
        if (!t)
            return -1;
        return t->getImage().getPixel(t->getPixelsWide() / 2, t->getPixelsHigh() / 2).g;
    }
    // The frame number the grey stands for, or -1.
    static long frameOfGrey(int grey, long frames) {
        // The margin of 3 absorbs the small shifts that lossy codecs and colour conversion cause.
        // The lowest match wins, so the greys of different frames have to lie more than 6 apart
        // for the answer to be unambiguous.
        for (long k = 0; k < frames; ++k)
            if (std::abs(testkit::clipGrey(k) - grey) <= 3)
                return k;
        return -1;
    }
    // Advances the test clock to `t` seconds after the first tick.
    void advanceTo(double t) {
        // The whole gap is run as a single frame, so a long step makes the player skip pictures. A
        // time equal to the current one runs no frame at all. Time given to the driver directly is
        // not counted in elapsed.
        const double dt = t - elapsed;
        if (dt > 0)
            driver.frame(float(dt));
        elapsed = t;
    }
    // Compares the stream with the counting signal, starting at sample `from`, and stops at the
    // first difference, so one lost sample gives one failure and not thousands. An empty stream
    // passes, so the amount of sound has to be checked separately.
    void expectSoundInOrder(unsigned stream, long from = 0) {
        const auto& got = audio->streamSamples(stream);
        for (size_t i = 0; i < got.size(); ++i) {
            if (got[i] != testkit::clipSample(from + long(i))) {
                ADD_FAILURE() << "sample " << i << " is " << got[i];
                return;
            }
        }
    }

    testkit::TempFolder folder{"coinwick-video"};
    std::vector<E> events;
    // Seconds advanceTo has reached; set back to 0 when another clip is to be timed from its own
    // start.
    double elapsed = 0;
};

TEST_F(VideoPlayerTest, TheFrameShownIsTheLatestDueAndTheSoundArrivesInOrder) {
    // The default clip has 20 frames at 10 a second and 16000 samples at 8000 Hz, two seconds of
    // each.
    const std::string clip = testkit::makeClip((folder.path() + "clip.mkv"));
    ASSERT_FALSE(clip.empty());
    auto p = player(clip);
    p->play();
    // A frame of no length gives the player its first tick, so the times passed to advanceTo are
    // also clip times.
    driver.frame(0.f);
    struct Case {
        double t;
        long frame;
    };
    // The frame due is the last one whose start has been reached: 0.1499 s is still in frame 1,
    // and 0.35 s is in frame 3. The jump from 0.35 to 0.99 passes over frames 4 to 8, which must
    // not be left on show.
    const Case cases[] = {{0.0, 0},  {0.05, 0}, {0.1, 1},   {0.1499, 1}, {0.35, 3},
                          {0.99, 9}, {1.0, 10}, {1.42, 14}, {1.9, 19},   {1.97, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        advanceTo(c.t);
        ASSERT_TRUE(p->isPlaying());
        EXPECT_NEAR(p->getFrameTime(), c.frame / 10.0, 1e-6);
        EXPECT_EQ(frameOfGrey(shownGrey(*p), 20), c.frame);
        // The sound is queued up to a little ahead of the picture, never behind it.
        const size_t samples = audio->streamSamples(p->getSoundStream()).size();
        // Capped at 16000, the whole clip, because near its end the lead can reach past the last
        // sample. The 1 allows for rounding.
        EXPECT_GE(double(samples), std::min(16000.0, (c.t + engine::VideoPlayer::kSoundLead) * 8000 - 1))
            << "sound behind the picture";
        // 1600 samples are 0.2 s of slack at 8000 Hz.
        EXPECT_LE(double(samples), (c.t + engine::VideoPlayer::kSoundLead) * 8000 + 1600);
    }
    EXPECT_EQ(p->getDuration(), 2.f);
    advanceTo(2.5);
    EXPECT_EQ(audio->streamSamples(1).size(), 16000u) << "every sample, once";
    expectSoundInOrder(1);
    EXPECT_EQ(events, (std::vector<E>{E::PLAYING, E::COMPLETED}));
    EXPECT_FALSE(audio->isStreamOpen(1)) << "the stream is closed at the end";
}

TEST_F(VideoPlayerTest, PauseHoldsResumeContinuesSeekLandsAndTheEndIsReportedOnce) {
    const std::string clip = testkit::makeClip((folder.path() + "clip.mkv"));
    auto p = player(clip);
    p->play();
    driver.frame(0.f);
    advanceTo(0.5);
    EXPECT_NEAR(p->getFrameTime(), 0.5, 1e-6);
    p->pause();
    // The amount queued at the pause; it must be unchanged a second later.
    const size_t queued = audio->streamSamples(1).size();
    advanceTo(1.5);
    EXPECT_TRUE(p->isPaused());
    EXPECT_NEAR(p->getCurrentTime(), 0.5, 1e-6);
    EXPECT_NEAR(p->getFrameTime(), 0.5, 1e-6) << "the frame holds";
    EXPECT_EQ(frameOfGrey(shownGrey(*p), 20), 5);
    EXPECT_EQ(audio->streamSamples(1).size(), queued) << "no sound while paused";
    p->resume();
    // The clock ran for one second during the pause, so 1.8 on the clock is 0.8 in the clip.
    advanceTo(1.8);
    EXPECT_NEAR(p->getCurrentTime(), 0.8, 1e-5);
    EXPECT_NEAR(p->getFrameTime(), 0.8, 1e-6);
    // Passes only if the pause neither dropped nor repeated a sample. It cannot be used after the
    // seeks below, which break the count.
    expectSoundInOrder(1);

    // Seeks, forward then back, while playing and while paused.
    struct Seek {
        float to;
        bool paused;
        long frame;
    };
    // Each target lies in the frame that starts at or before it: 1.25 s shows frame 12 and 1.71 s
    // shows frame 17. The last seek goes back to 0, so the full clip remains to be played
    // afterwards.
    for (const Seek& s :
         {Seek{1.25f, false, 12}, Seek{0.3f, false, 3}, Seek{1.71f, true, 17}, Seek{0.f, true, 0}}) {
        SCOPED_TRACE(s.to);
        if (s.paused)
            p->pause();
        const size_t before = audio->streamSamples(1).size();
        p->seekTo(s.to);
        // A frame of no length lets the seek take effect without moving the clip on, so the frame
        // time can be compared exactly.
        driver.frame(0.f);
        EXPECT_NEAR(p->getFrameTime(), s.frame / 10.0, 1e-6);
        EXPECT_EQ(frameOfGrey(shownGrey(*p), 20), s.frame);
        if (!s.paused) {
            // The sample at index `before` is the first one queued after the seek: 1.25 s gives
            // sample 10000 and 0.3 s gives 2400. Rounding is needed because 0.3f is not exactly
            // 0.3.
            const auto& got = audio->streamSamples(1);
            ASSERT_GT(got.size(), before);
            EXPECT_EQ(got[before], testkit::clipSample(std::lround(s.to * 8000)))
                << "the sound restarts at the seek";
        }
        p->resume();
    }
    // Two seconds of clip are left after the seek to 0, well inside the limit of 5.
    ASSERT_TRUE(driver.until([&] { return !p->isPlaying(); }, 5));
    EXPECT_NEAR(p->getCurrentTime(), 2.0, 1e-4);
    EXPECT_NEAR(p->getFrameTime(), 1.9, 1e-6) << "the last frame stays";
    // Runs on past the end to catch a second COMPLETED.
    driver.seconds(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), E::COMPLETED), 1);
    EXPECT_EQ(events.back(), E::COMPLETED);

    // Played again from the start; stop reports STOPPED and clears the picture.
    events.clear();
    p->play();
    driver.seconds(0.5);
    EXPECT_NEAR(p->getFrameTime(), 0.5, 0.02);
    p->stop();
    EXPECT_EQ(events, (std::vector<E>{E::PLAYING, E::STOPPED}));
    EXPECT_FLOAT_EQ(p->getCurrentTime(), 0.f);
    EXPECT_EQ(p->getFrameTexture(), nullptr);
}

TEST_F(VideoPlayerTest, KeepAspectRatioFitsThePictureInsideTheArea) {
    testkit::ClipSpec wide;
    wide.width = 96;
    wide.height = 54;
    wide.sampleRate = 0;
    auto p = player(testkit::makeClip((folder.path() + "wide.mkv"), wide));
    // Replaces the 320 by 180 set by player(), which already has the clip's 16:9 shape and would
    // hide whether the ratio is kept.
    p->setContentSize({300, 300});
    p->setKeepAspectRatioEnabled(true);
    p->play();
    driver.frame();
    ASSERT_NE(p->getFrameTexture(), nullptr);
    EXPECT_EQ(p->getFrameTexture()->getPixelsWide(), 300);
    // The width is the tighter limit: 300 * 54 / 96 = 168.75, rounded to 169.
    EXPECT_EQ(p->getFrameTexture()->getPixelsHigh(), 169);
}

TEST_F(VideoPlayerTest, AFileOpensWithTheReaderItsFirstBytesNameAndAnyOtherIsProbed) {
    using engine::VideoDecoder;
    // The length is given because the bytes end in a zero, which would otherwise be taken as the
    // end of the string.
    const std::string ebml("\x1a\x45\xdf\xa3\x01\x00", 6);
    struct Head {
        std::string bytes;
        const char* container;  // null: every reader is asked
    };
    // The heads that begin with zero bytes carry their length for the same reason; without it they
    // would be empty. A signature cut to three bytes must not match, so it is left to probing.
    const Head heads[] = {
        {ebml, "matroska"},
        {std::string("\0\0\0\x20"
                     "ftypisom",
                     12),
         "mov"},
        {std::string("\0\0\0\x08"
                     "wide",
                     8),
         "mov"},
        {"RIFF\x10\0\0\0AVI ", nullptr},
        {"OggS", nullptr},
        {ebml.substr(0, 3), nullptr},
        {"", nullptr},
    };
    for (const Head& h : heads) {
        const char* got = VideoDecoder::containerOf(h.bytes);
        // Null is turned into a word on both sides, since a std::string cannot be built from a
        // null pointer.
        EXPECT_EQ(got ? std::string(got) : "(probe)", h.container ? std::string(h.container) : "(probe)")
            << testing::PrintToString(h.bytes);
    }

    // Each plays its frames at their times, whether its reader was named or found by probing; a file
    // is read by what it holds, not by its name.
    struct Clip {
        const char* name;
        const char* videoCodec;
        const char* audioCodec;
        const char* container;
        int sampleRate;
    };
    const Clip clips[] = {
        {"named.mkv", "ffv1", "pcm_s16le", "matroska", 8000},
        {"named.webm", "libvpx", "libvorbis", "matroska", 22050},  // as the lessons' videos are made
        {"named.mp4", "mpeg4", "aac", "mov", 8000},
        {"probed.avi", "ffv1", "pcm_s16le", nullptr, 8000},
    };
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        testkit::ClipSpec clip;
        clip.videoCodec = c.videoCodec;
        clip.audioCodec = c.audioCodec;
        clip.sampleRate = c.sampleRate;
        const std::string path = testkit::makeClip(folder.path() + c.name, clip);
        ASSERT_FALSE(path.empty());
        std::ifstream in(path, std::ios::binary);
        // Twelve bytes are as many as the longest head in the table above.
        std::string head(12, '\0');
        in.read(head.data(), 12);
        const char* got = VideoDecoder::containerOf(head);
        EXPECT_EQ(got ? std::string(got) : "(probe)", c.container ? std::string(c.container) : "(probe)");
        const std::string renamed = folder.path() + "mislabelled-" + c.name + ".ogg";
        std::filesystem::copy_file(path, renamed, std::filesystem::copy_options::overwrite_existing);
        for (const std::string& file : {path, renamed}) {
            events.clear();
            // Without this the second player would find elapsed at 0.35 already, and
            // advanceTo(0.35) would run no frame.
            elapsed = 0;
            auto p = player(file);
            p->play();
            advanceTo(0.35);
            EXPECT_NEAR(p->getFrameTime(), 0.3, 0.02) << file;
            EXPECT_EQ(frameOfGrey(shownGrey(*p), 20), 3) << file;
            EXPECT_EQ(events, (std::vector<E>{E::PLAYING})) << file;
            // The scene would otherwise keep this player running, and its later events would land
            // in the next one's list.
            p->removeFromParent();
        }
    }
}

TEST_F(VideoPlayerTest, BadInputsEndInErrorAndLeaveAPlayerThatGoesAwayAtOnce) {
    testkit::TestService service;
    // Lets the shared client accept the certificate of the test service.
    engine::HttpClient::shared()->setSslVerification(env.writeAsset("cacert.der", service.caDer()));
    const std::string good = testkit::makeClip((folder.path() + "good.mkv"));
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    service.serveFile("/videos/big.mkv", bytes);
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = char(random());
    testkit::ClipSpec soundOnly;
    soundOnly.width = 0;

    // Either file or url is filled, never both; a downloadLimit of 0 leaves the client's own limit
    // in place.
    struct Case {
        const char* what;
        std::string file, url;
        size_t downloadLimit = 0;
    };
    const Case cases[] = {
        {"truncated", folder.write("cut.mkv", bytes.substr(0, bytes.size() / 2)), ""},
        {"random bytes", folder.write("noise.mkv", noise), ""},
        {"empty", folder.write("empty.webm", ""), ""},
        {"missing", (folder.path() + "nothing-here.webm"), ""},
        {"sound only", testkit::makeClip((folder.path() + "sound.mka"), soundOnly), ""},
        {"404 address", "", service.baseUrl() + "/videos/none.webm"},
        {"oversized download", "", service.baseUrl() + "/videos/big.mkv", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto client = engine::HttpClient::shared();
        // The client is shared, so a lowered limit would also hit the downloads of later cases; it
        // is remembered here and put back after the wait.
        const size_t limit = client->maxDownloadBytes();
        if (c.downloadLimit)
            client->setMaxDownloadBytes(c.downloadLimit);
        auto p = player("");
        // Setting the source succeeds even for a file that is missing or empty; the failure shows
        // only as an event after play.
        ASSERT_TRUE(c.url.empty() ? p->setFileName(c.file) : p->setURL(c.url));
        p->play();
        // An EXPECT and not an ASSERT, so the limit is restored even if the error does not come in
        // time.
        EXPECT_TRUE(driver.until([&] { return !events.empty() && events.back() == E::ERROR; }, 5));
        client->setMaxDownloadBytes(limit);
        // The exact list also rules out COMPLETED, which a truncated clip might otherwise report
        // where its data stops.
        EXPECT_EQ(events, (std::vector<E>{E::PLAYING, E::ERROR}));
        EXPECT_FALSE(p->isPlaying());
        EXPECT_EQ(p->getFrameTexture(), nullptr);
        driver.frame();  // still drawable
        p->removeFromParent();
        // With the scene's reference gone, this drops the test's own; the frame that follows then
        // runs without the player.
        p.reset();
        driver.frame();
    }

    // The full clip from the same address plays once the limit allows it, from the cache next time.
    for (int round = 0; round < 2; ++round) {
        // The first round's player stays in the scene and plays on during the second, but reaches
        // only about 0.6 s of its 2 s, so it adds no event here.
        events.clear();
        auto p = player("");
        ASSERT_TRUE(p->setURL(service.baseUrl() + "/videos/big.mkv"));
        p->play();
        driver.seconds(0.3);
        EXPECT_NEAR(p->getFrameTime(), 0.3, 0.02);
        EXPECT_EQ(events, (std::vector<E>{E::PLAYING}));
    }
    // A player taken away while it waits for its download is gone at once.
    auto p = player("");
    // An address not requested before, so no cached copy can answer it.
    ASSERT_TRUE(p->setURL(service.baseUrl() + "/videos/other.mkv"));
    p->play();
    p->removeFromParent();
    p.reset();
    driver.frame();
}

}  // namespace
