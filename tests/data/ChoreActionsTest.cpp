// Chore creation, the weekly roll-over and chore state updates through their real request records.
#include <gtest/gtest.h>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "support/SaveActionsFixture.h"

using namespace datakit;
using testkit::Reply;

namespace {

std::shared_ptr<ChoreTransactionData> makeOccurrence(const std::string& id, const std::string& choreId,
                                                     const std::string& day, const std::string& date,
                                                     const std::string& status) {
    auto t = std::make_shared<ChoreTransactionData>();
    t->id = id;
    t->choreid = choreId;
    t->playerid = "7";
    t->playername = "Amy";
    t->day = day;
    t->date = date;
    t->status = status;
    t->description = "Dishes";
    t->amount = "1.50";
    t->note = "after dinner";
    t->timeofday = "Evening";
    return t;
}

std::shared_ptr<ChoreData> makeChore(const std::string& id, const std::string& days,
                                     RecordList<ChoreTransactionData> actives,
                                     const std::string& recurring = "1",
                                     const std::string& status = "Active") {
    auto c = std::make_shared<ChoreData>();
    c->id = id;
    c->playerid = "7";
    c->playername = "Amy";
    c->days = days;
    c->daylist = DataManager::parseIntoVecOnCommas(days);
    c->recurring = recurring;
    c->status = status;
    c->assigned = "4";
    c->approved = "1";
    c->submitted = "2";
    c->activechores = std::move(actives);
    return c;
}

std::vector<std::string> addChoreParams(const std::string& days, const std::string& recurring = "1") {
    return {"Amy", days, recurring, "2026-12-23", "Dishes", "1.50", "", "after dinner", "Evening"};
}

std::vector<std::string> ids(const RecordList<ChoreTransactionData>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t->id);
    return out;
}

class ChoreActionsTest : public SaveActionsFixture {
  protected:
    void scriptNewChore() {
        service.on("addchoredata", R"({"status":"success","choreid":"c9","chorestatus":"Active",
                                       "execution_time":"0.03"})");
    }
    RecordList<ChoreData> userChores() const { return dm->getAllChoresForUser(); }
    RecordList<ChoreTransactionData> occurrences() const { return dm->getAllChoreTsForUser(); }
};

}  // namespace

// ---- addChore ----

TEST_F(ChoreActionsTest, ANewChoreGetsOneOccurrencePerDayDatedFromTodayAndQueuesItsLink) {
    scriptNewChore();
    service.onSequence("addchoretransactiondata", {R"({"status":"success","choretransactionid":"31"})",
                                                   R"({"status":"success","choretransactionid":"32"})",
                                                   R"({"status":"success","choretransactionid":"33"})"});
    run(DM_ACTION(addChore), addChoreParams("1,3,5,"));

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getLastResponse(), "c9");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.03");
    auto chore = service.last("addchoredata");
    EXPECT_EQ(chore.field("status"), "Active");
    EXPECT_EQ(chore.field("days"), "1,3,5,");
    EXPECT_FALSE(chore.has("reward")) << "an empty reward is not sent";

    // Today is a Wednesday: Monday is five days ahead, Wednesday today, Friday two days ahead.
    auto sent = service.requestsFor("addchoretransactiondata");
    ASSERT_EQ(sent.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> dayAndDate = {
        {"1", "2026-12-28"}, {"3", "2026-12-23"}, {"5", "2026-12-25"}};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].field("choreid"), "c9");
        EXPECT_EQ(sent[i].field("day"), dayAndDate[i].first);
        EXPECT_EQ(sent[i].field("date"), dayAndDate[i].second);
        EXPECT_EQ(sent[i].field("status"), "Assigned");
    }

    ASSERT_EQ(userChores().size(), 1u);
    auto filed = userChores()[0];
    EXPECT_EQ(filed->playerid, "7");
    EXPECT_EQ(filed->startdate, "2026-12-23");
    EXPECT_EQ(filed->lastdate, "2026-12-23");
    EXPECT_EQ(filed->daylist, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_TRUE(filed->activechores.empty()) << "the follow-up links them";
    EXPECT_EQ(ids(occurrences()), (std::vector<std::string>{"31", "32", "33"}));
    EXPECT_EQ(occurrences()[0]->date, "2026-12-28");
    EXPECT_EQ(occurrences()[0]->playerid, "7");

    EXPECT_EQ(describe(followUps()), (std::vector<Queued>{{"updateChore",
                                                           {"Amy", "c9", "31,32,33,", "", "", "2026-12-25",
                                                            "", "", "", "", "", "", "3", "", ""},
                                                           1}}));

    // The follow-up sends the link and puts the saved occurrences under the chore.
    service.on("updatechoredata", R"({"status":"success","activechores":"31,32,33,","date":"2026-12-25",
        "chorestatus":"Active","assigned":"3","description":"Dishes","amount":"1.50"})");
    check(2);
    EXPECT_EQ(service.last("updatechoredata").field("new_assigned"), "3");
    EXPECT_EQ(ids(userChores()[0]->activechores), (std::vector<std::string>{"31", "32", "33"}));
    EXPECT_EQ(userChores()[0]->lastdate, "2026-12-25");
    EXPECT_EQ(userChores()[0]->assigned, "3");
}

TEST_F(ChoreActionsTest, AReassignedMissedChoreIsDatedTodayAndStartsRejected) {
    // Amy's chores are listed: the new one of hers joins them; another child's list is left alone.
    auto amysOld = makeChore("c1", "2,", {});
    dm->apply([&](DataModel& m) { m.playerChores = {amysOld}; });
    scriptNewChore();
    service.on("addchoretransactiondata", R"({"status":"success","choretransactionid":"41"})");
    auto params = addChoreParams("3,", "0");
    params.push_back("Rejected");
    run(DM_ACTION(addChore), params);

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(service.count("addchoretransactiondata"), 1u);
    EXPECT_EQ(service.last("addchoretransactiondata").field("date"), "2026-12-23");
    EXPECT_EQ(service.last("addchoretransactiondata").field("status"), "Rejected");
    ASSERT_EQ(occurrences().size(), 1u);
    EXPECT_EQ(occurrences()[0]->status, "Rejected");
    EXPECT_EQ(dm->getAllChoresForPlayer().size(), 2u);

    dm->clearActionQueue();
    auto bensOld = makeChore("c2", "2,", {});
    bensOld->playerid = "8";
    dm->apply([&](DataModel& m) { m.playerChores = {bensOld}; });
    run(DM_ACTION(addChore), addChoreParams("3,"));
    EXPECT_EQ(dm->getAllChoresForPlayer().size(), 1u);
    EXPECT_EQ(userChores().size(), 2u);
}

TEST_F(ChoreActionsTest, ThePreconditionsAndAFailedChoreSaveSendNoOccurrence) {
    struct Case {
        std::string what;
        bool signedIn;
        std::vector<std::string> params;
        std::string error;
        size_t choreSaves;
    };
    auto eight = addChoreParams("1,");
    eight.pop_back();
    const std::vector<Case> cases = {
        {"no login", false, addChoreParams("1,"), "No active user", 0},
        {"eight parameters", true, eight, "Not enough parameters", 0},
        {"no day", true, addChoreParams(""), "Not enough parameters", 0},
        {"the service refuses", true, addChoreParams("1,3,"), "No such child", 1},
    };
    service.on("addchoredata", R"({"status":"error","message":"No such child","code":"C1"})");
    auto login = DataManager::getCurrentLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.clearRequests();
        dm->clearActionQueue();
        dm->publishLogin(c.signedIn ? login : nullptr);
        run(DM_ACTION(addChore), c.params);
        EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
        EXPECT_EQ(dm->getLastError(), c.error);
        EXPECT_EQ(service.count("addchoredata"), c.choreSaves);
        EXPECT_EQ(service.count("addchoretransactiondata"), 0u);
        EXPECT_TRUE(followUps().empty());
        EXPECT_TRUE(userChores().empty());
    }
}

TEST_F(ChoreActionsTest, AFailedOccurrenceSaveEndsInAProblemAndARepeatMakesOnlyWhatIsMissing) {
    scriptNewChore();
    service.onSequence("addchoretransactiondata",
                       {R"({"status":"success","choretransactionid":"31"})",
                        R"({"status":"error","message":"Could not save the day","code":"C7"})",
                        R"({"status":"success","choretransactionid":"33"})",
                        R"({"status":"success","choretransactionid":"34"})"});
    service.on("updatechoredata", R"({"status":"success"})");
    run(DM_ACTION(addChore), addChoreParams("1,3,5,"));

    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Could not save the day");
    EXPECT_EQ(dm->getLastCode(), "C7");
    EXPECT_EQ(ids(occurrences()), (std::vector<std::string>{"31", "33"})) << "exactly the saved ones";
    ASSERT_EQ(followUps().size(), 1u);
    EXPECT_EQ(followUps()[0].params[2], "31,33,");
    EXPECT_EQ(followUps()[0].params[12], "3");

    // The screen sees the error and repeats the item it failed on.
    check();
    ASSERT_EQ(dm->getManagerState(), DataManager::kError);
    auto repeat = dm->getLastParams();
    dm->clearError();
    settle();
    run(DM_ACTION(addChore), repeat);

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.count("addchoredata"), 1u) << "the chore is not made twice";
    auto sent = service.requestsFor("addchoretransactiondata");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].field("day"), "3");
    EXPECT_EQ(sent[3].field("choreid"), "c9");
    EXPECT_EQ(userChores().size(), 1u);
    EXPECT_EQ(ids(occurrences()), (std::vector<std::string>{"31", "33", "34"}));
    ASSERT_EQ(followUps().size(), 1u);
    EXPECT_EQ(followUps()[0].params[2], "31,34,33,") << "ids in day order";
}

TEST_F(ChoreActionsTest, AnExpiredSignInDuringTheOccurrencesIsRenewedAndTheChoreCompleted) {
    scriptNewChore();
    service.onSequence("addchoretransactiondata", {R"({"status":"success","choretransactionid":"31"})",
                                                   R"({"status":"error","message":"Authentication failed"})",
                                                   R"({"status":"success","choretransactionid":"32"})"});
    service.on("login", R"({"status":"success","token":"fresh","userid":"42","email":"ann@example.com"})");
    service.on("updatechoredata", R"({"status":"success"})");
    dm->queueDataAction(DM_ACTION(addChore), addChoreParams("1,3,"), 1);
    settle();

    EXPECT_EQ(service.count("login"), 1u);
    EXPECT_EQ(service.count("addchoredata"), 1u);
    EXPECT_EQ(service.count("addchoretransactiondata"), 3u);
    EXPECT_EQ(service.last("addchoretransactiondata").field("token"), "fresh");
    EXPECT_EQ(userChores().size(), 1u);
    EXPECT_EQ(ids(occurrences()), (std::vector<std::string>{"31", "32"}));
    EXPECT_EQ(service.last("updatechoredata").field("new_activechores"), "31,32,");
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

TEST_F(ChoreActionsTest, AnOccurrenceOfAnExistingChoreIsFiledOnItsOwn) {
    dm->apply([&](DataModel& m) { m.userChores = {makeChore("c1", "1,", {})}; });
    service.on("addchoretransactiondata", R"({"status":"success","choretransactionid":"51"})");
    run(DM_ACTION(addChoreTrans), {"Amy", "c1", "4", "2026-12-24", "Dishes", "1.50", "", "n", "Evening", ""});

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getLastResponse(), "51");
    EXPECT_EQ(service.last("addchoretransactiondata").field("status"), "") << "an empty tenth is the status";
    ASSERT_EQ(occurrences().size(), 1u);
    EXPECT_EQ(occurrences()[0]->choreid, "c1");
    EXPECT_EQ(occurrences()[0]->day, "4");
    EXPECT_EQ(occurrences()[0]->playerid, "7");
    EXPECT_TRUE(userChores()[0]->activechores.empty());
}

// ---- The weekly roll-over ----

TEST_F(ChoreActionsTest, TheRollOverClosesMissedOccurrencesAndAddsTheirWeeklySuccessors) {
    // 2026-12-23 today: "a" is 15 days old and still assigned, "b" this week's, "s" handed in 8 days ago.
    auto a = makeOccurrence("a", "c1", "2", "2026-12-08", "Assigned");
    auto b = makeOccurrence("b", "c1", "1", "2026-12-21", "Assigned");
    auto s = makeOccurrence("s", "c2", "2", "2026-12-15", "Submitted");
    auto weekly = makeChore("c1", "1,2,", {a, b});
    auto handedIn = makeChore("c2", "2,", {s});
    auto once = makeChore("c3", "2,", {makeOccurrence("o", "c3", "2", "2026-11-01", "Assigned")}, "0");
    auto ended =
        makeChore("c4", "2,", {makeOccurrence("e", "c4", "2", "2026-11-01", "Assigned")}, "1", "Inactive");
    dm->apply([&](DataModel& m) {
        m.userChores = {weekly, handedIn, once, ended};
        m.choreTransactions = {a, b, s};
    });
    service.on("updatechoretransactiondata", R"({"status":"success","transactionstatus":"Inactive"})");
    service.onSequence("addchoretransactiondata", {R"({"status":"success","choretransactionid":"n1"})",
                                                   R"({"status":"success","choretransactionid":"n2"})",
                                                   R"({"status":"success","choretransactionid":"n3"})"});
    service.on("updatechoredata", R"({"status":"success"})");
    run(DM_ACTION(updateRecurringChores));

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(service.count("updatechoretransactiondata"), 1u) << "only the missed assigned one closes";
    EXPECT_EQ(service.last("updatechoretransactiondata").field("choretransactionid"), "a");
    EXPECT_EQ(service.last("updatechoretransactiondata").field("new_status"), "Inactive");

    auto added = service.requestsFor("addchoretransactiondata");
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].field("date"), "2026-12-15");
    EXPECT_EQ(added[1].field("date"), "2026-12-22");
    EXPECT_EQ(added[2].field("date"), "2026-12-22");
    for (const auto& r : added) {
        EXPECT_EQ(r.field("status"), "Assigned");
        EXPECT_EQ(r.field("day"), "2");
        EXPECT_EQ(r.field("playername"), "Amy");
    }
    EXPECT_EQ(added[2].field("choreid"), "c2");

    auto updates = service.requestsFor("updatechoredata");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].field("choreid"), "c1");
    EXPECT_EQ(updates[0].field("new_activechores"), "n2,b,") << "only the newest successor joins";
    EXPECT_EQ(updates[0].field("new_lastdate"), "2026-12-22");
    EXPECT_EQ(updates[0].field("new_assigned"), "6");
    EXPECT_EQ(updates[1].field("new_activechores"), "n3,");
    EXPECT_EQ(updates[1].field("new_assigned"), "5");

    EXPECT_EQ(dm->getChoreTransactionByID("a")->status, "Inactive");
    EXPECT_EQ(a->status, "Assigned") << "a screen's copy does not change under it";
    EXPECT_EQ(dm->getChoreByID("c1")->activechores[0], dm->getChoreTransactionByID("a"));
    EXPECT_EQ(dm->getChoreTransactionByID("s")->status, "Submitted");
    EXPECT_EQ(describe(followUps()), (std::vector<Queued>{{"loadChoresForUser", {}, 1}}));
}

TEST_F(ChoreActionsTest, ARollOverWithNothingOldSendsAndQueuesNothing) {
    auto b = makeOccurrence("b", "c1", "1", "2026-12-21", "Assigned");
    dm->apply([&](DataModel& m) { m.userChores = {makeChore("c1", "1,", {b})}; });
    dm->publishLogin(nullptr);  // the roll-over needs no login
    run(DM_ACTION(updateRecurringChores));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(followUps().empty());
}

// ---- Chore and occurrence updates ----

TEST_F(ChoreActionsTest, AChoreUpdateTakesTheAnswersFieldsAndRelinksOnlyWhatItSent) {
    auto o1 = makeOccurrence("o1", "c1", "1", "2026-12-21", "Assigned");
    auto o2 = makeOccurrence("o2", "c1", "3", "2026-12-23", "Assigned");
    auto chore = makeChore("c1", "1,3,", {o1, o2});
    chore->reward = "sticker";
    dm->apply([&](DataModel& m) {
        m.userChores = {chore};
        m.playerChores = {chore};
        m.choreTransactions = {o1, o2};
    });
    service.on("updatechoredata", R"({"status":"success","activechores":"o2,","days":"3,5,",
        "recurring":"1","date":"2026-12-25","description":"Dishes","amount":"2.00","chorestatus":"Active",
        "note":"n","timeofday":"Evening","assigned":"4","approved":"1","submitted":"5"})");

    // A hand-in: only the new submitted count goes out.
    std::vector<std::string> handIn(15);
    handIn[0] = "Amy";
    handIn[1] = "c1";
    handIn[14] = "5";
    run(DM_ACTION(updateChore), handIn);
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getLastResponse(), "c1");
    EXPECT_EQ(service.last("updatechoredata").fieldNames(),
              (std::vector<std::string>{"action", "token", "userid", "playername", "choreid", "new_submitted",
                                        "is_child", "is_parent"}));
    auto updated = dm->getChoreByID("c1");
    EXPECT_EQ(updated->submitted, "5");
    EXPECT_EQ(updated->amount, "2.00");
    EXPECT_EQ(updated->reward, "") << "a field the answer leaves out is emptied";
    EXPECT_EQ(ids(updated->activechores), (std::vector<std::string>{"o1", "o2"})) << "no ids sent: kept";
    EXPECT_EQ(updated->days, "1,3,") << "no days sent: kept";
    EXPECT_EQ(dm->getAllChoresForPlayer()[0], updated);
    EXPECT_EQ(chore->submitted, "2") << "a screen's copy does not change under it";
    dm->clearActionQueue();

    std::vector<std::string> edit(15);
    edit[0] = "Amy";
    edit[1] = "c1";
    edit[2] = "o2,";
    edit[3] = "3,5,";
    run(DM_ACTION(updateChore), edit);
    updated = dm->getChoreByID("c1");
    EXPECT_EQ(ids(updated->activechores), (std::vector<std::string>{"o2"}));
    EXPECT_EQ(updated->daylist, (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(dm->getAllChoreTsForUser().size(), 2u) << "occurrences stay in the account list";
}

TEST_F(ChoreActionsTest, AnOccurrenceUpdateReachesTheChoreThatListsIt) {
    auto o1 = makeOccurrence("o1", "c1", "1", "2026-12-21", "Assigned");
    dm->apply([&](DataModel& m) {
        m.userChores = {makeChore("c1", "1,", {o1})};
        m.choreTransactions = {o1};
    });
    service.on("updatechoretransactiondata", R"({"status":"success","transactionstatus":"Submitted",
        "choreid":"c1","day":"1","date":"2026-12-21","description":"Dishes","amount":"1.50"})");
    run(DM_ACTION(updateChoreTransaction), {"Amy", "o1", "Submitted", "", "", "", "", "", "", ""});

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getLastResponse(), "o1");
    EXPECT_EQ(service.last("updatechoretransactiondata").field("new_status"), "Submitted");
    EXPECT_EQ(dm->getChoreTransactionByID("o1")->status, "Submitted");
    EXPECT_EQ(dm->getChoreByID("c1")->activechores[0]->status, "Submitted");

    service.on("updatechoretransactiondata", R"({"status":"error","message":"Locked","code":"T3"})");
    dm->clearActionQueue();
    run(DM_ACTION(updateChoreTransaction), {"Amy", "o1", "Approved", "", "", "", "", "", "", ""});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "T3");
    EXPECT_EQ(dm->getChoreTransactionByID("o1")->status, "Submitted");
}

TEST_F(ChoreActionsTest, EditingTheDaysClosesRemovedOnesUpdatesKeptOnesAndAddsNewOnes) {
    auto mon = makeOccurrence("o1", "c1", "1", "2026-12-21", "Assigned");
    auto wed = makeOccurrence("o3", "c1", "3", "2026-12-23", "Submitted");
    auto fri = makeOccurrence("o5", "c1", "5", "2026-12-25", "Assigned");
    dm->apply([&](DataModel& m) {
        m.userChores = {makeChore("c1", "1,3,5,", {mon, wed, fri})};
        m.choreTransactions = {mon, wed, fri};
    });
    service.on("addchoretransactiondata", R"({"status":"success","choretransactionid":"o6"})");
    std::vector<std::string> edit(15);
    edit[0] = "Amy";
    edit[1] = "c1";
    edit[3] = "3,5,6,";
    edit[4] = "1";
    edit[6] = "Dishes and pots";
    edit[7] = "2.00";
    edit[10] = "scrub";
    edit[11] = "Morning";
    run(DM_ACTION(updateChoreAndActives), edit);

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(service.count("addchoretransactiondata"), 1u);
    auto sat = service.last("addchoretransactiondata");
    EXPECT_EQ(sat.field("day"), "6");
    EXPECT_EQ(sat.field("date"), "2026-12-26");
    EXPECT_EQ(sat.field("description"), "Dishes and pots");
    EXPECT_EQ(sat.field("status"), "Assigned");
    EXPECT_EQ(dm->getChoreTransactionByID("o6")->date, "2026-12-26");

    const std::vector<std::string> keptTexts = {"",     "", "",      "Dishes and pots",
                                                "2.00", "", "scrub", "Morning"};
    auto kept = [&](const std::string& id) {
        std::vector<std::string> p = {"Amy", id};
        p.insert(p.end(), keptTexts.begin(), keptTexts.end());
        return p;
    };
    // Monday's was assigned: its close and Saturday's addition cancel out in "assigned".
    EXPECT_EQ(describe(followUps()),
              (std::vector<Queued>{
                  {"updateChoreTransaction", {"Amy", "o1", "Inactive", "", "", "", "", "", "", ""}, 1},
                  {"updateChoreTransaction", kept("o3"), 1},
                  {"updateChoreTransaction", kept("o5"), 1},
                  {"updateChore",
                   {"Amy", "c1", "o3,o5,o6,", "3,5,6,", "1", "2026-12-26", "Dishes and pots", "2.00", "", "",
                    "scrub", "Morning", "4", "1", "2"},
                   1}}));
}

TEST_F(ChoreActionsTest, EditingAChoreThatIsGoneIsAProblem) {
    std::vector<std::string> edit(15);
    edit[1] = "nope";
    run(DM_ACTION(updateChoreAndActives), edit);
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_TRUE(service.requests().empty());
}
