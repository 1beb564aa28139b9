// Which family requests raise the connection-lost flag on an answer that is not JSON, and which lower
// it on success: one table, every request through the loopback service.
#include <gtest/gtest.h>

#include "FamilyServiceFixture.h"
#include "api/AddChoreData.h"
#include "api/AddChoreTransactionData.h"
#include "api/AddNotificationData.h"
#include "api/AddOwnerLogData.h"
#include "api/AddRecurringData.h"
#include "api/AddTransactionData.h"
#include "api/GetChoreData.h"
#include "api/GetChoreTransactionData.h"
#include "api/GetGameData.h"
#include "api/GetLessonsData.h"
#include "api/GetLessonsVideoData.h"
#include "api/GetNotificationData.h"
#include "api/GetPlayerLessonData.h"
#include "api/GetQuestionData.h"
#include "api/GetRecurringData.h"
#include "api/GetResourceData.h"
#include "api/GetTransactionsData.h"
#include "api/OwnerData.h"
#include "api/RegisterPlayerData.h"
#include "api/RemoveRecurringData.h"
#include "api/RemoveTransactionData.h"
#include "api/ResetGoalData.h"
#include "api/UpdateAccountData.h"
#include "api/UpdateChoreData.h"
#include "api/UpdateChoreTransactionData.h"
#include "api/UpdateGameData.h"
#include "api/UpdateNotificationData.h"
#include "api/UpdatePlayerData.h"
#include "api/UpdateRecurringData.h"
#include "api/UpdateTransactionData.h"

namespace {

using family_test::FamilyServiceTest;
using family_test::make;

// Each row pairs a request with the flag changes expected of it. The last two members have
// defaults, so most rows leave them out; initialisation goes by position, so a row with its own
// success answer has to spell out hooks as well.
struct FlagCase {
    const char* name;
    // A factory instead of a record, so that each exchange starts from a new record with nothing
    // left over from an earlier answer.
    family_test::RequestFactory make;
    // True sends through load(), false through save(); the two build their bodies and handle their
    // answers by different methods.
    bool load;
    bool badJsonSetsFlag;
    // False means that a flag raised beforehand is still raised after a successful answer.
    bool successClearsFlag;
    // The kinds stand in order of arrival with one blank between them; an empty text means that
    // nothing may reach the hook.
    const char* hooks = "body answer error";  // what reaches the debug text hook
    const char* success = R"({"status": "success"})";
};

// The getplayerlessons request has two rows because its success lowers the flag only when the list
// holds a record; an empty list is a success too, but leaves the flag raised. The getquestion and
// getquestions rows use one class, with and without an id.
std::vector<FlagCase> flagCases() {
    // Stands for arguments that a row leaves empty. The factories copy their arguments, so they
    // stay valid after this local is gone.
    const auto e = std::string();
    return {
        {"getplayers", make<OwnerData>(), true, true, false},
        {"registerplayer", make<RegisterPlayerData>("Ada", e, e, e), false, true, true},
        {"updateplayer", make<UpdatePlayerData>("Ada", "s1", "CU"), false, true, true, "error"},
        {"updateaccount", make<UpdateAccountData>("Ada", "Savings", e, "5", e, e, e), false, true, true},
        {"resetaccount", make<ResetGoalData>("Ada", "Savings"), false, true, true},
        {"gettransactions", make<GetTransactionsData>("Ada", "Spending"), true, true, true, "error"},
        {"addtransaction", make<AddTransactionData>("Ada", "1", e, e, "Spending"), false, true, false},
        {"removetransaction", make<RemoveTransactionData>("Ada", "7"), false, false, false},
        {"updatetransaction", make<UpdateTransactionData>("Ada", "7", "n"), false, false, false, ""},
        {"getrecurrings", make<GetRecurringData>("Ada"), true, true, true},
        {"addrecurring", make<AddRecurringData>("Ada", "1", e, e, e, "7", e), false, true, true},
        {"removerecurring", make<RemoveRecurringData>("Ada", "3"), false, true, true},
        {"updaterecurring", make<UpdateRecurringData>("Ada", "3", "2", e, e, e, e, e), false, true, true},
        {"getownerresource", make<GetResourceData>(), true, true, false, "answer error"},
        {"getchoredata", make<GetChoreData>(e, e), true, true, true},
        {"addchoredata", make<AddChoreData>("Ada", "1", "1", e, e, "1", e, e, "AM", "Active"), false, true,
         true},
        {"updatechoredata", make<UpdateChoreData>("Ada", "3", e, e, e, e, e, e, e, e, e, e, e, e, e), false,
         true, true},
        {"getchoretransactiondata", make<GetChoreTransactionData>(e, e), true, true, true},
        {"addchoretransactiondata",
         make<AddChoreTransactionData>("Ada", "3", "1", e, e, "1", e, e, "AM", "Assigned"), false, true,
         true},
        {"updatechoretransactiondata",
         make<UpdateChoreTransactionData>("Ada", "9", "Submitted", e, e, e, e, e, e, e), false, true, true},
        {"getnotifications", make<GetNotificationData>("User", "New", e), true, true, true},
        {"addnotification", make<AddNotificationData>("Ada", "User", "1", e, "Request", e), false, true,
         true},
        {"updatenotification", make<UpdateNotificationData>("4", "Approved", e, e, e), false, true, true},
        {"getlessons", make<GetLessonsData>(), true, true, true, "error"},
        {"getvideos", make<GetLessonsVideoData>(), true, true, true, "error"},
        {"getplayerlessons, empty list", make<GetPlayerLessonData>("8"), true, false, false, ""},
        {"getplayerlessons, one record", make<GetPlayerLessonData>("8"), true, false, true, "",
         R"({"status": "success", "player_lessons": [{"id": "1"}]})"},
        {"getquestion", make<GetQuestionData>("2"), true, true, true, "answer error"},
        {"getquestions", make<GetQuestionData>(e), true, true, true, "answer error"},
        {"getgamedata", make<GetGameData>("Ada"), true, true, true},
        {"updategamedata", make<UpdateGameData>("Ada", "Dash", "best", "9"), false, true, true},
        {"addownerlog", make<AddOwnerLogData>("Parent Home"), false, true, true},
    };
}

class FamilyConnectionLost : public FamilyServiceTest {};

// Each exchange starts with the flag opposite to the change being looked for, so that a change can
// be seen at all. In the getplayers row the bad answer takes it from false to true, and the
// success then leaves it at true.
TEST_F(FamilyConnectionLost, FlagOnAnAnswerThatIsNotJsonAndOnSuccess) {
    for (const FlagCase& c : flagCases()) {
        SCOPED_TRACE(c.name);
        // The flag is shared by all requests, so without this the value left by the row before
        // would decide the result.
        ShellState::setConnectionLost(false);
        auto bad = c.make();
        EXPECT_FALSE(exchange(*bad, c.load, "<html>busy</html>").ok);
        EXPECT_EQ(ShellState::isConnectionLost(), c.badJsonSetsFlag);

        // Raised by hand because some rows, such as removetransaction, leave it down after the bad
        // answer, and then a success would have nothing to lower.
        ShellState::setConnectionLost(true);
        auto good = c.make();
        EXPECT_TRUE(exchange(*good, c.load, c.success).ok);
        EXPECT_EQ(ShellState::isConnectionLost(), !c.successClearsFlag);
    }
}

// A transport failure is dealt with before a request's own handler runs, so the differences in the
// table do not count here: removetransaction ignores an answer that is not JSON, yet it raises the
// flag for this one.
TEST_F(FamilyConnectionLost, TransportFailuresRaiseTheFlagForEveryRequest) {
    for (const FlagCase& c : flagCases()) {
        SCOPED_TRACE(c.name);
        ShellState::setConnectionLost(false);
        auto request = c.make();
        EXPECT_FALSE(exchange(*request, c.load, "no curl").ok);
        EXPECT_TRUE(ShellState::isConnectionLost());
    }
}

// Both start values are needed: with only one of them, a request that forced the flag to that
// value would pass unnoticed. The message is not the unauthorized text, which would bring a new
// sign-in into play.
TEST_F(FamilyConnectionLost, FailedStatusLeavesTheFlagAlone) {
    for (const FlagCase& c : flagCases()) {
        SCOPED_TRACE(c.name);
        for (bool lost : {false, true}) {
            ShellState::setConnectionLost(lost);
            auto request = c.make();
            EXPECT_FALSE(
                exchange(*request, c.load, R"({"status": "error", "message": "No such player"})").ok);
            EXPECT_EQ(ShellState::isConnectionLost(), lost);
        }
    }
}

TEST_F(FamilyConnectionLost, WhatReachesTheDebugTextHook) {
    // Lives outside the loop because the observer is set once and keeps a reference to it; each
    // row empties it instead.
    std::vector<std::string> hooked;
    ShellState::setDebugTextObserver([&hooked](const std::string& text) { hooked.push_back(text); });
    const std::string notJson = "<html>busy</html>";
    for (const FlagCase& c : flagCases()) {
        SCOPED_TRACE(c.name);
        hooked.clear();
        auto request = c.make();
        exchange(*request, c.load, notJson);
        std::string seen;
        for (const std::string& text : hooked) {
            // Searching with rfind from position 0 can only match at the start, so it serves as a
            // prefix test. The answer is compared whole. Any text that fits none of the three
            // becomes "other", which no row lists, so an unexpected text fails the row.
            const char* kind = text.rfind("action=", 0) == 0                    ? "body"
                               : text == notJson                                ? "answer"
                               : text.rfind("Caught json::Exception: ", 0) == 0 ? "error"
                                                                                : "other";
            // Puts a blank before every kind but the first: a body, an answer and an error give
            // "body answer error", the default of the table.
            seen += seen.empty() ? kind : std::string(" ") + kind;
        }
        EXPECT_EQ(seen, c.hooks);
    }
}

}  // namespace
