// The candy factory: points and the bonus label of a right coin, a wrong coin, the machine zone, the
// tap that moves on, the run of levels into both bonus games, the prompt, the tutorial and the pause
// menu, all through touches on the test clock and the points saved against the loopback service.
#include <gtest/gtest.h>

#include <deque>

#include "engine/platform/Settings.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFTutorialOverlay.h"
#include "games/kit/GameMenu.h"
#include "games/kit/SpeechBubble.h"
#include "tests/games/PauseTarget.h"
#include "tests/games/arcade/ArcadeFixture.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

using engine::Vec2;

namespace {

// Plays whole rounds on a factory screen and reads the results back from its labels, the session
// data, the settings and the points total. CFSessionData carries level and multiplier into a new
// screen, so a test that needs a certain start sets them before it calls factory(), while script()
// replaces the draws of a screen that is already built. A drop in the machine scores at once; the
// change of round or screen waits for the clock, so the tests step the driver between drags. After
// a win a tap counts from 1.25 s on, and without one the next screen or round is there by 2.6 s.
class CandyFactoryTest : public arcadetest::ArcadeTest {
  protected:
    // Tutorials count as seen by default, so the factory opens without an overlay; the tutorial
    // tests clear the stored flag again themselves.
    void SetUp() override {
        ArcadeTest::SetUp();
        tutorialsSeen();
    }
    // EXPECT is used because gtest's ASSERT macros cannot return from a function with a result. A
    // failed build therefore comes back as null, and callers assert on the pointer before they use
    // it.
    CandyFactory* factory() {
        auto* f = show<CandyFactory>("Candy Factory");
        EXPECT_TRUE(f);
        if (f)
            driver.seconds(0.3);  // the deal's drops are over
        return f;
    }
    // Scripted draws for the screen from now on: the values given for the bonus draw (0..100) in
    // turn, the lowest value for every other draw.
    void script(CandyFactory& f, std::deque<int> bonus) {
        // The queue is shared because the draw function outlives this call, and every copy of it
        // must take from the same list.
        auto queue = std::make_shared<std::deque<int>>(std::move(bonus));
        f.setDrawFunction([queue](int lo, int hi) {
            // Only the 0..100 range takes a scripted value. Once the list is empty that draw gives
            // 0 as well, which is on the coin grab's side of the choice.
            if (lo == 0 && hi == 100 && !queue->empty()) {
                int v = queue->front();
                queue->pop_front();
                return v;
            }
            return lo;
        });
    }
    // The start point is read when the call is made, so the coin must be at rest in its slot by
    // then.
    void drag(CFCoin& coin, const Vec2& to) {
        touch.begin(coin.getPosition());
        touch.drag(to, 5, &driver);
        touch.end(to);
    }
    // A point inside the machine zone; a coin let go here is judged as right or wrong.
    const Vec2 machine{270, 400};
    std::string message(CandyFactory& f) {
        auto* b = f.getSpeechBubble();
        return b ? b->getMessageAtMessageNum(b->getCurrentMessageNum()) : "";
    }
    // The label is looked up by name on each call, and a missing one reads as an empty string, so
    // the comparison fails instead of the test crashing.
    std::string bonusLabel(CandyFactory& f) {
        auto* l = f.getMiddleLayer()->getChildByName<engine::Label>("multiLabel");
        return l ? l->getString() : "";
    }
    // Coins are compared by address with the target, and the first other one is returned, or null
    // if the target is the only coin.
    CFCoin* wrongCoin(CandyFactory& f) {
        for (const auto& c : f.getCoins())
            if (c.get() != f.getTargetCoin())
                return c.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(CandyFactoryTest, TheFirstRightCoinFromTheHubAddsTwentyAndShowsBonusTwo) {
    auto* f = factory();
    ASSERT_TRUE(f);
    EXPECT_EQ(bonusLabel(*f), "Bonus: +1");
    EXPECT_EQ(message(*f), CandyFactory::promptFor(*f->getTargetCoin()));
    drag(*f->getTargetCoin(), machine);
    EXPECT_EQ(bonusLabel(*f), "Bonus: +2");
    // The multiplier rises before the points are counted: 1 becomes 2, and ten times 2 on top of
    // the starting 100 gives 120.
    EXPECT_EQ(points(), 120);
    EXPECT_EQ(message(*f), "Nom nom nom...");
    // The session already holds the new level and multiplier at the drop, not just when the next
    // round starts, so a screen built after this would go on from them.
    EXPECT_EQ(CFSessionData::getMultiplier(), 2);
    EXPECT_EQ(CFSessionData::getLevel(), 2);
    EXPECT_TRUE(f->getTargetCoin()->getIsExploded());
    settle();
    // One win makes one save, and it carries the new total rather than the twenty points added.
    EXPECT_EQ(savedPoints(), (std::vector<std::string>{"120"}));
    // Goes just past the 1.25 s mark, at which the bubble changes its text.
    driver.seconds(1.3);
    EXPECT_EQ(message(*f), "Tap to Continue!");
}

TEST_F(CandyFactoryTest, AWrongCoinSetsTheMultiplierBackToOne) {
    // Set before the screen is built, because the factory takes its starting multiplier from the
    // session.
    CFSessionData::setLevel(1);
    CFSessionData::setMultiplier(4);
    auto* f = factory();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getMultiplier(), 4);
    drag(*wrongCoin(*f), machine);
    EXPECT_EQ(f->getMultiplier(), 1);
    // The fallback is 0, so reading 1 proves the reset was written to the settings.
    EXPECT_EQ(engine::Settings::shared()->getInt(CandyFactory::kMultiplierKey, 0), 1);
    EXPECT_EQ(message(*f), "That's not it, keep trying!");
    // The label and the carried value keep the old number until the next right coin.
    EXPECT_EQ(bonusLabel(*f), "Bonus: +4");
    EXPECT_EQ(CFSessionData::getMultiplier(), 4);
    EXPECT_EQ(points(), 100);
    driver.seconds(0.5);
    drag(*f->getTargetCoin(), machine);
    // Counting goes on from the reset value, not from the 4 still on the label: 1 becomes 2 and
    // adds 20. Going on from 4 would have given 5 and a total of 150.
    EXPECT_EQ(bonusLabel(*f), "Bonus: +2");
    EXPECT_EQ(points(), 120);
}

TEST_F(CandyFactoryTest, ARightCoinOutsideTheMachineCountsNothing) {
    auto* f = factory();
    ASSERT_TRUE(f);
    CFCoin* target = f->getTargetCoin();
    // Noted before the drag, to compare with where the coin ends up.
    const Vec2 slot = target->getReturnPoint();
    drag(*target, Vec2(270, 920));
    // Time for the coin to travel back to its slot; the position is compared exactly below.
    driver.seconds(0.5);
    EXPECT_EQ(points(), 100);
    EXPECT_EQ(f->getMultiplier(), 1);
    EXPECT_FALSE(target->getIsExploded());
    EXPECT_EQ(target->getPosition(), slot);
}

TEST_F(CandyFactoryTest, ATapAfterTheWinMovesOnAtOnceAndTheTimerAddsNothing) {
    auto* f = factory();
    ASSERT_TRUE(f);
    drag(*f->getTargetCoin(), machine);
    driver.seconds(1.0);
    // Before 1.25 s a tap does not move on.
    touch.tap(Vec2(40, 500));
    EXPECT_FALSE(f->getTapToContinue());
    driver.seconds(0.3);
    ASSERT_TRUE(f->getTapToContinue());
    // The first round has played this effect already, so the test compares with a count taken just
    // before the tap.
    const size_t prompts = effectsPlayed("grabthe.mp3");
    touch.tap(Vec2(40, 500));
    EXPECT_EQ(effectsPlayed("grabthe.mp3"), prompts + 1);
    EXPECT_FALSE(f->getTapToContinue());
    // The tap has to cancel the pending timer, or the round would move on a second time.
    EXPECT_FALSE(f->isScheduled(CandyFactory::kNextKey));
    // Brings the clock to about 3.3 s after the win, past the 2.6 s by which an untouched round
    // has changed, so a timer left running would show up as one more prompt.
    driver.seconds(2.0);
    EXPECT_EQ(effectsPlayed("grabthe.mp3"), prompts + 1);
    EXPECT_EQ(f->getLevel(), 2);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Candy Factory");
}

TEST_F(CandyFactoryTest, LevelsRunIntoBothBonusGames) {
    struct Leg {
        int startLevel;
        int draw;
        const char* bonusTitle;
    };
    // The two draws sit on either side of the limit: 60 still gives the coin grab, 61 gives the
    // jelly. The second leg starts at 4 because the first raises the level from 1 by three, once
    // for each of two wins and once on entering the bonus game.
    const Leg legs[] = {{1, 60, "CF Grab"}, {4, 61, "CF Jelly"}};
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.bonusTitle);
        // The second leg must take the screen that runFactory() started at the end of the first;
        // factory() would build another and spoil the count of two below.
        auto* f = leg.startLevel == 1 ? factory() : waitFor<CandyFactory>();
        ASSERT_TRUE(f);
        // waitFor() does not wait out the deal's drops as factory() does, so the second leg needs
        // this pause before its coins are dragged.
        driver.seconds(0.3);
        EXPECT_EQ(f->getLevel(), leg.startLevel);
        script(*f, {leg.draw});
        drag(*f->getTargetCoin(), machine);
        // No tap is made, so this is the timer's own way to the next round.
        driver.seconds(2.6);  // the next round on this screen
        EXPECT_EQ(f->getLevel(), leg.startLevel + 1);
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Candy Factory");
        driver.seconds(0.3);
        drag(*f->getTargetCoin(), machine);
        EXPECT_EQ(CFSessionData::getLevel(), leg.startLevel + 2);
        driver.seconds(2.6);  // a bonus game instead of a third round
        EXPECT_EQ(CFSessionData::getLevel(), leg.startLevel + 3);
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), leg.bonusTitle);
        EXPECT_EQ(builtCount(leg.bonusTitle), 1);
        // A stray switch later on the old screen starts nothing more.
        f->exitGame(nullptr);
        f->nextSchedule(0);
        // Only the first leg goes back to the factory; the second stays on its bonus game, which
        // is checked after the loop.
        if (leg.draw == 60) {
            ASSERT_TRUE(waitFor<CFCoinGrab>());
            SceneManager::runFactory();
        }
    }
    ASSERT_TRUE(waitFor<CFGelly>());
    // The exitGame() calls above would have led to the hub if the old screen still reacted.
    EXPECT_EQ(builtCount("Games"), 0);
    EXPECT_EQ(builtCount("Candy Factory"), 2);
}

TEST_F(CandyFactoryTest, AStoredMultiplierOfSevenIsReadAsFiveAndCanStillRise) {
    CFSessionData::setLevel(1);
    CFSessionData::setMultiplier(7);
    auto* f = factory();
    ASSERT_TRUE(f);
    // The limit of five applies when the stored value is read. Wins on the screen go past it: 5 to
    // 6 adds 60 for 160, then 6 to 7 adds 70 for 230, and 7 is carried on unclipped.
    EXPECT_EQ(f->getMultiplier(), 5);
    EXPECT_EQ(bonusLabel(*f), "Bonus: +5");
    script(*f, {});
    drag(*f->getTargetCoin(), machine);
    EXPECT_EQ(f->getMultiplier(), 6);
    EXPECT_EQ(points(), 160);
    driver.seconds(2.8);
    drag(*f->getTargetCoin(), machine);
    EXPECT_EQ(f->getMultiplier(), 7);
    EXPECT_EQ(CFSessionData::getMultiplier(), 7);
    EXPECT_EQ(points(), 230);
}

TEST_F(CandyFactoryTest, ThePromptNamesTheCoinAndItsTreat) {
    auto* f = factory();
    ASSERT_TRUE(f);
    // Indexed by coin number, so the order must stay penny 0, nickel 1, dime 2, quarter 3.
    const char* expected[] = {"Find the penny to buy the Lollipop.", "Find the nickel to buy the Gumball.",
                              "Find the dime to buy the Popcorn.", "Find the quarter to buy the Candy Bar."};
    for (const auto& coin : f->getCoins())
        EXPECT_EQ(CandyFactory::promptFor(*coin), expected[coin->getCoinNum()]);
    // A later round asks for the coin its draw names (the dime, kind 2).
    f->setDrawFunction([](int lo, int hi) { return hi == 3 ? 2 : lo; });
    // The first target was dealt before the draw function was replaced; this win brings on the
    // deal that uses it.
    drag(*f->getTargetCoin(), machine);
    driver.seconds(2.6);
    EXPECT_EQ(f->getTargetCoin()->getCoinNum(), 2);
    EXPECT_EQ(message(*f), "Find the dime to buy the Popcorn.");
    // The bubble's stored message and the text really on screen are checked separately.
    EXPECT_TRUE(labelShown("Find the dime to buy the Popcorn."));
}

TEST_F(CandyFactoryTest, TheTutorialShowsOncePerPlayerName) {
    auto settings = engine::Settings::shared();
    struct Case {
        bool parentSection;
        bool withRecord;
        const char* key;
    };
    // The child section keys the flag by the player's name. The parent section uses a different
    // key even though Amy is still the current player, and without a record no tutorial is shown.
    const Case cases[] = {
        {false, true, "CFTutorialAmy"}, {true, true, "CFTutorial7"}, {false, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "no record");
        // Both flags are cleared on each pass, since the pass before may have set one.
        settings->setBool("CFTutorialAmy", false);
        settings->setBool("CFTutorial7", false);
        SceneManager::setIsParentSection(c.parentSection);
        SceneManager::setIsChildSection(!c.parentSection);
        dm->apply([&](DataModel& m) {
            m.currentPlayer = c.withRecord ? amy : nullptr;
            m.players = c.withRecord ? RecordList<PlayerData>{parent, amy} : RecordList<PlayerData>{};
        });
        auto* f = factory();
        ASSERT_TRUE(f);
        const bool shown = f->getMiddleLayer()->getChildByName("tutorial") != nullptr;
        EXPECT_EQ(shown, c.key != nullptr);
        EXPECT_EQ(f->getMiddleLayer()->getChildByName("tutorialLayer") != nullptr, c.key != nullptr);
        // Building the screen is enough to store the flag; no button has been pressed yet. Both
        // keys are checked, so a flag written under the wrong one fails too, and without a record
        // both must stay false.
        EXPECT_EQ(settings->getBool("CFTutorialAmy", false), c.key && std::string(c.key) == "CFTutorialAmy");
        EXPECT_EQ(settings->getBool("CFTutorial7", false), c.key && std::string(c.key) == "CFTutorial7");
        if (!c.key)
            continue;
        // A second visit: no tutorial.
        f = factory();
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->getMiddleLayer()->getChildByName("tutorial"));
    }
}

TEST_F(CandyFactoryTest, TheTutorialGoesWithItsButtonOrTheRightCoin) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "right coin");
        // Showing the tutorial stores the flag, so the second pass would open without it if this
        // were not cleared.
        engine::Settings::shared()->setBool("CFTutorialAmy", false);
        auto* f = factory();
        ASSERT_TRUE(f);
        auto* tutorial = dynamic_cast<CFTutorialOverlay*>(f->getMiddleLayer()->getChildByName("tutorial"));
        ASSERT_TRUE(tutorial);
        ASSERT_TRUE(tutorial->getButton());
        if (byButton) {
            touch.tap(testkit::TouchInjector::centreOf(*tutorial->getButton()));
            // The button only hides the overlay, so the pointer can still be read here, while its
            // layer is removed. After a right coin the overlay itself is gone and is looked up by
            // name instead.
            EXPECT_FALSE(tutorial->isVisible());
            EXPECT_FALSE(f->getMiddleLayer()->getChildByName("tutorialLayer"));
            EXPECT_EQ(points(), 100);
        } else {
            drag(*f->getTargetCoin(), machine);
            EXPECT_FALSE(f->getMiddleLayer()->getChildByName("tutorial"));
            EXPECT_FALSE(f->getMiddleLayer()->getChildByName("tutorialLayer"));
            EXPECT_EQ(points(), 120);
        }
        // Both passes compare with a total that starts from 100.
        setPoints(100);
    }
}

// The pause button takes touches on a target wider than its picture; all of the target lies inside
// the window, on a phone's shape and on a wider window where the button sits in the corner.
TEST_F(CandyFactoryTest, ThePauseTargetLiesInsideTheWindow) {
    for (float width : {540.f, 720.f}) {
        SCOPED_TRACE(width);
        // The size is set before the screen is built, so the button is placed for this width.
        driver.director().setWinSize({width, 960});
        auto* f = factory();
        ASSERT_TRUE(f);
        auto* pause = dynamic_cast<DoubleAreaButton*>(f->getPauseButton());
        ASSERT_TRUE(pause);
        // Covers the whole touch target, not the picture. The tap below lands two points inside
        // its corner, where a target cut down to the picture would miss it.
        const engine::Rect area = pauseTargetInWindow(*pause, width, 960.f);
        // Its outer corner, nearest the window's left edge, opens the pause menu.
        touch.tap({area.getMinX() + 2, area.getMinY() + 2});
        driver.seconds(0.4);
        EXPECT_TRUE(f->getGameMenu()->isMenuShown());
    }
}

TEST_F(CandyFactoryTest, WhileThePauseMenuIsOpenTheCoinsDoNotAnswer) {
    auto* f = factory();
    ASSERT_TRUE(f);
    touch.tap(testkit::TouchInjector::centreOf(*f->getPauseButton()));
    driver.seconds(0.4);
    ASSERT_TRUE(f->getGameMenu()->isMenuShown());
    CFCoin* target = f->getTargetCoin();
    // The touch may well be taken by something else, such as the open menu; it is wrong only if a
    // coin is held as well.
    EXPECT_FALSE(touch.begin(target->getPosition()) && f->getHeldCoin());
    // Let go over the machine on purpose: had the coin been picked up, this would score.
    touch.end(machine);
    driver.seconds(0.5);
    EXPECT_FALSE(target->getIsExploded());
    EXPECT_EQ(points(), 100);
    // "Keep Playing!" closes it; the coins answer again.
    f->showGameMenu(f->getPauseButton());
    // The same call that opens the menu closes it when it is open, and the change needs this time
    // to finish.
    driver.seconds(0.4);
    ASSERT_FALSE(f->getGameMenu()->isMenuShown());
    drag(*target, machine);
    EXPECT_EQ(points(), 120);
}

TEST_F(CandyFactoryTest, ExitGameAndTheBackKeyLeaveOnce) {
    auto* f = factory();
    ASSERT_TRUE(f);
    // Three requests to leave, by two different ways, must build a single hub.
    f->exitGame(nullptr);
    touch.backKey();
    f->exitGame(nullptr);
    ASSERT_TRUE(waitFor<GameScene>());
    EXPECT_EQ(builtCount("Games"), 1);
}

TEST_F(CandyFactoryTest, ExitGameBeforeTheBonusTimerStartsNoBonusGame) {
    // A win at level 2 reaches 3, where a bonus game is due, and a draw of 80 is over 60 and would
    // pick the jelly.
    CFSessionData::setLevel(2);
    CFSessionData::setMultiplier(2);
    auto* f = factory();
    ASSERT_TRUE(f);
    script(*f, {80});
    drag(*f->getTargetCoin(), machine);
    EXPECT_EQ(f->getLevel(), 3);
    driver.seconds(1.0);
    f->exitGame(nullptr);
    // Runs well past the moment the bonus switch was due, so a timer that survived the exit would
    // have built its game by now.
    driver.seconds(3.0);
    ASSERT_TRUE(waitFor<GameScene>());
    EXPECT_EQ(builtCount("Games"), 1);
    EXPECT_EQ(builtCount("CF Jelly"), 0);
    EXPECT_EQ(builtCount("CF Grab"), 0);
}
