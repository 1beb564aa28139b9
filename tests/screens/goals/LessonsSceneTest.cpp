// The lessons screen against the loopback service with the real data manager: the category rows, the
// lesson rows of a category, the video and its "Take the Quiz!", the quiz road through the intro, the
// quiz and the result, the one save of the score, and what the saved score refreshes.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/VideoPlayer.h"
#include "screens/goals/LessonIntroOB.h"
#include "screens/goals/LessonQuizOB.h"
#include "screens/goals/LessonResultOB.h"
#include "screens/goals/LessonsScene.h"
#include "shell/SceneManager.h"
#include "support/LessonCatalogue.h"
#include "support/RenderProbe.h"
#include "support/TestScreens.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/lessons/LessonButton.h"
#include "ui/widgets/lessons/LessonCategoryButton.h"

using namespace engine;

namespace {

Vec2 centreOf(const Node& node) {
    return node.getParent()->convertToWorldSpace(node.getPosition());
}

class LessonsSceneTest : public testkit::LessonsTest {
  protected:
    void SetUp() override {
        LessonsTest::SetUp();
        testkit::setScreenBuilder("Lessons", [] { return LessonsScene::createScene(); });
        service.on("updateplayerlesson", R"({"status":"success","code":200})");
    }
    LessonsScene* open() {
        screen = show<LessonsScene>("Lessons");
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    LessonCategoryButton* category(const std::string& name) {
        for (auto row : {SVP_UPPER, SVP_LOWER})
            for (const auto& tile : screen->getCategoryTiles(row))
                if (tile->getName() == name)
                    return tile.get();
        ADD_FAILURE() << "no tile " << name;
        return nullptr;
    }
    void tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        touch.tap(centreOf(*node));
        driver.frame();
    }
    bool categoriesShown() const {
        return screen->getCategoryRow(SVP_UPPER)->isVisible() &&
               screen->getCategoryRow(SVP_LOWER)->isVisible();
    }
    bool lessonsShown() const {
        return screen->getLessonRow(SVP_UPPER) && screen->getLessonRow(SVP_UPPER)->isVisible() &&
               screen->getBackToCategories()->isVisible();
    }
    bool videoShown() const { return screen->getChalkboard() && screen->getChalkboard()->isVisible(); }
    // The video plays to its end.
    void watch() {
        ASSERT_NE(screen->getVideoPlayer(), nullptr);
        ASSERT_TRUE(driver.until([&] { return screen->getQuizButton()->getButtonEnabled(); }, 30));
    }
    // "Take the Quiz!", "I'm ready!", `right` right answers out of the drawn questions, then the
    // result panel open.
    void takeQuiz(int right) {
        tap(screen->getQuizButton());
        driver.seconds(0.35);
        ASSERT_TRUE(screen->getIntroBox()->getIsOut());
        tap(screen->getIntroBox()->getReadyButton());
        driver.seconds(0.7);
        auto* quiz = screen->getQuizBox();
        ASSERT_TRUE(quiz->getIsOut());
        for (int i = 0; i < quiz->getNumQuestions(); ++i) {
            auto& page = *quiz->getChoices()[static_cast<size_t>(quiz->getCurrentStep())];
            const std::string text =
                i < right ? quiz->getAnswerForQID(page.getName()) : "Wrong " + page.getName() + " a";
            tap(page.getButtonForStr(text));
            ASSERT_TRUE(quiz->getFeedbackLayer()->isVisible());
            touch.tap({20, 500});
            driver.frame();
        }
        driver.seconds(0.7);
        ASSERT_TRUE(screen->getResultBox()->getIsOut());
    }
    LessonsScene* screen = nullptr;
};

TEST_F(LessonsSceneTest, CategoriesShowTheirCountsInsideTheWindow) {
    setCatalogue({lesson("1", "Saving"), lesson("2", "Saving", "Advanced"), lesson("3", "Earn Money")}, {},
                 {result("1", "4"), result("2", "5")});
    ASSERT_TRUE(open());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Lessons");
    std::vector<std::string> texts;
    for (const auto& l : visibleLabels(screen)) texts.push_back(l.text);
    for (const char* expected : {"Earn Money", "Need Money", "Currency", "Goal Setting", "Need vs. Want",
                                 "Saving", "1 Lesson", "Coming Soon!", "2/2 Completed"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_TRUE(category("Saving")->getCheckMark()->isVisible());
    EXPECT_EQ(category("Need vs. Want")->getTag(), LessonsScene::kCategoryTag);
    for (const auto& off : offWindow(screen)) ADD_FAILURE() << off.what << " leaves the window";
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/lessons-categories-540x960.png"));
}

TEST_F(LessonsSceneTest, ACategoryShowsItsLessonsByDifficulty) {
    setCatalogue({lesson("1", "Saving"), lesson("2", "Saving", "Advanced"), lesson("3", "Saving"),
                  lesson("4", "Saving", "Expert"), lesson("5", "Currency", "Advanced"),
                  lesson("6", "Currency", "Advanced"), lesson("7", "Earn Money")});
    ASSERT_TRUE(open());

    tap(category("Saving"));
    ASSERT_TRUE(lessonsShown());
    EXPECT_FALSE(categoriesShown());
    EXPECT_EQ(screen->getSelectedCategory(), "Saving");
    auto ids = [&](ScrollViewPosition row) {
        std::vector<std::string> out;
        for (const auto& t : screen->getLessonTiles(row)) out.push_back(t->getName());
        return out;
    };
    EXPECT_EQ(ids(SVP_UPPER), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(ids(SVP_LOWER), (std::vector<std::string>{"2"})) << "an \"Expert\" lesson shows in neither row";
    EXPECT_EQ(screen->getDifficultyLabel(SVP_UPPER)->getString(), "Beginner");
    EXPECT_EQ(screen->getDifficultyLabel(SVP_LOWER)->getString(), "Advanced");
    EXPECT_EQ(screen->getLessonRow(SVP_UPPER)->getDirection(), ScrollView::Direction::HORIZONTAL);
    for (const auto& off : offWindow(screen)) ADD_FAILURE() << off.what << " leaves the window";
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/lessons-rows-540x960.png"));

    // Another category replaces both rows with their bars and labels; all "Advanced" leaves the upper
    // row empty under "Difficulty".
    tap(screen->getBackToCategories());
    ASSERT_TRUE(categoriesShown());
    EXPECT_FALSE(screen->getLessonRow(SVP_UPPER)->isVisible());
    tap(category("Currency"));
    ASSERT_TRUE(lessonsShown());
    EXPECT_TRUE(screen->getLessonTiles(SVP_UPPER).empty());
    EXPECT_EQ(screen->getDifficultyLabel(SVP_UPPER)->getString(), "Difficulty");
    EXPECT_EQ(ids(SVP_LOWER), (std::vector<std::string>{"5", "6"}));
    int tagged = 0, rows = 0;
    for (const auto& child : screen->getFrameLayer()->getChildren()) {
        tagged += child->getTag() == LessonsScene::kSelectorTag;
        rows += dynamic_cast<ScrollView*>(child.get()) != nullptr;
    }
    EXPECT_EQ(tagged, 5) << "two bars, two labels and the back button";
    EXPECT_EQ(rows, 2);

    // A category without lessons only becomes the selected one.
    tap(screen->getBackToCategories());
    tap(category("Need Money"));
    EXPECT_TRUE(categoriesShown());
    EXPECT_FALSE(videoShown());
    EXPECT_EQ(screen->getSelectedCategory(), "Need Money");
    EXPECT_EQ(screen->getCurrentLesson(), nullptr);
}

TEST_F(LessonsSceneTest, AOneLessonCategoryGoesStraightToItsVideoAndBackToTheCategories) {
    setCatalogue({lesson("7", "Earn Money", "Beginner", 5, "v7")}, {video("v7", "2")});
    ASSERT_TRUE(open());
    // Back from the video.
    tap(category("Earn Money"));
    ASSERT_TRUE(videoShown());
    EXPECT_EQ(screen->getLessonRow(SVP_UPPER), nullptr) << "no lesson rows for one lesson";
    ASSERT_NE(screen->getCurrentLesson(), nullptr);
    EXPECT_EQ(screen->getCurrentLesson()->id, "7");
    tap(screen->getBackToLessons());
    EXPECT_TRUE(categoriesShown());
    EXPECT_FALSE(videoShown());
    EXPECT_EQ(screen->getVideoPlayer(), nullptr);

    // A cancel of the intro.
    tap(category("Earn Money"));
    watch();
    tap(screen->getQuizButton());
    driver.seconds(0.35);
    ASSERT_TRUE(screen->getIntroBox()->getIsOut());
    touch.tap({270, screen->getIntroBox()
                        ->convertToWorldSpace({0, screen->getIntroBox()->getPanelSize().height * 0.45f})
                        .y});
    driver.seconds(0.35);
    EXPECT_TRUE(categoriesShown());
    EXPECT_FALSE(screen->getIntroBox()->getIsOut());

    // The end of the quiz road.
    tap(category("Earn Money"));
    watch();
    takeQuiz(5);
    tap(screen->getResultBox()->getDoneButton());
    ASSERT_TRUE(settle());
    driver.seconds(0.4);
    EXPECT_TRUE(categoriesShown());
    EXPECT_FALSE(screen->getResultBox()->getIsOut());
    EXPECT_EQ(category("Earn Money")->getCountLabel()->getString(), "1/1 Completed");
    EXPECT_TRUE(category("Earn Money")->getCheckMark()->isVisible());
}

TEST_F(LessonsSceneTest, TheQuizWaitsForTheEndOfTheVideo) {
    setCatalogue({lesson("1", "Saving", "Beginner", 5, "v1"), lesson("2", "Saving", "Beginner", 5, "nope"),
                  lesson("3", "Saving", "Beginner", 5, "v3")},
                 {video("v1", "3"), video("v3", "3", "http://videos.example.com/plain.mp4")});
    ASSERT_TRUE(open());
    tap(category("Saving"));
    tap(screen->getLessonTiles(SVP_UPPER)[0].get());
    ASSERT_TRUE(videoShown());
    auto* player = screen->getVideoPlayer();
    ASSERT_NE(player, nullptr);
    // Kept alive, so a new player can never take its address: the comparisons below mean identity.
    const auto firstPlayer = player->shared_from_this();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->getDuration(), 3.f);
    EXPECT_EQ(player->getName(), "videoplayer");
    auto* quiz = screen->getQuizButton();
    EXPECT_EQ(quiz->getLabel()->getString(), "Take the Quiz!");
    EXPECT_EQ(quiz->getBody()->getOpacity(), 125);
    tap(quiz);
    EXPECT_FALSE(screen->getIntroBox()->getIsOut()) << "refused before the end";
    for (const auto& l : visibleLabels(screen)) {
        if (l.text == "Take the Quiz!") {
            EXPECT_TRUE(Rect(0, 0, 540, 960).containsPoint({l.box.getMaxX(), l.box.getMaxY()}));
        }
    }
    for (const auto& off : offWindow(screen)) ADD_FAILURE() << off.what << " leaves the window";
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/lessons-video-540x960.png"));

    // Pausing and resuming change nothing.
    driver.seconds(1);
    tap(player);
    EXPECT_TRUE(player->isPaused());
    driver.seconds(5);
    tap(player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(quiz->getButtonEnabled());
    EXPECT_EQ(quiz->getBody()->getOpacity(), 125);
    watch();
    EXPECT_EQ(quiz->getBody()->getOpacity(), 255);
    tap(quiz);
    driver.seconds(0.35);
    EXPECT_TRUE(screen->getIntroBox()->getIsOut());
    EXPECT_FALSE(videoShown());
    EXPECT_EQ(screen->getIntroBox()->getHeaderLabel()->getString(), "Saving");

    // A video not among the loaded ones, or at an address the player refuses, plays nothing.
    for (size_t i : {1u, 2u}) {
        screen->getIntroBox()->slideIn();  // a cancel: back to the lessons
        driver.seconds(0.35);
        ASSERT_TRUE(lessonsShown());
        tap(screen->getLessonTiles(SVP_UPPER)[i].get());
        ASSERT_TRUE(videoShown());
        ASSERT_NE(screen->getVideoPlayer(), nullptr);
        EXPECT_NE(screen->getVideoPlayer(), firstPlayer.get()) << "a new player for every lesson";
        EXPECT_FALSE(screen->getVideoPlayer()->isPlaying());
        driver.seconds(5);
        EXPECT_FALSE(screen->getQuizButton()->getButtonEnabled());
        EXPECT_EQ(screen->getQuizButton()->getBody()->getOpacity(), 125);
        tap(screen->getBackToLessons());
        EXPECT_TRUE(lessonsShown());
        tap(screen->getLessonTiles(SVP_UPPER)[0].get());
        watch();
        tap(screen->getQuizButton());
        driver.seconds(0.35);
    }
}

TEST_F(LessonsSceneTest, DoneSavesTheScoreOnceAndRefreshesTheTiles) {
    setCatalogue({lesson("1", "Saving", "Beginner", 8, "v1", "a1"), lesson("2", "Saving", "Advanced")},
                 {video("v1", "1")}, {}, {achievement("a1", "Super Saver")});
    ASSERT_TRUE(open());
    tap(category("Saving"));
    EXPECT_EQ(category("Saving")->getCountLabel()->getString(), "2 Lessons");
    auto* tile = screen->getLessonTiles(SVP_UPPER)[0].get();
    EXPECT_EQ(tile->getCountLabel()->getString(), "0.0 minutes");
    tap(tile);
    watch();
    takeQuiz(4);
    auto* result = screen->getResultBox();
    EXPECT_EQ(result->getResult().score, 4);
    EXPECT_EQ(result->getResult().questionCount, 5);
    EXPECT_EQ(result->getResult().achievementName, "Super Saver");
    EXPECT_EQ(result->getTitleLabel()->getString(), "Saving Results");

    // "Done", then "Done" and the top strip again while the save runs: one request.
    touch.tap(centreOf(*result->getDoneButton()));
    EXPECT_TRUE(screen->getSavePending());
    touch.tap(centreOf(*result->getDoneButton()));
    result->slideIn();
    ASSERT_TRUE(settle());
    driver.seconds(0.4);
    ASSERT_EQ(service.count("updateplayerlesson"), 1u);
    const auto sent = service.last("updateplayerlesson");
    EXPECT_EQ(sent.field("lesson_id"), "1");
    EXPECT_EQ(sent.field("questions_right"), "4");
    EXPECT_EQ(sent.field("total_questions"), "8") << "the lesson's whole list, not the five asked";
    EXPECT_EQ(sent.field("player_id"), "7");

    EXPECT_FALSE(screen->getSavePending());
    EXPECT_TRUE(lessonsShown());
    EXPECT_FALSE(result->getIsOut());
    EXPECT_EQ(tile->getCountLabel()->getString(), "4/5 Correct");
    EXPECT_TRUE(tile->getCheckMark()->isVisible());
    EXPECT_EQ(category("Saving")->getCountLabel()->getString(), "1/2 Completed");
}

TEST_F(LessonsSceneTest, AFailedSaveReturnsWithoutRefreshing) {
    service.on("updateplayerlesson", R"({"status":"error","message":"Server busy"})");
    setCatalogue({lesson("1", "Saving", "Beginner", 5, "v1"), lesson("2", "Saving")}, {video("v1", "1")});
    ASSERT_TRUE(open());
    tap(category("Saving"));
    auto* tile = screen->getLessonTiles(SVP_UPPER)[0].get();
    tap(tile);
    watch();
    takeQuiz(5);
    // A result that a refresh would show, had the save succeeded.
    dm->apply([&](DataModel& m) { m.playerLessons = {result("1", "5")}; });
    tap(screen->getResultBox()->getDoneButton());
    ASSERT_TRUE(settle());
    driver.seconds(0.4);
    EXPECT_EQ(service.count("updateplayerlesson"), 1u);
    EXPECT_TRUE(lessonsShown());
    EXPECT_FALSE(screen->getResultBox()->getIsOut());
    EXPECT_FALSE(screen->getSavePending());
    EXPECT_EQ(tile->getCountLabel()->getString(), "0.0 minutes");
    EXPECT_EQ(category("Saving")->getCountLabel()->getString(), "2 Lessons");
}

TEST_F(LessonsSceneTest, AShortLessonAsksWhatItHasAndCannotPass) {
    setCatalogue({lesson("1", "Saving", "Beginner", 3, "v1"), lesson("2", "Saving")}, {video("v1", "1")});
    ASSERT_TRUE(open());
    tap(category("Saving"));
    tap(screen->getLessonTiles(SVP_UPPER)[0].get());
    watch();
    takeQuiz(3);
    EXPECT_EQ(screen->getResultBox()->getResult().score, 3);
    EXPECT_EQ(screen->getResultBox()->getResult().questionCount, 3);
    EXPECT_FLOAT_EQ(screen->getResultBox()->getBar()->getPercentage(), 100.f);
    EXPECT_EQ(screen->getResultBox()->getTextLabel()->getString().rfind("You answered 3 out of 3", 0), 0u);
    // The lesson's achievement is not in the model: no name, no picture.
    EXPECT_EQ(screen->getResultBox()->getResult().achievementName, "");
    EXPECT_EQ(screen->getResultBox()->getPicture(), nullptr);
    EXPECT_NE(
        screen->getResultBox()->getTextLabel()->getString().find("at least 4 right to pass this lesson."),
        std::string::npos);
    tap(screen->getResultBox()->getDoneButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(service.last("updateplayerlesson").field("total_questions"), "3");
    driver.seconds(0.4);
    auto* tile = screen->getLessonTiles(SVP_UPPER)[0].get();
    EXPECT_EQ(tile->getCountLabel()->getString(), "3/5 Correct") << "the tile counts out of five";
    EXPECT_FALSE(tile->getCheckMark()->isVisible());
}

}  // namespace
