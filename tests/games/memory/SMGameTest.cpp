// The multi-player memory game: turns kept on a pair and passed on a miss, the banners and their
// names, the end texts, and the ways off the screen that each work once and flush the settings.
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameMenu.h"
#include "shell/SoundManager.h"
#include "tests/games/memory/MemoryFixture.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using engine::Vec2;

namespace {

// These are the text colours the banner tests expect for the first and second player's names. The
// third player's blue is written out where it is checked.
const engine::Color4B kRed(200, 0, 0, 255);
const engine::Color4B kGreen(0, 120, 0, 255);

// Plays the game with taps on cards that are picked by reading their values off the grid, so no
// test depends on where the deal put them. The helpers read the board again on each call, which
// lets a loop of match() work through the pairs still left.
class SMGameTest : public memorytest::MemoryTest {
  protected:
    // The check here does not stop the test, because a fatal gtest assertion needs a function
    // returning void. Callers therefore assert the returned pointer before they use it.
    SMGame* start(std::vector<std::string> names, int cards = 18) {
        auto* g = game<SMGame>("Memory Multiplayer", std::move(names), cards);
        EXPECT_TRUE(g);
        return g;
    }
    // Needs two pairs still on the board, since missPair takes its cards from pairs 0 and 1 and
    // at() throws when pair 1 is gone. The two cards stay face up afterwards, so the next tap is
    // spent on turning them back and passing the turn.
    void miss(SMGame& g) {
        auto [a, b] = missPair(*g.getGrid());
        tapCard(*a);
        tapCard(*b);
    }
    // The index counts the pairs that pairs() finds at this moment, so the same number can mean
    // another pair after a find. An index past the end throws from at().
    void match(SMGame& g, size_t which = 0) {
        auto p = pairs(*g.getGrid());
        tapCard(*p.at(which).first);
        tapCard(*p.at(which).second);
    }
    // Taps the item of a menu at the index.
    void tapItem(engine::Menu& menu, size_t index) {
        touch.tap(testkit::TouchInjector::centreOf(*menu.getChildren().at(index)));
    }
};

}  // namespace

// Turns count from 1 while the players' list counts from 0, so turn 1 belongs to getPlayers()[0].
// The match banner carries the current player's name and the next-name label the one who follows,
// each in that player's colour.
TEST_F(SMGameTest, APairKeepsTheTurnAndTheBannerCarriesTheFinder) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    EXPECT_EQ(effectsPlayed("dealcards.mp3"), 1u);
    auto* ann = g->getPlayers()[0].get();
    EXPECT_TRUE(ann->getTurnShown());
    EXPECT_FALSE(g->getPlayers()[1]->getTurnShown());
    EXPECT_EQ(g->getMatchName()->getString(), "Ann");
    EXPECT_EQ(g->getMatchName()->getTextColor(), kRed);
    EXPECT_EQ(g->getNextName()->getString(), "Bob");
    EXPECT_EQ(g->getNextName()->getTextColor(), kGreen);

    match(*g);
    EXPECT_EQ(effectsPlayed("gotit.mp3"), 1u);
    EXPECT_EQ(ann->getScore(), 1);
    EXPECT_TRUE(g->getMatchBanner()->isVisible());
    // The banner needs time to fly in. After a second its x is 270, half of the 540 wide window.
    driver.seconds(1.0);
    EXPECT_NEAR(g->getMatchBanner()->getPositionX(), 270, 1);
    EXPECT_EQ(g->getTurn(), 1);
    match(*g);  // Ann again
    EXPECT_EQ(ann->getScore(), 2);
    EXPECT_EQ(g->getCurrentPlayer(), ann);
}

// Three players are needed to see the turn wrap: two misses bring it from 1 to 3, and the third
// miss must name Ann as next and lead back to 1 rather than on to 4.
TEST_F(SMGameTest, AMissOnTheLastPlayersTurnNamesTheFirstAndTheNextTapPassesTheTurn) {
    auto* g = start({"Ann", "Bob", "Cy"});
    ASSERT_TRUE(g);
    miss(*g);
    // This tap needs no card under it. After a miss, a tap at the window's left edge is enough to
    // turn the two cards back and pass the turn.
    touch.tap(Vec2(5, 500));  // to Bob
    miss(*g);
    touch.tap(Vec2(5, 500));  // to Cy
    ASSERT_EQ(g->getTurn(), 3);
    EXPECT_EQ(g->getMatchName()->getString(), "Cy");
    EXPECT_EQ(g->getMatchName()->getTextColor(), engine::Color4B(0, 0, 255, 255));
    EXPECT_EQ(g->getNextName()->getString(), "Ann");
    EXPECT_EQ(g->getNextName()->getTextColor(), kRed);

    // The miss is written out here instead of calling miss(), because the two cards are checked
    // again after the banner has flown and after the next tap.
    auto [a, b] = missPair(*g->getGrid());
    tapCard(*a);
    tapCard(*b);
    EXPECT_EQ(effectsPlayed("laser1.wav"), 3u);
    auto* banner = g->getMissBanner();
    EXPECT_TRUE(banner->isVisible());
    // No time has run since the second tap, so the banner is already shown but has not left its
    // starting place. After 1.6 seconds it must stand in the middle with its rotation back at 0.
    EXPECT_EQ(banner->getPosition(), g->getMissBannerHome());
    driver.seconds(1.6);
    EXPECT_NEAR(banner->getPositionX(), 270, 1);
    EXPECT_NEAR(banner->getRotation(), 0, 0.01);
    EXPECT_TRUE(a->getFlipped());
    EXPECT_TRUE(b->getFlipped());
    // The next tap, even on a card, only turns the two back and passes the turn.
    auto other = pairs(*g->getGrid()).at(3).first;
    // The card comes from pair 3, while missPair used pairs 0 and 1, so it is neither of the two
    // lying face up. If the tap also reached the board, this card would show as flipped.
    tapCard(*other);
    EXPECT_FALSE(other->getFlipped());
    EXPECT_FALSE(a->getFlipped());
    EXPECT_FALSE(b->getFlipped());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(g->getTurn(), 1);
    EXPECT_TRUE(g->getPlayers()[0]->getTurnShown());
    EXPECT_FALSE(g->getPlayers()[2]->getTurnShown());
    // The grid keeps its own active player, which must move together with the game's turn.
    EXPECT_EQ(g->getGrid()->getActivePlayer(), g->getPlayers()[0].get());
    EXPECT_EQ(g->getNextName()->getString(), "Bob");
}

// A match, unlike a miss, does not use up the next tap: the same tap puts the banner away and
// turns the card it hits.
TEST_F(SMGameTest, ATapWhileTheMatchBannerFliesHidesItAndTurnsACard) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    match(*g);
    driver.seconds(0.5);
    ASSERT_TRUE(g->getMatchBanner()->isVisible());
    // The found pair is no longer among the pairs read here, so index 0 is a pair still in play.
    auto* card = pairs(*g->getGrid()).at(0).first;
    tapCard(*card);
    EXPECT_FALSE(g->getMatchBanner()->isVisible());
    EXPECT_EQ(g->getMatchBanner()->getPosition(), g->getMatchBannerHome());
    EXPECT_TRUE(card->getFlipped());
    // Hiding the banner and putting it home is not enough. If its flight were still running, two
    // more seconds would carry it away from home.
    driver.seconds(2.0);
    EXPECT_EQ(g->getMatchBanner()->getPosition(), g->getMatchBannerHome());  // it stopped flying
}

TEST_F(SMGameTest, TheLastPairShowsNoBannerAndTheResultAFifthOfASecondLater) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    // The opening miss hands the turn to Bob, so the result has to name someone other than the
    // first player. He then keeps the turn through all 9 pairs of the 18 cards.
    miss(*g);
    touch.tap(Vec2(5, 500));  // Bob's turn
    for (int i = 0; i < 9; ++i) match(*g);
    EXPECT_EQ(g->getGrid()->getNumCardsLeft(), 0);
    EXPECT_EQ(effectsPlayed("gotit.mp3"), 9u);
    EXPECT_FALSE(g->getMatchBanner()->isVisible());
    EXPECT_FALSE(g->getEnded());
    // The two waits stand on either side of the 0.2 second delay: at 0.15 seconds the panel must
    // still be hidden, and at 0.25 seconds the result must be up.
    driver.seconds(0.15);
    EXPECT_FALSE(g->getEndPanel()->isVisible());
    driver.seconds(0.1);
    ASSERT_TRUE(g->getEnded());
    EXPECT_EQ(effectsPlayed("trumpets.wav"), 1u);
    EXPECT_TRUE(g->getEndPanel()->isVisible());
    EXPECT_TRUE(g->getEndButtons()->isVisible());
    EXPECT_EQ(g->getEndLabel()->getString(), "Bob won! Good game!");
    EXPECT_TRUE(labelShown("Bob won! Good game!"));
    auto* burst = dynamic_cast<engine::ParticleSystem*>(g->getChildByName("explosion"));
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getTotalParticles(), 18);
    EXPECT_GT(burst->getTextureRect().size.width, 0);
    // Taps on the empty board do nothing; the menu button still opens the menu.
    touch.tap(Vec2(270, 600));
    touch.tap(testkit::TouchInjector::centreOf(*g->getMenuButton()));
    driver.seconds(0.3);
    EXPECT_TRUE(g->getGameMenu()->isMenuShown());
}

// The text is built from names and scores alone, so no game has to be shown. The highest score
// decides: with 4, 6 and 6 Ann is left out and Bob and Cy tie. A tie at 0 counts as a tie too, and
// longer lists take commas with "and" before the last name.
TEST_F(SMGameTest, EndTextsNameTheWinnerOrEveryoneTied) {
    struct Case {
        std::vector<std::pair<std::string, int>> scores;
        const char* text;
    };
    const Case cases[] = {
        {{{"Ann", 5}, {"Bob", 4}}, "Ann won! Good game!"},
        {{{"Ann", 4}, {"Bob", 6}, {"Cy", 6}}, "Bob and Cy have tied!"},
        {{{"Ann", 2}, {"Bob", 2}, {"Cy", 2}, {"Dee", 2}}, "Ann, Bob, Cy and Dee have tied!"},
        {{{"Ann", 0}, {"Bob", 0}}, "Ann and Bob have tied!"},
    };
    for (const auto& c : cases) EXPECT_EQ(SMGame::resultText(c.scores), c.text);
}

TEST_F(SMGameTest, ReplayTwiceSwitchesOnceAndFlushesTheSettings) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    // The probe is a setting the game knows nothing about. Reading 5 back after the stores are
    // reopened shows that leaving wrote the settings out; a lost value would come back as the
    // default 0.
    engine::Settings::shared()->setInt("probe", 5);
    auto* arrow = g->getRestartArrow();
    ASSERT_TRUE(arrow);
    const Vec2 at = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    touch.tap(at);
    // The first tap has already started the replay. The second tap, the direct call and the back
    // key are three more requests to leave, and none of them may cause another switch.
    touch.tap(at);
    g->menuContinueCall(nullptr);
    touch.backKey();
    ASSERT_TRUE(waitFor<SMGame>());
    // The extra second gives a second switch time to show up before the scenes are counted.
    driver.seconds(1.0);
    EXPECT_EQ(builtCount("Memory Multiplayer"), 2);  // the first game and one replay
    env.reopenStores(true);
    EXPECT_EQ(engine::Settings::shared()->getInt("probe", 0), 5);
}

TEST_F(SMGameTest, ExitGoesToTheSetupOnceAndFlushesTheSettings) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    engine::Settings::shared()->setInt("probe", 7);
    // The first call wins. The repeated exit must not build a second setup, and the replay asked
    // for after it must not build a second game, so both counts stay at 1.
    g->menuExitCall(nullptr);
    g->menuExitCall(nullptr);
    g->menuContinueCall(nullptr);
    ASSERT_TRUE(waitFor<SMHomeScene>());
    driver.seconds(1.0);
    EXPECT_EQ(builtCount("Memory Setup"), 1);
    EXPECT_EQ(builtCount("Memory Multiplayer"), 1);
    env.reopenStores(true);
    EXPECT_EQ(engine::Settings::shared()->getInt("probe", 0), 7);
}

TEST_F(SMGameTest, TheBoardSleepsUnderThePauseMenuAndTheRules) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    // The card nearest the middle, wherever the random deal puts it.
    SMCard* card = nullptr;
    // The starting distance is larger than any in a 540 x 960 window, so the first card looked at
    // always replaces it and card cannot stay null on a board with pairs.
    float best = 1e9f;
    for (const auto& [a, b] : pairs(*g->getGrid()))
        for (SMCard* c : {a, b}) {
            const float d = testkit::TouchInjector::centreOf(*c).distance(Vec2(270, 480));
            if (d < best) {
                best = d;
                card = c;
            }
        }
    ASSERT_TRUE(card);
    g->toggleMenu(g->getMenuButton());
    driver.seconds(0.3);
    ASSERT_TRUE(g->getGameMenu()->isMenuShown());
    tapCard(*card);
    EXPECT_FALSE(card->getFlipped());
    // The menu is closed, and given time to close, before the rules open, so that each is tried
    // over the board by itself.
    g->toggleMenu(g->getMenuButton());
    driver.seconds(0.3);
    g->toggleRules(nullptr);
    EXPECT_TRUE(g->getRules()->isVisible());
    // This point is at the right edge, away from the middle where the later tap closes the rules.
    touch.tap(Vec2(530, 500));
    EXPECT_FALSE(card->getFlipped());
    touch.tap(Vec2(270, 480));  // on the rules: they close
    EXPECT_FALSE(g->getRules()->isVisible());
    // The same card answers once nothing lies over the board, which shows that the earlier taps
    // were held back by the menu and the rules and did not simply miss.
    tapCard(*card);
    EXPECT_TRUE(card->getFlipped());
}

// With one player there is no next name to show, and a miss passes the turn from 1 back to 1. With
// no players there is no game to run, so asking for one leads to the setup.
TEST_F(SMGameTest, ASingleNamePlaysOnAndNoNameGoesBackToTheSetup) {
    auto* g = start({"Ann"});
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->getNextName());
    miss(*g);
    touch.tap(Vec2(5, 500));
    EXPECT_EQ(g->getTurn(), 1);
    EXPECT_TRUE(g->getPlayers()[0]->getTurnShown());
    match(*g);
    EXPECT_EQ(g->getPlayers()[0]->getScore(), 1);

    SceneManager::setSMSettings(SMGameSettings(0, 18, {}));
    SceneManager::runSMGame();
    ASSERT_TRUE(waitFor<SMHomeScene>());
    EXPECT_EQ(builtCount("Memory Setup"), 1);
    // The count is still the one from Ann's game, so the request without players dealt no cards.
    EXPECT_EQ(effectsPlayed("dealcards.mp3"), 1u);
}

// Four players and 42 cards are the largest values the setup offers, so this is the tightest
// layout.
TEST_F(SMGameTest, A42CardGameKeepsEveryCardAndPanelInsideTheWindow) {
    auto* g = start({"Ann", "Bob", "Cy", "Dee"}, 42);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getGrid()->getBoard().size(), 42u);
    std::vector<std::string> outside;
    // The descriptions are collected so that a failure names what lies outside instead of just
    // giving a count.
    for (const auto& o : offWindow()) outside.push_back(o.what);
    EXPECT_TRUE(outside.empty()) << testing::PrintToString(outside);
    // The banners wait just off the window, hidden.
    const auto match = worldBox(*g->getMatchBanner());
    const auto missBox = worldBox(*g->getMissBanner());
    // The match banner waits to the left with its right edge at 0, and the miss banner to the
    // right with its left edge at 540. Half a unit is allowed for rounding.
    EXPECT_NEAR(match.getMaxX(), 0, 0.5);
    EXPECT_NEAR(missBox.getMinX(), 540, 0.5);
    EXPECT_FALSE(g->getMatchBanner()->isVisible());
    EXPECT_FALSE(g->getMissBanner()->isVisible());
    for (const auto& p : g->getPlayers()) {
        const auto box = worldBox(*p->getPanel());
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), 540);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), 960);
    }
}

TEST_F(SMGameTest, ThePauseMenuHoldsItsFiveEntriesAndTheirSwitches) {
    auto* g = start({"Ann", "Bob"});
    ASSERT_TRUE(g);
    touch.tap(testkit::TouchInjector::centreOf(*g->getMenuButton()));
    driver.seconds(0.3);
    auto* menu = g->getGameMenu();
    ASSERT_TRUE(menu->isMenuShown());
    for (const char* text : {"Keep Playing!", "Sound: On", "Music: On", "Help me out!", "Exit to Setup"})
        EXPECT_TRUE(labelShown(text)) << text;
    g->toggleSound(nullptr);
    g->toggleMusic(nullptr);
    EXPECT_TRUE(labelShown("Sound: Off"));
    EXPECT_TRUE(labelShown("Music: Off"));
    EXPECT_FALSE(SoundManager::getSoundState());
    // The sound and music states are set through static calls and do not belong to this game, so
    // they are switched on again before the test goes on to leave the screen.
    SoundManager::setSoundState(true);
    SoundManager::setMusicState(true);
    // "Exit to Setup" is the last entry.
    auto* buttons = menu->getButtonMenu();
    touch.tap(testkit::TouchInjector::centreOf(*buttons->getChildren().back()));
    ASSERT_TRUE(waitFor<SMHomeScene>());
    EXPECT_EQ(builtCount("Memory Setup"), 1);
}
