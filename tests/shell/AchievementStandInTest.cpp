// The achievement queue's stand-in: what the data manager hands it is kept, its check runs every
// 0.5 s once scheduled, and scheduling again does not add a second check.
#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace {

class AchievementStandIn : public shellkit::ShellFixture {};

TEST_F(AchievementStandIn, KeepsTheQueueAndChecksEveryHalfSecond) {
    auto queue = AchievementQueueStandIn::getInstance();
    first->addChild(queue, 10001);
    // An answer's earned achievement reaches it through the data manager's sink.
    auto player = datakit::makePlayer("7", "Ada");
    dm->apply([&](DataModel& m) {
        m.players = {player};
        m.currentPlayer = player;
        auto earned = datakit::makeAchievement("a1", "25");
        m.achievements = {earned};
        m.gotAchievements = {earned};
    });
    dm->checkState(0.f);
    ASSERT_EQ(queue->getQueue().size(), 1u);
    EXPECT_EQ(queue->getQueue().front()->id, "a1");

    queue->schedulePanelQueue();
    queue->schedulePanelQueue();
    driver.seconds(1.05);
    EXPECT_EQ(queue->getChecks(), 2);
    EXPECT_EQ(queue->getQueue().size(), 1u) << "nothing is shown, so nothing leaves the queue";
    EXPECT_EQ(queue->getChildrenCount(), 0u);
}

}  // namespace
