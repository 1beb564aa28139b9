// The toll stop ("Dash Toll") on a driven director: the run-up, the question on the notepad, right
// and wrong answers with the tries, the prompts, paying the toll, the ways out (each once), the game
// menu's "End Dash" and the wide background; the question draw against the data manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DashStopFixture.h"
#include "api/LoginData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/ForkScene.h"
#include "games/dash/NotePadAnswer.h"
#include "games/dash/QuestionGenerator.h"
#include "games/dash/QuestionNotePad.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/dash/TollBooth.h"
#include "games/kit/GameMenu.h"
#include "shell/SceneManager.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "support/LogCapture.h"
#include "support/ScriptedDraws.h"
#include "support/TestScreens.h"

namespace {

using engine::Vec2;
using Strings = std::vector<std::string>;

class DashToll : public dashtest::DashStopFixture {
  protected:
    void SetUp() override {
        DashStopFixture::SetUp();
        loadQuestions({question("Where is money safest?", "Under the bed", "In the bank", "In a jar",
                                "In a shoe", "2")});
    }
    ForkScene* open() {
        fork = show<ForkScene>("Dash Toll", &ForkScene::createScene);
        return fork;
    }
    // The draws of one question: the question from the deck, then the four answers taken in pool
    // order (correct one first), so the right answer is row A.
    void scriptQuestions(int count) {
        std::vector<int> script;
        for (int i = 0; i < count; ++i) script.insert(script.end(), {0, 0, 0, 0, 0});
        // Made after the screen, whose roadside strips draw their pictures.
        draws = std::make_unique<testkit::ScriptedDraws>(script);
    }
    engine::Vec2 row(size_t i) const {
        const auto* pad = fork->getNotePad();
        return pad->getRows().at(i)->getPosition() + pad->getPosition();
    }
    Strings rowTexts() const {
        Strings out;
        for (const auto& r : fork->getNotePad()->getRows()) out.push_back(r->getText()->getString());
        return out;
    }
    std::string prompt() const { return fork->getNotePad()->getQuestionLabel()->getString(); }
    int busyLayers() const {
        int n = 0;
        for (const auto& child : fork->getChildren())
            if (dynamic_cast<SnoutlyThinkerLayer*>(child.get()))
                ++n;
        return n;
    }
    bool busyShown() const { return busyLayers() > 0; }
    // From creation to the question resting on the notepad: run-up 1 s to 3 s, swoop 3.5 s to 4 s.
    void toFirstQuestion() { driver.seconds(4.05); }
    // A wrong pick and its evaluation, then the prompt's swoop and cool-down.
    void answerWrong() {
        touch.tap(row(1));
        driver.seconds(3.0 + 1.05);
    }

    ForkScene* fork = nullptr;
    std::unique_ptr<testkit::ScriptedDraws> draws;
};

TEST_F(DashToll, BuildsTheStopAndAsksOnceTheRunnerReachesTheBooth) {
    DataStorage::setLevelScore(120);
    ASSERT_TRUE(open());
    EXPECT_EQ(fork->getName(), "Dash Toll");
    EXPECT_FALSE(DataStorage::getFirstDash());
    EXPECT_EQ(fork->getBackgroundFile(), "DDDashBG.png");
    EXPECT_EQ(fork->getPointsMeter()->getCurrentPoints(), 120);
    EXPECT_EQ(fork->getTriesLeft(), 3);
    EXPECT_EQ(fork->getNotePad()->getPositionY(), -1.35f * 960);
    EXPECT_EQ(fork->getGameMenu()->getLocalZOrder(), 1000);
    EXPECT_EQ(fork->getBooth()->getArmStatus(), "down");
    auto* booth = fork->getBooth();
    EXPECT_NEAR(booth->getPositionY(), 0.8f * 960, 1e-3);

    driver.seconds(1.0);
    scriptQuestions(1);
    driver.seconds(2.05);
    // The runner stopped with the top of its picture at the booth's bottom edge.
    auto* sprite = fork->getSnoutly()->getSprite();
    const float top = fork->getSnoutly()->getPositionY() + sprite->getPositionY() +
                      sprite->getContentSize().height * sprite->getScaleY() / 2;
    EXPECT_NEAR(top, booth->getPositionY() - booth->getContentSize().height / 2, 0.5f);
    EXPECT_FALSE(fork->getSnoutly()->getSprite()->getActionByTag(DDSnoutly::kRunTag));
    driver.seconds(1.0);
    // The pad stands whole on the window, its bottom edge clear of the window's.
    const auto* pad = fork->getNotePad();
    EXPECT_NEAR(pad->getPositionY(), pad->restingY(), 1e-3);
    EXPECT_GE(pad->getPositionY() - 0.5f * pad->getPadSize().height, 0.02f * 960 - 1e-3f);
    EXPECT_LE(pad->getPositionY() + 0.5f * pad->getPadSize().height, 960.f);
    EXPECT_EQ(prompt(), "Where is money safest?");
    EXPECT_EQ(rowTexts(), (Strings{"In the bank", "Under the bed", "In a jar", "In a shoe"}));
    EXPECT_EQ(draws->remaining(), 0u);
}

TEST_F(DashToll, ARightAnswerPassesFreeAndTheSecondRunStartsOnce) {
    DataStorage::setLevelScore(1000);
    ASSERT_TRUE(open());
    scriptQuestions(1);
    toFirstQuestion();
    touch.tap(row(0));
    EXPECT_EQ(played("menuclickv3.mp3"), 1u);
    EXPECT_EQ(fork->getCorrectAnswers(), 1);
    driver.seconds(2.9);
    EXPECT_EQ(played("gotit.mp3"), 0u);
    driver.seconds(0.2);
    EXPECT_EQ(played("gotit.mp3"), 1u);
    EXPECT_EQ(fork->getBooth()->getArmStatus(), "up");
    EXPECT_EQ(DataStorage::getLevelScore(), 1000);
    EXPECT_EQ(fork->getPointsMeter()->getCurrentPoints(), 1000);
    driver.seconds(2.0);
    EXPECT_TRUE(busyShown());
    EXPECT_EQ(opened["Dash"], 0);
    driver.seconds(0.55);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash");
    driver.seconds(5);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(played("gotit.mp3"), 1u);
}

TEST_F(DashToll, ATouchAfterTheRevealLeavesEarlyAndEachWayOutHappensOnce) {
    ASSERT_TRUE(open());
    scriptQuestions(1);
    toFirstQuestion();
    touch.tap(row(0));
    driver.seconds(1.5);
    touch.tap({20, 20});
    EXPECT_TRUE(fork->getOutroStarted());
    EXPECT_EQ(fork->getBooth()->getArmStatus(), "up");
    driver.seconds(2.0);  // the 3 s evaluation falls inside the outro and is dropped
    EXPECT_EQ(played("gotit.mp3"), 0u);
    EXPECT_EQ(fork->getTriesLeft(), 3);
    EXPECT_EQ(busyLayers(), 1);
    driver.seconds(0.55);
    EXPECT_EQ(opened["Dash"], 1);
    driver.seconds(6);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(busyLayers(), 1);
}

TEST_F(DashToll, ATouchAfterTheEvaluationsOutroChangesNothing) {
    ASSERT_TRUE(open());
    scriptQuestions(1);
    toFirstQuestion();
    touch.tap(row(0));
    driver.seconds(3.1);
    EXPECT_EQ(played("gotit.mp3"), 1u);
    touch.tap({20, 20});
    driver.seconds(1.0);
    touch.tap({20, 20});
    driver.seconds(6);
    EXPECT_EQ(played("gotit.mp3"), 1u);
    EXPECT_EQ(busyLayers(), 1);
    EXPECT_EQ(opened["Dash"], 1);
}

TEST_F(DashToll, ThreeWrongAnswersLeadToTheTollWhoseOkayPays) {
    DataStorage::setLevelScore(1000);
    ASSERT_TRUE(open());
    scriptQuestions(3);
    toFirstQuestion();
    for (const char* left : {"2 tries", "1 try"}) {
        answerWrong();
        EXPECT_EQ(fork->getNotePad()->getMode(), 1);
        EXPECT_EQ(prompt(),
                  "Do you want to try another question or pay the toll of 20% of your Snoutly Points?");
        EXPECT_EQ(rowTexts(),
                  (Strings{std::string("Let's try again! - ") + left + " left", "I'll pay the toll."}));
        touch.tap(row(0));  // try again
        driver.seconds(1.05);
        EXPECT_EQ(fork->getNotePad()->getMode(), 0);
        EXPECT_FALSE(fork->getQuestionAnswered());
    }
    answerWrong();
    EXPECT_EQ(fork->getTriesLeft(), 0);
    EXPECT_EQ(fork->getNotePad()->getMode(), 3);
    EXPECT_EQ(prompt(), "You are out of attempts! You will have to pay the toll this time.");
    EXPECT_EQ(rowTexts(), Strings{"Okay..."});
    touch.tap(row(0));
    EXPECT_EQ(played("slidewhistle.wav"), 1u);
    EXPECT_EQ(DataStorage::getLevelScore(), 800);
    EXPECT_EQ(fork->getPointsMeter()->getCurrentPoints(), 800);
    EXPECT_EQ(fork->getBooth()->getArmStatus(), "up");
    EXPECT_EQ(played("gotit.mp3"), 0u);
    driver.seconds(2.6);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(draws->remaining(), 0u);
}

TEST_F(DashToll, ChangingTheMindCostsNoTryAndGoingAheadPaysTheToll) {
    DataStorage::setLevelScore(5);
    ASSERT_TRUE(open());
    scriptQuestions(2);
    toFirstQuestion();
    answerWrong();
    touch.tap(row(1));  // "I'll pay the toll."
    driver.seconds(1.05);
    EXPECT_EQ(fork->getNotePad()->getMode(), 2);
    EXPECT_EQ(prompt(), "Are you sure you want to pay 20% of your Snoutly Points?");
    EXPECT_EQ(rowTexts(), (Strings{"Yes, go ahead.", "No, I changed my mind!"}));
    touch.tap(row(1));
    driver.seconds(1.05);
    EXPECT_EQ(fork->getNotePad()->getMode(), 0);
    EXPECT_EQ(fork->getTriesLeft(), 2);
    answerWrong();
    EXPECT_EQ(rowTexts()[0], "Let's try again! - 1 try left");
    touch.tap(row(1));
    driver.seconds(1.05);
    touch.tap(row(0));  // "Yes, go ahead."
    EXPECT_EQ(DataStorage::getLevelScore(), 4);
    EXPECT_EQ(fork->getPointsMeter()->getCurrentPoints(), 4);
    EXPECT_TRUE(fork->getOutroStarted());
}

TEST_F(DashToll, PicksWhileOnCooldownOrAfterTheAnswerAreIgnored) {
    ASSERT_TRUE(open());
    scriptQuestions(2);
    toFirstQuestion();
    touch.tap(row(1));
    driver.seconds(0.2);
    touch.tap(row(0));  // a second pick before the reveal settles: no second answer
    EXPECT_EQ(played("menuclickv3.mp3"), 1u);
    EXPECT_EQ(fork->getCorrectAnswers(), 0);
    driver.seconds(2.85);
    EXPECT_EQ(fork->getTriesLeft(), 2);
    // The prompt is loaded at once but takes no pick until its cool-down ends.
    touch.tap(row(0));
    EXPECT_EQ(fork->getNotePad()->getMode(), 1);
    driver.seconds(1.05);
    touch.tap(row(0));
    driver.seconds(0.55);
    EXPECT_EQ(fork->getNotePad()->getMode(), 0);
}

TEST_F(DashToll, EndDashResetsTheRunAndShowsTheTitleScreenOnce) {
    DataStorage::setLevel(4);
    DataStorage::setScore(70);
    DataStorage::setLap(3);
    ASSERT_TRUE(open());
    driver.seconds(0.1);
    touch.tap(testkit::TouchInjector::centreOf(*fork->getMenuButton()));
    driver.seconds(0.3);
    ASSERT_TRUE(fork->getGameMenu()->isMenuShown());
    auto* endDash = fork->getGameMenu()->getEntryLabel(3);
    ASSERT_TRUE(endDash);
    EXPECT_EQ(endDash->getString(), "End Dash");
    touch.tap(testkit::TouchInjector::centreOf(*endDash));
    EXPECT_EQ(opened["Dash Intro"], 1);
    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLap(), 1);
    EXPECT_TRUE(DataStorage::getFirstDash());
    fork->exitGame(nullptr);
    driver.seconds(8);  // nothing of the stop runs on
    EXPECT_EQ(opened["Dash Intro"], 1);
    EXPECT_EQ(opened["Dash"], 0);
}

TEST_F(DashToll, TheSceneManagerOpensTheStopUnderItsTitle) {
    testkit::setScreenBuilder("Dash Toll", [] { return ForkScene::createScene(); });
    DataStorage::setFirstDash(true);
    SceneManager::runDashToll();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash Toll");
    ASSERT_TRUE(driver.until([] { return !SceneManager::getIsTransition(); }, 5.0));
    driver.seconds(1.5);
    auto running = driver.director().getRunningScene();
    ASSERT_TRUE(running);
    ForkScene* stop = nullptr;
    for (const auto& child : running->getChildren())
        if (auto* f = dynamic_cast<ForkScene*>(child.get()))
            stop = f;
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->getName(), "Dash Toll");
    EXPECT_FALSE(DataStorage::getFirstDash());
}

TEST_F(DashToll, TheBackKeyGoesBackUnlessATransitionRuns) {
    ASSERT_TRUE(open());
    testkit::LogCapture log;
    touch.key(engine::KeyCode::ENTER);
    EXPECT_FALSE(log.contains("Back key pressed"));
    touch.backKey();
    EXPECT_TRUE(log.contains("Back key pressed"));
    EXPECT_TRUE(log.contains("Looking for previous scene"));
}

TEST_F(DashToll, TheBoothsArmSwingsAtMostOncePerHalfSecond) {
    auto booth = TollBooth::create({100, 100});
    ASSERT_TRUE(booth);
    fork = open();
    fork->addChild(booth);
    auto* arm = booth->getArm();
    EXPECT_EQ(arm->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_NEAR(booth->getBooth()->getContentSize().width * booth->getBooth()->getScaleX(), 100, 1e-3);
    booth->setArmStatus("sideways");
    booth->setArmStatus("down");  // already down
    driver.seconds(0.6);
    EXPECT_EQ(arm->getRotation(), 0);
    booth->setArmStatus("up");
    EXPECT_EQ(booth->getArmStatus(), "up");
    driver.seconds(0.3);
    booth->setArmStatus("down");  // within the arm speed: ignored
    EXPECT_EQ(booth->getArmStatus(), "up");
    driver.seconds(0.25);
    EXPECT_NEAR(arm->getRotation(), -90, 1e-3);
    booth->setArmStatus("down");
    EXPECT_EQ(booth->getArmStatus(), "down");
    driver.seconds(0.55);
    EXPECT_NEAR(arm->getRotation(), 0, 1e-3);
}

TEST_F(DashToll, TheWideBackgroundOnlyAtThreeQuarters) {
    for (const auto& [size, file] : std::vector<std::pair<engine::Size, std::string>>{
             {{720, 960}, "DDDashBGwide.png"}, {{540, 960}, "DDDashBG.png"}, {{600, 960}, "DDDashBG.png"}}) {
        driver.director().setWinSize(size);
        ASSERT_TRUE(open());
        EXPECT_EQ(fork->getBackgroundFile(), file) << size.width;
    }
}

TEST_F(DashToll, WithoutAQuestionTheRunnerPassesFree) {
    loadQuestions({});
    DataStorage::setLevelScore(50);
    testkit::LogCapture log;
    ASSERT_TRUE(open());
    driver.seconds(3.05);
    EXPECT_TRUE(log.contains("no usable question"));
    EXPECT_TRUE(fork->getOutroStarted());
    EXPECT_EQ(fork->getBooth()->getArmStatus(), "up");
    driver.seconds(2.6);
    EXPECT_EQ(opened["Dash"], 1);
    EXPECT_EQ(DataStorage::getLevelScore(), 50);
}

TEST_F(DashToll, TheDrawSkipsRecordsWithoutACorrectAnswerAtMostOnceEach) {
    auto generator = QuestionGenerator::create();
    // Deck order follows the draws: the first draw takes the bad record, the second the good one.
    loadQuestions(
        {question("Broken?", "a", "b", "c", "d", "7", "9"), question("Good?", "a", "b", "", "", "2")});
    {
        testkit::ScriptedDraws script({0, 0});
        testkit::LogCapture log;
        EXPECT_EQ(generator->getQuestion(), (Strings{"Good?", "b", "a", "none", "none"}));
        EXPECT_TRUE(log.contains("question 9 names no answer"));
    }
    loadQuestions({question("Broken?", "a", "b", "c", "d", "0"), question("Also?", "a", "b", "c", "d", "")});
    {
        testkit::ScriptedDraws script({0, 0});
        EXPECT_TRUE(generator->getQuestion().empty());
        EXPECT_EQ(script.remaining(), 0u);  // two loaded, two draws
    }
    // Under the credit-union branding the question's "bank" is rewritten.
    SceneManager::updateCurrentLogin([](LoginData& login) { login.ownertype = "Credit Union"; });
    loadQuestions({question("Is the bank open?", "Yes", "No", "", "", "1")});
    testkit::ScriptedDraws script({0});
    EXPECT_EQ(generator->getQuestion()[0], "Is the Financial Institution open?");
}

}  // namespace
