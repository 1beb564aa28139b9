// The result sentence of every lesson of the demo family, as the lessons screen builds it from the
// service's lessons and achievements: passed and failed, with the lesson's achievement and without one.
#include <gtest/gtest.h>

#include "DemoScreenFixture.h"
#include "api/LessonData.h"
#include "engine/scene/Label.h"
#include "screens/goals/LessonResultOB.h"
#include "screens/goals/LessonsScene.h"

namespace {

// Signs in, picks the first child and puts each lesson through LessonsScene::resultFor at a
// failing and a passing score. One LessonResultOB panel is reused for all the results, so each
// setResult has to replace the sentence before it. Every result is shown as built and again with
// its achievement name cleared, which checks the wording without an achievement even for lessons
// that have one.
class DemoLessonResult : public demotest::DemoScreenFixture {};

TEST_F(DemoLessonResult, EveryLessonsSentenceNamesARealAchievementOrNone) {
    signInAsParent();
    const auto children = dm->getAllShownPlayersForUser();
    ASSERT_FALSE(children.empty());
    becomeChild(children.front()->playername);
    const auto lessons = dm->getAllLessons();
    ASSERT_GE(lessons.size(), 2u);
    auto panel = LessonResultOB::create({500, 700}, nullptr);
    ASSERT_TRUE(panel);
    running()->addChild(panel);

    int withAchievement = 0;
    for (const auto& lesson : lessons) {
        for (const int score : {2, 5}) {
            const LessonResult asBuilt = LessonsScene::resultFor(lesson.get(), score, 5);
            // Counted at score 5 only and before the name is cleared, so a lesson adds at most one
            // and the total can be compared with lessons.size().
            withAchievement += score == 5 && !asBuilt.achievementName.empty();
            LessonResult without = asBuilt;
            without.achievementName.clear();
            for (const auto& result : {asBuilt, without}) {
                SCOPED_TRACE(lesson->name + ", " + std::to_string(score) + " right, achievement \"" +
                             result.achievementName + "\"");
                panel->setResult(result, true);
                const std::string text = panel->getTextLabel()->getString();
                EXPECT_EQ(text, LessonResultOB::resultText(result));
                // An empty name pasted into "the " + name + " achievement." would leave two spaces
                // in a row.
                EXPECT_EQ(text.find("  "), std::string::npos) << text;
                EXPECT_EQ(text.find("the  "), std::string::npos) << text;
                if (result.achievementName.empty())
                    EXPECT_EQ(text.find("achievement"), std::string::npos) << text;
                else
                    EXPECT_NE(text.find("the " + result.achievementName + " achievement."), std::string::npos)
                        << text;
                // rfind from position 0 can match only at the very start, so the sentence must
                // open with the congratulations.
                if (score >= LessonResultOB::kPassScore)
                    EXPECT_EQ(text.rfind("Congratulations! ", 0), 0u) << text;
                else
                    EXPECT_NE(text.find("Better luck next time!"), std::string::npos) << text;
            }
        }
    }
    // The seed has lessons of both kinds, so both sentences were read.
    EXPECT_GT(withAchievement, 0);
    EXPECT_LT(withAchievement, int(lessons.size()));
}

}  // namespace
