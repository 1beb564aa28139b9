// The memory game's setup: the two sliders' mappings, the names handed to the game, the fields'
// keyboard rules and the two buttons that each work once.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/widgets/TextField.h"
#include "tests/games/memory/MemoryFixture.h"
#include "ui/widgets/buttons/GenericButton.h"

using engine::Slider;
using engine::Vec2;

namespace {

// Moves the sliders by calling the scene's callback, while fields and buttons get real taps. What
// a test sets up is read back from the scene itself or, after Play, from the settings that
// SceneManager holds.
class SMHomeSceneTest : public memorytest::MemoryTest {
  protected:
    SMHomeScene* setup() {
        auto* s = show<SMHomeScene>("Memory Setup");
        EXPECT_TRUE(s);
        return s;
    }
    // The slider at a percent, reported as a drag would.
    static void slide(SMHomeScene& s, Slider* slider, int percent) {
        // Setting the percent does not tell the scene, so the event has to be sent as well.
        // Without the second step the count and its label would stay as they were.
        slider->setPercent(percent);
        s.sliderCallback(slider, Slider::EventType::ON_PERCENTAGE_CHANGED);
    }
    // The index runs from 0 to 3. The field should be visible, since a player count below i + 1
    // hides it.
    void tapField(SMHomeScene& s, int i) { touch.tap(testkit::TouchInjector::centreOf(*s.getNameField(i))); }
    // A text button stands centred on its position.
    void tapButton(GenericButton* button) {
        touch.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
};

}  // namespace

// The rows sit on both sides of each step, so a mapping that rounds differently fails. Players
// step up at 34, 67 and 100, cards at 25, 50, 75 and 100, which means the top value of either
// slider needs the full 100 percent.
TEST_F(SMHomeSceneTest, SlidersMapPercentsToPlayersAndCards) {
    auto* s = setup();
    ASSERT_TRUE(s);
    struct Players {
        int percent, players;
        const char* text;
    };
    const Players players[] = {{0, 1, "1 player"},   {33, 1, "1 player"},  {34, 2, "2 players"},
                               {66, 2, "2 players"}, {67, 3, "3 players"}, {99, 3, "3 players"},
                               {100, 4, "4 players"}};
    for (const auto& c : players) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(SMHomeScene::playersForPercent(c.percent), c.players);
        slide(*s, s->getPlayersSlider(), c.percent);
        EXPECT_EQ(s->getSettings().getNumPlayers(), c.players);
        EXPECT_EQ(s->getPlayersLabel()->getString(), c.text);
        for (int i = 0; i < 4; ++i) {
            // Fields and their boxes with an index below the player count are shown: at 67 percent
            // these are 0, 1 and 2, while 3 is hidden.
            EXPECT_EQ(s->getNameField(i)->isVisible(), i < c.players);
            EXPECT_EQ(s->getNameBox(i)->isVisible(), i < c.players);
        }
    }
    struct Cards {
        int percent, cards;
    };
    const Cards cards[] = {{0, 18},  {24, 18}, {25, 22}, {49, 22}, {50, 26},
                           {74, 26}, {75, 30}, {99, 30}, {100, 42}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(SMHomeScene::cardsForPercent(c.percent), c.cards);
        slide(*s, s->getCardsSlider(), c.percent);
        EXPECT_EQ(s->getNumCards(), c.cards);
        EXPECT_EQ(s->getCardsLabel()->getString(), std::to_string(c.cards) + " cards");
    }
    // Other events change nothing.
    s->getCardsSlider()->setPercent(0);
    // The loop above ended at 42 cards, and a percent of 0 would mean 18. The count staying at 42
    // shows that releasing the ball does not read the slider again.
    s->sliderCallback(s->getCardsSlider(), Slider::EventType::ON_SLIDEBALL_UP);
    EXPECT_EQ(s->getNumCards(), 42);
}

TEST_F(SMHomeSceneTest, DraggingTheSliderReportsItsPercent) {
    auto* s = setup();
    ASSERT_TRUE(s);
    auto* slider = s->getCardsSlider();
    const engine::Rect box = worldBox(*slider);
    touch.begin(Vec2(box.getMinX() + 1, box.getMidY()));
    // The drag ends 20 units beyond the bar, so the percent must stop at 100 instead of running
    // past it.
    touch.drag(Vec2(box.getMaxX() + 20, box.getMidY()), 10, &driver);
    touch.end();
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_EQ(s->getNumCards(), 42);
    EXPECT_TRUE(labelShown("42 cards"));
}

TEST_F(SMHomeSceneTest, PlayUntouchedStartsTheOnePlayerGame) {
    auto* s = setup();
    ASSERT_TRUE(s);
    for (const char* text : {"Memory Setup", "1 player", "18 cards", "Play!", "Exit Memory"})
        EXPECT_TRUE(labelShown(text)) << text;
    EXPECT_TRUE(offWindow().empty());
    tapButton(s->getPlayButton());
    EXPECT_TRUE(s->getSubmitted());
    EXPECT_FALSE(s->getNameField(0)->isEnabled());
    // Play has been accepted, but the scene change waits, so no game may have been built yet at
    // this point.
    EXPECT_EQ(builtCount("Memory Singleplayer"), 0);  // 0.2 s later
    auto* game = waitFor<SMOnePlayer>();
    ASSERT_TRUE(game);
    EXPECT_EQ(builtCount("Memory Singleplayer"), 1);
    EXPECT_EQ(SceneManager::getSMPlayers(), 1);
    EXPECT_EQ(SceneManager::getSMCards(), 18);
    // The untouched name field is handed over as "Player 1" and not as an empty name.
    EXPECT_EQ(SceneManager::getSMNames(), std::vector<std::string>{"Player 1"});
    EXPECT_EQ(game->getGrid()->getBoard().size(), 18u);
}

TEST_F(SMHomeSceneTest, ThreePlayersWithAnEmptySecondFieldAndAFourthIgnored) {
    auto* s = setup();
    ASSERT_TRUE(s);
    // The slider goes to four players first, so that the last field is on show when its text is
    // set, and then down to three. The names handed over must follow the final count.
    slide(*s, s->getPlayersSlider(), 100);
    s->getNameField(0)->setString("Ann");
    s->getNameField(2)->setString("Cy");
    s->getNameField(3)->setString("Dee");
    slide(*s, s->getPlayersSlider(), 67);
    EXPECT_FALSE(s->getNameField(3)->isVisible());
    EXPECT_EQ(s->getNameField(3)->getString(), "Dee");  // hidden, not cleared
    slide(*s, s->getCardsSlider(), 50);
    tapButton(s->getPlayButton());
    ASSERT_TRUE(waitFor<SMGame>());
    EXPECT_EQ(builtCount("Memory Multiplayer"), 1);
    EXPECT_EQ(SceneManager::getSMPlayers(), 3);
    EXPECT_EQ(SceneManager::getSMCards(), 26);
    // Dee is still in the hidden field but is left out, and the empty second field is filled by
    // its own position, giving "Player 2".
    EXPECT_EQ(SceneManager::getSMNames(), (std::vector<std::string>{"Ann", "Player 2", "Cy"}));
}

TEST_F(SMHomeSceneTest, LoweringTheCountHidesFieldsAndRaisingItShowsTheirText) {
    auto* s = setup();
    ASSERT_TRUE(s);
    slide(*s, s->getPlayersSlider(), 100);
    s->getNameField(3)->setString("Dee");
    slide(*s, s->getPlayersSlider(), 0);
    EXPECT_FALSE(s->getNameField(3)->isVisible());
    EXPECT_FALSE(s->getNameBox(1)->isVisible());
    slide(*s, s->getPlayersSlider(), 100);
    EXPECT_TRUE(s->getNameField(3)->isVisible());
    EXPECT_EQ(s->getNameField(3)->getString(), "Dee");
}

// Two limits act at different moments: the length is cut while typing, and characters that cannot
// be kept are dropped when the keyboard closes. The field is dimmed while it is empty and not
// being edited.
TEST_F(SMHomeSceneTest, NamesStopAtTenCharactersAndLoseWhatCannotBeKept) {
    auto* s = setup();
    ASSERT_TRUE(s);
    auto* field = s->getNameField(0);
    EXPECT_EQ(field->getOpacity(), SMHomeScene::kHintOpacity);
    tapField(*s, 0);
    ASSERT_TRUE(field->getAttachWithIME());
    EXPECT_EQ(field->getOpacity(), 255);
    keyboard.type("Zoë Åsa-Björk");
    // The typed name has 13 characters. The ten kept take 12 bytes in UTF-8, because ë and Å need
    // two each, so a limit counted in bytes would cut the name earlier.
    EXPECT_EQ(field->getString(), "Zoë Åsa-Bj");  // ten characters, not ten bytes
    keyboard.close();
    EXPECT_FALSE(field->getAttachWithIME());
    // Closing removes ë and Å and leaves eight characters. The freed places are not refilled with
    // the letters cut off before.
    EXPECT_EQ(field->getString(), "Zo sa-Bj");
    EXPECT_EQ(field->getOpacity(), 255);
    // Emptied, it dims again.
    tapField(*s, 0);
    // Twenty is more than the eight characters left, so the surplus presses fall on an empty
    // field.
    keyboard.backspace(20);
    keyboard.pressReturn();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getOpacity(), SMHomeScene::kHintOpacity);
}

TEST_F(SMHomeSceneTest, PlayAndExitEachWorkOnce) {
    auto* s = setup();
    ASSERT_TRUE(s);
    tapButton(s->getPlayButton());
    tapButton(s->getPlayButton());
    // Play and Exit share one way off the screen: once Play is accepted, neither Exit nor the back
    // key may lead to the games list.
    tapButton(s->getExitButton());  // a second way off is refused too
    touch.backKey();
    ASSERT_TRUE(waitFor<SMOnePlayer>());
    driver.seconds(1.0);
    EXPECT_EQ(builtCount("Memory Singleplayer"), 1);
    EXPECT_EQ(builtCount("Games"), 0);

    // A fresh setup is needed for the other direction, because the first one has already been
    // left. Here Exit goes first and Play must be refused, so the count of one-player games stays
    // at 1.
    auto* again = show<SMHomeScene>("Memory Setup");
    ASSERT_TRUE(again);
    tapButton(again->getExitButton());
    EXPECT_TRUE(again->getLeaving());
    tapButton(again->getExitButton());
    tapButton(again->getPlayButton());
    driver.seconds(2.0);
    EXPECT_EQ(builtCount("Games"), 1);
    EXPECT_EQ(builtCount("Memory Singleplayer"), 1);
}

TEST_F(SMHomeSceneTest, ASecondSetupReplacesTheFirst) {
    auto* s = setup();
    ASSERT_TRUE(s);
    slide(*s, s->getPlayersSlider(), 34);
    s->getNameField(0)->setString("Ann");
    s->getNameField(1)->setString("Bob");
    tapButton(s->getPlayButton());
    ASSERT_TRUE(waitFor<SMGame>());
    EXPECT_EQ(SceneManager::getSMNames(), (std::vector<std::string>{"Ann", "Bob"}));
    auto* second = show<SMHomeScene>("Memory Setup");
    ASSERT_TRUE(second);
    // Only the cards slider is moved on the second setup. One player and the name "Player 1" must
    // therefore come from its own defaults and not from the Ann and Bob game before it.
    slide(*second, second->getCardsSlider(), 100);
    tapButton(second->getPlayButton());
    ASSERT_TRUE(waitFor<SMOnePlayer>());
    EXPECT_EQ(SceneManager::getSMPlayers(), 1);
    EXPECT_EQ(SceneManager::getSMCards(), 42);
    EXPECT_EQ(SceneManager::getSMNames(), std::vector<std::string>{"Player 1"});
}
