// Exact request bodies of the family requests, sent through the real client to the loopback service.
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
using family_test::loadHead;
using family_test::make;
using family_test::saveHead;

// One row of the table: how to build a request, how to send it and the exact body it must produce.
struct BodyCase {
    // Names the row in a failure message. All rows run inside a single test, so this is what tells
    // them apart.
    const char* name;
    // A function that builds the request, not the request itself. The test calls it when it
    // reaches the row, so each request is new and belongs to that one step.
    family_test::RequestFactory make;
    // Handed to exchange() as its second argument: true for requests that fetch data, false for
    // those that change it.
    bool load;
    std::string body;  // without the section suffix
};

// Expected bodies start with loadHead() or saveHead() for the action, followed by the request's
// own keys in the order they are sent. The transaction updates are the exception to watch: they
// are sent as saves, with load set to false, but carry the head of a load. An empty optional
// argument leaves its key out, while a required one is sent with an empty value: a recurring
// payment built from a name and empty arguments still sends "amount=" and "frequency=".
std::vector<BodyCase> bodyCases() {
    // Some rows pin values that the request works out itself. With no note given, "-5.00" yields
    // "Withdrawal", while "0" and the unreadable "abc" yield "Deposit". Leaving out the game id
    // sends gameid=all, but an empty id drops the key. An empty question id switches the action
    // from "getquestion" to "getquestions". Argument order is not body order: an occurrence update
    // takes the status third but sends it after the reward. Values are form-encoded, so "12,15"
    // becomes 12%2C15 and a space becomes a plus sign.
    return {
        // Players and accounts.
        {"players", make<OwnerData>(), true, loadHead("getplayers")},
        {"register all", make<RegisterPlayerData>("Ada Lovelace", "2015-03-01", "4", "6-8"), false,
         saveHead("registerplayer") +
             "&playername=Ada+Lovelace&protected=False&birthday=2015-03-01&avatarid=4&agerange=6-8"},
        {"register name only", make<RegisterPlayerData>("Ada", "", "", ""), false,
         saveHead("registerplayer") + "&playername=Ada&protected=False"},
        {"reset goal, empty type", make<ResetGoalData>("Ada", ""), false,
         saveHead("resetaccount") + "&playername=Ada&accounttype="},
        {"update account, goal only", make<UpdateAccountData>("Ada", "Savings", "", "10.00", "", "", ""),
         false, saveHead("updateaccount") + "&playername=Ada&accounttype=Savings&new_goal=10.00"},
        {"update account, all",
         make<UpdateAccountData>("Ada", "Giving", "3.00", "20.00", "Bike", "2026-01-01", "2026-06-01"), false,
         saveHead("updateaccount") +
             "&playername=Ada&accounttype=Giving&new_balance=3.00&new_goal=20.00&new_note=Bike"
             "&new_start=2026-01-01&new_end=2026-06-01"},
        {"update player, profile", make<UpdatePlayerData>("Ada", "Ada B", "2015-03-02", "True", "5", "9-12"),
         false,
         saveHead("updateplayer") +
             "&playername=Ada&new_playername=Ada+B&new_birthday=2015-03-02&new_hidden=True&new_avatarid=5"
             "&new_agerange=9-12"},
        {"update player, empty link", make<UpdatePlayerData>("Ada", "", ""), false,
         saveHead("updateplayer") + "&playername=Ada"},
        {"update player, link", make<UpdatePlayerData>("Ada", "acct-9", "CU Savings"), false,
         saveHead("updateplayer") + "&playername=Ada&new_syncid=acct-9&new_syncname=CU+Savings"},
        // Transactions.
        {"transactions of an account", make<GetTransactionsData>("Ada", ""), true,
         loadHead("gettransactions") + "&playername=Ada&accounttype="},
        {"transactions by ids", make<GetTransactionsData>("12,15"), true,
         loadHead("gettransactions") + "&transactionids=12%2C15"},
        {"transactions, nothing named", make<GetTransactionsData>("", ""), true, loadHead("gettransactions")},
        {"add withdrawal, default note", make<AddTransactionData>("Ada", "-5.00", "", "", "Spending"), false,
         saveHead("addtransaction") + "&playername=Ada&amount=-5.00&accounttype=Spending&note=Withdrawal"},
        {"add zero, default note", make<AddTransactionData>("Ada", "0", "", "", ""), false,
         saveHead("addtransaction") + "&playername=Ada&amount=0&accounttype=&note=Deposit"},
        {"add no number, default note", make<AddTransactionData>("Ada", "abc", "", "", "Savings"), false,
         saveHead("addtransaction") + "&playername=Ada&amount=abc&accounttype=Savings&note=Deposit"},
        {"add with note and date",
         make<AddTransactionData>("Ada", "2.50", "Tooth fairy", "2026-02-01", "Savings"), false,
         saveHead("addtransaction") +
             "&playername=Ada&amount=2.50&accounttype=Savings&note=Tooth+fairy&date=2026-02-01"},
        {"remove transaction", make<RemoveTransactionData>("Ada", "77"), false,
         saveHead("removetransaction") + "&playername=Ada&transactionid=77"},
        {"update transaction, match",
         make<UpdateTransactionData>("Ada", "77", "-4.00", "2026-02-02", "2026-02-03", "bank-1", "Sync"),
         false,
         loadHead("updatetransaction") +
             "&playername=Ada&transactionid=77&new_amount=-4.00&new_date=2026-02-02&new_syncdate=2026-02-03"
             "&new_syncid=bank-1&new_type=Sync"},
        {"update transaction, note", make<UpdateTransactionData>("Ada", "77", "Gift"), false,
         loadHead("updatetransaction") + "&playername=Ada&transactionid=77&new_note=Gift"},
        // Recurring payments.
        {"recurrings, empty name", make<GetRecurringData>(""), true,
         loadHead("getrecurrings") + "&playername="},
        {"add recurring, required only", make<AddRecurringData>("Ada", "", "", "", "", "", ""), false,
         saveHead("addrecurring") + "&playername=Ada&amount=&frequency="},
        {"add recurring, all",
         make<AddRecurringData>("Ada", "5.00", "Allowance", "2026-01-01", "2026-01-08", "7", "Spending"),
         false,
         saveHead("addrecurring") +
             "&playername=Ada&amount=5.00&frequency=7&note=Allowance&startdate=2026-01-01&lastdate=2026-01-08"
             "&account=Spending"},
        {"remove recurring", make<RemoveRecurringData>("Ada", "3"), false,
         saveHead("removerecurring") + "&playername=Ada&recurringid=3"},
        {"update recurring, amount only", make<UpdateRecurringData>("Ada", "3", "6.00", "", "", "", "", ""),
         false, saveHead("updaterecurring") + "&playername=Ada&recurringid=3&new_amount=6.00"},
        {"update recurring, all",
         make<UpdateRecurringData>("Ada", "3", "6.00", "Weekly", "2026-01-01", "2026-01-15", "30", "Giving"),
         false,
         saveHead("updaterecurring") +
             "&playername=Ada&recurringid=3&new_amount=6.00&new_note=Weekly&new_startdate=2026-01-01"
             "&new_lastdate=2026-01-15&new_frequency=30&new_account=Giving"},
        // Resources.
        {"resources", make<GetResourceData>(), true, loadHead("getownerresource")},
        // Chores.
        {"chores of the account", make<GetChoreData>("", ""), true, loadHead("getchoredata")},
        {"chores of a player", make<GetChoreData>("Ada", "31"), true,
         loadHead("getchoredata") + "&playername=Ada&choreid=31"},
        {"add chore, required only",
         make<AddChoreData>("Ada", "1,3,5", "1", "2026-01-05", "", "1.00", "", "", "AM", "Active"), false,
         saveHead("addchoredata") +
             "&playername=Ada&days=1%2C3%2C5&recurring=1&amount=1.00&note=&timeofday=AM&date=2026-01-05"
             "&status=Active"},
        {"add chore, all",
         make<AddChoreData>("Ada", "0", "0", "2026-01-04", "Feed cat", "0.50", "sticker", "dry", "ANY",
                            "Active"),
         false,
         saveHead("addchoredata") +
             "&playername=Ada&days=0&recurring=0&amount=0.50&note=dry&timeofday=ANY&date=2026-01-04"
             "&status=Active&description=Feed+cat&reward=sticker"},
        {"update chore, nothing changed",
         make<UpdateChoreData>("Ada", "31", "", "", "", "", "", "", "", "", "", "", "", "", ""), false,
         saveHead("updatechoredata") + "&playername=Ada&choreid=31"},
        {"update chore, all",
         make<UpdateChoreData>("Ada", "31", "100,101", "1,3", "1", "2026-01-12", "Dishes", "1.00", "r",
                               "Inactive", "n", "PM", "4", "2", "1"),
         false,
         saveHead("updatechoredata") +
             "&playername=Ada&choreid=31&new_activechores=100%2C101&new_days=1%2C3&new_recurring=1"
             "&new_lastdate=2026-01-12&new_description=Dishes&new_amount=1.00&new_reward=r&new_status="
             "Inactive"
             "&new_note=n&new_timeofday=PM&new_assigned=4&new_approved=2&new_submitted=1"},
        // Chore occurrences.
        {"occurrences", make<GetChoreTransactionData>("", ""), true, loadHead("getchoretransactiondata")},
        {"occurrences of a chore", make<GetChoreTransactionData>("Ada", "31"), true,
         loadHead("getchoretransactiondata") + "&playername=Ada&choreid=31"},
        {"add occurrence, required only",
         make<AddChoreTransactionData>("Ada", "31", "1", "2026-01-05", "", "1.00", "", "", "AM", "Assigned"),
         false,
         saveHead("addchoretransactiondata") + "&playername=Ada&choreid=31&day=1&amount=1.00&note=&timeofday="
                                               "AM&date=2026-01-05&status=Assigned"},
        {"add occurrence, all",
         make<AddChoreTransactionData>("Ada", "31", "1", "2026-01-05", "Dishes", "1.00", "r", "n", "AM",
                                       "Assigned"),
         false,
         saveHead("addchoretransactiondata") + "&playername=Ada&choreid=31&day=1&amount=1.00&note=n&"
                                               "timeofday=AM&date=2026-01-05&status=Assigned"
                                               "&description=Dishes&reward=r"},
        {"update occurrence, status only",
         make<UpdateChoreTransactionData>("Ada", "100", "Submitted", "", "", "", "", "", "", ""), false,
         saveHead("updatechoretransactiondata") +
             "&playername=Ada&choretransactionid=100&new_status=Submitted"},
        {"update occurrence, all",
         make<UpdateChoreTransactionData>("Ada", "100", "Approved", "2", "2026-01-06", "Dishes", "1.00", "r",
                                          "n", "PM"),
         false,
         saveHead("updatechoretransactiondata") +
             "&playername=Ada&choretransactionid=100&new_days=2&new_date=2026-01-06&new_description=Dishes"
             "&new_amount=1.00&new_reward=r&new_status=Approved&new_note=n&new_timeofday=PM"},
        // Notifications.
        {"notifications, nothing named", make<GetNotificationData>("", "", ""), true,
         loadHead("getnotifications") + "&target=&status="},
        {"notifications of a child", make<GetNotificationData>("Player", "New", "Ada"), true,
         loadHead("getnotifications") + "&target=Player&status=New&playername=Ada"},
        {"add notification, required only", make<AddNotificationData>("Ada", "Player", "", "", "Income", ""),
         false, saveHead("addnotification") + "&playername=Ada&amount=&type=Income&target=Player"},
        {"add notification, all",
         make<AddNotificationData>("Ada", "User", "2.00", "Ice cream", "Request", "77"), false,
         saveHead("addnotification") +
             "&playername=Ada&amount=2.00&type=Request&target=User&note=Ice+cream&transactionid=77"},
        {"update notification, status only", make<UpdateNotificationData>("40", "Approved", "", "", ""),
         false, saveHead("updatenotification") + "&notificationid=40&new_status=Approved"},
        {"update notification, all", make<UpdateNotificationData>("40", "Declined", "2.00", "Decline", "No"),
         false,
         saveHead("updatenotification") +
             "&notificationid=40&new_status=Declined&new_amount=2.00&new_type=Decline&new_note=No"},
        // Lessons and questions.
        {"lessons", make<GetLessonsData>(), true, loadHead("getlessons")},
        {"videos", make<GetLessonsVideoData>(), true, loadHead("getvideos")},
        {"player lessons, no id", make<GetPlayerLessonData>(""), true, loadHead("getplayerlessons")},
        {"player lessons", make<GetPlayerLessonData>("8"), true,
         loadHead("getplayerlessons") + "&player_id=8"},
        {"question bank", make<GetQuestionData>(""), true, loadHead("getquestions")},
        {"one question", make<GetQuestionData>("2"), true, loadHead("getquestion") + "&questionid=2"},
        // Game data.
        {"game data, every game", make<GetGameData>("Ada"), true,
         loadHead("getgamedata") + "&playername=Ada&gameid=all"},
        {"game data, empty game id", make<GetGameData>("Ada", ""), true,
         loadHead("getgamedata") + "&playername=Ada"},
        {"game data, empty name", make<GetGameData>("", "Dash"), true,
         loadHead("getgamedata") + "&playername=&gameid=Dash"},
        {"update game data, empty value", make<UpdateGameData>("Ada", "Dash", "best", ""), false,
         saveHead("updategamedata") + "&playername=Ada&gameid=Dash&name=best&value="},
    };
}

// Adds nothing to the fixture. It keeps the body tests in a suite of their own, apart from those
// that look at the answers.
class FamilyBodies : public FamilyServiceTest {};

// Compares whole bodies, so a missing key, an extra one, a changed order or a different encoding
// all fail the row. A new request type is covered by adding a row to the table, and nothing here
// has to change.
TEST_F(FamilyBodies, EveryRequestSendsItsKeysInOrder) {
    // The table is a temporary vector that lives until the loop ends, so the reference to each row
    // stays valid throughout.
    for (const BodyCase& c : bodyCases()) {
        // Adds the row's name to a failure below. The trace ends with the iteration and does not
        // carry over to the next row.
        SCOPED_TRACE(c.name);
        // Held in a local variable so that the request outlives the exchange, and is released
        // before the next row starts.
        auto request = c.make();
        // The bare success answer is enough for every row, since only the body that was sent is
        // compared and the result flag is not checked. The suffix is the same for all rows and is
        // added here, so the table does not repeat it. EXPECT lets the remaining rows run after a
        // mismatch.
        EXPECT_EQ(exchange(*request, c.load, R"({"status": "success"})").body, c.body + parentSuffix());
    }
}

// When the service refuses the token, the client signs in again and repeats the request by itself.
// The repeat has to be the same transaction with only the token renewed, and the caller sees one
// successful save.
TEST_F(FamilyBodies, ARepeatAfterSignInSendsTheSameNoteAndTheNewToken) {
    // The answer to the sign-in that happens between the two attempts. Its token differs from the
    // first one, so the repeat can be told apart. It has to be registered before the request runs.
    service.on("login", R"({"status": "success", "userid": "5", "token": "tok-2"})");
    // Answers are given in order: the first attempt is refused with the message that leads to a
    // new sign-in, and the second succeeds. Only the second carries a balance.
    service.onSequence("addtransaction", {R"({"status": "error", "message": "Unauthorized access attempt."})",
                                          R"({"status": "success", "balance": "4.00"})"});
    // The note is left empty on purpose, so that it has to be derived from the negative amount.
    // That makes it visible if the second attempt were to build it differently.
    AddTransactionData add("Ada", "-1.00", "", "", "Spending");
    // Uses run() with the answers registered above, because exchange() takes a single answer and
    // this request needs two. The result is that of the repeat, not of the refusal.
    EXPECT_TRUE(run(add, false).ok);
    // Lists the requests for this action alone, so the sign-in between them is not counted.
    const auto sent = service.requestsFor("addtransaction");
    // Exactly two: one refused and one repeated. More would mean that the transaction was sent
    // again after it had been accepted. The ASSERT also protects the indexing below.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field("note"), "Withdrawal");
    // The default note survives the repeat unchanged: it is neither lost nor replaced by
    // "Deposit".
    EXPECT_EQ(sent[1].field("note"), "Withdrawal");
    // Shows that the token is filled in again for the second attempt. A body kept from the first
    // attempt would still hold the refused one.
    EXPECT_EQ(sent[1].field("token"), "tok-2");
    // The balance appears only in the second answer, so this shows that the final answer is read
    // into the caller's own request object.
    EXPECT_EQ(add.balance, "4.00");
}

}  // namespace
