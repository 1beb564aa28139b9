// The data manager's queue, state machine, re-login, connection-lost reaction, orphaned workers and
// achievements, driven through the state check with stand-in actions.
#include <gtest/gtest.h>

#include "api/GameData.h"
#include "api/PlayerAchievementData.h"
#include "core/LoadingBar.h"
#include "data/BusyLayer.h"
#include "data/ThinkerStandIn.h"
#include "engine/base/Log.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/SceneTree.h"

using namespace datakit;

namespace {

// Uses the same text as game id and name, because the tests look the entry up by that pair. The
// value is text, so a test can also store something that is no number.
std::shared_ptr<GameData> pointsDatum(const std::string& value) {
    auto datum = std::make_shared<GameData>();
    datum->gameid = "SnoutlyPoints";
    datum->name = "SnoutlyPoints";
    datum->value = value;
    return datum;
}

std::shared_ptr<PlayerAchievementData> achievement(const std::string& id, const std::string& reward) {
    return makeAchievement(id, reward);
}

// The manager's busy layer and load bar, as they float over the screen.
BusyLayer& busyLayer(DataManager& manager) {
    // Searches the manager's own nodes by type, so a test looks at the very layer the manager
    // shows and hides.
    auto* layer = testkit::findFirst<BusyLayer>(manager);
    EXPECT_TRUE(layer);
    return *layer;
}
LoadingBar& loadBar(DataManager& manager) {
    auto* bar = testkit::findFirst<LoadingBar>(manager);
    EXPECT_TRUE(bar);
    return *bar;
}

}  // namespace

// ---- Priorities and readiness ----

struct ReadinessCase {
    const char* name;
    std::vector<int> priorities;
    bool startFront;  // the front item's worker has started (state 0)
    bool ready;
    // The first 0 or 1 from the front of the queue, or 2 if there is none; it is not the smallest
    // value in the queue.
    int highest;
    // True when that first foreground priority is 1. A 0 holds screens up as well, but without the
    // layer.
    bool thinkerWanted;
};

class ReadinessTest : public DataManagerFixture, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(ReadinessTest, FollowsQueueAndState) {
    const auto& c = GetParam();
    // Holds each worker back until runNext(), so the state in between can be examined. With an
    // inline launcher the action is over within the check that starts it.
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    ScriptedAction action("work");
    for (int p : c.priorities) dm->queueDataAction(action.item(p, {"a", "b"}));
    if (c.startFront)
        check();
    EXPECT_EQ(dm->getManagerState(), c.startFront ? DataManager::kBusy : DataManager::kReady);
    EXPECT_EQ(dm->getHighestPriority(), c.highest);
    EXPECT_EQ(dm->getDMReadyToProceed(), c.ready);
    // The wish for the busy layer: one already up stays up at the next indicator update, or goes.
    busyLayer(*dm).setVisible(true);
    dm->updateThinkerWheel();
    // Starting from a visible layer gives the false cases their meaning: the update has to hide
    // it.
    EXPECT_EQ(busyLayer(*dm).isVisible(), c.thinkerWanted);
    if (c.priorities.empty()) {
        EXPECT_TRUE(dm->getLastParams().empty());
    }
    // Ends the held worker where startFront began one; in the other cases nothing is waiting.
    launcher->runNext();
}

// The first foreground item decides and later ones are not looked at: {2, 1, 0} gives 1, although
// a 0 follows, and {2, 0, 1} gives 0. The values 7 and -1 are treated like 2, so they hold up no
// screen.
INSTANTIATE_TEST_SUITE_P(
    Queue, ReadinessTest,
    ::testing::Values(ReadinessCase{"Empty", {}, false, true, 2, false},
                      ReadinessCase{"OnlyBackgroundRunning", {2, 2}, true, true, 2, false},
                      ReadinessCase{"FirstForegroundDecides", {2, 0, 1}, false, false, 0, false},
                      ReadinessCase{"BusyWishForPriorityOne", {1}, false, false, 1, true},
                      ReadinessCase{"BusyWishBehindBackground", {2, 1, 0}, true, false, 1, true},
                      ReadinessCase{"PriorityZeroWantsNoIndicator", {0, 1}, true, false, 0, false},
                      ReadinessCase{"OtherValuesAreBackground", {7, -1}, false, true, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerFixture, BackgroundWorkKeepsTheBusyLayerHidden) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    ScriptedAction action("background");
    dm->queueDataAction(action.item(2));
    check();
    EXPECT_TRUE(dm->getDMReadyToProceed());
    dm->updateThinkerWheel();
    EXPECT_FALSE(busyLayer(*dm).isVisible());
    launcher->runNext();
}

TEST_F(DataManagerFixture, PriorityOneShowsTheBusyLayerWhileItRuns) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    ScriptedAction action("foreground");
    dm->queueDataAction(action.item(1));
    // False from the moment the item is queued, before any worker has started.
    EXPECT_FALSE(dm->getDMReadyToProceed());
    dm->setThinkerText("Logging in...");
    check();
    auto& layer = busyLayer(*dm);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_TRUE(layer.isAnimationActive());
    EXPECT_EQ(layer.getWorkingText(), "Logging in...");
    launcher->runNext();
    check();  // success popped, queue empty: everything reset
    EXPECT_FALSE(layer.isVisible());
    EXPECT_FALSE(layer.isAnimationActive());

    // The text went back: the next step that sets none shows "Working...", not the last step's text.
    ScriptedAction quiet("quiet");
    dm->queueDataAction(quiet.item(1));
    EXPECT_FALSE(dm->getDMReadyToProceed());  // as a screen asks
    check(2);                                 // starts the worker, then updates the indicator
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(layer.getWorkingText(), "Working...");
    launcher->runNext();
    check();
    // The wish ended with the queue: a layer left up goes at the next indicator update.
    layer.setVisible(true);
    dm->updateThinkerWheel();
    EXPECT_FALSE(layer.isVisible());
}

TEST_F(DataManagerFixture, AShownLoadBarStaysUpAcrossSuccessesUntilTheQueueIsEmpty) {
    ScriptedAction step("step");
    DataAction counting("counting", [](DataManager& manager, std::vector<std::string>) {
        manager.completeLoadBarTask();
        testManager(manager).succeed();
    });
    // Four tasks of which only one gets completed: the bar must go at the end because the queue is
    // empty, not because the bar is full.
    dm->setLoadBarTasks(4);
    dm->showLoadBar();
    dm->queueDataAction(counting, {}, 1);
    dm->queueDataAction(step.item(1));
    // The first check runs the counting action; the second pops it and runs the step. The bar has
    // then lived through one handled success.
    check(2);
    auto& bar = loadBar(*dm);
    EXPECT_TRUE(bar.isVisible()) << "kept after the first success";
    EXPECT_EQ(bar.getNumTasksComplete(), 1);
    // Pops the last item, which empties the queue and ends the keep that showLoadBar() asked for.
    check();
    EXPECT_FALSE(bar.isVisible());

    // The keep ended with the queue: a bar a step shows without keeping it (as the sign-in does) goes
    // with that step's success, though more is queued.
    DataAction showing("showing", [](DataManager& manager, std::vector<std::string>) {
        // Makes the node visible directly, without showLoadBar(), so the manager has no request to
        // keep it up.
        loadBar(manager).setVisible(true);
        testManager(manager).succeed();
    });
    dm->queueDataAction(showing, {}, 1);
    dm->queueDataAction(step.item(1));
    // Runs the action that shows the bar. Its success is handled in the next check, where the bar
    // goes although the step is still to come.
    check();
    ASSERT_TRUE(bar.isVisible());
    check();
    EXPECT_FALSE(bar.isVisible());
    check();
}

TEST_F(DataManagerFixture, AProblemHidesTheLoadBar) {
    ScriptedAction failing("failing", {failure("Nope")});
    dm->queueDataAction(failing.item(1));
    // A second item stays queued, so the bar cannot have gone merely because the queue ran empty.
    dm->queueDataAction(failing.item(1));
    dm->showLoadBar();
    // The first check runs the action and leaves kProblem; the second turns a foreground problem
    // into kError.
    check(2);
    EXPECT_FALSE(loadBar(*dm).isVisible());
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
}

// ---- State machine ----

TEST_F(DataManagerFixture, SuccessPopsTheItemAndStartsTheNextInTheSameCheck) {
    ScriptedAction first("first"), second("second");
    dm->queueDataAction(first.item(0, {"x"}));
    dm->queueDataAction(second.item(0));
    check();
    EXPECT_EQ(first.runs(), 1u);
    EXPECT_EQ(first.paramsOfRun(0), std::vector<std::string>{"x"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    // The finished item stays at the front until the next check pops it, so the queue still lists
    // "first" although it has run.
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"first", "second"}));
    check();
    EXPECT_EQ(second.runs(), 1u);
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"second"});
    check();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    EXPECT_TRUE(dm->getDMReadyToProceed());
    EXPECT_EQ(first.runs(), 1u);
}

TEST_F(DataManagerFixture, ForegroundFailureBlocksTheQueueUntilClearError) {
    ScriptedAction failing("failing", {failure("Invalid amount", "T12")});
    ScriptedAction next("next");
    dm->queueDataAction(failing.item(1, {"p0", "p1"}));
    dm->queueDataAction(next.item(0));
    check(2);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    // Further checks change nothing: the failed item keeps the front, and "next" may not run past
    // it.
    check(5);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    EXPECT_EQ(next.runs(), 0u);
    EXPECT_FALSE(dm->getDMReadyToProceed());
    EXPECT_FALSE(busyLayer(*dm).isVisible());  // the screen's banner must be reachable
    EXPECT_EQ(dm->getLastError(), "Invalid amount");
    EXPECT_EQ(dm->getLastCode(), "T12");
    EXPECT_EQ(dm->getLastParams(), (std::vector<std::string>{"p0", "p1"}));

    // Removes the failed item and frees the queue, but keeps the error's text and code, so a
    // screen can still read them afterwards.
    dm->clearError();
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    EXPECT_EQ(dm->getLastError(), "Invalid amount");
    EXPECT_EQ(dm->getLastCode(), "T12");
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"next"});
    check();
    EXPECT_EQ(next.runs(), 1u);
    EXPECT_EQ(failing.runs(), 1u);
    EXPECT_EQ(dm->getLastCode(), "");  // emptied when an action starts
}

TEST_F(DataManagerFixture, BackgroundFailureIsDroppedWithoutAnError) {
    ScriptedAction failing("failing", {failure("Nope")});
    ScriptedAction next("next");
    dm->queueDataAction(failing.item(2));
    dm->queueDataAction(next.item(0));
    // The first check runs the failing action; the second drops it and starts "next" at once, with
    // no clearError() needed.
    check(2);
    EXPECT_EQ(next.runs(), 1u);
    EXPECT_NE(dm->getManagerState(), DataManager::kError);
    check();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

TEST_F(DataManagerFixture, AnActionThatThrowsOrSetsNoResultEndsAsAProblem) {
    // The exception is caught and becomes a problem, so the queue goes on to the usual error
    // handling instead of staying busy.
    dm->queueDataAction(
        DataAction("throws",
                   [](DataManager&, std::vector<std::string>) { throw std::runtime_error("unreadable"); }),
        {}, 0);
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    dm->clearError();
    // Returns without succeed() or fail(). The manager counts that as a problem, so an action has
    // to report its success.
    dm->queueDataAction(DataAction("silent", [](DataManager&, std::vector<std::string>) {}), {}, 0);
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
}

struct PreconditionCase {
    const char* name;
    bool login;
    bool player;
    size_t params;
    const char* error;  // empty: the action goes on
};

class PreconditionTest : public DataManagerFixture, public ::testing::WithParamInterface<PreconditionCase> {};

TEST_P(PreconditionTest, CheckedInOrderBeforeAnythingChanges) {
    const auto& c = GetParam();
    if (c.login)
        SceneManager::setCurrentLogin(makeLogin());
    if (c.player)
        dm->setCurrentPlayer(makePlayer("7", "Amy"));
    bool reachedBody = false;
    dm->queueDataAction(
        DataAction("needsAll",
                   [&](DataManager& manager, std::vector<std::string> params) {
                       auto& m = testManager(manager);
                       // Each require call reports the failure itself, so the action merely
                       // returns. With || the first call that fails ends the line and its message
                       // is the one kept: with nothing in place that is "No active user".
                       if (!m.requireLogin() || !m.requirePlayer() || !m.requireParams(params, 2))
                           return;
                       reachedBody = true;
                       m.succeed();
                   }),
        std::vector<std::string>(c.params, "v"), 0);
    check();
    EXPECT_EQ(reachedBody, std::string(c.error).empty());
    EXPECT_EQ(dm->getManagerState(), reachedBody ? DataManager::kSuccess : DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), c.error);
}

// Each row meets one more condition than the row before, which pins the order: login, player,
// parameters.
INSTANTIATE_TEST_SUITE_P(Contract, PreconditionTest,
                         ::testing::Values(PreconditionCase{"NoLoginWins", false, false, 0, "No active user"},
                                           PreconditionCase{"NoPlayer", true, false, 0, "No active player"},
                                           PreconditionCase{"TooFewParams", true, true, 1,
                                                            "Not enough parameters"},
                                           PreconditionCase{"AllThere", true, true, 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerFixture, AnActionCanWipeTheSecretsOfItsQueuedItem) {
    DataAction bankSignIn("bankSignIn", [](DataManager& manager, std::vector<std::string> params) {
        auto& m = testManager(manager);
        EXPECT_EQ(params.at(1), "hunter2") << "the action still has its own copy";
        // Empties positions 1 and 2 of the queued item, not of the copy in params. Position 9 does
        // not exist and is ignored. The list keeps its length, so the last parameters read "Amy",
        // "", "".
        m.wipeRunningParams({1, 2, 9});
        m.fail("Wrong answer");
    });
    dm->queueDataAction(bankSignIn, {"Amy", "hunter2", "blue"}, 1);
    check(2);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    EXPECT_EQ(dm->getLastParams(), (std::vector<std::string>{"Amy", "", ""}));
}

// ---- Re-login ----

struct ReloginCase {
    const char* name;
    // Either mark is enough to ask for a renewal: this text with no code, or the code A08 with
    // another text.
    const char* error;
    const char* code;
};

class ReloginTest : public DataManagerFixture, public ::testing::WithParamInterface<ReloginCase> {};

TEST_P(ReloginTest, SignInGoesFirstStartsAtOnceThenTheFailedActionRunsAgain) {
    SceneManager::setCurrentLogin(makeLogin("amy@example.com", "feedfacefeedfacefeedfacefeedface", "Droid"));
    ScriptedAction signIn("signIn");
    DataManagerTestPeer::setSignInAction(*dm, signIn.action());
    ScriptedAction action("loadThings", {failure(GetParam().error, GetParam().code), Outcome{}});
    dm->queueDataAction(action.item(1, {"a"}));
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    // This check handles the problem: it puts the sign-in in front of the failed item, keeps that
    // item, and runs the sign-in.
    check();
    ASSERT_EQ(signIn.runs(), 1u) << "the inserted sign-in starts in the same check";
    EXPECT_EQ(signIn.paramsOfRun(0),
              (std::vector<std::string>{"amy@example.com", "feedfacefeedfacefeedfacefeedface", "Droid"}));
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"signIn", "loadThings"}));
    check();
    EXPECT_EQ(action.runs(), 2u);
    // The failed item stayed queued with its parameters, so it runs again just as it was first
    // asked for.
    EXPECT_EQ(action.paramsOfRun(1), std::vector<std::string>{"a"});
    check();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);

    // The renewal ended with the success: a later ordinary failure renews nothing and stays an error.
    ScriptedAction busy("busy", {failure("Server busy", "S01")});
    dm->queueDataAction(busy.item(1));
    // One check runs the action, one turns its problem into an error, and the third shows that no
    // sign-in follows.
    check(3);
    EXPECT_EQ(signIn.runs(), 1u);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
}

INSTANTIATE_TEST_SUITE_P(Queue, ReloginTest,
                         ::testing::Values(ReloginCase{"AuthenticationFailed", "Authentication failed", ""},
                                           ReloginCase{"CodeA08", "Token expired", "A08"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerFixture, TenFailedRenewalsClearTheQueueAndShowConnectionLostOnce) {
    SceneManager::setCurrentLogin(makeLogin());
    SceneManager::setCurrentSceneTitle("Home");
    // The single scripted outcome answers every run, so each renewal fails. The error is an
    // ordinary one, which would otherwise end in kError, but during a renewal it counts as a
    // failed attempt and the sign-in is tried again.
    ScriptedAction signIn("signIn", {failure("Server busy", "S01")});
    DataManagerTestPeer::setSignInAction(*dm, signIn.action());
    ScriptedAction action("loadThings", {failure("Authentication failed")});
    ScriptedAction later("later");
    dm->queueDataAction(action.item(0));
    dm->queueDataAction(later.item(0));
    // Leaves checks over after the tenth renewal, so an eleventh attempt or a second
    // connection-lost screen would show.
    check(40);
    EXPECT_EQ(signIn.runs(), 10u);
    // The failed action waits behind the sign-in and gets no second run; it and "later" are thrown
    // away with the queue.
    EXPECT_EQ(action.runs(), 1u);
    EXPECT_EQ(later.runs(), 0u);
    EXPECT_EQ(connectionLostShown, 1);
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

TEST_F(DataManagerFixture, WithoutALoginAnExpiredSignInStaysAnError) {
    ScriptedAction signIn("signIn");
    DataManagerTestPeer::setSignInAction(*dm, signIn.action());
    ScriptedAction foreground("foreground", {failure("Authentication failed", "A08")});
    ScriptedAction background("background", {failure("Authentication failed", "A08")});
    // With no login there is nothing to sign in with, so the usual rules apply: priority 2 is
    // dropped and priority 0 stops the queue. The background item goes first, because the
    // foreground failure would keep it from running.
    dm->queueDataAction(background.item(2));
    dm->queueDataAction(foreground.item(0));
    check(4);
    EXPECT_EQ(signIn.runs(), 0u);
    EXPECT_EQ(background.runs(), 1u);
    EXPECT_EQ(foreground.runs(), 1u);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"foreground"});
}

// ---- Connection lost ----

struct ConnectionLostCase {
    const char* title;
    bool clears;
};

class ConnectionLostTest : public DataManagerFixture,
                           public ::testing::WithParamInterface<ConnectionLostCase> {};

TEST_P(ConnectionLostTest, ClearsTheQueueExceptOnTheSignInAndLostScreens) {
    const auto& c = GetParam();
    ScriptedAction action("action");
    dm->queueDataAction(action.item(0));
    dm->queueDataAction(action.item(1));
    SceneManager::setCurrentSceneTitle(c.title);
    // Set before the first check, so on a clearing screen neither action runs. On an exempt screen
    // the check goes on as usual and runs the first action, which leaves kSuccess with both items
    // still queued.
    SceneManager::setConnectionLost(true);
    check();
    EXPECT_EQ(dm->getActionQueueEmpty(), c.clears);
    EXPECT_EQ(action.runs(), c.clears ? 0u : 1u);
    EXPECT_EQ(connectionLostShown, c.clears ? 1 : 0);
    EXPECT_EQ(dm->getManagerState(), c.clears ? DataManager::kReady : DataManager::kSuccess);
}

INSTANTIATE_TEST_SUITE_P(Queue, ConnectionLostTest,
                         ::testing::Values(ConnectionLostCase{"Home", true},
                                           ConnectionLostCase{"Chores", true},
                                           ConnectionLostCase{"Connection Lost", false},
                                           ConnectionLostCase{"Unlock", false}),
                         [](const auto& info) {
                             // A gtest name may not contain spaces, so "Connection Lost" becomes
                             // "ConnectionLost".
                             std::string n = info.param.title;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

// ---- Orphaned workers ----

TEST_F(DataManagerFixture, AWorkerWhoseQueueWasClearedChangesNothing) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    SceneManager::setCurrentLogin(makeLogin());
    Outcome late;
    // The model change belongs to the action's outcome, so it must be dropped along with an
    // orphan's success.
    late.change = [](DataModel& m) { m.gameData.push_back(pointsDatum("999")); };
    ScriptedAction slow("slow", {late});
    ScriptedAction followUp("followUp");
    DataAction slowWithFollowUp("slowWithFollowUp", [&](DataManager& manager, std::vector<std::string> p) {
        // Queued by the running action itself. Once that action is an orphan this must be ignored
        // too, or a step of the cleared work would run after all.
        manager.queueDataAction(followUp.item(0));
        slow.action()(manager, p);
    });
    ScriptedAction signIn("signIn");

    dm->queueDataAction(slowWithFollowUp, {}, 0);
    check();
    ASSERT_EQ(launcher->pending(), 1u);
    EXPECT_TRUE(dm->isWorkerBusy());
    // Clearing removes the item but does not stop its worker, which is still pending.
    dm->clearActionQueue();
    dm->queueDataAction(signIn.item(0, {"u", "d", "Droid"}));
    check();
    EXPECT_EQ(launcher->pending(), 1u) << "no second worker while the orphan runs";

    launcher->runNext();  // the orphan ends with success, a model change and a follow-up
    EXPECT_FALSE(dm->isWorkerBusy());
    // With kSuccess here the next check would pop "signIn" without having run it.
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    EXPECT_TRUE(dm->getGameData().empty());
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"signIn"});

    // The orphan no longer blocks the queue, so the waiting sign-in gets its worker, which the
    // launcher holds until runNext().
    check();
    ASSERT_EQ(launcher->pending(), 1u);
    EXPECT_EQ(signIn.runs(), 0u);
    launcher->runNext();
    EXPECT_EQ(signIn.runs(), 1u);
    check();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(followUp.runs(), 0u);
}

TEST_F(DataManagerFixture, AnOrphanedExpiredSignInStartsNoRenewal) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    SceneManager::setCurrentLogin(makeLogin());
    ScriptedAction signIn("signIn");
    DataManagerTestPeer::setSignInAction(*dm, signIn.action());
    ScriptedAction expired("expired", {failure("Authentication failed")});
    dm->queueDataAction(expired.item(0));
    check();
    dm->clearActionQueue();
    launcher->runNext();
    check(3);
    EXPECT_EQ(launcher->pending(), 0u);
    EXPECT_EQ(signIn.runs(), 0u);
    EXPECT_EQ(dm->getLastError(), "");

    // No renewal was counted either: a later ordinary failure renews nothing and stays an error.
    ScriptedAction busy("busy", {failure("Server busy", "S01")});
    dm->queueDataAction(busy.item(1));
    check();
    launcher->runNext();
    check(2);
    EXPECT_EQ(launcher->pending(), 0u);
    EXPECT_EQ(signIn.runs(), 0u);
    // Had the orphan begun a renewal, this failure would count as a failed attempt and bring
    // another sign-in, as in the test with ten renewals.
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
}

TEST_F(DataManagerFixture, ClearErrorWhileAWorkerRunsOrphansIt) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    ScriptedAction first("first"), second("second");
    dm->queueDataAction(first.item(0));
    dm->queueDataAction(second.item(0));
    check();
    dm->clearError();  // removes the running item
    launcher->runNext();
    // Starts "second", which the launcher holds back, so it stays queued. Had the orphan's success
    // counted, this check would have popped "second" before it ran.
    check();
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"second"}) << "the orphan's success popped nothing";
}

// ---- Achievements ----

TEST_F(DataManagerFixture, EarnedAchievementsBecomePopUpsAndPoints) {
    std::vector<std::string> shown;
    dm->setAchievementPanelSink([&](std::shared_ptr<PlayerAchievementData> a) { shown.push_back(a->id); });
    dm->setCurrentPlayer(makePlayer("7", "Amy"));
    dm->apply([](DataModel& m) {
        m.gameData.push_back(pointsDatum("100"));
        // Both lists hold the same objects. Only the list of newly earned ones is emptied by the
        // check; the full list keeps its two.
        m.achievements = {achievement("a1", "10"), achievement("a2", "5")};
        m.gotAchievements = m.achievements;
    });
    // Nothing is queued, so earned achievements are handled on an empty queue too. The points
    // become 100 + 10 + 5 = 115.
    check();
    EXPECT_EQ(shown, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "115");
    EXPECT_TRUE(dm->getGotAchievements().empty());
    EXPECT_EQ(dm->getAllAchievements().size(), 2u);
}

TEST_F(DataManagerFixture, AchievementsWaitForAPlayerAndForTheWorker) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    int shown = 0;
    dm->setAchievementPanelSink([&](std::shared_ptr<PlayerAchievementData>) { ++shown; });
    dm->apply([](DataModel& m) {
        m.gameData.push_back(pointsDatum("not a number"));
        m.gotAchievements = {achievement("a1", "25")};
    });
    // There is no player yet, so the achievement stays in its list and the stored value is left
    // untouched.
    check();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dm->getGotAchievements().size(), 1u);
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "not a number");

    ScriptedAction running("running");
    // Priority 2 lets screens go on, yet its running worker still holds the achievements back.
    dm->queueDataAction(running.item(2));
    check();  // starts the worker
    dm->apply([](DataModel& m) { m.currentPlayer = makePlayer("7", "Amy"); });
    check();  // the worker runs: nothing is applied meanwhile
    EXPECT_EQ(shown, 0);
    launcher->runNext();
    check();
    EXPECT_EQ(shown, 1);
    // Text that is no number counts as 0, so 0 + 25 is stored.
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "25");
}

// ---- The schedule ----

TEST(DataManagerSchedule, ChecksEveryFifthOfASecondOnceMovedIntoAScene) {
    // This test uses no fixture, so it marks the thread, resets the scene manager and installs its
    // own data manager.
    engine::markEngineThread();
    SceneManagerTestPeer::reset();
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    auto dm = DataManager::create();
    DataManagerTestPeer::install(dm);
    // The action finishes inside the check that starts it, so runs() tells whether a check has
    // taken place.
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    DataManager::moveIntoScene(scene);
    EXPECT_EQ(dm->getParent(), scene.get());
    EXPECT_TRUE(dm->isScheduled("DM_checkState"));
    ScriptedAction action("action");
    dm->queueDataAction(action.item(0));
    // Checks fall due every 0.2 seconds. At 0.15 none has come; 0.25 is past the first, which runs
    // the action; 0.5 is past the second, due at 0.4, which pops it.
    driver.seconds(0.15);
    EXPECT_EQ(action.runs(), 0u);
    driver.seconds(0.1);
    EXPECT_EQ(action.runs(), 1u);
    driver.seconds(0.25);
    EXPECT_TRUE(dm->getActionQueueEmpty());

    dm->unscheduleAll();  // as the sign-in screen's error response does
    // Queuing puts the check back on the schedule; without that, an item queued after
    // unscheduleAll() would never start.
    dm->queueDataAction(action.item(0));
    EXPECT_TRUE(dm->isScheduled("DM_checkState"));
    DataManagerTestPeer::install(nullptr);
    SceneManagerTestPeer::reset();
}

TEST_F(DataManagerFixture, TheLogShowsCountsNeverParameters) {
    testkit::LogCapture log;
    ScriptedAction signIn("signIn");
    dm->queueDataAction(signIn.item(1, {"amy@example.com", "feedfacefeedfacefeedfacefeedface", "Droid"}));
    check(2);
    EXPECT_TRUE(log.contains("DMStep with param count: 3"));
    EXPECT_FALSE(log.contains("amy@example.com"));
    // Also catches a shortened form of the long value, which a search for the whole text would
    // miss.
    EXPECT_FALSE(log.contains("feedface"));
}

TEST(DataManagerSchedule, TheFirstUseCreatesTheManagerInTheRunningSceneAndItOutlivesTheScene) {
    engine::markEngineThread();
    SceneManagerTestPeer::reset();
    DataManagerTestPeer::install(nullptr);
    testkit::FrameDriver driver;
    auto first = driver.runEmptyScene("first");
    auto dm = DataManager::getInstance();
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->getParent(), first.get());
    EXPECT_EQ(dm->getLocalZOrder(), DataManager::kZOrder);
    EXPECT_TRUE(dm->isScheduled("DM_checkState"));
    EXPECT_EQ(DataManager::getInstance(), dm) << "one manager";
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    EXPECT_FALSE(busyLayer(*dm).isVisible());
    EXPECT_FALSE(loadBar(*dm).isVisible());

    std::weak_ptr<DataManager> weak = dm;
    // Gives up the test's own hold, so that weak tells whether the manager stays alive without it.
    dm.reset();
    auto second = std::make_shared<engine::Scene>();
    driver.director().replaceScene(second);
    driver.frame();
    ASSERT_FALSE(weak.expired()) << "a scene replacement does not destroy the manager";
    // Surviving is not enough: this call makes the new scene the manager's parent, and the check
    // must be on the schedule afterwards.
    DataManager::moveIntoScene(second);
    EXPECT_EQ(weak.lock()->getParent(), second.get());
    EXPECT_TRUE(weak.lock()->isScheduled("DM_checkState"));
    DataManagerTestPeer::install(nullptr);
    SceneManagerTestPeer::reset();
}

// ---- Groups ----

TEST_F(DataManagerFixture, AFailedGroupIsKnownAndOnlyItsWaitingStepsAreDropped) {
    ScriptedAction failing("failing", {failure("Refused")});
    ScriptedAction step("step");
    ScriptedAction other("other");
    DataQueueItem first = failing.item(1);
    // The group is set on the queue item, not on the action, so one action can serve several
    // groups.
    first.group = "occ:5";
    DataQueueItem second = step.item(1);
    second.group = "occ:5";
    DataQueueItem unrelated = other.item(1);
    unrelated.group = "occ:6";
    dm->queueDataAction(first);
    dm->queueDataAction(second);
    dm->queueDataAction(other.item(0));  // no group
    dm->queueDataAction(unrelated);
    EXPECT_EQ(dm->getLastErrorGroup(), "");
    check(2);
    ASSERT_EQ(dm->getManagerState(), DataManager::kError);
    EXPECT_EQ(dm->getLastErrorGroup(), "occ:5");

    // Removes the failed step itself, so the drop below finds just one more step of its group.
    dm->clearError();
    // The empty group matches nothing; otherwise the item queued without a group would be dropped
    // here.
    EXPECT_EQ(dm->dropQueuedGroup(""), 0);
    EXPECT_EQ(dm->dropQueuedGroup("occ:5"), 1);
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"other", "other"}));
    check(3);
    EXPECT_EQ(step.runs(), 0u);
    EXPECT_EQ(other.runs(), 2u);
    EXPECT_EQ(dm->getLastErrorGroup(), "occ:5");  // kept until the next failure
}

TEST_F(DataManagerFixture, DroppingAGroupLeavesTheRunningItemAlone) {
    auto launcher = std::make_shared<DeferredLauncher>();
    dm->setWorkerLauncher(launcher);
    ScriptedAction step("step");
    DataQueueItem running = step.item(1);
    running.group = "chore:3";
    dm->queueDataAction(running);
    // Queued twice: the first copy gets the worker, the second one waits.
    dm->queueDataAction(running);
    check();
    ASSERT_TRUE(dm->isWorkerBusy());
    // Counts the waiting copy only. Taking out the running one would make its worker an orphan,
    // whose result is ignored.
    EXPECT_EQ(dm->dropQueuedGroup("chore:3"), 1);
    EXPECT_EQ(queuedNames(), std::vector<std::string>{"step"});
    launcher->runNext();
    check(2);
    EXPECT_EQ(step.runs(), 1u);
    EXPECT_TRUE(dm->getActionQueueEmpty());
}
