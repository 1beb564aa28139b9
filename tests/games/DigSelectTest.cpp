// The dig world and level selection: the unlocked level of a visit, the locks and open counts, the
// intro prompt, launching and leaving.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "games/dig/SDLevelSelector.h"
#include "games/dig/SDLevelSelectorButton.h"
#include "games/dig/SDPlayRules.h"
#include "games/dig/SDWorldSelect.h"
#include "games/dig/SDWorldSelectorButton.h"
#include "support/LogCapture.h"
#include "tests/games/DigFixture.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

// Each test opens the screen through open() first, because the press helpers reach their buttons
// through `select` and have no null check.
class DigSelect : public digtest::DigFixture {
  protected:
    SDWorldSelect* open() {
        select = show<SDWorldSelect>(SDWorldSelect::scene());
        return select;
    }
    // Collects the saves of the unlocked level in request order, each as "player:value", for
    // instance "Amy:7". settle() has to come before the requests are read, and saves under other
    // names are left out.
    std::vector<std::string> unlockWrites() {
        settle();
        std::vector<std::string> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            if (r.field("name") == "SDUnlocked")
                out.push_back(r.field("playername") + ":" + r.field("value"));
        return out;
    }
    // A node's position is in its parent's coordinates, so the parent converts it to the world
    // point to tap. Going through touch means a button that is covered or disabled is tested as a
    // player would meet it.
    void press(Node* node) { touch.tap(node->getParent()->convertToWorldSpace(node->getPosition())); }
    void pressWorld(int n) { press(select->getWorldButtons()[size_t(n - 1)].get()); }
    // `b` counts from 1 within the world being shown, so it equals the overall level number only
    // in world 1.
    void pressLevel(int b) { press(select->getLevelSelector()->getButtons()[size_t(b - 1)].get()); }
    // The key ends in the player's name, so this silences the prompt for Amy alone.
    void skipPrompt() { Settings::shared()->setBool("SDIntroAmy", true); }
    SDWorldSelect* select = nullptr;
};

// Worlds hold ten levels each. An unlocked level of 15 therefore opens world 2 and leaves 15 - 10
// = 5 open buttons there, while 10 fills world 1 without opening world 2. The row wins over the
// local value, which counts only when the row is missing; with neither, the level is 1.
TEST_F(DigSelect, TheVisitsUnlockedLevelLocksAndOpenCounts) {
    struct Case {
        const char* row;  // nullptr: no "Dig" row
        int local;        // -1: no local value
        int unlocked;
        std::vector<bool> worldLocked;
        // `worldShown` counts from 1 and names the highest open world, the one where the open
        // count can be less than ten.
        int worldShown, openCount;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        // The older local copy is used, and the row is repaired with that value, not "1".
        {nullptr, 7, 7, {false, true, true, true}, 1, 7, {"Amy:7"}},
        {nullptr, -1, 1, {false, true, true, true}, 1, 1, {"Amy:1"}},
        {"10", 3, 10, {false, true, true, true}, 1, 10, {}},
        {"15", -1, 15, {false, false, true, true}, 2, 5, {}},
        {"40", -1, 40, {false, false, false, false}, 4, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row ? c.row : "none");
        // The cases share one service and one data model, so the requests and rows of the case
        // before must go first.
        service.clearRequests();
        dm->apply([](DataModel& m) { m.gameData.clear(); });
        if (c.row)
            putData("Dig", "SDUnlocked", c.row);
        // Settings outlive a pass of the loop: without the removal, the second case would find a
        // local value left from the first, which set 7, and never reach the default of 1.
        if (c.local >= 0)
            Settings::shared()->setInt("SDUnlocked", c.local);
        else
            Settings::shared()->remove("SDUnlocked");
        skipPrompt();
        ASSERT_TRUE(open());
        EXPECT_EQ(select->getUnlocked(), c.unlocked);
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(select->getWorldButtons()[size_t(w)]->getLocked(), c.worldLocked[size_t(w)]);
        // Opening the screen is enough to trigger the repair. A row that exists is never
        // rewritten, even where the local value differs, as with 10 against 3.
        EXPECT_EQ(unlockWrites(), c.writes);
        pressWorld(c.worldShown);
        ASSERT_TRUE(select->getLevelSelector()->isVisible());
        EXPECT_EQ(select->getTitle()->getString(), "Select a Level");
        // This count hides the fixture's open() from here to the end of the pass, so it has to
        // stay below the call above.
        int open = 0;
        for (const auto& b : select->getLevelSelector()->getButtons()) open += b->getLocked() ? 0 : 1;
        EXPECT_EQ(open, c.openCount);
    }
}

// With level 3 unlocked, world 2 is locked, and in world 1 button 3 is the last open one and
// button 4 the first locked one.
TEST_F(DigSelect, PadlocksClingAndAnOpenLevelLaunchesOnce) {
    putData("Dig", "SDUnlocked", "3");
    skipPrompt();
    ASSERT_TRUE(open());
    pressWorld(2);
    EXPECT_FALSE(select->getLevelSelector()->isVisible());
    // The count runs over the whole test: this cling is the first, and the locked level further
    // down makes it 2, so opening world 1 must add none.
    EXPECT_EQ(played("cling1.wav"), 1);
    // Locked buttons show dimmed; the level buttons take their world's colour.
    auto shown = [](MenuItemImage* item) { return item->getNormalImage(); };
    EXPECT_EQ(shown(select->getWorldButtons()[1]->getItem())->getDisplayedOpacity(), 155);
    EXPECT_EQ(shown(select->getWorldButtons()[0]->getItem())->getDisplayedOpacity(), 255);
    pressWorld(1);
    // Read after world 1 is opened, since the colour checked below is that world's.
    const auto& levels = select->getLevelSelector()->getButtons();
    EXPECT_EQ(shown(levels[3]->getItem())->getDisplayedOpacity(), 155);
    EXPECT_EQ(shown(levels[2]->getItem())->getDisplayedOpacity(), 255);
    const Color3B green = shown(levels[2]->getItem())->getDisplayedColor();
    EXPECT_EQ(std::tuple(green.r, green.g, green.b), std::tuple(85, 174, 30));
    pressLevel(4);
    EXPECT_EQ(played("cling1.wav"), 2);
    EXPECT_FALSE(select->isLaunching());
    pressLevel(3);
    EXPECT_TRUE(select->isLaunching());
    EXPECT_EQ(SDSessionData::getLevelNum(), 3);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dig");
    // Level 2 is unlocked, so only the launch already under way can refuse it; had the press
    // counted, the session's level would have become 2.
    pressLevel(2);  // the screen waits for its switch
    EXPECT_EQ(SDSessionData::getLevelNum(), 3);
}

TEST_F(DigSelect, ExitReturnsToTheWorldsThenLeaves) {
    skipPrompt();
    ASSERT_TRUE(open());
    pressWorld(1);
    // One button serves both steps: with the levels showing it goes back to the worlds, and with
    // the worlds showing it leaves for the hub.
    press(select->getExitButton());
    EXPECT_FALSE(select->getLevelSelector()->isVisible());
    EXPECT_TRUE(select->getWorldButtons()[0]->isVisible());
    EXPECT_EQ(select->getTitle()->getString(), "Select a World");
    EXPECT_NE(SceneManager::getCurrentSceneTitle(), "Games");
    press(select->getExitButton());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Games");
}

TEST_F(DigSelect, ThePromptOncePerPlayerPerDeviceAndWhatWorksUnderIt) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(select->isPromptShowing());
    ASSERT_TRUE(select->getChildByName("introPrompt"));
    // World buttons and the exit do nothing under the prompt.
    pressWorld(1);
    EXPECT_FALSE(select->getLevelSelector()->isVisible());
    // Calling the handler directly bypasses the touch path, so this holds only if the handler
    // itself refuses while the prompt is up.
    select->menuBackCallback(nullptr);
    EXPECT_NE(SceneManager::getCurrentSceneTitle(), "Games");
    press(select->getChildByName("digInBtn"));
    // The prompt stops counting as showing at once, but its nodes take a moment to go, hence the
    // wait before looking for them.
    EXPECT_FALSE(select->isPromptShowing());
    driver.seconds(0.6);
    EXPECT_FALSE(select->getChildByName("introPrompt"));
    EXPECT_FALSE(select->getChildByName("playIntroBtn"));
    // A second visit of the same player shows no prompt; another player's first does.
    ASSERT_TRUE(open());
    // Nothing here calls skipPrompt(), so it is the first visit itself that recorded the prompt as
    // seen.
    EXPECT_FALSE(select->isPromptShowing());
    choose(ben);
    ASSERT_TRUE(open());
    EXPECT_TRUE(select->isPromptShowing());
    // The corner intro button works under the prompt.
    press(select->getChildByName("introButton"));
    EXPECT_TRUE(SDSessionData::getIntroWatched());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dig Intro");
}

// The first-visit prompt is one panel: the question over "Play Intro" over "Dig In!", all on it, and
// the panel leaves with the prompt.
TEST_F(DigSelect, ThePromptsQuestionAndButtonsStandOnItsPanel) {
    ASSERT_TRUE(open());
    Node* dim = select->getChildByName("introPrompt");
    ASSERT_TRUE(dim);
    auto* panel = dim->getChildByName("introPanel");
    auto* question = dynamic_cast<Label*>(dim->getChildByName("introQuestion"));
    ASSERT_TRUE(panel && question);
    EXPECT_EQ(question->getString(), SDWorldSelect::kIntroQuestion);
    // Gives a node's box in world coordinates. `centred` says where the node's own origin lies: a
    // 100 by 40 button spans -50..50 and -20..20, while a label starts at 0,0. The wrong flag
    // would shift the box by half its size.
    auto worldBox = [](const Node& n, bool centred) {
        const Size s = n.getContentSize();
        const Rect local =
            centred ? Rect(-s.width / 2, -s.height / 2, s.width, s.height) : Rect(0, 0, s.width, s.height);
        return n.getNodeToWorldTransform().apply(local);
    };
    // The panel's bounding box is in the coordinates of its parent, so the parent's transform is
    // the one to apply.
    const Rect onPanel = dim->getNodeToWorldTransform().apply(panel->getBoundingBox());
    const Rect window(0, 0, 540, 960);
    EXPECT_TRUE(window.containsPoint(onPanel.origin) &&
                window.containsPoint(Vec2(onPanel.getMaxX(), onPanel.getMaxY())));
    const Rect asked = worldBox(*question, false);
    // The two buttons are children of the screen, not of the dimming node that holds the question,
    // so nothing but these checks ties them to the panel.
    const Rect play = worldBox(*select->getChildByName("playIntroBtn"), true);
    const Rect dig = worldBox(*select->getChildByName("digInBtn"), true);
    for (const auto& [what, box] : {std::pair{"question", asked}, {"Play Intro", play}, {"Dig In!", dig}}) {
        SCOPED_TRACE(what);
        EXPECT_GE(box.getMinX(), onPanel.getMinX() + 10);
        EXPECT_LE(box.getMaxX(), onPanel.getMaxX() - 10);
        EXPECT_GE(box.getMinY(), onPanel.getMinY() + 10);
        EXPECT_LE(box.getMaxY(), onPanel.getMaxY() - 10);
    }
    // Y grows upwards, so "above" means that the lower edge of one box is at or over the upper
    // edge of the next. The half unit below allows for edges that just touch.
    EXPECT_GE(asked.getMinY(), play.getMaxY());
    EXPECT_GE(play.getMinY(), dig.getMaxY() - 0.5f);
    // The buttons draw over the panel, which draws over the dimmed screen.
    EXPECT_GT(select->getChildByName("playIntroBtn")->getLocalZOrder(), dim->getLocalZOrder());

    press(select->getChildByName("digInBtn"));
    driver.seconds(0.6);
    EXPECT_FALSE(select->getChildByName("introPrompt"));
    // Checked separately because removing the dimming node would not take its sibling button with
    // it.
    EXPECT_FALSE(select->getChildByName("digInBtn"));
}

TEST_F(DigSelect, TheBackKeyWorksButNotDuringATransition) {
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "Dig" : "Dig Select");
        if (playing)
            ASSERT_TRUE(play(1));
        else
            ASSERT_TRUE(open());
        // A fresh capture for each screen, since a message kept from the first pass would fail the
        // check made during the second transition.
        testkit::LogCapture logs;
        SceneManager::setIsTransition(true);
        touch.key(KeyCode::BACK);
        EXPECT_FALSE(logs.contains("Back key pressed"));
        SceneManager::setIsTransition(false);
        touch.key(KeyCode::BACK);
        EXPECT_TRUE(logs.contains("Back key pressed"));
    }
}

}  // namespace
