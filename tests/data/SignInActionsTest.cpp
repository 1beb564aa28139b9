// Sign-in, saved sign-in, sub-owners and registration through the real request records.
#include <gtest/gtest.h>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "shell/SceneManager.h"
#include "support/DataServiceFixture.h"
#include "support/LogCapture.h"

using namespace datakit;
using testkit::Reply;

namespace {

// Drives sign-in, sub-owner and registration actions against scripted answers, then checks the
// published login, the fields sent, the model and the queue. Some actions finish by queueing
// others: a registration queues a login, and signing in as a different user queues a clean-up and
// a second login. Tests therefore read the queue straight after run, while the finished item is
// still at its front, and use check or settle to move on. One fixed digest serves as the password,
// so the log can be searched for it.
constexpr const char* kDigest = "feedfacefeedfacefeedfacefeedface";
// The user id matches the "42" that tests sign in with beforehand, so this answer means the same
// user again.
constexpr const char* kSignInAnswer =
    R"({"status":"success","token":"t-new","userid":"42","email":"amy@example.com","execution_time":"0.04"})";

class SignInActionsTest : public DataServiceFixture {};

}  // namespace

TEST_F(SignInActionsTest, TooFewParametersSendNothing) {
    // The device, the third parameter, is missing. The action must refuse before it sends a
    // request or publishes a login.
    run(DM_ACTION(login), {"amy@example.com", kDigest});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    EXPECT_EQ(service.count("login"), 0u);
    EXPECT_FALSE(DataManager::getCurrentLogin());
}

TEST_F(SignInActionsTest, ASignInPublishesAndSavesTheLoginWithoutLoggingTheDigest) {
    service.on("login", kSignInAnswer);
    testkit::LogCapture log;
    run(DM_ACTION(login), {"amy@example.com", kDigest, "Droid"});

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_TRUE(DataManager::getCurrentLogin());
    // The login is published in two places, and both must hold the very same record, or screens
    // and actions could work with different tokens.
    EXPECT_EQ(DataManager::getCurrentLogin(), SceneManager::getCurrentLogin());
    EXPECT_EQ(DataManager::getCurrentLogin()->token, "t-new");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.04");
    EXPECT_EQ(service.last("login").field("password"), kDigest);
    EXPECT_TRUE(log.contains("Login Successful!"));
    EXPECT_FALSE(log.contains(kDigest));

    // The saved login brings the same sign-in back at the next start, at priority 0.
    check();
    ASSERT_TRUE(dm->recoverSavedLogin());
    // The check above let the finished login leave the queue, so the single item here is the
    // recovered one.
    auto queued = dm->getActionQueue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].action.name(), "login");
    EXPECT_EQ(queued[0].priority, 0);
    EXPECT_EQ(queued[0].params, (std::vector<std::string>{"amy@example.com", kDigest, "Droid"}));
}

TEST_F(SignInActionsTest, AFailedSignInKeepsTheCurrentLoginAndNeverLogsTheDigest) {
    auto held = signInAs("42", "t-old", "amy@example.com");
    service.on("login", R"({"status":"error","message":"Invalid password","code":"A35"})");
    testkit::LogCapture log;
    run(DM_ACTION(login), {"amy@example.com", kDigest, "Droid"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Invalid password");
    EXPECT_EQ(dm->getLastCode(), "A35");
    // Compares pointers: the login from before must still be in place, not an equal copy of it.
    EXPECT_EQ(DataManager::getCurrentLogin(), held);
    EXPECT_FALSE(log.contains(kDigest));
}

TEST_F(SignInActionsTest, TheSameUserAgainReplacesTheLoginAndItsMirrorAndKeepsTheModel) {
    auto old = signInAs("42", "t-old", "amy@example.com");
    // A player in the model makes the difference visible: signing in as the same user keeps it,
    // while another user's sign-in clears it.
    dm->apply([](DataModel& m) { m.players = {makePlayer("7", "Ada")}; });
    service.on("login", kSignInAnswer);
    run(DM_ACTION(login), {"amy@example.com", kDigest, "Droid"});

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.count("login"), 1u);
    auto fresh = DataManager::getCurrentLogin();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(SceneManager::getCurrentLogin(), fresh);
    EXPECT_EQ(fresh->token, "t-new");
    EXPECT_EQ(old->token, "t-old") << "a record someone holds is never refilled";
    EXPECT_EQ(dm->getAllPlayersForUser().size(), 1u);
}

TEST_F(SignInActionsTest, AnotherUserSignsTheOldOneOutFirstAndEndsWithOnlyTheNewLogin) {
    signInAs("42", "t-old", "amy@example.com");
    dm->apply([](DataModel& m) { m.players = {makePlayer("7", "Ada")}; });
    service.on("login", R"({"status":"success","token":"t-bob","userid":"51","email":"bob@example.com"})");

    // Nothing is sent in this run, so the action has to recognise a different user from its
    // parameters and the held login, not from the user id in the answer.
    run(DM_ACTION(login), {"bob@example.com", kDigest, "Droid"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.count("login"), 0u) << "this run only queues";
    // The first login is the finished item. deleteAll has to stand before the second login, so
    // that the old user's data is gone before the new login is published.
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"login", "deleteAll", "login"}));
    auto queued = dm->getActionQueue();
    EXPECT_EQ(queued[1].priority, 0);
    EXPECT_EQ(queued[2].priority, 1);
    EXPECT_EQ(queued[2].params[0], "bob@example.com");

    // The repeated login now finds nobody signed in, so it sends its request instead of queueing
    // another round.
    settle();
    EXPECT_EQ(service.count("login"), 1u);
    ASSERT_TRUE(DataManager::getCurrentLogin());
    EXPECT_EQ(DataManager::getCurrentLogin()->userid, "51");
    EXPECT_TRUE(dm->getAllPlayersForUser().empty());
}

TEST_F(SignInActionsTest, AnErasedSavedLoginQueuesNothing) {
    service.on("login", kSignInAnswer);
    run(DM_ACTION(login), {"amy@example.com", kDigest, "Droid"});
    // Lets the finished login leave the queue; otherwise the empty queue expected below could not
    // be reached.
    check();
    dm->eraseStoredLogin();
    EXPECT_FALSE(dm->recoverSavedLogin());
    EXPECT_TRUE(dm->getActionQueueEmpty());
}

// ---- Sub-owners ----

TEST_F(SignInActionsTest, SubOwnersAreReplacedOnSuccessAndKeptOnFailure) {
    service.on("getownersubowners", R"({"status":"success","execution_time":"0.2","data":[
        {"id":"3","ownername":"North Bank","display_name":"North","app_name":"N","code":"c3"},
        {"id":"4","ownername":"South CU","display_name":"South","app_name":"S","code":"c4"}]})");
    run(DM_ACTION(loadSubOwners));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("getownersubowners").field("ownerid"), "79");
    auto owners = dm->getSubOwners();
    ASSERT_EQ(owners.size(), 2u);
    EXPECT_EQ(owners[0]->ownername, "North Bank");
    EXPECT_EQ(owners[1]->display_name, "South");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.2");
    check();

    service.on("getownersubowners", R"({"status":"error","message":"No owner","code":"G89"})");
    run(DM_ACTION(loadSubOwners), {}, 0);
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "G89");
    // The failed load must leave the same records in place, so the list is compared with the one
    // taken before it.
    EXPECT_EQ(dm->getSubOwners(), owners);
}

// ---- Registration ----

TEST_F(SignInActionsTest, RegistrationChoosesTheDeviceWordAndTheCode) {
    struct Case {
        // What follows the six required parameters: first the device word, then the registration
        // code.
        std::vector<std::string> extra;
        std::string device;
        std::string code;
    };
    const std::string builtIn = GlobalConfigs::REGISTRATION_CODE;
    // An empty device word counts as none given, so both of the first rows fall back to
    // "Autologin". A code can only be given after a device, and without one the built-in code is
    // sent.
    const std::vector<Case> cases = {
        {{}, "Autologin", builtIn},
        {{""}, "Autologin", builtIn},
        {{"Tablet"}, "Tablet", builtIn},
        {{"Tablet", "SUB-7"}, "Tablet", "SUB-7"},
    };
    service.on("registeruser", R"({"status":"success","execution_time":"0.3"})");
    for (const auto& c : cases) {
        std::vector<std::string> params = {"amy", kDigest, "amy@example.com", "Amy", "Lee", "12345"};
        params.insert(params.end(), c.extra.begin(), c.extra.end());
        run(DM_ACTION(regUser), params);
        SCOPED_TRACE(c.device + "/" + c.code);
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
        EXPECT_EQ(service.last("registeruser").field("code"), c.code);
        auto queued = dm->getActionQueue();
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[1].action.name(), "login");
        EXPECT_EQ(queued[1].priority, 0);
        // The follow-up login uses the email address, the third parameter, and not the user name
        // "amy" from the first. It carries the same device word that was chosen for the
        // registration.
        EXPECT_EQ(queued[1].params, (std::vector<std::string>{"amy@example.com", kDigest, c.device}));
        // Drops the queued login before it can run; this test scripts no answer for it.
        dm->clearActionQueue();
    }
}

TEST_F(SignInActionsTest, RegistrationNeedsSixParametersAndReportsTheServiceError) {
    run(DM_ACTION(regUser), {"amy", kDigest, "amy@example.com", "Amy", "Lee"});
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    EXPECT_EQ(service.count("registeruser"), 0u);
    dm->clearActionQueue();

    service.on("registeruser", R"({"status":"error","message":"Email in use","code":"G12"})");
    testkit::LogCapture log;
    run(DM_ACTION(regUser), {"amy", kDigest, "amy@example.com", "Amy", "Lee", "12345"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Email in use");
    EXPECT_EQ(dm->getLastCode(), "G12");
    // Only the failed item itself is left: a refused registration must not queue a login for an
    // account that was not created.
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"regUser"}));
    EXPECT_FALSE(log.contains(kDigest));
}

TEST_F(SignInActionsTest, APlayerIsRegisteredShownWithFourZeroAccounts) {
    run(DM_ACTION(regPlayer), {"Ada"});
    EXPECT_EQ(dm->getLastError(), "No active user") << "the login is checked before the count";
    dm->clearActionQueue();

    signInAs("42", "tok");
    // Three of the four parameters, now with a login in place, so this time it is the count that
    // is refused.
    run(DM_ACTION(regPlayer), {"Ada", "2015-04-02", "3"});
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    dm->clearActionQueue();

    // The answer holds only the id and the name. Birthday, avatar and age range checked below must
    // therefore come from the action's own parameters.
    service.on("registerplayer", R"({"status":"success","playerid":"77","playername":"Ada"})");
    run(DM_ACTION(regPlayer), {"Ada", "2015-04-02", "3", "8-10"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    auto ada = dm->getPlayerDataByID("77");
    ASSERT_TRUE(ada);
    EXPECT_EQ(ada->playername, "Ada");
    EXPECT_EQ(ada->birthday, "2015-04-02");
    EXPECT_EQ(ada->avatarid, "3");
    EXPECT_EQ(ada->agerange, "8-10");
    // The flag is text, so it is compared with the word "False" and not with a boolean.
    EXPECT_EQ(ada->hidden, "False");
    EXPECT_EQ(ada->syncname, "");
    const std::pair<std::shared_ptr<AccountData>, std::string> accounts[] = {
        {ada->spendingAccount, "Spending"},
        {ada->savingsAccount, "Savings"},
        {ada->givingAccount, "Giving"},
        {ada->syncAccount, "Sync"}};
    for (const auto& [account, type] : accounts) {
        // Stops the test at a missing account, naming its type, before the lines below would
        // follow a null pointer.
        ASSERT_TRUE(account) << type;
        EXPECT_EQ(account->balance, "0.00");
        EXPECT_EQ(account->ytdbalance, "0.00");
        EXPECT_EQ(account->type, type);
    }
    EXPECT_EQ(dm->getAllShownPlayersForUser().size(), 1u);
}
