// A lesson's achievement against the demo family service is earned only by a pass, four right of five as
// the lesson's result says: a failed result is stored and earns nothing, no row and no pop-up; the pass
// then earns one row and one pop-up, and passing again earns nothing more.
#include <gtest/gtest.h>

#include <string>

#include "DemoScreenFixture.h"
#include "api/PlayerAchievementData.h"
#include "host/common/ScreenEntry.h"
#include "screens/goals/AchievementManager.h"
#include "tools/demo-service/DemoDatabase.h"

namespace {

// Maya has not passed "Smart Shopping" (lesson 4), whose badge is "Smart Shopper" (achievement 5).
constexpr const char* kLesson = "4";
constexpr const char* kBadge = "Smart Shopper";

class DemoLessonAchievement : public demotest::DemoScreenFixture {
  protected:
    void SetUp() override {
        DemoScreenFixture::SetUp();
        const auto& parent = demo::DemoSeed::parentLogin();
        auto settled = [this] { return settle(30.0); };
        ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
        ASSERT_TRUE(ScreenEntry::enter("Lessons", settled));
        ASSERT_TRUE(showTitle("Lessons", 10.0));
        ASSERT_EQ(dm->getCurrentPlayer()->playername, "Maya");
    }

    // The result saved as the lessons screen saves it when "Done" is tapped, then a few seconds for a
    // pop-up to come in.
    void finishQuiz(int right) {
        dm->queueDataAction(DM_ACTION(updatePlayerLesson), {kLesson, std::to_string(right), "5"}, 1);
        ASSERT_TRUE(settle(20.0));
        driver.seconds(2.0);
    }
    std::string stored() {
        auto rows = demo->database().query(
            "SELECT questions_right, total_questions FROM player_lessons l JOIN players p ON p.id = "
            "l.player_id "
            "WHERE p.playername = 'Maya' AND l.lesson_id = ?",
            {std::string(kLesson)});
        return rows.empty() ? "" : rows.front()["questions_right"] + " of " + rows.front()["total_questions"];
    }
    size_t badgeRows() {
        return demo->database()
            .query(
                "SELECT 1 FROM player_achievements pa JOIN players p ON p.id = pa.player_id JOIN "
                "achievements a "
                "ON a.id = pa.achievement_id WHERE p.playername = 'Maya' AND a.name = ?",
                {std::string(kBadge)})
            .size();
    }
    bool badgeShown() {
        for (const auto& label : visibleLabels())
            if (label.text == kBadge)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(DemoLessonAchievement, OnlyAPassEarnsTheBadgeAndOnlyOnce) {
    // The app's own pop-up queue, counted on the way in.
    int announced = 0;
    dm->setAchievementPanelSink([&](std::shared_ptr<PlayerAchievementData> achievement) {
        ++announced;
        AchievementManager::getInstance()->addPanelToQueue(achievement);
    });
    const struct {
        int right;
        const char* stored;
        size_t rows;
        int popUps;  // announced so far
    } attempts[] = {
        {2, "2 of 5", 0, 0},  // failed: the result alone
        {3, "3 of 5", 0, 0},
        {4, "4 of 5", 1, 1},  // the first pass
        {5, "5 of 5", 1, 1},  // a second pass earns nothing more
    };
    for (const auto& a : attempts) {
        SCOPED_TRACE(std::to_string(a.right) + " of 5");
        const int before = announced;
        finishQuiz(a.right);
        EXPECT_EQ(stored(), a.stored);
        EXPECT_EQ(badgeRows(), a.rows);
        EXPECT_EQ(announced, a.popUps);
        if (announced > before) {
            EXPECT_TRUE(badgeShown()) << "the pop-up names the badge";
        } else if (a.rows == 0) {
            EXPECT_FALSE(badgeShown());
        }
    }
}
