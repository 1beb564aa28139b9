// The account-link conversation through the real link requests: sign-in, polls, challenges, accounts
// and the linked balance.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALDetailStatus.h"
#include "api/ALMFAData.h"
#include "api/AccountData.h"
#include "data/ThreadWorkerLauncher.h"
#include "shell/SceneManager.h"
#include "support/DataServiceFixture.h"
#include "support/LogCapture.h"

using namespace datakit;
using testkit::Reply;

namespace {

constexpr const char* kPoll = R"({"status":"success","code":200,"detail":"poll"})";
constexpr const char* kAccounts =
    R"({"status":"success","code":200,"detail":"accounts","execution_time":"0.7",
        "data":[{"id":"acc1","name":"Kids Savings","balance":{"current":12.5}}]})";
constexpr const char* kChallenge =
    R"({"status":"success","code":200,"detail":"mfa",
        "data":[{"guid":"q1","label":"First pet?","type":"TEXT","field_name":"answer"}]})";

class AccountLinkTest : public DataServiceFixture {
  protected:
    void SetUp() override {
        DataServiceFixture::SetUp();
        login = signInAs("42", "tok");
        SceneManager::updateCurrentLogin([](LoginData& l) {
            l.ebanking_name = "North Bank";
            l.ysa_name = "Youth Savers";
        });
    }
    void seedLists() {
        auto account = std::make_shared<ALAccountData>(json::Object());
        account->id = "old-account";
        auto challenge = std::make_shared<ALMFAData>("answer", "old-q", "Old question");
        dm->setALAccounts({account});
        dm->setMFAChallenges({challenge});
    }
    std::shared_ptr<LoginData> login;
};

}  // namespace

TEST_F(AccountLinkTest, EveryActionNeedsALogin) {
    SceneManager::setCurrentLogin(nullptr);
    for (DataAction action :
         {DM_ACTION(loadCredentials), DM_ACTION(loginAccountLink), DM_ACTION(pollAL), DM_ACTION(requestALMFA),
          DM_ACTION(submitALMFA), DM_ACTION(loadALAccounts), DM_ACTION(loadSyncBalance)}) {
        SCOPED_TRACE(action.name());
        run(action, {"x", "y"});
        EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
        EXPECT_EQ(dm->getLastError(), "No active user");
        dm->clearActionQueue();
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AccountLinkTest, ASignInAnsweredWithPollKeepsPollingWithPausesUntilTheAccountsCome) {
    service.on("loginaccountsync", kPoll);
    service.onSequence("poll", {kPoll, kPoll, kAccounts});
    EXPECT_EQ(runNotingText(DM_ACTION(loginAccountLink), {"g-user", "amy", "g-pass", "hunter2"}),
              "Logging in to North Bank...");
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_POLL);
    auto queued = dm->getActionQueue();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1].action.name(), "pollAL");
    EXPECT_TRUE(queued[1].params.empty());
    EXPECT_EQ(queued[1].priority, 1);

    settle();
    EXPECT_EQ(service.count("poll"), 3u);
    EXPECT_EQ(pauses.load(), 3) << "each poll waits on the worker before it asks";
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_ACCOUNTS);
    ASSERT_EQ(dm->getALAccounts().size(), 1u);
    EXPECT_EQ(dm->getALAccounts()[0]->id, "acc1");
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

TEST_F(AccountLinkTest, CredentialsAreWipedFromTheQueuedItemAndNeverLogged) {
    service.on("loginaccountsync", kChallenge);
    testkit::LogCapture log;
    run(DM_ACTION(loginAccountLink), {"g-pass", "hunter2-secret"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    const auto sent = service.last("loginaccountsync").field("credentials");
    EXPECT_NE(sent.find("hunter2-secret"), std::string::npos) << "the service gets them";
    EXPECT_TRUE(dm->getLastParams().empty()) << "the queued item no longer holds them";
    EXPECT_FALSE(log.contains("hunter2-secret"));
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_MFA);
    ASSERT_EQ(dm->getMFAChallenges().size(), 1u);
    check();

    service.on("submitmfa", R"({"status":"success","code":200,"detail":"denied","message":"Denied"})");
    run(DM_ACTION(submitALMFA), {"guid", "q1", "value", "Rex-the-answer"});
    EXPECT_NE(service.last("submitmfa").field("mfa").find("Rex-the-answer"), std::string::npos);
    EXPECT_TRUE(dm->getLastParams().empty()) << "a failed answer is wiped too";
    EXPECT_FALSE(log.contains("Rex-the-answer"));
}

TEST_F(AccountLinkTest, AFailedSignInPollsOnOnlyWhenTheStoredStatusIsPoll) {
    service.on("loginaccountsync", R"({"status":"error","code":500})");
    dm->setDetailStatus(AL_DETAIL_POLL);
    run(DM_ACTION(loginAccountLink), {"g", "v"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_POLL);
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"loginAccountLink", "pollAL"}));
    dm->clearActionQueue();

    dm->setDetailStatus(AL_DETAIL_NONE);
    run(DM_ACTION(loginAccountLink), {"g", "v"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "500");
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_NONE);
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"loginAccountLink"}));
}

TEST_F(AccountLinkTest, AQuietPollOnlyRefreshesTheStatus) {
    seedLists();
    service.on("poll", R"({"status":"error","code":503,"detail":"poll"})");
    run(DM_ACTION(pollAL), {"noerror"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_POLL);
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"pollAL"})) << "a quiet poll never re-polls";
    EXPECT_EQ(pauses.load(), 0);
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    EXPECT_TRUE(dm->getActionQueueEmpty());
}

TEST_F(AccountLinkTest, PollOutcomesFollowTheStatusAndTheParameter) {
    seedLists();
    service.on("poll", R"({"status":"success","code":200,"detail":"failed"})");
    run(DM_ACTION(pollAL));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_FAILED);
    EXPECT_EQ(dm->getALAccounts()[0]->id, "old-account") << "a failed link keeps the lists";
    EXPECT_EQ(dm->getMFAChallenges()[0]->guid, "old-q");
    check();

    service.on("poll", kPoll);
    run(DM_ACTION(pollAL), {""});
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"pollAL"})) << "a parameter, even empty: no next poll";
    EXPECT_EQ(pauses.load(), 2) << "but it is not quiet";
    check();

    service.on("poll", R"({"status":"error","code":500,"detail":"denied"})");
    run(DM_ACTION(pollAL));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_DENIED) << "a poll takes the status also from a failure";
    EXPECT_EQ(dm->getLastCode(), "500");
}

TEST_F(AccountLinkTest, PollingStopsAfterItsBoundWithAProblem) {
    service.on("loginaccountsync", kPoll);
    service.on("poll", kPoll);
    run(DM_ACTION(loginAccountLink), {"g", "v"});
    for (int i = 0; i < 3 * DataManager::kMaxLinkPolls && dm->getManagerState() != DataManager::kError; ++i)
        check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    EXPECT_EQ(service.count("poll"), static_cast<size_t>(DataManager::kMaxLinkPolls));
    EXPECT_EQ(pauses.load(), DataManager::kMaxLinkPolls);
    EXPECT_EQ(dm->getLastError(), DataManager::kLinkPollsExhausted);
    EXPECT_EQ(dm->getLastCode(), "") << "the banner shows the message, not a service code";
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"pollAL"}));
    dm->clearError();
    check();
    EXPECT_TRUE(dm->getActionQueueEmpty());

    // A new link starts a new count.
    service.onSequence("poll", {kPoll, kAccounts});
    run(DM_ACTION(loginAccountLink), {"g", "v"});
    settle();
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_ACCOUNTS);
}

TEST_F(AccountLinkTest, ChallengeAnswersReplaceTheRightListAndDeniedIsAProblem) {
    seedLists();
    service.on("submitmfa", kAccounts);
    run(DM_ACTION(submitALMFA), {"guid", "q1", "value", "Rex"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getALAccounts()[0]->id, "acc1");
    EXPECT_EQ(dm->getMFAChallenges()[0]->guid, "old-q") << "accounts found: the challenges stay";
    check();

    service.on("submitmfa", R"({"status":"success","code":200,"detail":"denied"})");
    run(DM_ACTION(submitALMFA), {"guid", "q1", "value", "Rex"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_DENIED);
    EXPECT_EQ(dm->getLastCode(), "200");
    dm->clearActionQueue();

    service.on("submitmfa", R"({"status":"error","code":502,"detail":"poll"})");
    run(DM_ACTION(submitALMFA), {"guid", "q1", "value", "Rex"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << "the service is still working";
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"submitALMFA", "pollAL"}));
}

TEST_F(AccountLinkTest, ChallengesAndAccountsLoadsKeepOrReplaceTheirLists) {
    seedLists();
    service.on("getmfa", R"({"status":"success","code":200,"detail":"mfa","data":[]})");
    run(DM_ACTION(requestALMFA));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_TRUE(dm->getMFAChallenges().empty()) << "an empty answer empties the challenges";
    check();

    service.on("getsyncaccounts", R"({"status":"success","code":200,"detail":"accounts","data":[]})");
    run(DM_ACTION(loadALAccounts));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(dm->getALAccounts().size(), 1u) << "an answer without accounts keeps the list";
    EXPECT_EQ(dm->getALAccounts()[0]->id, "old-account");
    check();

    service.on("getsyncaccounts", kPoll);
    run(DM_ACTION(loadALAccounts));
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"loadALAccounts", "pollAL"}));
}

TEST_F(AccountLinkTest, SignInFieldsAreReplacedOnlyBySuccess) {
    service.on("getcredentials", R"({"status":"success","code":200,"data":[
        {"guid":"g-user","label":"User name","type":"LOGIN","field_name":"username"},
        {"guid":"g-pass","label":"Password","type":"PASSWORD","field_name":"password"}]})");
    run(DM_ACTION(loadCredentials));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(dm->getCredentialData().size(), 2u);
    EXPECT_EQ(dm->getLastCode(), "200");
    check();

    service.on("getcredentials", R"({"status":"error","code":500})");
    run(DM_ACTION(loadCredentials));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getCredentialData().size(), 2u);
}

TEST_F(AccountLinkTest, TheLinkedBalanceLandsOnThePlayersLinkedAccount) {
    auto ada = makePlayer("7", "Ada");
    ada->syncAccount = std::make_shared<AccountData>();
    auto ben = makePlayer("8", "Ben");
    dm->apply([&](DataModel& m) { m.players = {ada, ben}; });
    dm->setCurrentPlayer(ada);

    run(DM_ACTION(loadSyncBalance));
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    dm->clearActionQueue();

    service.on("getsyncbalance",
               R"({"status":"success","code":200,"syncbalance":42.5,"last_updated":"2026-12-01"})");
    EXPECT_EQ(runNotingText(DM_ACTION(loadSyncBalance), {"7"}), "Fetching from Youth Savers");
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("getsyncbalance").field("playerid"), "7");
    auto now = dm->getPlayerDataByID("7");
    EXPECT_EQ(now->syncAccount->balance, "42.50");
    EXPECT_EQ(now->syncAccount->lastUpdate, "2026-12-01");
    EXPECT_EQ(dm->getCurrentPlayer(), now);
    EXPECT_EQ(SceneManager::getCurrentPlayer(), now) << "the shell's copy follows";
    EXPECT_EQ(ada->syncAccount->balance, "") << "a record a screen holds stays whole";
    check();

    service.on("getsyncbalance", R"({"status":"success","code":200})");
    run(DM_ACTION(loadSyncBalance), {"7"});
    EXPECT_EQ(dm->getPlayerDataByID("7")->syncAccount->balance, "0");
    check();
    for (const char* id : {"8", "99"}) {
        run(DM_ACTION(loadSyncBalance), {id});
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << "no linked account here: nothing changes";
        check();
    }
    EXPECT_FALSE(dm->getPlayerDataByID("8")->syncAccount);
}

// ---- On real worker threads (also run under ThreadSanitizer) ----

TEST_F(AccountLinkTest, APollChainRunsOnWorkersWhileTheScreenReads) {
    dm->setWorkerLauncher(std::make_shared<ThreadWorkerLauncher>());
    seedLists();
    service.on("loginaccountsync", kPoll);
    service.onSequence("poll", {kPoll, kChallenge, kAccounts});
    dm->queueDataAction(DM_ACTION(loginAccountLink), {"g", "secret"}, 1);
    dm->queueDataAction(DM_ACTION(pollAL), {}, 1);  // the wizard asks again once it sees the challenge

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);  // a hung chain only
    size_t reads = 0;
    while (!(dm->getActionQueueEmpty() && dm->getManagerState() == DataManager::kReady)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        engine::drainEngineThreadQueue();
        check();
        reads += dm->getALAccounts().size() + dm->getMFAChallenges().size();
        dm->getDetailStatus();
        std::this_thread::yield();
    }
    dm->getWorkerLauncher().joinAll();
    engine::drainEngineThreadQueue();
    EXPECT_GT(reads, 0u);
    EXPECT_EQ(service.count("poll"), 3u);
    EXPECT_EQ(pauses.load(), 3);
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_ACCOUNTS);
    EXPECT_EQ(dm->getALAccounts()[0]->id, "acc1");
}
