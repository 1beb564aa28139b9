// The paper-throwing game: the countdown and its sounds, accuracy, the four throw cases, scoring only
// behind the can's front, the end and the award, the refill, and how touches take papers.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "api/GameData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "support/RenderProbe.h"
#include "support/TestScreens.h"
#include "tests/screens/chores/ChoresSceneTestKit.h"

using namespace chorescreen;
using engine::Vec2;

namespace {

// The fixture puts a live TrashShootOutScene into the running scene and steers it with the
// driver's clock and injected touches. The order is fixed: start() seeds the model and creates the
// scene, play() waits out the countdown, and only then can throwAt() or a tap take a paper. Tests
// then let time run so that papers land before the score, layer or tag is read. The impact helpers
// are public because the parameter tables further down take pointers to them from outside the
// class.
class TrashShootOutTest : public ChoresSceneTest {
  protected:
    void SetUp() override {
        ChoresSceneTest::SetUp();
        // The award saves through this request, so it needs an answer in every test; the award
        // tests later read what was sent.
        service.on("updategamedata", R"({"status":"success"})");
    }
    // The child's loaded game data: the points and, when given, the best of this game.
    void seedGameData(const std::string& points, const std::string& best) {
        // One record is named by its game and its key together; the points use the same word for
        // both.
        auto datum = [](const std::string& game, const std::string& key, const std::string& value) {
            auto d = std::make_shared<GameData>();
            d->gameid = game;
            d->name = key;
            d->value = value;
            return d;
        };
        RecordList<GameData> data{datum("SnoutlyPoints", "SnoutlyPoints", points)};
        // An empty best adds no record at all, which is how a child who has never played this game
        // is set up.
        if (!best.empty())
            data.push_back(datum(TrashShootOutScene::kGame, TrashShootOutScene::kKey, best));
        dm->apply([&](DataModel& m) { m.gameData = data; });
    }
    // The model is filled before the scene is created, so the game finds its points and best from
    // the start. The points are 10 in every test, which is why the award test expects 10 plus two
    // for each hit.
    TrashShootOutScene& start(const std::string& best = "") {
        seedGameData("10", best);
        game = TrashShootOutScene::create();
        running()->addChild(game);
        return *game;
    }
    // Through the countdown to "GO!".
    void play() {
        // The countdown takes less than the 3 seconds allowed. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(driver.until([&] { return game->getGameState() == TrashShootOutScene::Playing; }, 3.0));
    }
    // The rest position is in the game's own coordinates while touches are given in world space,
    // hence the conversion.
    Vec2 rest() const { return game->convertToWorldSpace(game->getRestPosition()); }
    // Takes the front paper with touch `id` and throws it at `impact` (scene points).
    void throwAt(const Vec2& impact, float seconds = 0.3f, int id = 5) {
        // The touch only serves to take a paper. The throw is then made directly with a chosen
        // impact, so the result does not depend on how a swipe is turned into strength and angle.
        // Cancelling frees the id for the next call, where ending the touch would run the game's
        // own throw.
        ASSERT_TRUE(touch.begin(rest(), id));
        ASSERT_FALSE(game->getHeld().empty());
        game->throwBallWith(seconds, impact);
        touch.cancel(id);  // the game has no cancel handler: nothing more happens
    }

  public:
    // Impact points of the four throw cases.
    Vec2 basket() const { return {game->getCan()->getPositionX(), game->getCan()->getPositionY() + 10}; }
    // Half the can's height is taken from its bounding box, so the paper meets the front wall
    // rather than the opening.
    Vec2 canFront() const {
        return {game->getCan()->getPositionX(), game->getCan()->getBoundingBox().getMidY()};
    }
    // Ten points below the can's position and well to the left, so the paper comes down without
    // touching the can.
    Vec2 shortOfTheCan() const { return {60, game->getCan()->getPositionY() - 10}; }
    // Five points under the top of the 960-point window, level with the backboard sideways, so the
    // throw goes past the can.
    Vec2 over() const { return {game->getBackboard()->getPositionX(), 955}; }

  protected:
    std::shared_ptr<TrashShootOutScene> game;
};

// The sound counts are totals since the start. They therefore also show that a number is not
// sounded again on the frames that follow it.
TEST_F(TrashShootOutTest, CountsDownSilentlyFromThreeThenSoundsEachNumberOnce) {
    auto& g = start();
    driver.frame();
    EXPECT_EQ(g.getCountdownLabel()->getString(), "3");
    EXPECT_EQ(effectsPlayed("ReadySetSound.mp3"), 0u);
    EXPECT_FALSE(g.getScoreLabel()->isVisible());
    // The first change comes after about half a second and the next one a second later: "2" is up
    // at 0.55 s and "1" at 1.55 s.
    driver.seconds(0.55);
    EXPECT_EQ(g.getCountdownLabel()->getString(), "2");
    EXPECT_EQ(effectsPlayed("ReadySetSound.mp3"), 1u);
    driver.seconds(1.0);
    EXPECT_EQ(g.getCountdownLabel()->getString(), "1");
    EXPECT_EQ(effectsPlayed("ReadySetSound.mp3"), 2u);
    play();
    EXPECT_EQ(g.getCountdownLabel()->getString(), "GO!");
    EXPECT_EQ(effectsPlayed("GoSound.mp3"), 1u);
    EXPECT_EQ(effectsPlayed("ReadySetSound.mp3"), 2u);
    for (auto* label : {g.getTimeLabel(), g.getScoreLabel(), g.getBestLabel(), g.getAccuracyLabel()})
        EXPECT_TRUE(label->isVisible());
    // More frames of play must not repeat the "GO!" sound. Of the 20 seconds, 19.3 are left at
    // this point, shown without the fraction as 19.
    driver.seconds(0.7);
    EXPECT_EQ(effectsPlayed("GoSound.mp3"), 1u);
    EXPECT_EQ(g.getAccuracyLabel()->getString(), "Accuracy: 100%");
    EXPECT_EQ(g.getTimeLabel()->getString(), "Time: 19");
}

// The hits are thrown before the misses. The name becomes part of the test's name, so it must be
// unique and hold no spaces.
struct AccuracyCase {
    const char* name;
    int hits;
    int misses;
    std::string label;
};

class TrashShootOutAccuracy : public TrashShootOutTest, public ::testing::WithParamInterface<AccuracyCase> {};

// Each hit is worth two points, so the score confirms that the intended throws really scored
// before the percentage is trusted.
TEST_P(TrashShootOutAccuracy, IsTheShareOfThrowsThatScored) {
    const auto& c = GetParam();
    start();
    play();
    // No time passes between these throws, so several papers can be in the air at once; each touch
    // takes the next paper from the same rest position.
    for (int i = 0; i < c.hits; ++i) throwAt(basket());
    for (int i = 0; i < c.misses; ++i) throwAt(shortOfTheCan());
    // The papers need this time to land, because hits are known only after the fall.
    driver.seconds(1.5);
    EXPECT_EQ(game->getScore(), 2 * c.hits);
    EXPECT_EQ(game->getAccuracyLabel()->getString(), c.label);
}

// One hit in three throws is 33.3, shown as 33. One in fifteen is 6.67, shown as 06: the fraction
// is dropped and the number padded to two digits. With no throw there is nothing to divide by, and
// the label stays at 100.
INSTANTIATE_TEST_SUITE_P(Game, TrashShootOutAccuracy,
                         ::testing::Values(AccuracyCase{"NoThrow", 0, 0, "Accuracy: 100%"},
                                           AccuracyCase{"OneOfThree", 1, 2, "Accuracy: 33%"},
                                           AccuracyCase{"OneOfFifteen", 1, 14, "Accuracy: 06%"},
                                           AccuracyCase{"AllIn", 2, 0, "Accuracy: 100%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The impact is a member function pointer and not a point, because it depends on the can and the
// backboard of a live scene, which does not exist yet when the table is built.
struct ThrowCase {
    const char* name;
    Vec2 (TrashShootOutTest::*impact)() const;
    int layer;
    bool bonks;
    bool scores;
};

class TrashShootOutThrows : public TrashShootOutTest, public ::testing::WithParamInterface<ThrowCase> {};

// The paper's layer, its sounds, its tag and the score are checked together, so a case cannot pass
// with the right score on the wrong layer.
TEST_P(TrashShootOutThrows, DropEachPaperOnItsLayerAndOnlyBehindTheCansFrontScore) {
    const auto& c = GetParam();
    start();
    play();
    // Taken before the throw so that only the bonks of this paper are counted.
    const size_t bonksBefore = effectsPlayed("PaperBonk.mp3");
    throwAt((this->*c.impact)());
    // A throw is listed and counted at the moment of release, before any time has run. The pointer
    // is kept so that the same paper can be examined after it has landed.
    auto paper = game->getThrown().back();
    EXPECT_EQ(game->getThrows(), 1);
    driver.seconds(1.5);
    EXPECT_EQ(effectsPlayed("menuswipe.mp3"), 1u);
    EXPECT_EQ(paper->getLocalZOrder(), c.layer);
    // One bonk comes with every landing, and hitting the can's front adds a second.
    EXPECT_EQ(effectsPlayed("PaperBonk.mp3") - bonksBefore, c.bonks ? 2u : 1u);
    EXPECT_EQ(game->getScore(), c.scores ? 2 : 0);
    // The tag records the result on the paper itself, separately from the score label.
    EXPECT_EQ(paper->getTag(), c.scores ? TrashShootOutScene::kScored : TrashShootOutScene::kMissed);
    EXPECT_EQ(game->getScoreLabel()->getString(), c.scores ? "Score: 2" : "Score: 0");
}

// A paper thrown over ends on layer 3, one in the basket on 5, and both that fall in front on 8.
// CanFront and Short therefore differ only in the extra bonk, and only layer 5 goes with a score.
INSTANTIATE_TEST_SUITE_P(
    Game, TrashShootOutThrows,
    ::testing::Values(ThrowCase{"Over", &TrashShootOutTest::over, 3, false, false},
                      ThrowCase{"CanFront", &TrashShootOutTest::canFront, 8, true, false},
                      ThrowCase{"Short", &TrashShootOutTest::shortOfTheCan, 8, false, false},
                      ThrowCase{"Basket", &TrashShootOutTest::basket, 5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The touch begins and ends on the same point, so the swipe has no length, its strength is zero
// and so is the flight time. It still uses up a paper and counts as a throw, and the paper lands
// in front of the can.
TEST_F(TrashShootOutTest, ATapThrowsShortWithoutFlightTime) {
    start();
    play();
    EXPECT_TRUE(touch.tap(rest()));
    EXPECT_EQ(game->getThrows(), 1);
    EXPECT_FLOAT_EQ(game->getLastFlightTime(), 0.f);
    driver.seconds(0.5);
    EXPECT_EQ(game->getThrown().back()->getLocalZOrder(), TrashShootOutScene::kFrontOfCanZ);
    EXPECT_EQ(game->getScore(), 0);
}

// Strength is the swipe's length over 1.75 floor heights, times a factor for its duration. The
// expected factors agree with 0.05 divided by the seconds, where the seconds count as at least
// 0.035: 0.05 / 0.035 is 1.4285715 and 0.05 / 0.1 is 0.5.
TEST_F(TrashShootOutTest, StrengthAndTheCappedImpact) {
    start();
    const float floor = game->getFloor();
    // The floor is a divisor in all the expected values below, so the test stops here if it is
    // zero.
    ASSERT_GT(floor, 0.f);
    EXPECT_FLOAT_EQ(game->calcVelocity(100, 0.01f), 100 / (1.75f * floor) * 1.4285715f);
    // The sign of the length does not matter, and 0.035 s gives the same factor as the quicker
    // 0.01 s above.
    EXPECT_FLOAT_EQ(game->calcVelocity(-100, 0.035f), 100 / (1.75f * floor) * 1.4285715f);
    EXPECT_FLOAT_EQ(game->calcVelocity(100, 0.1f), 100 / (1.75f * floor) * 0.5f);
    const Vec2 origin(270, 100);
    // At 90 degrees only the height changes. The strength of 40 is cut to 1.5, and 1.5 * 0.75 *
    // 960 is 1080 points above the origin, so y is 1180.
    const Vec2 capped = game->calcPointOfImpact(90, origin, 40.f);
    EXPECT_NEAR(capped.x, 270, 1e-3);
    EXPECT_NEAR(capped.y, 100 + 1.125f * 960, 1e-2);
    // A negative strength is raised to 0.01, which moves the impact 7.2 points up and never below
    // the origin.
    EXPECT_NEAR(game->calcPointOfImpact(90, origin, -1.f).y, 100 + 0.01f * 0.75f * 960, 1e-3);

    // A strong swipe: the flight time keeps the strength above the cap.
    play();
    // No frame runs between the two calls, so the swipe lasts no time and its strength is compared
    // with that for 0 seconds.
    touch.begin(rest());
    touch.end(rest() + Vec2(0, 800));
    const float v = game->calcVelocity(800, 0.f);
    // Without a strength above 1.5 the next check could not tell a capped flight time, at most
    // 1.125 s, from an uncapped one.
    ASSERT_GT(v, 1.5f);
    EXPECT_NEAR(game->getLastFlightTime(), 0.75f * v, 1e-4);
}

// The order inside a frame matters here: the length is checked before that frame's time is added,
// so the state is still Playing on the frame that reaches 20 s.
TEST_F(TrashShootOutTest, TheEndComesOnTheFrameAfterThePlayTimeReachesTheLength) {
    start();
    play();
    // The wait stops on the very frame that reaches 20 s, with a second to spare in the limit.
    ASSERT_TRUE(driver.until([&] { return game->getPlayTime() >= 20.f; }, 21.0));
    EXPECT_EQ(game->getGameState(), TrashShootOutScene::Playing);
    driver.frame();
    EXPECT_EQ(game->getGameState(), TrashShootOutScene::Ended);
    EXPECT_EQ(effectsPlayed("trumpets.wav"), 1u);
    EXPECT_EQ(game->getTimeLabel()->getString(), "Time: 0");
    // No paper can be taken any more.
    EXPECT_FALSE(touch.begin(rest()));
}

// The best is kept as text, just as it is stored; an empty one means that no record exists.
struct AwardCase {
    const char* name;
    std::string best;
    int hits;
    std::string saved;  // "" when the best is not replaced
};

class TrashShootOutAward : public TrashShootOutTest, public ::testing::WithParamInterface<AwardCase> {};

// The end is triggered directly instead of playing for 20 seconds. The clock then steps across
// each deadline: nothing has been added 4.9 s later, the points are there at 5.1 s, and the chores
// are back by 5.6 s.
TEST_P(TrashShootOutAward, AddsTheScoreAndReplacesOnlyAWorseBest) {
    const auto& c = GetParam();
    start(c.best);
    // Read before the game so that the last checks can show the label keeps the old best even when
    // a better one is saved.
    const std::string bestLabel = game->getBestLabel()->getString();
    play();
    for (int i = 0; i < c.hits; ++i) throwAt(basket());
    driver.seconds(1.0);
    game->GSendGame();
    driver.seconds(4.9);
    EXPECT_EQ(SceneManager::getPigPoints(), 10);
    driver.seconds(0.2);
    EXPECT_EQ(SceneManager::getPigPoints(), 10 + 2 * c.hits);
    EXPECT_NE(SceneManager::getCurrentSceneTitle(), "Chores");
    driver.seconds(0.5);  // back to the chores 0.5 s after the award
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores");
    // The saves and the screen change must finish before the requests are read.
    settle();
    const auto saves = service.requestsFor("updategamedata");
    std::vector<std::string> games;
    // Each save is reduced to game and value in the order sent. Comparing the whole list also
    // catches an extra save, or the best being sent before the points.
    for (const auto& r : saves) games.push_back(r.field("gameid") + "=" + r.field("value"));
    std::vector<std::string> expected{"SnoutlyPoints=" + std::to_string(10 + 2 * c.hits)};
    if (!c.saved.empty())
        expected.push_back("TrashShootOut=" + c.saved);
    EXPECT_EQ(games, expected);
    EXPECT_EQ(game->getBestLabel()->getString(), bestLabel);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores");
}

// Two hits make 4, which only equals the stored 4 and saves nothing more; three make 6 and replace
// it. A stored "5 points" counts as 5, so 6 beats it. With nothing scored the unchanged 10 points
// are still saved.
INSTANTIATE_TEST_SUITE_P(Game, TrashShootOutAward,
                         ::testing::Values(AwardCase{"NothingScored", "4", 0, ""},
                                           AwardCase{"EqualKeepsTheBest", "4", 2, ""},
                                           AwardCase{"BetterReplacesIt", "4", 3, "6"},
                                           AwardCase{"NoBestYet", "", 1, "2"},
                                           AwardCase{"LeadingDigitsOfTheBest", "5 points", 3, "6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The throw scores 2 with no best stored, which would normally save both the points and a best.
// With no child, the count of zero covers both.
TEST_F(TrashShootOutTest, WithoutACurrentChildNoBestIsSaved) {
    start();
    play();
    throwAt(basket());
    driver.seconds(1.0);
    // The model and the scene manager are each told, so neither can still supply the child.
    dm->setCurrentPlayer(nullptr);
    SceneManager::setCurrentPlayer(nullptr);
    game->GSendGame();
    driver.seconds(5.2);
    settle();
    EXPECT_EQ(service.count("updategamedata"), 0u);
}

// There are 100 papers in all. After 94 taps six are ready, which is not yet fewer than six, so
// nothing returns. The next tap leaves five and ten landed papers come back: 5 + 10 is 15 ready,
// and 95 - 10 is 85 thrown.
TEST_F(TrashShootOutTest, LandedPapersComeBackOnceFewerThanSixAreReady) {
    start();
    play();
    for (int i = 0; i < 94; ++i) ASSERT_TRUE(touch.tap(rest()));
    // Only papers that have landed can come back, so time has to pass before the lists are read.
    driver.seconds(0.5);
    EXPECT_EQ(game->getReady().size(), 6u);
    EXPECT_EQ(game->getThrown().size(), 94u);
    ASSERT_TRUE(touch.tap(rest()));
    driver.seconds(0.5);
    EXPECT_EQ(game->getReady().size(), 15u);
    EXPECT_EQ(game->getThrown().size(), 85u);
    // A returned paper must lose the tag and layer of its last landing and be opaque at the rest
    // position, or it could not serve as a fresh one.
    const auto& back = game->getReady().back();
    EXPECT_EQ(back->getTag(), TrashShootOutScene::kMoving);
    EXPECT_EQ(back->getLocalZOrder(), TrashShootOutScene::kReusedZ);
    EXPECT_EQ(back->getOpacity(), 255);
    EXPECT_EQ(back->getPosition(), game->getRestPosition());
}

// Held papers form one queue that is not tied to touch ids; the steps below depend on that.
TEST_F(TrashShootOutTest, TouchesTakePapersOnlyInTheZone) {
    start();
    play();
    EXPECT_TRUE(touch.begin({20, 900}, 1));  // claimed, nothing taken
    EXPECT_TRUE(game->getHeld().empty());
    // Ending a touch while nothing is held is not counted as a throw.
    touch.end(1);
    EXPECT_EQ(game->getThrows(), 0);

    ASSERT_TRUE(touch.begin(rest(), 2));
    ASSERT_TRUE(touch.begin(rest(), 3));
    EXPECT_EQ(game->getHeld().size(), 2u);
    // Copied before the release, because the paper then moves from the held list to the thrown
    // one.
    auto oldest = game->getHeld().front();
    // The second finger lifts, yet the paper taken first flies: a release throws the oldest held
    // paper, whichever touch took it.
    touch.end(3);
    EXPECT_EQ(game->getThrown().back(), oldest);
    EXPECT_EQ(game->getHeld().size(), 1u);

    // A cancelled touch leaves its paper held at the rest position; the next touch end throws it.
    touch.cancel(2);
    ASSERT_EQ(game->getHeld().size(), 1u);
    EXPECT_EQ(game->getHeld().front()->getPosition(), game->getRestPosition());
    // This touch lies outside the zone and takes nothing, so the paper its end throws is the one
    // left over from the cancelled touch.
    EXPECT_TRUE(touch.begin({20, 900}, 4));
    touch.end(4);
    EXPECT_TRUE(game->getHeld().empty());
    EXPECT_EQ(game->getThrows(), 2);
}

// Here the game is opened by its title as a real screen, not added by hand as in start(), so its
// own layout and title can be checked.
TEST_F(TrashShootOutTest, OpensFromTheChoresScreenInsideTheWindow) {
    testkit::setScreenBuilder("Chores Minigame", [] { return TrashShootOutScene::scene(); });
    auto* shown = show<TrashShootOutScene>("Chores Minigame");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores Minigame");
    // Long enough for the countdown, so the labels that are hidden until play are on screen.
    driver.seconds(3.0);
    EXPECT_EQ(shown->getGameState(), TrashShootOutScene::Playing);
    for (const auto& child : shown->getChildren()) {
        if (dynamic_cast<ScapeBackgroundScroller*>(child.get()))
            continue;  // clouds drift through the sky and out of it
        // Children are checked one at a time so that the drifting clouds can be left out.
        for (const auto& off : offWindowExcept({shown->getBanner()}, child.get())) {
            // Only the banner waits off the window, and the countdown's "GO!" grows as it fades out.
            EXPECT_EQ(off.node, shown->getCountdownLabel())
                << off.what << " " << off.box.origin.x << "," << off.box.origin.y << " " << off.box.size.width
                << "x" << off.box.size.height;
        }
    }
    // The texts are gathered from what is visible, so a label that exists but is hidden would fail
    // here.
    std::vector<std::string> texts;
    for (const auto& label : visibleLabels()) texts.push_back(label.text);
    for (const char* wanted : {"Score: 0", "HiScore: 0", "Accuracy: 100%"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    // The picture is saved for looking at; the test itself checks only that it could be written.
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/chores-minigame-540x960.png"));
}

}  // namespace
