/*
 * Checks how LoadingBar turns task counts into the percentage of its fill. The fixture runs a
 * scene and one frame before it makes the bar, which settles which thread is the engine thread.
 * Counts set on that thread show in the fill at once, while counts from a worker reach it with the
 * next frame. The last test makes a bar whose sheet is still decoding and checks that its counts
 * are not lost.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <thread>

#include "core/LoadingBar.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/FrameDriver.h"
#include "support/TestEnvironment.h"

namespace {

// Both the fixture and the scene own the bar, so a test that wants it gone must reset this pointer
// and also take the bar out of the scene.
struct LoadBarFixture : ::testing::Test {
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    std::shared_ptr<LoadingBar> bar;

    void SetUp() override {
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        auto scene = driver.runEmptyScene();
        driver.frame();  // the engine thread is the one that drives the frames
        bar = LoadingBar::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests use bar without
        // checking it.
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
    }
};

}  // namespace

TEST_F(LoadBarFixture, BuiltFromItsOwnSmallSheet) {
    EXPECT_EQ(bar->getNumTasks(), 0);
    EXPECT_EQ(bar->getNumTasksComplete(), 0);
    EXPECT_EQ(bar->getPercentage(), 0.f);
    engine::ProgressTimer* fill = bar->getFill();
    EXPECT_EQ(fill->getType(), engine::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change rate in x alone make the fill grow from left to
    // right at full height.
    EXPECT_EQ(fill->getMidpoint(), engine::Vec2(0.f, 0.5f));
    EXPECT_EQ(fill->getBarChangeRate(), engine::Vec2(1.f, 0.f));
    EXPECT_EQ(fill->getAnchorPoint(), engine::Vec2(0.f, 0.5f));
    EXPECT_GT(bar->getContentSize().width, 0.f);  // the background frame was found
    EXPECT_EQ(fill->getPositionY(), bar->getContentSize().height / 2);
}

// One bar passes through all the rows, so a row's expected values depend on the rows above it; a
// row put in between can change those that follow.
TEST_F(LoadBarFixture, Steps) {
    // The counts are kept in range: at least one task, so the division has no zero below it, and
    // done between 0 and the tasks. A new task count also sets done back to 0, as in the step from
    // 3 of 3 to 0 of 4.
    struct Step {
        const char* what;
        std::function<void(LoadingBar&)> act;
        int tasks, done;
        float percent;
    } steps[] = {
        {"update before any count", [](LoadingBar& b) { b.updateLoadBar(); }, 1, 0, 0.f},
        {"zero tasks", [](LoadingBar& b) { b.setNumTasks(0); }, 1, 0, 0.f},
        {"negative tasks", [](LoadingBar& b) { b.setNumTasks(-4); }, 1, 0, 0.f},
        {"three tasks", [](LoadingBar& b) { b.setNumTasks(3); }, 3, 0, 0.f},
        {"one done", [](LoadingBar& b) { b.completeTask(); }, 3, 1, 100.f / 3},
        {"two done", [](LoadingBar& b) { b.completeTask(); }, 3, 2, 200.f / 3},
        {"three done", [](LoadingBar& b) { b.completeTask(); }, 3, 3, 100.f},
        {"a fourth", [](LoadingBar& b) { b.completeTask(); }, 3, 3, 100.f},
        {"four tasks", [](LoadingBar& b) { b.setNumTasks(4); }, 4, 0, 0.f},
        {"below zero done", [](LoadingBar& b) { b.setNumTasksComplete(-2); }, 4, 0, 0.f},
        {"too many done", [](LoadingBar& b) { b.setNumTasksComplete(10); }, 4, 4, 100.f},
        {"half done", [](LoadingBar& b) { b.setNumTasksComplete(2); }, 4, 2, 50.f},
    };
    for (const Step& s : steps) {
        s.act(*bar);
        EXPECT_EQ(bar->getNumTasks(), s.tasks) << s.what;
        EXPECT_EQ(bar->getNumTasksComplete(), s.done) << s.what;
        EXPECT_NEAR(bar->getPercentage(), s.percent, 0.001f) << s.what;
    }
}

TEST_F(LoadBarFixture, CountsFromTheWorkerReachTheFillOnTheEngineThread) {
    std::thread worker([this] {
        bar->setNumTasks(4);
        bar->completeTask();
    });
    // Joined before the counts are read, so the worker's calls have finished and nothing reads
    // while it writes.
    worker.join();
    EXPECT_EQ(bar->getNumTasksComplete(), 1);
    EXPECT_EQ(bar->getPercentage(), 0.f);  // not yet: the fill belongs to the engine thread
    driver.frame();
    // One task of four.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25.f);

    // A step posted for a bar that is gone by then does nothing.
    std::thread late([bar = bar] { bar->completeTask(); });
    late.join();
    // The thread's own copy went when it ended, so this reset and the scene's removal release the
    // bar before the frame runs the posted step.
    bar.reset();
    driver.director().getRunningScene()->removeAllChildren();
    driver.frame();
}

TEST_F(LoadBarFixture, MadeWhileItsSheetDecodesItTakesItsPiecesWhenTheSheetIsReady) {
    // Taken from the finished bar, as the measure for the one made early.
    const engine::Size size = bar->getContentSize();
    bar->removeFromParent();
    bar.reset();
    // The cleanup drops what nobody uses, so the bar had to be released first; otherwise its sheet
    // would stay loaded and there would be no wait to test.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
    ASSERT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(LoadingBar::kSheet));

    // With this off, the sheet stays pending until settle, which gives the test a moment in
    // between to make the bar and set its counts.
    engine::PicturePreloader::setReadyAtOnce(false);
    engine::PicturePreloader::preload({LoadingBar::kSheet});  // on its way, as at start-up
    auto late = LoadingBar::create();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getContentSize(), size) << "the size comes from the sheet's list";
    late->setNumTasks(2);
    late->completeTask();
    engine::PicturePreloader::settle();
    // The switch is static and outlasts the test, so it is put back for tests that run later in
    // the same process.
    engine::PicturePreloader::setReadyAtOnce(true);
    driver.frame();
    ASSERT_NE(late->getFill(), nullptr);
    EXPECT_EQ(late->getContentSize(), size);
    EXPECT_FLOAT_EQ(late->getPercentage(), 50.f) << "the counts set meanwhile are shown";
    EXPECT_EQ(late->getChildrenCount(), 2u);
}
