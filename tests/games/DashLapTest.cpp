// The lap scene: creation, its points rule, the start sequences with the tutorial gate on the real
// settings store, the in-game menu and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Label.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/dash/TouchTracking.h"
#include "games/dash/Tutorial.h"
#include "games/kit/GameMenu.h"
#include "support/LayoutAudit.h"
#include "support/LogCapture.h"
#include "support/SceneTree.h"
#include "tests/games/DashLapFixture.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using dashtest::DashLapTest;
using namespace engine;

namespace {

// Counts only the lap's direct children at the banner depth, adding each comparison as 0 or 1. The
// tests read 3 as one ready-set-dash sequence and 0 as none, so a sequence started twice would
// show up as a higher number.
size_t bannersOn(const Node& lap) {
    size_t n = 0;
    for (const auto& child : lap.getChildren()) n += child->getLocalZOrder() == DashScene::kBannerZ;
    return n;
}

TEST_F(DashLapTest, BuildsTheTrackTheMetersAndTheLayers) {
    // Sets Amy's stored flag before the scene is built. Without it this first run would open the
    // tutorial instead of the start banners.
    skipTutorial();
    ASSERT_TRUE(start());
    EXPECT_EQ(lap->getName(), "Dash");
    EXPECT_FLOAT_EQ(DataStorage::getSpeed(), 1.0f);
    // The count is asserted before the loop indexes the sets. The track is not moving yet, so
    // after one frame the sets still stand at 960, 1920 and 2880, the lowest a whole window height
    // up.
    ASSERT_EQ(dashparts::activeSets(*lap).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(dashparts::activeSets(*lap)[size_t(i)]->getPositionY(), float(i + 1) * 960.f);
        EXPECT_EQ(dashparts::activeSets(*lap)[size_t(i)]->getLocalZOrder(), DashScene::kSetZ);
    }
    const auto& tiles = dashparts::backgroundTiles(*lap);
    ASSERT_EQ(tiles.size(), 3u);
    // The tiles are centred on their positions and stand 959 apart, one less than the window's
    // height of 960, which puts the centres at 480, 1439 and 2398.
    EXPECT_FLOAT_EQ(tiles[0]->getPositionY(), 480.f);
    EXPECT_FLOAT_EQ(tiles[1]->getPositionY(), 480.f + 959.f);
    EXPECT_FLOAT_EQ(tiles[2]->getPositionY(), 480.f + 2 * 959.f);
    EXPECT_EQ(dashparts::lapLabel(*lap)->getString(), "Lap 1");
    EXPECT_EQ(dashparts::runner(*lap)->getLocalZOrder(), DDSnoutly::kGroundZ);
    EXPECT_EQ(dashparts::generator(*lap)->getLocalZOrder(), DashScene::kGeneratorZ);
    EXPECT_EQ(dashparts::gameMenu(*lap)->getLocalZOrder(), DashScene::kMenuZ);
    ASSERT_TRUE(lap->getChildByName(DashScene::kMenuName));
    EXPECT_EQ(lap->getChildByName(DashScene::kToggleName)->getLocalZOrder(), DashScene::kHudZ);
    // The start values restored in SetUp choose touch control, so the touch tracking exists and no
    // joystick is built.
    EXPECT_TRUE(dashparts::touchTracking(*lap));
    EXPECT_FALSE(dashparts::joyStick(*lap));
    // The music once per game, looped; the effects loaded ahead.
    EXPECT_EQ(audio->musicFile(), "Go Cart.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_TRUE(DataStorage::getMusicLoaded());
    for (const char* effect : {"GoSound.mp3", "sproing.wav", "Jump.wav", "Oof.wav", "Wahoo.wav"})
        EXPECT_NE(std::find(audio->events().begin(), audio->events().end(),
                            std::string("preload effect ") + effect),
                  audio->events().end())
            << effect;
    // The music flag lives in DataStorage and outlasts the scene, so a second lap in the same game
    // must not start the music again. The events of the first start are dropped here, and rfind
    // from position 0 matches only an event that begins with "music ".
    audio->clearEvents();
    ASSERT_TRUE(start());
    for (const auto& event : audio->events()) EXPECT_NE(event.rfind("music ", 0), 0u) << event;
    // The menu's four entries.
    const char* entries[] = {"Keep Playing!", "Sound: On", "Music: On", "End Dash"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dashparts::gameMenu(*lap)->getEntryLabel(i)->getString(), entries[i]) << i;
}

TEST_F(DashLapTest, TheHeadsUpPiecesLieInsideTheWindow) {
    skipTutorial();
    for (float width : {540.f, 720.f}) {
        driver.director().setWinSize({width, 960});
        // 185 points put a number in both halves of the points meter, 150 and 35, so the labels of
        // both are measured with real digits in them.
        ASSERT_TRUE(running(185));
        const Rect window(0, 0, width, 960);
        auto inside = [&](const Node& node, const std::string& what) {
            // The bounding box is in the parent's coordinates, so its corners go through the
            // parent to reach window coordinates. Two opposite corners are enough for an upright
            // box.
            const Rect box = node.getBoundingBox();
            const Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
            const Vec2 high = node.getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
            EXPECT_TRUE(window.containsPoint(low) && window.containsPoint(high))
                << what << " at " << width << ": " << low.x << "," << low.y << " " << high.x << "," << high.y;
        };
        // Buttons draw their picture centred on their position.
        for (Node* button : {static_cast<Node*>(dashparts::controlToggle(*lap)),
                             static_cast<Node*>(dashparts::touchDashButton(*lap))}) {
            // The button's position is compared with the window as it stands, with no conversion
            // through a parent as in the lambda above. That holds while the button's parent sits
            // at the window's origin.
            const Size size = button->getContentSize();
            EXPECT_TRUE(window.containsPoint(button->getPosition() - Vec2(size.width / 2, size.height / 2)) &&
                        window.containsPoint(button->getPosition() + Vec2(size.width / 2, size.height / 2)))
                << button->getName() << " at " << width;
        }
        inside(*lap->getChildByName(DashScene::kMenuName)->getChildren().front(), "menu button");
        for (const auto& piece : dashparts::pointsMeter(*lap)->getChildren()) inside(*piece, "points meter");
        for (const auto& piece : dashparts::progressMeter(*lap)->getChildren())
            inside(*piece, "progress meter");
        for (const auto& icon : dashparts::dashMeter(*lap)->getChildren()) inside(*icon, "charge icon");
        // The lap label's letters stand between the window's top edge and the points meter's ring, a
        // margin clear of each.
        Label* label = dashparts::lapLabel(*lap);
        const Rect ink = testkit::LayoutAudit::inkBox(*label);
        auto* ring = dashparts::pointsMeter(*lap)->getChildByName(SnoutlyPointsMeter::kOverlayName);
        // The ring is looked up by name and dereferenced below, so a missing one has to stop the
        // test here.
        ASSERT_TRUE(ring);
        const Rect box = ring->getBoundingBox();
        const float ringTop = ring->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()}).y;
        // Heights grow upwards: the letters may reach at most 954 of 960, and their lowest point
        // must be at least 2 above the ring's top.
        EXPECT_GE(960.f - ink.getMaxY(), 6.f) << width;
        EXPECT_GE(ink.getMinY(), ringTop + 2.f) << width;
        EXPECT_EQ(dashparts::pointsMeter(*lap)->getFirstLabel()->getString(), "150");
        EXPECT_EQ(dashparts::pointsMeter(*lap)->getSecondLabel()->getString(), "35");
    }
}

TEST_F(DashLapTest, TheWideBackgroundOnlyOnAnExactThreeByFourWindow) {
    skipTutorial();
    // 720 by 960 is exactly three to four. 719 is one point narrower and must already fall back to
    // the plain picture, which shows that the choice has no tolerance.
    for (const auto& [width, wide] :
         std::vector<std::pair<float, bool>>{{720, true}, {719, false}, {540, false}}) {
        driver.director().setWinSize({width, 960});
        ASSERT_TRUE(start());
        auto texture = dashparts::backgroundTiles(*lap).front()->getTexture();
        ASSERT_TRUE(texture);
        // The wide placeholder is 720 points wide, the plain one 540.
        EXPECT_EQ(texture->getContentSize().width, wide ? 720.f : 540.f) << width;
    }
}

TEST_F(DashLapTest, PointsRule) {
    struct Case {
        const char* what;
        // Chooses between the two starting rules: a first run adds 150 to the lap's points, a
        // later run takes them as they are.
        bool firstRun;
        int levelScore;
        int shownAtStart;
        // Passed to changeMoney, which subtracts it, so a negative value is a gain.
        int loss;
        int after;
    };
    // The cap of 300 applies when the points change, not at the start. In the first row 200 + 150
    // shows 350, and a loss of 5 gives 345, which is cut to 300. In the coin row 298 + 5 is 303
    // and is cut to 300 as well.
    const Case cases[] = {
        {"first run adds 150 to the lap's points", true, 200, 350, 5, 300},
        {"first run, a gain is capped too", true, 200, 350, -5, 300},
        {"second run starts at the lap's points", false, 120, 120, 10, 110},
        {"a negative loss adds", false, 100, 100, -10, 110},
        {"a coin at 298", false, 298, 298, -5, 300},
        {"a loss of exactly the points", false, 40, 40, 40, 0},
    };
    skipTutorial();
    for (const auto& c : cases) {
        // DataStorage is shared by all the cases, so each one begins from the start values. The
        // restore has to come before the setters, or it would wipe what they set.
        DataStorage::restoreStartValuesForTests();
        DataStorage::setLevel(2);  // no tutorial, the go banner only
        DataStorage::setFirstDash(c.firstRun);
        DataStorage::setLevelScore(c.levelScore);
        ASSERT_TRUE(start()) << c.what;
        EXPECT_EQ(dashparts::runPoints(*lap), c.shownAtStart) << c.what;
        EXPECT_EQ(dashparts::pointsMeter(*lap)->getCurrentPoints(), c.shownAtStart) << c.what;
        lap->changeMoney(c.loss);
        // The lap and the meter each hold the number, so both are checked after the change to show
        // that they stay in step.
        EXPECT_EQ(dashparts::runPoints(*lap), c.after) << c.what;
        EXPECT_EQ(dashparts::pointsMeter(*lap)->getCurrentPoints(), c.after) << c.what;
    }
}

TEST_F(DashLapTest, RunningOutOfPointsShowsGameOverOnceAndEndDashCannotReplaceIt) {
    ASSERT_TRUE(running(30));
    // 30 - 45 would be -15. The points stop at 0, and reaching 0 is what asks for the game over
    // screen.
    lap->changeMoney(45);
    EXPECT_EQ(dashparts::runPoints(*lap), 0);
    EXPECT_EQ(asked["Dash Gameover"], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash Gameover");
    // From here on the lap counts as leaving, and its update is off, so no further frame can move
    // the track or hit a hazard.
    EXPECT_TRUE(SceneManager::isLeaving(lap));
    EXPECT_FALSE(lap->isUpdateScheduled());
    // Each of these three calls could ask for another screen: a further loss at 0 points, ending
    // the dash, and going on to the next scene. A lap that is already leaving must ignore them
    // all.
    lap->changeMoney(10);
    lap->exitGame(lap);
    lap->nextScene(0);
    EXPECT_EQ(asked["Dash Gameover"], 1);
    // Reading a title that was never asked for creates its entry with 0, so these comparisons need
    // no lookup first.
    EXPECT_EQ(asked["Dash Intro"], 0);
    EXPECT_EQ(asked["Dash Toll"] + asked["Dash Deposit"], 0);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash Gameover");
}

TEST_F(DashLapTest, EndDashResetsTheRunAndShowsTheTitleScreenOnce) {
    // All values differ from their start values before the lap is built, so the checks below can
    // tell a reset from a value that was never touched.
    DataStorage::setJoystickControls(true);
    DataStorage::setLevel(4);
    DataStorage::setLap(4);
    DataStorage::setScore(90);
    ASSERT_TRUE(running(80));
    lap->exitGame(lap);
    // The second call stands for a repeated press. The count of 1 below shows that it neither asks
    // for the title screen again nor disturbs the first switch.
    lap->exitGame(lap);
    EXPECT_EQ(asked["Dash Intro"], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash Intro");
    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_EQ(DataStorage::getLap(), 1);
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLevelScore(), 0);
    // The choice of controls is the player's preference and not part of the run, so it outlives
    // the reset that puts level, lap and scores back.
    EXPECT_TRUE(DataStorage::getJoystickControls());
}

TEST_F(DashLapTest, TheMenuStopsTheTrackAndTheTouchControl) {
    ASSERT_TRUE(running());
    auto* menu = lap->getChildByName(DashScene::kMenuName);
    ASSERT_TRUE(menu && !menu->getChildren().empty());
    Node* item = menu->getChildren().front().get();
    // The same call opens and closes the menu. The first one stops the game at once, while the
    // menu itself gets half a second to finish appearing.
    lap->showGameMenu(item);
    EXPECT_FALSE(DataStorage::getGameRunning());
    driver.seconds(0.5);
    EXPECT_TRUE(dashparts::gameMenu(*lap)->isMenuShown());
    // Both places are read only after the menu is fully shown, so the comparisons below cover a
    // span in which the menu was open throughout.
    const float y = dashparts::activeSets(*lap).front()->getPositionY();
    const float x = runnerAt().x;
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(dashparts::activeSets(*lap).front()->getPositionY(), y);
    // Forgets earlier touches, so the finger placed next is the only one the control could follow.
    dashparts::touchTracking(*lap)->clearTouches();
    touch.begin({600, 300}, 3);  // a finger that would steer right
    driver.seconds(0.6);
    touch.end(3);
    EXPECT_FLOAT_EQ(runnerAt().x, x);
    // "Keep Playing!" goes on.
    lap->showGameMenu(item);
    EXPECT_TRUE(DataStorage::getGameRunning());
    driver.frame();
    // The track scrolls downwards, so a lower position after a single frame shows that it moves
    // again.
    EXPECT_LT(dashparts::activeSets(*lap).front()->getPositionY(), y);
}

TEST_F(DashLapTest, BackKeyIgnoredDuringATransition) {
    ASSERT_TRUE(running());
    // The capture has to exist before the first key press. The second press, outside the
    // transition, also proves that the expected text is really logged, so the missing text in the
    // first check means something.
    testkit::LogCapture logs;
    SceneManager::setIsTransition(true);
    touch.backKey();
    EXPECT_FALSE(logs.contains("Back key pressed"));
    SceneManager::setIsTransition(false);
    touch.backKey();
    EXPECT_TRUE(logs.contains("Back key pressed"));
    EXPECT_TRUE(logs.contains("Looking for previous scene"));
}

// --- Start sequences -----------------------------------------------------------------------------

TEST_F(DashLapTest, ANewPlayersFirstRunShowsTheTutorialAndStoresTheFlagFlushed) {
    // Nothing is set beforehand: the start values make this a first run on level 1, and Amy has no
    // stored flag yet.
    ASSERT_TRUE(start());
    auto* tutorial = lap->getChildByName<Tutorial>(DashScene::kTutorialName);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->getLocalZOrder(), DashScene::kTutorialZ);
    EXPECT_EQ(bannersOn(*lap), 0u);
    // The stores are reopened while the tutorial is still on screen. Finding the flag afterwards
    // shows that it was written out when the tutorial opened, not when it is closed, so leaving
    // the game midway does not bring the tutorial back.
    env.reopenStores(true);
    EXPECT_TRUE(Settings::shared()->getBool("DDTutorialAmy", false));

    // Holding "Okay" for a second closes it once and starts one ready-set-dash.
    ASSERT_TRUE(tutorial->getOkayButton());
    // The hold lasts many frames. A button that acted on each of them would start several
    // sequences, and more than three banners would then stand on the lap.
    touch.hold(testkit::TouchInjector::centreOf(*tutorial->getOkayButton()), driver, 1.0);
    EXPECT_FALSE(lap->getChildByName(DashScene::kTutorialName));
    EXPECT_EQ(bannersOn(*lap), 3u);
    // Six seconds cover the whole sequence, whose last step starts the game at five seconds.
    driver.seconds(6);
    EXPECT_EQ(played("ReadySetSound.mp3"), 2u);
    EXPECT_EQ(played("GoSound.mp3"), 1u);
    EXPECT_TRUE(DataStorage::getGameRunning());

    // The same player's next first run goes straight to the banners.
    ASSERT_TRUE(start());
    EXPECT_FALSE(lap->getChildByName(DashScene::kTutorialName));
    EXPECT_EQ(bannersOn(*lap), 3u);
}

// The tutorial's texts stand over the lap: none runs into the progress meter at the track's side
// (its bars and markers), on either side the controls put it.
TEST_F(DashLapTest, TheTutorialsTextsStandClearOfTheProgressMeter) {
    ASSERT_TRUE(start());
    auto* tutorial = lap->getChildByName<Tutorial>(DashScene::kTutorialName);
    ASSERT_TRUE(tutorial && dashparts::progressMeter(*lap));
    // A width of 0 means that no corner has been added yet. The first corner replaces this
    // rectangle, so the origin does not become part of the meter's area.
    Rect meter = Rect::zero();
    for (const auto& child : dashparts::progressMeter(*lap)->getChildren()) {
        if (!child->isVisible())
            continue;
        const Rect b = child->getBoundingBox();
        // All four corners are converted, so the area is right even if the conversion turns the
        // box.
        for (const Vec2 corner : {b.origin, Vec2(b.getMaxX(), b.getMaxY()), Vec2(b.getMinX(), b.getMaxY()),
                                  Vec2(b.getMaxX(), b.getMinY())}) {
            const Vec2 p = dashparts::progressMeter(*lap)->convertToWorldSpace(corner);
            // Each corner becomes a tiny rectangle, not a point. With a width of 0 the first
            // corner would still read as nothing added, and the next one would replace it instead
            // of extending it.
            meter = meter.size.width > 0 ? meter.unionWithRect(Rect(p.x, p.y, 0.01f, 0.01f))
                                         : Rect(p.x, p.y, 0.01f, 0.01f);
        }
    }
    // An empty area would let the overlap checks below pass without testing anything.
    ASSERT_GT(meter.size.height, 0.f);
    int texts = 0;
    for (const auto& child : tutorial->getChildren())
        if (auto* label = dynamic_cast<Label*>(child.get())) {
            ++texts;
            const Rect ink = testkit::LayoutAudit::inkBox(*label);
            EXPECT_FALSE(ink.intersectsRect(meter)) << label->getString();
        }
    // Guards the loop in the same way: if the texts were no longer direct children of the
    // tutorial, no label would be checked.
    EXPECT_EQ(texts, 3);
}

TEST_F(DashLapTest, TheParentSectionUsesTheParentPlayersFlag) {
    // The parent's own player record carries the login's user id as its name.
    const std::string userId = dm->getCurrentLogin()->userid;
    // The flag's key is "DDTutorial" followed by the player's name, so this record's name decides
    // which key the lap reads and writes.
    auto parent = datakit::makePlayer("3", userId);
    dm->apply([&](DataModel& m) { m.players.push_back(parent); });
    // Has to be set before start(), because the lap looks up the flag while it is being set up.
    // Amy is still the current player, yet her flag must stay unset.
    SceneManager::setIsParentSection(true);
    ASSERT_TRUE(start());
    EXPECT_TRUE(lap->getChildByName(DashScene::kTutorialName));
    EXPECT_TRUE(Settings::shared()->getBool("DDTutorial" + userId, false));
    EXPECT_FALSE(Settings::shared()->getBool("DDTutorialAmy", false));
    SceneManager::setIsParentSection(false);
}

TEST_F(DashLapTest, ReadySetDashBeepsAtOneTwoAndThreeSecondsAndRunsAtFive) {
    skipTutorial();
    ASSERT_TRUE(start());  // one frame in
    EXPECT_EQ(bannersOn(*lap), 3u);
    struct Moment {
        // Seconds since the lap was shown, followed by the number of times each sound should have
        // played by then.
        double at;
        size_t readySet, go;
        bool running;
    };
    // The samples lie close on both sides of a change: at 0.95 nothing has played and at 1.05 the
    // first beep has. The go sound comes at three seconds, but the game must still stand at 4.95
    // and run by 5.1.
    const Moment moments[] = {{0.95, 0, 0, false}, {1.05, 1, 0, false}, {2.05, 2, 0, false},
                              {3.05, 2, 1, false}, {4.95, 2, 1, false}, {5.1, 2, 1, true}};
    // start() has already driven one frame, so the clock begins at a sixtieth of a second. The
    // first wait is then 0.95 - 0.017, about 0.933 seconds.
    double now = 1.0 / 60;
    for (const auto& m : moments) {
        driver.seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(played("ReadySetSound.mp3"), m.readySet) << m.at;
        EXPECT_EQ(played("GoSound.mp3"), m.go) << m.at;
        EXPECT_EQ(DataStorage::getGameRunning(), m.running) << m.at;
    }
    EXPECT_TRUE(lap->isUpdateScheduled());
}

TEST_F(DashLapTest, LapTwoShowsTheGoBannerAndRunsAfterOneAndAHalfSeconds) {
    // Level 2 has no tutorial, so the player's flag does not need to be set here.
    DataStorage::setLevel(2);
    DataStorage::setLap(2);
    ASSERT_TRUE(start());
    EXPECT_FALSE(lap->getChildByName(DashScene::kTutorialName));
    // The go sound plays within the first frame, with no beeps before it, unlike the sequence on
    // level 1.
    EXPECT_EQ(played("GoSound.mp3"), 1u);
    auto* banner = lap->getChildByName(DashScene::kGoBannerName);
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->getChildren().size(), 1u);
    auto* label = dynamic_cast<Label*>(banner->getChildren().front().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "Lap 2");
    EXPECT_EQ(dashparts::lapLabel(*lap)->getString(), "Lap 2");
    // With the frame from start() this is about 1.47 seconds, just short of the change. The next
    // tenth of a second goes past 1.5.
    driver.seconds(1.45);
    EXPECT_FALSE(DataStorage::getGameRunning());
    driver.seconds(0.1);
    EXPECT_TRUE(DataStorage::getGameRunning());
    EXPECT_FALSE(lap->getChildByName(DashScene::kGoBannerName));
    EXPECT_EQ(played("ReadySetSound.mp3"), 0u);
}

TEST_F(DashLapTest, ASecondRunMovesFromItsFirstFrame) {
    ASSERT_TRUE(running());
    EXPECT_TRUE(DataStorage::getGameRunning());
    // The first set is built at 960, so any lower value after the single frame of start() means
    // that the track has moved.
    EXPECT_LT(dashparts::activeSets(*lap).front()->getPositionY(), 960.f);
    EXPECT_EQ(bannersOn(*lap), 0u);
    EXPECT_NE(dashparts::runner(*lap)->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
}

// What the player sees of a lap's first frame on level 2 (the go banner's sequence): the track, the
// runner, the meters, the controls and the menu button, line by line.
TEST_F(DashLapTest, TheFirstFramesSceneTreeIsAsExpected) {
    // Level 2 keeps the tutorial out of the tree, so the dump holds the lap itself with its go
    // banner.
    DataStorage::setLevel(2);
    ASSERT_TRUE(start());
    // The whole tree is compared with the stored text, so a deliberate change to the lap's nodes
    // needs the baseline renewed along with it.
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*lap), "dash-lap"));
}

}  // namespace
