// The runner's game-over screen on a driven director: the message by score, the name entry and its
// keyboard moves, Okay once with the name's fall-backs, the Scores button held, Replay, Close and the
// back key, with the board's saves through the data manager against the loopback service.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "games/dash/LoseScene.h"
#include "support/LayoutAudit.h"
#include "support/LogCapture.h"
#include "tests/games/DashBoardFixture.h"
#include "ui/widgets/buttons/RepeaterButton.h"

using namespace dashboardtest;
using namespace engine;

namespace {

// Drives the game-over screen through taps, typed text and direct calls, then reads back its
// nodes, the run state and the saves the service received. A test sets what the service holds
// first and then calls open(), which leaves the new screen in `over`. The helpers all read `over`,
// so they need an open() before them and follow the latest screen when a test opens several. Saves
// arrive later than the tap that causes them, so tests call settle() before they look at saved
// names.
class DashGameover : public DashBoardFixture {
  protected:
    // The score goes into the run state before the scene is built, because the screen takes its
    // message and the offer of a name entry from it.
    LoseScene* open(int score) {
        DataStorage::setScore(score);
        over = show<LoseScene>("Dash Gameover", [] { return LoseScene::createScene(); });
        // A blank board's own saves (the board's tests cover them) are out of the way.
        settle();
        // Dropping the requests made while opening leaves just the saves caused by the test's own
        // steps for saved() to report.
        service.clearRequests();
        return over;
    }
    // Index 0 is Close and 1 is Replay. An index past the end gives null, but a negative one is
    // not caught, and tap() dereferences what it gets.
    Node* menuItem(int index) const {
        const auto& items = over->getMenu()->getChildren();
        return index < int(items.size()) ? items[size_t(index)].get() : nullptr;
    }
    // Null when no name entry is offered, since the "enterMenu" node exists just for a score that
    // makes the board.
    Node* okay() const {
        auto* menu = over->getChildByName("enterMenu");
        return menu && !menu->getChildren().empty() ? menu->getChildren().front().get() : nullptr;
    }
    void tap(Node* node) { touch.tap(testkit::TouchInjector::centreOf(*node)); }
    void openKeyboard() { tap(over->getNameField()); }
    // The name the board saved for place `n` (the second save of each place).
    std::string savedName(int place) const {
        for (const auto& s : saved())
            if (s.key == SlideOutDisplay::nameKey(place))
                return s.value;
        // A text no test expects as a name, so a save that did not happen shows up as a readable
        // mismatch.
        return "(none)";
    }
    LoseScene* over = nullptr;
};

}  // namespace

// The cases sit on both sides of each limit: 600 still gets the first message and 601 the second,
// 2000 still the second and 2001 the third.
TEST_F(DashGameover, TheMessageFollowsTheFinalScore) {
    serviceHolds({});
    const struct {
        int score;
        const char* message;
    } cases[] = {{0, "Oh no! Better luck next time!\nFinal Score: 0"},
                 {600, "Oh no! Better luck next time!\nFinal Score: 600"},
                 {601, "Whew! What an incredible run!\nFinal Score: 601"},
                 {2000, "Whew! What an incredible run!\nFinal Score: 2000"},
                 {2001, "Wow! AMAZING run!\nFinal Score: 2001"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(open(c.score));
        EXPECT_EQ(over->getMessage()->getString(), c.message);
        // At most its size, each line within the road's lanes, clear of the edge lines.
        EXPECT_LE(over->getMessage()->getFontSize(), 0.04f * kH);
        // The drawn ink is measured rather than the node's box. With kH = 960, pw is 540, so the
        // text must stay between x = 270 - 229.5 = 40.5 and 270 + 229.5 = 499.5.
        const engine::Rect ink = testkit::LayoutAudit::inkBox(*over->getMessage());
        const float pw = 0.5625f * kH;
        EXPECT_GE(ink.getMinX(), 0.5f * kW - 0.425f * pw) << c.score;
        EXPECT_LE(ink.getMaxX(), 0.5f * kW + 0.425f * pw) << c.score;
        EXPECT_EQ(over->getMessage()->getLineCount(), 2) << "one line for the message, one for the score";
    }
    EXPECT_EQ(over->getName(), "Dash Gameover");
    // One whistle for each of the five screens opened by the loop.
    EXPECT_EQ(played("slidewhistle.wav"), 5u);
    // The board waits out of sight: its centre is at y = 1440, half a window above the top edge at
    // 960.
    EXPECT_EQ(over->getBoard()->getPosition(), Vec2(0.5f * kW, 1.5f * kH));
}

// The lowest place holds 100, and a score has to beat it: 100 ties and gets no entry, 101 does.
// Label, field and Okay menu must appear or stay away together.
TEST_F(DashGameover, TheNameEntryIsOfferedOnlyForAScoreThatMakesTheBoard) {
    serviceHoldsBoard({{"Sam", 900}, {"Amy", 800}, {"Leo", 700}, {"Kim", 600}, {"Bo", 100}});
    const struct {
        int score;
        bool entry;
    } cases[] = {{0, false}, {100, false}, {101, true}, {5000, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(open(c.score));
        EXPECT_EQ(over->getChildByName("HSLabel") != nullptr, c.entry) << c.score;
        EXPECT_EQ(over->getChildByName("HSName") != nullptr, c.entry) << c.score;
        EXPECT_EQ(over->getChildByName("enterMenu") != nullptr, c.entry) << c.score;
    }
    // `over` is still the last case's screen, opened with 5000, so the label must be there.
    auto* label = dynamic_cast<Label*>(over->getChildByName("HSLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), LoseScene::kCongratulations);

    serviceHolds({});
    ASSERT_TRUE(open(0));
    EXPECT_FALSE(over->getChildByName("HSName")) << "a blank board's zeros are not beaten by 0";
    ASSERT_TRUE(open(1));
    EXPECT_TRUE(over->getChildByName("HSName"));
}

// The typed name has 14 characters, so the field keeps the first 12, "Alexandrina-", and drops
// "Jo".
TEST_F(DashGameover, TheFieldTakesTwelveCharactersAndMovesWithTheKeyboard) {
    serviceHolds({});
    ASSERT_TRUE(open(750));
    auto* field = over->getNameField();
    auto* background = over->getNameBackground();
    ASSERT_TRUE(field && background);
    EXPECT_EQ(field->getPosition(), background->getPosition());
    EXPECT_EQ(field->getTouchSize(), Size(0.5f * 0.5625f * kH, 0.05f * kH));
    const Vec2 home = over->getNameHome();

    openKeyboard();
    ASSERT_TRUE(keys.isOpen());
    keys.type("Alexandrina-Jo");
    EXPECT_EQ(field->getString(), "Alexandrina-");
    driver.seconds(0.25);
    // The raised place is reckoned from the field's own height: half of it above the window's
    // middle at y = 480. Field and background must land on the same point, or the text would leave
    // its frame.
    const Vec2 up(0.5f * kW, 0.5f * kH + 0.5f * field->getContentSize().height);
    EXPECT_EQ(field->getPosition(), up);
    EXPECT_EQ(background->getPosition(), up);
    EXPECT_EQ(field->getOpacity(), 255);

    keys.close();
    driver.seconds(0.2);
    EXPECT_EQ(field->getPosition(), home);
    EXPECT_EQ(background->getPosition(), home);
    EXPECT_EQ(field->getString(), "Alexandrina-");
    EXPECT_EQ(field->getOpacity(), 255);

    openKeyboard();
    // Twelve backspaces remove exactly the twelve characters kept, so Return closes on an empty
    // field.
    keys.backspace(12);
    keys.pressReturn();
    EXPECT_EQ(field->getOpacity(), 100) << "an empty field fades";
}

// While typing, the field may hold characters that are not allowed; the cleaning happens on close.
// Okay can come before any close, so it has to clean the text and shut the keyboard itself.
TEST_F(DashGameover, CharactersOutsideTheAllowedSetAreDroppedOnCloseAndOnOkay) {
    serviceHolds({});
    ASSERT_TRUE(open(900));
    openKeyboard();
    keys.type("S<a>m{}");
    keys.close();
    EXPECT_EQ(over->getNameField()->getString(), "Sam");

    // Okay while the keyboard is still open stores the cleaned name too.
    ASSERT_TRUE(open(900));
    openKeyboard();
    keys.type("Z%o^e=");
    ASSERT_TRUE(keys.isOpen());
    // Called directly, so that no tap outside the field can close the keyboard first and clean the
    // name on the way.
    over->submitScore(nullptr);
    settle();
    EXPECT_EQ(savedName(1), "Zoe");
    EXPECT_FALSE(keys.isOpen());
}

// No name is typed in these cases. A child section gives the player's name, a parent section the
// login's nickname, and neither gives "Anon", even though the nickname "Jordan" is set throughout.
TEST_F(DashGameover, AnEmptyNameFallsBackToThePlayerTheParentOrAnon) {
    SceneManager::updateCurrentLogin([](LoginData& login) { login.nickname = "Jordan"; });
    // The parent section saves under the parent's own player.
    dm->apply([&](DataModel& m) { m.players.push_back(datakit::makePlayer("1", "42")); });
    const struct {
        bool child, parent;
        const char* name;
    } cases[] = {{true, false, "Amy"}, {false, true, "Jordan"}, {false, false, "Anon"}};
    for (const auto& c : cases) {
        SceneManager::setIsChildSection(c.child);
        SceneManager::setIsParentSection(false);
        serviceHolds({});
        ASSERT_TRUE(open(300));
        // Switched on after the screen is open, which shows that the fall-back name is chosen at
        // Okay and not while the screen is built. The score of 300 takes place 1 on the blank
        // board.
        SceneManager::setIsParentSection(c.parent);
        tap(okay());
        settle();
        EXPECT_EQ(savedName(1), c.name);
    }
}

// The second tap and the direct call must add no saves: a repeated submission would show as extra
// entries in the exact list compared at the end.
TEST_F(DashGameover, OkayWorksOnceAndHidesTheEntry) {
    serviceHolds({});
    ASSERT_TRUE(open(300));
    openKeyboard();
    keys.type("Sam");
    keys.close();
    Node* button = okay();
    ASSERT_TRUE(button);
    tap(button);
    tap(button);
    over->submitScore(nullptr);
    // Checked before settle(), so the entry has to vanish at once and not wait for the service.
    // The congratulations label stays.
    EXPECT_TRUE(over->getScoreSubmitted());
    EXPECT_FALSE(over->getNameField()->isVisible());
    EXPECT_FALSE(over->getNameField()->isEnabled());
    EXPECT_FALSE(over->getNameBackground()->isVisible());
    auto* enterMenu = dynamic_cast<Menu*>(over->getChildByName("enterMenu"));
    EXPECT_FALSE(enterMenu->isVisible());
    EXPECT_FALSE(enterMenu->isEnabled());
    EXPECT_TRUE(over->getChildByName("HSLabel")->isVisible());
    settle();
    // The places below keep the blank name stored for them, not the "Empty" their rows read.
    EXPECT_EQ(
        saved(),
        boardSaves("Amy",
                   {{"Sam", "300"}, {"------", "0"}, {"------", "0"}, {"------", "0"}, {"------", "0"}}));
}

// The button repeats while held, so a hold of 3.5 seconds should flip the board three or four
// times, depending on when the first flip falls.
TEST_F(DashGameover, HoldingScoresTogglesTheBoardAtMostOnceASecond) {
    serviceHolds({});
    ASSERT_TRUE(open(50));
    auto* scores = over->getScoresButton();
    const Vec2 at = testkit::TouchInjector::centreOf(*scores);
    ASSERT_TRUE(touch.begin(at));
    std::vector<double> toggles;
    bool shown = over->getBoardShown();
    const double start = driver.now();
    // The state is compared after each frame, so a flip is timed to the frame in which it is first
    // seen.
    while (driver.now() - start < 3.5) {
        driver.frame();
        if (over->getBoardShown() != shown) {
            shown = over->getBoardShown();
            toggles.push_back(driver.now() - start);
        }
    }
    touch.end(at);
    ASSERT_GE(toggles.size(), 3u);
    EXPECT_LE(toggles.size(), 4u);
    // The millisecond of slack absorbs rounding in the summed frame times.
    for (size_t i = 1; i < toggles.size(); ++i) EXPECT_GE(toggles[i] - toggles[i - 1], 1.0 - 1e-3);
    // Outlasts the one-second cool-down, so the tap that follows is sure to count.
    driver.seconds(1.1);
    const bool before = over->getBoardShown();
    tap(scores);
    EXPECT_NE(over->getBoardShown(), before);
    // Three or four flips leave the board in different states, so the tap may show it or hide it.
    // Either way veil, button picture and state must agree.
    if (over->getBoardShown()) {
        EXPECT_TRUE(over->getChildByName(SlideOutDisplay::kDarkLayerName));
        EXPECT_EQ(scores->getUnselectedImage(), "DDBackButtonUnselected.png");
        driver.seconds(0.55);
        EXPECT_EQ(over->getBoard()->getPosition(), Vec2(0.5f * kW, 0.6f * kH));
    } else {
        EXPECT_FALSE(over->getChildByName(SlideOutDisplay::kDarkLayerName));
        EXPECT_EQ(scores->getUnselectedImage(), "DDScoresButtonUnselected.png");
    }
}

// The run state is reset at the first tap, but the new game is built about half a second later:
// none at 0.45 s, one at 0.55 s. The extra second would reveal a second game started by the
// repeated calls.
TEST_F(DashGameover, ReplayStartsOneNewGameAfterHalfASecond) {
    serviceHolds({});
    ASSERT_TRUE(open(1200));
    // Set after opening, so that the level of 1 seen below can be credited to Replay.
    DataStorage::setLevel(3);
    tap(menuItem(1));
    tap(menuItem(1));
    over->replay(nullptr);
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_FALSE(over->getMenu()->isEnabled());
    driver.seconds(0.45);
    EXPECT_EQ(built["Dash"], 0);
    driver.seconds(0.1);
    EXPECT_EQ(built["Dash"], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash");
    driver.seconds(1);
    EXPECT_EQ(built["Dash"], 1);
}

TEST_F(DashGameover, CloseShowsTheGamesWheelAndTheBackKeyThePreviousScreen) {
    serviceHolds({});
    ASSERT_TRUE(open(1200));
    tap(menuItem(0));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Games");
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_FALSE(over->getMenu()->isEnabled());

    // Names the wheel as the current screen before the next one opens, which makes it the screen
    // the back key returns to.
    SceneManager::setCurrentSceneTitle("Games");
    ASSERT_TRUE(open(1200));
    SceneManager::setIsTransition(true);
    touch.backKey();
    // Still the one build from Close: a back key during a transition is ignored. The next press
    // raises the count to 2.
    EXPECT_EQ(built["Games"], 1);
    SceneManager::setIsTransition(false);
    testkit::LogCapture log;
    touch.backKey();
    EXPECT_TRUE(log.contains("Back key pressed"));
    EXPECT_EQ(built["Games"], 2);
    EXPECT_EQ(DataStorage::getScore(), 1200) << "the back key keeps the run state";
}

// A six-digit score makes the message's second line long. From top to bottom the label lies above
// the field, and Okay stands to the field's right, as wide as the field's background is high.
TEST_F(DashGameover, TheMessageAndTheNameEntryLieInsideTheWindowApart) {
    serviceHolds({});
    ASSERT_TRUE(open(123456));
    const Rect message = worldBox(*over->getMessage());
    const Rect label = worldBox(*over->getChildByName("HSLabel"));
    const Rect background = worldBox(*over->getNameBackground());
    const Rect button = worldBox(*okay());
    for (const Rect& r : {message, label, background, button}) EXPECT_TRUE(inside(r, kWindow));
    EXPECT_FALSE(message.intersectsRect(label));
    EXPECT_LT(background.getMaxY(), label.getMinY());
    EXPECT_GT(button.getMinX(), background.getMaxX());
    EXPECT_NEAR(button.size.width, background.size.height, 0.5);
    for (int i = 0; i < 2; ++i) {
        const Rect item = worldBox(*menuItem(i));
        EXPECT_TRUE(inside(item, kWindow));
        EXPECT_FALSE(item.intersectsRect(buttonBox(*over->getScoresButton())))
            << "Scores stands between them";
    }
}
