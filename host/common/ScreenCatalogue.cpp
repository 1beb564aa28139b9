#include "host/common/ScreenCatalogue.h"

#include <algorithm>
#include <vector>

#include "games/arcade/CFCoinGrab.h"
#include "games/arcade/CFGelly.h"
#include "games/arcade/CandyFactory.h"
#include "games/arcade/GameScene.h"
#include "games/closet/ClosetScene.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/dash/DashScene.h"
#include "games/dash/ForkScene.h"
#include "games/dash/IntroScene.h"
#include "games/dash/LoseScene.h"
#include "games/dash/WinScene.h"
#include "games/dig/SDIntro.h"
#include "games/dig/SDWorldSelect.h"
#include "games/dig/SnoutlyDig.h"
#include "games/memory/SMGame.h"
#include "games/memory/SMHomeScene.h"
#include "games/memory/SMOnePlayer.h"
#include "games/village/SVMain.h"
#include "games/village/SVSelector.h"
#include "screens/bank/BankScene.h"
#include "screens/bank/HistoryScene.h"
#include "screens/chores/ChoresScene.h"
#include "screens/chores/ParentChoresManagementScene.h"
#include "screens/chores/ParentChoresScene.h"
#include "screens/chores/TrashShootOutScene.h"
#include "screens/goals/AchievementManager.h"
#include "screens/goals/AchievementScene.h"
#include "screens/goals/GoalScene.h"
#include "screens/goals/LessonsScene.h"
#include "screens/home/EditParentScene.h"
#include "screens/home/EditPlayerScene.h"
#include "screens/home/HomeScene.h"
#include "screens/home/NewPlayerScene.h"
#include "screens/home/NewUserScene.h"
#include "screens/home/ParentLandingScene.h"
#include "screens/home/PlayerLandingScene.h"
#include "screens/home/ResourcesScene.h"
#include "screens/parent/ParentBankScene.h"
#include "screens/parent/ParentRecurringScene.h"
#include "screens/parent/ReconcileScene.h"
#include "shell/SceneManager.h"

void registerScreens() {
    // Each screen registers its builder here when it lands; the start-up's placeholders stand in for
    // the rest.
    SceneManager::setScreenBuilder("Home", [] { return HomeScene::scene(); });
    SceneManager::setScreenBuilder("Parent Home", [] { return ParentLandingScene::scene(); });
    SceneManager::setScreenBuilder("Resources", [] { return ResourcesScene::scene(); });
    SceneManager::setScreenBuilder("Register", [] { return NewUserScene::scene(); });
    SceneManager::setScreenBuilder("Parent Edit", [] { return EditParentScene::scene(); });
    SceneManager::setScreenBuilder("New Player", [] { return NewPlayerScene::scene(); });
    SceneManager::setScreenBuilder("Edit Player", [] { return EditPlayerScene::scene(); });
    SceneManager::setScreenBuilder("Chores", [] { return ChoresScene::scene(); });
    SceneManager::setScreenBuilder("Parent Chores", [] { return ParentChoresScene::scene(); });
    SceneManager::setScreenBuilder("Parent Chores Management",
                                   [] { return ParentChoresManagementScene::scene(); });
    SceneManager::setScreenBuilder("Chores Minigame", [] { return TrashShootOutScene::scene(); });
    SceneManager::setScreenBuilder("Parent Bank", [] { return ParentBankScene::scene(); });
    SceneManager::setScreenBuilder("Goals", [] { return GoalScene::scene(); });
    SceneManager::setScreenBuilder("Achievements", [] { return AchievementScene::scene(); });
    // The pop-up queue of earned achievements, which the scene switch and the frames reach through
    // the shell's registration.
    AchievementManager::install();
    SceneManager::setScreenBuilder("Lessons", [] { return LessonsScene::createScene(); });
    SceneManager::setScreenBuilder("Bank", [] { return BankScene::scene(); });
    SceneManager::setScreenBuilder("PFM", [] { return HistoryScene::scene(); });
    SceneManager::setScreenBuilder("Reconcile", [] { return ReconcileScene::scene(); });
    SceneManager::setScreenBuilder("Dig", [] { return SnoutlyDig::scene(); });
    SceneManager::setScreenBuilder("Dash", [] { return DashScene::createScene(); });
    SceneManager::setScreenBuilder("Dig Select", [] { return SDWorldSelect::scene(); });
    SceneManager::setScreenBuilder("Dig Intro", [] { return SDIntro::scene(); });
    SceneManager::setScreenBuilder("Village", [] { return SVMain::scene(); });
    SceneManager::setScreenBuilder("Village Selector", [] { return SVSelector::scene(); });
    SceneManager::setScreenBuilder("Dash Toll", [] { return ForkScene::createScene(); });
    SceneManager::setScreenBuilder("Dash Deposit", [] { return WinScene::createScene(); });
    SceneManager::setScreenBuilder("Parent Recurring", [] { return ParentRecurringScene::scene(); });
    SceneManager::setScreenBuilder("Games", [] { return GameScene::scene(); });
    SceneManager::setScreenBuilder("Candy Factory", [] { return CandyFactory::scene(); });
    SceneManager::setScreenBuilder("CF Jelly", [] { return CFGelly::scene(); });
    SceneManager::setScreenBuilder("CF Grab", [] { return CFCoinGrab::scene(); });
    SceneManager::setScreenBuilder("Closet", [] { return ClosetScene::scene(); });
    SceneManager::setScreenBuilder("Closet Store", [] { return ClosetStoreScene::scene(); });
    SceneManager::setScreenBuilder("Memory Setup", [] { return SMHomeScene::scene(); });
    SceneManager::setScreenBuilder("Memory Multiplayer", [] { return SMGame::scene(); });
    SceneManager::setScreenBuilder("Memory Singleplayer", [] { return SMOnePlayer::scene(); });
    SceneManager::setScreenBuilder("Player Home", [] { return PlayerLandingScene::scene(); });
    SceneManager::setScreenBuilder("Dash Intro", [] { return IntroScene::createScene(); });
    SceneManager::setScreenBuilder("Dash Gameover", [] { return LoseScene::createScene(); });
}

bool isChildSectionTitle(const std::string& title) {
    static const std::vector<std::string> outside = {"Unlock",
                                                     "Home",
                                                     "Register",
                                                     "New Player",
                                                     "Parent Home",
                                                     "Parent Bank",
                                                     "Parent Management",
                                                     "Parent Chores",
                                                     "Parent Chores Management",
                                                     "Parent Edit",
                                                     "Resources",
                                                     "Account Sync",
                                                     "Parent Recurring",
                                                     "Reconcile",
                                                     "Welcome!",
                                                     "Connection Lost"};
    return std::find(outside.begin(), outside.end(), title) == outside.end();
}
