// The back queue: which titles a switch queues, and what a back move runs, purges and frees.
#include <gtest/gtest.h>

#include "data/InlineWorkerLauncher.h"
#include "shell/SceneManager.h"
#include "support/SceneManagerTestPeer.h"
#include "support/ShellFixture.h"
#include "support/TestScreens.h"

namespace {

// One move and what must hold right after it: the title shown, the back queue with the oldest
// title first, and the data actions the move itself caused.
struct Step {
    void (*run)();  // nullptr: a back move
    std::string title;
    std::vector<std::string> queue;
    std::vector<std::string>
        dataActions;  // queued with the data manager by the step (navigation log left out)
};

// A named chain of moves. The start title is stored directly, without running its screen, so the
// first step leaves from it.
struct Sequence {
    const char* name;
    std::string start;
    std::vector<Step> steps;
};

const Step kBack{nullptr, "", {}, {}};

// The last title in a queue is where a back move goes. Back from Parent Bank, with Unlock, Home
// and Parent Home queued, shows Parent Home and leaves Unlock and Home. The next one shows Home,
// and there the queue ends up empty, with Unlock dropped too, and "deleteAllPlayer" is queued.
// Going back from Home to Unlock queues "deleteAll" instead.
std::vector<Sequence> sequences() {
    using S = SceneManager;
    // The way out of a game depends on the queue. From Dash Gameover with Player Home, Games and
    // Dash Intro queued, it rewinds to Games and leaves Player Home. From Dash Intro with just
    // Player Home queued there is no Games to rewind to, so it moves forward and queues Dash
    // Intro. Dash itself is missing from the queue after Dash Gameover opens.
    return {
        {"sign-in then home; back from home signs out",
         "Unlock",
         {{&S::runHome, "Home", {"Unlock"}, {}}, {nullptr, "Unlock", {}, {"deleteAll"}}}},
        {"three screens back through each",
         "Unlock",
         {{&S::runHome, "Home", {"Unlock"}, {}},
          {&S::runParentHome, "Parent Home", {"Unlock", "Home"}, {}},
          {&S::runParentBank, "Parent Bank", {"Unlock", "Home", "Parent Home"}, {}},
          {nullptr, "Parent Home", {"Unlock", "Home"}, {}},
          {nullptr, "Home", {}, {"deleteAllPlayer"}}}},
        {"a game is never queued; its back move returns to the games",
         "Player Home",
         {{&S::runGames, "Games", {"Player Home"}, {}},
          {&S::runFactory, "Candy Factory", {"Player Home", "Games"}, {}},
          {nullptr, "Games", {"Player Home"}, {}}}},
        {"a game's way out is a back move: one back from the games reaches the child's home",
         "Player Home",
         {{&S::runGames, "Games", {"Player Home"}, {}},
          {&S::runDash, "Dash Intro", {"Player Home", "Games"}, {}},
          {&S::runDashGame, "Dash", {"Player Home", "Games", "Dash Intro"}, {}},
          {&S::runDashLose, "Dash Gameover", {"Player Home", "Games", "Dash Intro"}, {}},
          {&S::backToGames, "Games", {"Player Home"}, {}},
          {nullptr, "Player Home", {}, {}}}},
        {"the way out of a game opened from elsewhere goes forward to the games",
         "Player Home",
         {{&S::runDash, "Dash Intro", {"Player Home"}, {}},
          {&S::backToGames, "Games", {"Player Home", "Dash Intro"}, {}}}},
        {"an empty queue changes nothing", "Home", {{nullptr, "Home", {}, {}}}},
        {"never-queued titles stay out",
         "Dash",
         {{&S::runDashToll, "Dash Toll", {}, {}},
          {&S::runDash, "Dash Intro", {}, {}},
          {&S::runGames, "Games", {"Dash Intro"}, {}}}},
        {"the management entry queues the bank page",
         "Parent Home",
         {{&S::runParentManagement, "Parent Bank", {"Parent Home"}, {}},
          {&S::runParentChores, "Parent Chores", {"Parent Home", "Parent Bank"}, {}},
          {nullptr, "Parent Bank", {"Parent Home"}, {}}}},
        {"forward home from the child's home frees nothing",
         "Parent Home",
         {{&S::runPlayerHome, "Player Home", {"Parent Home"}, {}}, {&S::runHome, "Home", {}, {}}}},
    };
}

class BackQueue : public shellkit::ShellFixture {};

TEST_F(BackQueue, Sequences) {
    registerAllScreens();
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    for (const auto& sequence : sequences()) {
        SCOPED_TRACE(sequence.name);
        // The queue is read by taking it off (as the back moves would), so each step's queue is read
        // after its own run of the sequence up to it, from an empty queue with the first title shown.
        for (size_t last = 0; last < sequence.steps.size(); ++last) {
            SCOPED_TRACE(testing::Message() << "step " << last);
            // The reset has to come first; the switches and screen builders are then put in again
            // for this run, and the start title is stored last.
            SceneManagerTestPeer::reset();
            SceneManager::installSwitches();
            registerAllScreens();
            SceneManager::storeSceneTitle(sequence.start);
            for (size_t index = 0; index <= last; ++index) {
                const auto& step = sequence.steps[index];
                // Emptied before each move, so the names read below belong to this step and not to
                // an earlier one.
                dm->clearActionQueue();
                if (step.run) {
                    step.run();
                } else {
                    SceneManager::runPreviousScene();
                }
                // Earlier steps are replayed just to reach this state; their own results were
                // checked in the shorter runs.
                if (index == last) {
                    std::vector<std::string> actions;
                    for (const auto& name : queuedNames()) {
                        if (name != "addOwnerLog")
                            actions.push_back(name);
                    }
                    EXPECT_EQ(actions, step.dataActions);
                    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), step.title);
                    // This read empties the queue, which does no harm here because no further move
                    // follows in this run.
                    EXPECT_EQ(testkit::takeBackQueue(), step.queue);
                }
                // Gives the screen change time to finish, so the next move starts from a settled
                // screen; the check after it catches a transition that hangs.
                driver.seconds(1.6);
                EXPECT_FALSE(SceneManager::getIsTransition());
            }
        }
    }
}

TEST_F(BackQueue, EmptyQueueAndUnknownTitlesLogAndStay) {
    testkit::LogCapture log;
    auto shown = running();
    // A single call logs both messages: first that there is no history, then that the lookup of
    // the previous title failed. The running scene and its title must come through unchanged.
    SceneManager::runPreviousScene();
    EXPECT_TRUE(log.contains("No previous scenes found."));
    EXPECT_TRUE(log.contains("Previous scene () not found"));
    EXPECT_EQ(running(), shown);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");
}

TEST_F(BackQueue, ConnectionLostLeavesTitleHistoryAlone) {
    registerAllScreens();
    // A bare scene with a known name stands for the real screen, so the test can tell by name
    // which scene is running.
    testkit::setScreenBuilder("Connection Lost", [] { return engine::Scene::create("lost"); });
    SceneManager::storeSceneTitle("Home");
    SceneManager::setCurrentSceneTitle("Parent Home");
    SceneManager::runConnectionLost();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Connection Lost");
    // The switch changes the current title but adds nothing to the history: Parent Home, the title
    // it replaced, is neither the previous title nor in the queue.
    EXPECT_EQ(SceneManager::getPrevSceneTitle(), "Home");
    EXPECT_EQ(running()->getName(), "lost");
    EXPECT_EQ(testkit::takeBackQueue(), std::vector<std::string>{"Home"});
}

}  // namespace
