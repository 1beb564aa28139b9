// Every row of the screen table: its builder, title, section flags, clean-up and switch.
#include <gtest/gtest.h>

#include "engine/scene/TransitionMoveInT.h"
#include "engine/scene/TransitionPageTurn.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "support/LogCapture.h"
#include "support/ShellFixture.h"
#include "support/TestScreens.h"

namespace {

enum class Sec { Unchanged, Parent, Child, BothOff };
enum class How { Direct, Forward, Backward, Down, Plain, Nothing };

struct Row {
    int number;
    const char* title;  // the table's title
    void (*run)();      // its run operation
    const char* shown;  // the title set (and the builder used)
    bool cleanup;
    Sec sections;
    How how;
    const char* before = "Closet";  // the title shown before the run
};

// Typed in from the table of screens, not read from the code.
const Row kRows[] = {
    {1, "Unlock", &SceneManager::runUnlock, "Unlock", false, Sec::Unchanged, How::Direct},
    {2, "Home", &SceneManager::runHome, "Home", true, Sec::BothOff, How::Plain},
    {3, "Player Home", &SceneManager::runPlayerHome, "Player Home", true, Sec::Child, How::Forward},
    {4, "Bank", &SceneManager::runNewIncome, "Bank", true, Sec::Unchanged, How::Forward},
    {5, "New Player", &SceneManager::runNewAccount, "New Player", true, Sec::Unchanged, How::Forward},
    {6, "Edit Player", &SceneManager::runEditAccount, "Edit Player", true, Sec::Unchanged, How::Forward},
    {7, "Parent Home", &SceneManager::runParentHome, "Parent Home", true, Sec::Parent, How::Forward},
    {8, "Parent Bank", &SceneManager::runParentBank, "Parent Bank", true, Sec::Parent, How::Forward},
    {9, "Parent Management", &SceneManager::runParentManagement, "Parent Bank", true, Sec::Parent,
     How::Forward},
    {10, "Parent Chores", &SceneManager::runParentChores, "Parent Chores", true, Sec::Parent, How::Forward},
    {11, "Parent Chores Management", &SceneManager::runParentChoresManagement, "Parent Chores Management",
     true, Sec::Parent, How::Forward},
    {12, "Parent Edit", &SceneManager::runEditParent, "Parent Edit", true, Sec::Parent, How::Forward},
    {13, "Resources", &SceneManager::runResources, "Resources", true, Sec::Parent, How::Forward},
    {14, "Account Sync", &SceneManager::runAccountSync, "", false, Sec::Unchanged, How::Nothing},
    {15, "Chores", &SceneManager::runChores, "Chores", true, Sec::Unchanged, How::Forward},
    {16, "Chores Minigame", &SceneManager::runChoresMiniGame, "Chores Minigame", true, Sec::Unchanged,
     How::Plain},
    {17, "Goals", &SceneManager::runGoal, "Goals", true, Sec::Unchanged, How::Forward},
    {18, "PFM", &SceneManager::runSummary, "PFM", true, Sec::Unchanged, How::Forward},
    {19, "Reconcile", &SceneManager::runReconcile, "Reconcile", true, Sec::Unchanged, How::Forward},
    {20, "Lessons", &SceneManager::runLessons, "Lessons", true, Sec::Unchanged, How::Forward},
    {21, "Achievements", &SceneManager::runAchievements, "Achievements", true, Sec::Unchanged, How::Forward},
    {22, "Parent Recurring", &SceneManager::runEditRecurring, "Parent Recurring", true, Sec::Unchanged,
     How::Forward},
    {23, "Register", &SceneManager::runNewUser, "Register", true, Sec::Unchanged, How::Direct},
    {24, "Games", &SceneManager::runGames, "Games", true, Sec::Unchanged, How::Backward},
    {24, "Games", &SceneManager::runGames, "Games", true, Sec::Unchanged, How::Forward, "Player Home"},
    {25, "Closet", &SceneManager::runCloset, "Closet", true, Sec::Unchanged, How::Plain},
    {26, "Closet Store", &SceneManager::runClosetStore, "Closet Store", true, Sec::Unchanged, How::Forward},
    {27, "Candy Factory", &SceneManager::runFactory, "Candy Factory", true, Sec::Unchanged, How::Forward},
    {28, "CF Jelly", &SceneManager::runFactoryBonus, "CF Jelly", true, Sec::Unchanged, How::Forward},
    {29, "CF Grab", &SceneManager::runFactoryGrab, "CF Grab", true, Sec::Unchanged, How::Forward},
    {30, "Dig Intro", &SceneManager::runSDIntro, "Dig Intro", true, Sec::Unchanged, How::Forward},
    {31, "Dig Select", &SceneManager::runSDSelect, "Dig Select", true, Sec::Unchanged, How::Forward},
    {32, "Dig", &SceneManager::runPigDig, "Dig", true, Sec::Unchanged, How::Forward},
    {33, "Memory Setup", &SceneManager::runSMSetup, "Memory Setup", true, Sec::Unchanged, How::Forward},
    {34, "Memory Multiplayer", &SceneManager::runSMGame, "Memory Multiplayer", true, Sec::Unchanged,
     How::Forward},
    {35, "Memory Singleplayer", &SceneManager::runSMOnePlayer, "Memory Singleplayer", true, Sec::Unchanged,
     How::Forward},
    {36, "Dash Intro", &SceneManager::runDash, "Dash Intro", true, Sec::Unchanged, How::Forward},
    {37, "Dash", &SceneManager::runDashGame, "Dash", false, Sec::Unchanged, How::Plain},
    {38, "Dash Toll", &SceneManager::runDashToll, "Dash Toll", false, Sec::Unchanged, How::Down},
    {39, "Dash Deposit", &SceneManager::runDashBank, "Dash Deposit", false, Sec::Unchanged, How::Down},
    {40, "Dash Gameover", &SceneManager::runDashLose, "Dash Gameover", false, Sec::Unchanged, How::Plain},
    {41, "Village Selector", &SceneManager::runVillageSelector, "Village Selector", true, Sec::Unchanged,
     How::Forward},
    {42, "Village", &SceneManager::runSVGame, "Village", true, Sec::Unchanged, How::Forward},
};

class ScreenTable : public shellkit::ShellFixture {
  protected:
    // A child of the scene being left with a schedule of its own: the clean-up stops it.
    std::shared_ptr<engine::Node> armProbe(const std::shared_ptr<engine::Scene>& scene) {
        auto probe = engine::Node::create();
        scene->addChild(probe);
        probe->schedule([](float) {}, 1.f, "probe");
        return probe;
    }
};

TEST_F(ScreenTable, TheTableHoldsEveryTitleInItsOrder) {
    std::vector<std::string> titles;
    for (const auto& row : kRows) {
        if (titles.empty() || titles.back() != row.title)
            titles.push_back(row.title);
    }
    EXPECT_EQ(ScreenTableHost::runTitles(), titles);
    EXPECT_EQ(SceneManager::getAllScenes().size(), 42u);
}

// The rows are fixed once installed: no second table, no row for a new title; a row's builder and
// pictures may be put in anew.
TEST_F(ScreenTable, ARowForANewTitleAndASecondTableAreRefused) {
    const auto titles = ScreenTableHost::runTitles();
    const size_t rows = ScreenTableHost::rows().size();
    testkit::LogCapture log;
    EXPECT_FALSE(ScreenTableHost::install({ScreenRow(
        "Elsewhere", [] { return engine::Scene::create(); }, ScreenRow::Section::None)}));
    EXPECT_FALSE(testkit::setScreenBuilder("Elsewhere", [] { return engine::Scene::create(); }));
    EXPECT_FALSE(ScreenTableHost::setPictures("Elsewhere", [] { return ScreenPictures{}; }));
    EXPECT_TRUE(log.contains("no row for Elsewhere; its builder is refused"));
    EXPECT_FALSE(ScreenTableHost::find("Elsewhere"));
    EXPECT_FALSE(ScreenTableHost::builderOf("Elsewhere"));
    EXPECT_EQ(ScreenTableHost::rows().size(), rows);
    EXPECT_EQ(ScreenTableHost::runTitles(), titles);

    EXPECT_TRUE(testkit::setScreenBuilder("Goals", [] { return engine::Scene::create("mine"); }));
    EXPECT_EQ(ScreenTableHost::builderOf("Goals")()->getName(), "mine");
}

TEST_F(ScreenTable, EveryRowSwitchesAsItsTableLineSays) {
    registerAllScreens();
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message()
                     << "row " << row.number << " \"" << row.title << "\" from " << row.before);
        auto old = running();
        auto probe = armProbe(old);
        tips->setVisible(true);
        SceneManager::setIsParentSection(true);
        SceneManager::setIsChildSection(true);
        SceneManager::setMusicLoaded(true);
        SceneManager::storeSceneTitle(row.before);
        SoundManager::playSound("Tap.mp3");
        SoundManager::playMusic("Ambler.mp3");
        holdDataManager();  // a foreground action runs: a transition has to wait for it
        built.clear();
        lastBuilt.clear();

        testkit::LogCapture log;
        row.run();

        if (row.how == How::Nothing) {
            EXPECT_TRUE(lastBuilt.empty());
            EXPECT_EQ(running(), old);
            EXPECT_EQ(SceneManager::getCurrentSceneTitle(), row.before);
            EXPECT_TRUE(probe->isScheduled("probe"));
            releaseDataManager();
            probe->removeFromParent();
            continue;
        }
        EXPECT_EQ(lastBuilt, row.shown) << "built by the builder of the title shown";
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), row.shown);
        const bool parentOn = row.sections == Sec::Parent || row.sections == Sec::Unchanged;
        const bool childOn = row.sections == Sec::Child || row.sections == Sec::Unchanged;
        EXPECT_EQ(SceneManager::getIsParentSection(), parentOn);
        EXPECT_EQ(SceneManager::getIsChildSection(), childOn);
        // A direct switch replaces the old scene in the same call, which stops its schedules anyway: there
        // the hidden tip manager tells the clean-up.
        if (row.how != How::Direct) {
            EXPECT_EQ(probe->isScheduled("probe"), !row.cleanup) << "the old screen's schedules";
        }
        EXPECT_EQ(SceneManager::getMusicLoaded(), std::string(row.title) != "Candy Factory");
        const bool games = std::string(row.title) == "Games";
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), !games);
        EXPECT_EQ(audio->playingEffects().empty(), games);

        auto scene = built.at(row.shown);
        if (row.how == How::Direct) {
            EXPECT_EQ(running(), scene) << "a direct switch happens in the same call";
            EXPECT_EQ(dm->getParent(), scene.get());
            EXPECT_EQ(queued("addOwnerLog"), 0);
            EXPECT_FALSE(log.contains("Starting Scene Transition"));
            EXPECT_EQ(tips->isVisible(), !row.cleanup);
        } else {
            // Waiting on the data manager: nothing switched yet, the navigation logged once.
            EXPECT_EQ(running(), old);
            EXPECT_TRUE(SceneManager::getIsTransition());
            EXPECT_EQ(tips->isVisible(), !row.cleanup);
            ASSERT_EQ(queued("addOwnerLog"), 1);
            for (const auto& item : dm->getActionQueue()) {
                if (item.action.name() == "addOwnerLog") {
                    EXPECT_EQ(item.priority, 2);
                    EXPECT_EQ(item.params, std::vector<std::string>{row.shown});
                }
            }
            releaseDataManager();
            ASSERT_TRUE(driver.until([&] { return running() != old; }, 1.0));
            EXPECT_FALSE(SceneManager::getIsTransition());
            EXPECT_TRUE(tips->isVisible());
            EXPECT_EQ(scene->getName(), row.shown);
            auto now = running();
            switch (row.how) {
                case How::Forward:
                case How::Backward: {
                    auto turn = std::dynamic_pointer_cast<engine::TransitionPageTurn>(now);
                    ASSERT_TRUE(turn) << "a page turn";
                    EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
                    EXPECT_EQ(turn->isBackwards(), row.how == How::Backward);
                    EXPECT_EQ(turn->getInScene(), scene);
                    break;
                }
                case How::Down: {
                    auto slide = std::dynamic_pointer_cast<engine::TransitionMoveInT>(now);
                    ASSERT_TRUE(slide) << "a slide from the top";
                    EXPECT_FLOAT_EQ(slide->getDuration(), 1.0f);
                    EXPECT_EQ(slide->getInScene(), scene);
                    break;
                }
                default:
                    EXPECT_EQ(now, scene) << "no effect";
            }
            driver.seconds(1.1);
            EXPECT_EQ(running(), scene);
        }
        releaseDataManager();
        dm->clearActionQueue();
        driver.frame();
    }
}

// A screen with no row (the new-income page) is shown through the switch's own steps: clean-up, title,
// switch without an effect.
TEST_F(ScreenTable, AScreenWithoutARowIsShownUnderItsTitleAndLeftBackwardsForTheBank) {
    auto old = running();
    auto probe = armProbe(old);
    SceneManager::storeSceneTitle("Player Home");
    auto scene = engine::Scene::create();
    SceneManager::sceneCleanup();
    SceneManager::setCurrentSceneTitle("New Income");
    SceneManager::transitionWithoutEffectToScene(scene);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "New Income");
    EXPECT_EQ(SceneManager::getPrevSceneTitle(), "Player Home");
    EXPECT_FALSE(probe->isScheduled("probe")) << "the old screen is cleaned up";
    ASSERT_TRUE(driver.until([&] { return running() == scene; }, 2.0));
    // Leaving it for the bank turns the page backwards.
    registerScreen("Bank");
    SceneManager::runAccount();
    ASSERT_TRUE(driver.until([&] { return running() != scene; }, 2.0));
    auto turn = std::dynamic_pointer_cast<engine::TransitionPageTurn>(running());
    ASSERT_TRUE(turn);
    EXPECT_TRUE(turn->isBackwards());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Bank");
}

}  // namespace
