// A way off a screen tapped twice leaves once: on each screen that guards its leaving, signed in to the
// demo family, two exit requests in the same frame make one switch, and the scene manager counts the
// screen as leaving from the first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DemoScreenFixture.h"
#include "engine/scene/Node.h"
#include "games/arcade/CFCoinGrab.h"
#include "games/arcade/CFGelly.h"
#include "games/arcade/CandyFactory.h"
#include "games/arcade/GameScene.h"
#include "games/closet/ClosetScene.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/dash/DashScene.h"
#include "games/dash/IntroScene.h"
#include "games/dash/WinScene.h"
#include "games/dig/SDLevelSelector.h"
#include "games/dig/SDWorldSelect.h"
#include "games/dig/SnoutlyDig.h"
#include "games/memory/SMHomeScene.h"
#include "games/memory/SMPlayScreen.h"
#include "games/village/SVMain.h"
#include "games/village/SVSelector.h"
#include "screens/home/ParentLandingScene.h"
#include "screens/parent/ParentRecurringScene.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/StyleNode.h"
#include "support/TestScreens.h"

namespace {

struct ExitCase {
    const char* title;                        // the screen shown
    bool child;                               // shown in the child's section
    const char* target;                       // the one switch the exit makes
    std::function<bool(engine::Node&)> exit;  // false when the shown screen is not the expected class
};

template <class Screen>
std::function<bool(engine::Node&)> tap(void (Screen::*entry)(engine::Node*)) {
    return [entry](engine::Node& node) {
        auto* screen = dynamic_cast<Screen*>(&node);
        if (!screen)
            return false;
        (screen->*entry)(screen);
        return true;
    };
}

std::vector<ExitCase> exitCases() {
    return {
        {"Games", true, "Closet", tap(&GameScene::selectCloset)},
        {"Closet", true, "Games", tap(&ClosetScene::wearCurrentOutfit)},
        {"Closet Store", true, "Closet", tap(&ClosetStoreScene::menuBackCallback)},
        {"Candy Factory", true, "Games", tap(&CandyFactory::exitGame)},
        {"CF Jelly", true, "Games", tap(&CFGelly::menuExitCallback)},
        {"CF Grab", true, "Games", tap(&CFCoinGrab::menuExitCallback)},
        {"Dig Select", true, "Games",
         [](engine::Node& node) {
             auto* screen = dynamic_cast<SDWorldSelect*>(&node);
             if (!screen)
                 return false;
             // A first visit offers the story first.
             if (screen->isPromptShowing())
                 screen->digIn(screen);
             // From a world's levels the back button goes to the worlds first.
             if (screen->getLevelSelector() && screen->getLevelSelector()->isVisible())
                 screen->menuBackCallback(screen);
             screen->menuBackCallback(screen);
             return true;
         }},
        {"Dig", true, "Dig Select", tap(&SnoutlyDig::menuExitCallback)},
        {"Memory Setup", true, "Games", tap(&SMHomeScene::menuBackCallback)},
        {"Memory Singleplayer", true, "Memory Setup", tap(&SMPlayScreen::menuExitCall)},
        {"Dash Intro", true, "Games", tap(&IntroScene::goBack)},
        {"Dash", true, "Dash Intro", tap(&DashScene::exitGame)},
        {"Dash Deposit", true, "Dash",
         [](engine::Node& node) {
             auto* screen = dynamic_cast<WinScene*>(&node);
             if (!screen)
                 return false;
             screen->startNextLevel(0.f);
             return true;
         }},
        {"Village Selector", true, "Games",
         [](engine::Node& node) {
             auto* screen = dynamic_cast<SVSelector*>(&node);
             if (!screen)
                 return false;
             auto back = engine::Node::create();
             back->setTag(SVSelector::kBackTag);
             screen->menuBackCallback(back.get());
             return true;
         }},
        {"Village", true, "Village Selector", tap(&SVMain::menuExitCallback)},
        {"Parent Home", false, "Games", tap(&ParentLandingScene::menuGamesCallback)},
        {"Parent Recurring", false, "Parent Bank", tap(&ParentRecurringScene::backMenuCallback)},
        // The frame's own ways off, on a screen of the frame.
        {"Goals", true, "Games", tap(&StyleNode::sideMenuGames)},
    };
}

class DemoLeaveOnce : public demotest::DemoScreenFixture, public testing::WithParamInterface<size_t> {
  protected:
    // Every title now builds a placeholder and is counted, so the switches the exit makes are seen.
    void countSwitches() {
        std::vector<std::string> titles = ScreenTableHost::runTitles();
        titles.push_back("Unlock");
        for (const auto& title : titles) {
            testkit::setScreenBuilder(title, [this, title] {
                switchedTo.push_back(title);
                return PlaceholderScreen::scene(title);
            });
        }
    }
    std::vector<std::string> switchedTo;
};

TEST_P(DemoLeaveOnce, ASecondExitWhileLeavingIsIgnoredAndTheSwitchHappensOnce) {
    const ExitCase c = exitCases().at(GetParam());
    SCOPED_TRACE(c.title);
    signInAsParent();
    if (c.child)
        becomeChild("Maya");
    else if (std::string(c.title) == "Parent Recurring")
        dm->setManagedPlayer(dm->getAllShownPlayersForUser().front());
    auto* screen = showTitle(c.title, 20.0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(SceneManager::getCurrentSceneTitle(), c.title);
    ASSERT_FALSE(SceneManager::isLeaving(screen));
    countSwitches();
    // A switch without an effect lets the screen go at once: the test keeps it to tap it again.
    const auto kept = screen->shared_from_this();

    ASSERT_TRUE(c.exit(*screen)) << "the screen shown is not the one the case taps";
    EXPECT_TRUE(SceneManager::isLeaving(screen));
    EXPECT_FALSE(SceneManager::beginLeaving(screen)) << "a leaving screen refuses another way off";
    c.exit(*screen);
    settle(20.0);
    driver.seconds(1.5);

    EXPECT_EQ(switchedTo, std::vector<std::string>{c.target});
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), c.target);
}

INSTANTIATE_TEST_SUITE_P(EveryGuardedScreen, DemoLeaveOnce, testing::Range<size_t>(0, exitCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char ch : std::string(exitCases().at(info.param).title))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

}  // namespace
