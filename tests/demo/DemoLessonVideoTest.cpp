// A child watches a lesson's real video from the demo family service: the video the lesson-video tool
// made, fetched over the service's https with its CA, played headlessly; the picture at 2 s is a
// slide, the narration reaches the audio service, and the quiz opens only when the video completes.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <ctime>
#include <memory>
#include <string>

#include "DemoScreenFixture.h"
#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "engine/widgets/VideoPlayer.h"
#include "screens/goals/LessonIntroOB.h"
#include "screens/goals/LessonsScene.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lessons/LessonCategoryButton.h"

using namespace engine;

namespace {

class DemoLessonVideo : public demotest::DemoScreenFixture {
  protected:
    void adjustOptions(demo::DemoOptions& options) override {
        options.videoDir = testkit::binaryDir() + "/lesson-videos";
    }
    void registerBuilders() override {
        testkit::setScreenBuilder("Lessons", [] { return LessonsScene::createScene(); });
    }
    void tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        touch.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        driver.frame();
    }
    // Signs in, loads the first child's home and opens the lessons of "Goal Setting", which holds one
    // lesson (it shows the saving video), so its tile goes straight to the video.
    void openGoalSetting() {
        const auto& parent = demo::DemoSeed::parentLogin();
        dm->queueDataAction(DM_ACTION(login), {parent.email, md5(parent.password), "Droid"}, 1);
        dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
        settleAll();
        ASSERT_TRUE(DataManager::getCurrentLogin());
        const auto children = dm->getAllShownPlayersForUser();
        ASSERT_FALSE(children.empty());
        dm->setCurrentPlayer(children.front());
        dm->queueDataAction(DM_ACTION(loadPlayerHome), {children.front()->id}, 1);
        settleAll();
        screen = show<LessonsScene>("Lessons");
        ASSERT_TRUE(screen);
        LessonCategoryButton* saving = nullptr;
        for (auto row : {SVP_UPPER, SVP_LOWER})
            for (const auto& tile : screen->getCategoryTiles(row))
                if (tile->getName() == "Goal Setting")
                    saving = tile.get();
        tap(saving);
        ASSERT_NE(screen->getVideoPlayer(), nullptr);
    }
    LessonsScene* screen = nullptr;
};

TEST_F(DemoLessonVideo, ALessonPlaysItsRealVideoAndTheQuizOpensAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(openGoalSetting());
    auto* player = screen->getVideoPlayer();
    ASSERT_NE(screen->getCurrentLesson(), nullptr);
    const auto record = screen->getVideoForVID(screen->getCurrentLesson()->video_id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->URL, demo->baseUrl() + "videos/lesson-8.webm");  // "Setting a Goal", its own

    driver.seconds(2.0);
    ASSERT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->getCurrentTime(), 2.0, 0.05);
    EXPECT_NEAR(player->getDuration(), std::atof(record->duration.c_str()), 0.05)
        << "the record's length is the file's";
    EXPECT_GE(player->getDuration(), 30.f);
    EXPECT_LE(player->getDuration(), 60.f);
    ASSERT_NE(player->getFrameTexture(), nullptr);
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/lessons-demo-video-540x960.png"));
    // A slide: mostly its light paper, with dark writing on it.
    const Vec2 centre = player->convertToWorldSpace(
        {player->getContentSize().width / 2, player->getContentSize().height / 2});
    const Color4B paper = probe.at(centre.x + player->getContentSize().width * 0.4f, centre.y);
    EXPECT_GT(int(paper.r) + paper.g + paper.b, 600) << "not a dark frame";
    const auto& frame = player->getFrameTexture()->getImage();
    int dark = 0;
    for (int y = 0; y < frame.getHeight(); y += 2)
        for (int x = 0; x < frame.getWidth(); x += 2) dark += frame.getPixel(x, y).r < 90;
    EXPECT_GT(dark, 50) << "the slide has writing";
    // The narration reaches the audio service.
    ASSERT_NE(player->getSoundStream(), 0u);
    int loud = 0;
    for (int16_t s : audio->streamSamples(player->getSoundStream())) loud += std::abs(int(s)) > 2000;
    EXPECT_GT(loud, 100) << "spoken, not silent";

    // The quiz waits for the end.
    auto* quiz = screen->getQuizButton();
    const double end = player->getDuration();
    while (player->getCurrentTime() < end - 0.5) {
        driver.frame(0.1f);
        ASSERT_FALSE(quiz->getButtonEnabled()) << "open at " << player->getCurrentTime();
        ASSERT_TRUE(player->isPlaying());
    }
    ASSERT_TRUE(driver.until([&] { return quiz->getButtonEnabled(); }, 2));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->getCurrentTime(), end, 0.05);
    tap(quiz);
    driver.seconds(0.35);
    EXPECT_TRUE(screen->getIntroBox()->getIsOut());
}

TEST_F(DemoLessonVideo, AVideoMissingFromTheServiceEndsInErrorAndTheLessonStillGoesBack) {
    demo->database().run("UPDATE videos SET url = '/videos/missing.webm'");
    ASSERT_NO_FATAL_FAILURE(openGoalSetting());
    auto* player = screen->getVideoPlayer();
    ASSERT_TRUE(driver.until([&] { return !player->isPlaying(); }, 5)) << "no hang";
    EXPECT_EQ(player->getFrameTexture(), nullptr);
    driver.seconds(3);
    EXPECT_FALSE(screen->getQuizButton()->getButtonEnabled()) << "no quiz without the video";
    tap(screen->getBackToLessons());
    EXPECT_EQ(screen->getVideoPlayer(), nullptr);
    EXPECT_TRUE(screen->getCategoryRow(SVP_UPPER)->isVisible());
}

}  // namespace
