// Keyed game timers: a pending key keeps its first time; a finished one can be started again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "games/kit/GameTimers.h"
#include "support/FrameDriver.h"

TEST(GameTimers, APendingKeyIsNotStartedAgainAndAFinishedOneIs) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    auto node = engine::Node::create();
    scene->addChild(node);
    std::vector<double> runs;
    double start = driver.now();
    auto note = [&](float) { runs.push_back(driver.now() - start); };

    EXPECT_TRUE(GameTimers::scheduleOnce(*node, note, 1.0f, "step"));
    driver.seconds(0.5);
    // Asked again half-way: the first time stands.
    EXPECT_FALSE(GameTimers::scheduleOnce(*node, note, 1.0f, "step"));
    driver.seconds(0.6);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0], 1.0, 0.02);
    EXPECT_FALSE(node->isScheduled("step"));
    EXPECT_TRUE(GameTimers::scheduleOnce(*node, note, 0.2f, "step"));
    driver.seconds(0.3);
    EXPECT_EQ(runs.size(), 2u);

    // A repeating key likewise.
    runs.clear();
    start = driver.now();
    EXPECT_TRUE(GameTimers::schedule(*node, note, 0.5f, "again"));
    driver.seconds(0.3);
    EXPECT_FALSE(GameTimers::schedule(*node, note, 0.5f, "again"));
    EXPECT_FALSE(GameTimers::schedule(*node, note, 0.1f, 3, 0.f, "again"));
    driver.seconds(0.75);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0], 0.5, 0.02);
    EXPECT_NEAR(runs[1], 1.0, 0.02);
}
