// The runner's title screen on a driven director: the music on entry, Dash, Close and Scores with
// their cool-downs, the board's slide, the roadside scene's steps and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/IntroScene.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "support/LogCapture.h"
#include "tests/games/DashBoardFixture.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace dashboardtest;
using namespace engine;

namespace {

// Opens the title screen and moves the driven clock through its buttons, its board and its
// roadside animation. Tests call open() first, since the helpers read the screen it leaves in
// `intro`. Taps go through the touch injector, while direct calls of the same handlers check that
// the guards sit in the handlers and not just in the buttons. Time passes when the driver runs
// frames, so the waits are set just before or after the moment a step is due.
class DashIntro : public DashBoardFixture {
  protected:
    IntroScene* open() {
        intro = show<IntroScene>("Dash Intro", [] { return IntroScene::createScene(); });
        return intro;
    }
    void tap(Node* button) { touch.tap(testkit::TouchInjector::centreOf(*button)); }
    // Counts the overlays among the screen's direct children, so a doubled start shows as 2 rather
    // than as a mere "present".
    int thinkers() const {
        int n = 0;
        for (const auto& child : intro->getChildren())
            if (dynamic_cast<SnoutlyThinkerLayer*>(child.get()))
                ++n;
        return n;
    }
    int musicStarts(const std::string& file) const {
        const auto& events = audio->events();
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const std::string& e) { return e.rfind("music " + file, 0) == 0; }));
    }
    IntroScene* intro = nullptr;
};

}  // namespace

// Opening clears the loaded flag along with score and level, and a cleared flag is what lets the
// music start. Two openings therefore give two starts.
TEST_F(DashIntro, EveryEntryResetsTheRunAndRestartsTheMusicWhileMusicIsOn) {
    DataStorage::setScore(420);
    DataStorage::setLevel(4);
    ASSERT_TRUE(open());
    EXPECT_EQ(intro->getName(), "Dash Intro");
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_EQ(audio->musicFile(), IntroScene::kMusic);
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_TRUE(DataStorage::getMusicLoaded());
    ASSERT_TRUE(open());
    EXPECT_EQ(musicStarts(IntroScene::kMusic), 2) << "the reset clears the loaded flag";

    SoundManager::setMusicState(false);
    // Forgets the two earlier starts, so the count of 0 below speaks for the opening with music
    // off.
    audio->clearEvents();
    ASSERT_TRUE(open());
    EXPECT_EQ(musicStarts(IntroScene::kMusic), 0);
    EXPECT_FALSE(DataStorage::getMusicLoaded());
}

// A second tap, a rerun of the scheduled step and a late direct start must all leave one overlay
// and one new game.
TEST_F(DashIntro, DashTwiceGivesOneOverlayAndOneSwitchWithTheStartValues) {
    DataStorage::setLastTenQuestions({3, 4});  // kept by the reset, cleared by Dash
    ASSERT_TRUE(open());
    // These values are set after open(), because opening resets the run; set earlier, they would
    // not show what Dash itself clears.
    DataStorage::setScore(80);
    DataStorage::setLevelScore(30);
    DataStorage::setDashes(4);
    DataStorage::setLevel(2);
    tap(intro->getDashButton());
    tap(intro->getDashButton());
    EXPECT_EQ(thinkers(), 1);
    EXPECT_FALSE(intro->isScheduled("cloudUpdate")) << "every repeating step stops";
    EXPECT_FALSE(intro->isScheduled("snoutlyUpdate"));
    EXPECT_FALSE(intro->getDashButton()->getButtonEnabled());
    EXPECT_FALSE(intro->getCloseButton()->getButtonEnabled());
    EXPECT_FALSE(intro->getScoresButton()->getButtonEnabled());
    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLevelScore(), 0);
    EXPECT_EQ(DataStorage::getDashes(), 1);
    EXPECT_TRUE(DataStorage::getLastTenQuestions().empty());
    // The switch waits about half a second under the overlay: no game at 0.45 s, one at 0.55 s.
    driver.seconds(0.45);
    EXPECT_EQ(built["Dash"], 0);
    driver.seconds(0.1);
    EXPECT_EQ(built["Dash"], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash");
    intro->transitionScene(0);  // a second run of the step does nothing
    intro->startGame(nullptr);
    driver.seconds(1);
    EXPECT_EQ(built["Dash"], 1);
    EXPECT_EQ(thinkers(), 1);
}

// Close is tried 0.2 s into the wait, by call and by tap. If either got through, the wheel would
// be built and the switch to the game would be lost.
TEST_F(DashIntro, DashThenCloseWithinHalfASecondIgnoresClose) {
    ASSERT_TRUE(open());
    tap(intro->getDashButton());
    driver.seconds(0.2);
    intro->goBack(nullptr);  // even called directly: the cool-down holds
    tap(intro->getCloseButton());
    EXPECT_EQ(built["Games"], 0);
    driver.seconds(0.4);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash");
}

// Once the screen is leaving, both handlers must do nothing. The full second outlasts the
// half-second delay of a start, so a game wrongly scheduled would be built by then.
TEST_F(DashIntro, CloseGoesToTheGamesWheelOnce) {
    ASSERT_TRUE(open());
    tap(intro->getCloseButton());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Games");
    EXPECT_TRUE(intro->getLeaving());
    intro->goBack(nullptr);
    intro->startGame(nullptr);
    driver.seconds(1);
    EXPECT_EQ(built["Games"], 1);
    EXPECT_EQ(built["Dash"], 0);
}

// Two separate blocks on Dash are told apart here: the shown board, and the one-second cool-down
// that a press of Scores begins, which outlasts the slide of about half a second.
TEST_F(DashIntro, ScoresSlidesTheBoardOverTheVeilAndBlocksDashUntilItCloses) {
    serviceHoldsBoard({{"Sam", 900}, {"Amy", 450}, {"Leo", 300}, {"Kim", 120}, {"Bo", 5}});
    ASSERT_TRUE(open());
    auto* board = intro->getBoard();
    EXPECT_EQ(board->getPosition(), Vec2(0.5f * kW, 1.5f * kH));
    tap(intro->getScoresButton());
    EXPECT_TRUE(intro->getBoardShown());
    auto* veil = dynamic_cast<ColorLayer*>(intro->getChildByName(SlideOutDisplay::kDarkLayerName));
    ASSERT_TRUE(veil);
    // One step below the board, so the veil darkens the screen without covering the board.
    EXPECT_EQ(veil->getLocalZOrder(), IntroScene::kBoardZ - 1);
    EXPECT_EQ(veil->getOpacity(), 155);
    EXPECT_EQ(intro->getScoresButton()->getUnselectedImage(), "DDBackButtonUnselected.png");
    EXPECT_EQ(intro->getScoresButton()->getSelectedImage(), "DDBackButtonSelected.png");
    driver.seconds(0.55);
    // The board's centre has come down from y = 1440 to 0.6 * 960 = 576.
    EXPECT_EQ(board->getPosition(), Vec2(0.5f * kW, 0.6f * kH));

    // Scores again within the second: ignored, the board stays down.
    tap(intro->getScoresButton());
    EXPECT_TRUE(intro->getBoardShown());
    // With the 0.55 s before, this passes the cool-down, so what stops Dash now is the board being
    // shown. The dash count still at 1 and the missing overlay prove that no start began.
    driver.seconds(0.5);
    tap(intro->getDashButton());
    intro->startGame(nullptr);
    EXPECT_EQ(thinkers(), 0);
    EXPECT_EQ(DataStorage::getDashes(), 1);

    tap(intro->getScoresButton());
    EXPECT_FALSE(intro->getBoardShown());
    EXPECT_FALSE(intro->getChildByName(SlideOutDisplay::kDarkLayerName));
    EXPECT_EQ(intro->getScoresButton()->getUnselectedImage(), "DDScoresButtonUnselected.png");
    driver.seconds(0.55);
    EXPECT_EQ(board->getPosition(), Vec2(0.5f * kW, 1.5f * kH));
    tap(intro->getDashButton());
    EXPECT_EQ(thinkers(), 0) << "still on the Scores button's cool-down";
    // 0.55 s + 0.5 s is past the second, so Dash works again although nothing but time has
    // changed.
    driver.seconds(0.5);
    tap(intro->getDashButton());
    EXPECT_EQ(thinkers(), 1);
    driver.seconds(0.5);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash");
}

// One round takes ten seconds: left from 0 s, back from 5 s, with a rest at each edge. The checks
// lie about 0.05 s past a change, so that the frame carrying it has run.
TEST_F(DashIntro, TheRunnerCrossesLeftThenBackRightMirroredWithAJumpEachTime) {
    ASSERT_TRUE(open());
    auto* runner = intro->getRunner();
    const float r = runner->getContentSize().width * runner->getScaleX();
    const float height = runner->getContentSize().height * runner->getScaleY();
    const float y = 0.35f * kH;
    // The start lies one and a half runner widths from the edge, fully out of sight. The wide
    // tolerance allows for the frames already run while opening.
    EXPECT_NEAR(runner->getPositionX(), kW + 1.5f * r, 8);
    EXPECT_FALSE(runner->isFlippedX());
    EXPECT_TRUE(intro->getRunningLoopActive());

    // The jump has begun, so the running pictures must have stopped; otherwise they would replace
    // the jumping picture. Comparing the rectangles tells which picture is shown.
    driver.seconds(1.55);
    EXPECT_FALSE(intro->getRunningLoopActive());
    EXPECT_EQ(
        runner->getSpriteFrame()->getRect(),
        SpriteFrameCache::getInstance().getSpriteFrameByName("DDTrackProfileSnoutlyJumping.png")->getRect());
    // The road line is y = 0.35 * 960 = 336, and the top of the jump is one and a half runner
    // heights above it.
    driver.seconds(0.7);  // 2.25 s: the top of the jump
    EXPECT_NEAR(runner->getPositionY(), y + 1.5f * height, 2);
    EXPECT_GT(runner->getRotation(), 0.f) << "leans forward running left";
    driver.seconds(0.8);  // 3.05 s: landed and running again
    EXPECT_NEAR(runner->getPositionY(), y, 0.5);
    EXPECT_NEAR(runner->getRotation(), 0.f, 0.01);
    EXPECT_TRUE(intro->getRunningLoopActive());
    driver.seconds(1.5);  // 4.55 s: off the left edge
    EXPECT_NEAR(runner->getPositionX(), -1.5f * r, 0.5);

    driver.seconds(0.5);  // 5.05 s: the crossing back, mirrored
    EXPECT_TRUE(runner->isFlippedX());
    EXPECT_GT(runner->getPositionX(), -1.5f * r);
    // 1.65 s into the way back, the same point of the jump as early in the first crossing. The
    // lean has the opposite sign because the runner now faces right.
    driver.seconds(1.6);  // 6.65 s: up in the jump, leaning the other way
    EXPECT_LT(runner->getRotation(), 0.f);
    driver.seconds(2.9);  // 9.55 s
    EXPECT_NEAR(runner->getPositionX(), kW + 1.5f * r, 0.5);
    EXPECT_NEAR(runner->getPositionY(), y, 0.5);
    driver.seconds(0.5);  // 10.05 s: left again, not mirrored
    EXPECT_FALSE(runner->isFlippedX());
    EXPECT_LT(runner->getPositionX(), kW + 1.5f * r);
}

// The helicopter repeats every 10 s and the clouds every 30 s, so one run of the clock checks
// both: 28.05 s and 58.05 s must look alike.
TEST_F(DashIntro, CloudsDriftRightAndHideInTurnAndTheHelicopterFliesLeft) {
    ASSERT_TRUE(open());
    auto* cloud1 = intro->getCloud(1);
    auto* cloud2 = intro->getCloud(2);
    // The scaled width, 0.2 * 540 = 108, is what the edge distances are reckoned from; the hidden
    // cloud rests at x = 540 + 1.5 * 108 = 702.
    const float c = cloud1->getContentSize().width * cloud1->getScaleX();
    EXPECT_NEAR(c, 0.2f * kW, 0.01);
    auto* heli = intro->getHelicopter();
    const float hw = heli->getContentSize().width * heli->getScaleX();
    EXPECT_NEAR(heli->getPositionX(), kW + 1.5f * hw, 3);
    EXPECT_FLOAT_EQ(heli->getRotation(), -15.f);
    driver.seconds(7.0);
    EXPECT_NEAR(heli->getPositionX(), -1.5f * hw, 0.5);
    driver.seconds(3.05);  // 10 s: put back on the right
    EXPECT_GT(heli->getPositionX(), kW);

    driver.seconds(18.0);  // 28.05 s
    // The first cloud is done and hidden while the second is still on its way, so they do not
    // vanish together.
    EXPECT_FALSE(cloud1->isVisible());
    EXPECT_TRUE(cloud2->isVisible());
    EXPECT_NEAR(cloud1->getPositionX(), kW + 1.5f * c, 0.5);
    driver.seconds(1.9);  // 29.95 s
    EXPECT_TRUE(cloud2->isVisible());
    // The step from 29.95 s to 30.05 s brackets the restart, which must show the first cloud again
    // and put both left of the window.
    driver.seconds(0.1);  // 30.05 s: both set out again from the left
    EXPECT_TRUE(cloud1->isVisible());
    EXPECT_TRUE(cloud2->isVisible());
    EXPECT_LT(cloud1->getPositionX(), 0.f);
    EXPECT_LT(cloud2->getPositionX(), 0.f);
    driver.seconds(28.0);  // 58.05 s: the same turn again
    EXPECT_FALSE(cloud1->isVisible());
    EXPECT_TRUE(cloud2->isVisible());
}

// A press during a transition must leave no trace, not even the leaving flag, or the later press
// would be ignored. An open board does not hold the back key up.
TEST_F(DashIntro, TheBackKeyLeavesEvenWithTheBoardShownButNotDuringATransition) {
    // Set before opening, so that the wheel is the screen to go back to.
    SceneManager::setCurrentSceneTitle("Games");
    ASSERT_TRUE(open());
    tap(intro->getScoresButton());
    ASSERT_TRUE(intro->getBoardShown());
    SceneManager::setIsTransition(true);
    touch.backKey();
    EXPECT_FALSE(intro->getLeaving());
    SceneManager::setIsTransition(false);
    testkit::LogCapture log;
    touch.backKey();
    EXPECT_TRUE(intro->getLeaving());
    EXPECT_TRUE(log.contains("Back key pressed"));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Games");
    EXPECT_EQ(built["Games"], 1);
    touch.backKey();
    EXPECT_EQ(built["Games"], 1) << "one back press leaves once";
}

// The first row has a long name and a five-digit score, the row most likely to spill over the
// panel.
TEST_F(DashIntro, TheScreenAndTheShownBoardLieInsideTheWindow) {
    serviceHoldsBoard({{"Grandpa Joe", 99999}, {"Amy", 450}, {"Leo", 300}, {"Kim", 120}, {"Bo", 5}});
    ASSERT_TRUE(open());
    // The buttons are cast to their common base because a braced list needs one element type.
    for (Node* button :
         {static_cast<Node*>(intro->getDashButton()), static_cast<Node*>(intro->getCloseButton()),
          static_cast<Node*>(intro->getScoresButton())})
        EXPECT_TRUE(inside(buttonBox(*button), kWindow));
    tap(intro->getScoresButton());
    // The board has to finish its slide first; before that it lies partly or wholly above the
    // window.
    driver.seconds(0.6);
    auto* board = intro->getBoard();
    const Rect panel = worldBox(*board->getPanel());
    EXPECT_TRUE(inside(panel, kWindow));
    EXPECT_TRUE(inside(worldBox(*board->getHeader()), panel));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(inside(worldBox(*board->getNameLabel(i)), panel)) << i;
        EXPECT_TRUE(inside(worldBox(*board->getScoreLabel(i)), panel)) << i;
        // The first row has no row above it to compare with; the others must each stand lower than
        // the one before.
        if (i > 0) {
            EXPECT_LT(board->getNameLabel(i)->getPositionY(), board->getNameLabel(i - 1)->getPositionY());
        }
    }
    // Catches children that the named checks above pass over.
    for (const auto& child : board->getChildren())
        EXPECT_TRUE(inside(worldBox(*child), panel)) << child->getName();
}
