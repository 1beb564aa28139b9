// What the family requests read back from the service's answers, through the loopback service.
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
#include "api/GetNotificationData.h"
#include "api/GetRecurringData.h"
#include "api/GetTransactionsData.h"
#include "api/OwnerData.h"
#include "api/PlayerData.h"
#include "api/RegisterPlayerData.h"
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
#include "support/LogCapture.h"

namespace {

using family_test::FamilyServiceTest;

// Adds nothing to the shared fixture. It gives these tests a suite name of their own, so the
// filter FamilyAnswers.* runs them without the body tests.
class FamilyAnswers : public FamilyServiceTest {};

// --- Players and accounts ---------------------------------------------------------------------------

struct SummaryCase {
    // Printed through SCOPED_TRACE when the case fails, so it should say which rule the case
    // covers.
    const char* name;
    // Raw JSON spliced in straight after the status value, so it has to begin with a comma. An
    // empty string leaves the "players" key out altogether.
    const char* players;
    const char* summary;
};

// A player counts towards the summary only when "hidden" is exactly "False". Among those, "none"
// does not replace an earlier "linked", "invalid" is not replaced by a later "linked", and
// "pending" is. Without a counted player, or when "players" is not an array, the summary is "none"
// and the load still succeeds.
TEST_F(FamilyAnswers, LinkStateSummaryOfShownPlayers) {
    const SummaryCase cases[] = {
        {"no players key", "", "none"},
        {"shown S, hidden invalid, shown none",
         R"(, "players": [{"hidden": "False", "syncstate": "linked"}, {"hidden": "True", "syncstate": "invalid"},
                          {"hidden": "False", "syncstate": "none"}])",
         "linked"},
        {"shown invalid before shown S",
         R"(, "players": [{"hidden": "False", "syncstate": "invalid"}, {"hidden": "False", "syncstate": "linked"}])",
         "invalid"},
        {"last shown linked player wins",
         R"(, "players": [{"hidden": "False", "syncstate": "pending"}, {"hidden": "False", "syncstate": "linked"}])",
         "linked"},
        {"hidden is any text but False",
         R"(, "players": [{"hidden": "false", "syncstate": "linked"}, {"syncstate": "linked"}])", "none"},
        {"players not an array", R"(, "players": {"hidden": "False"})", "none"},
    };
    // Each case checks one rule of precedence. In the second, the hidden "invalid" is skipped and
    // the trailing "none" changes nothing, so the first player's "linked" stands.
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so a summary left by the case before cannot make this one
        // pass.
        OwnerData owner;
        // The closing brace is added here, which turns the empty case into {"status": "success"}.
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(exchange(owner, true, std::string(R"({"status": "success")") + c.players + "}").ok);
        EXPECT_EQ(owner.syncSummary, c.summary);
    }
}

// Accounts and year-to-date balances arrive as two separate arrays and are joined by account type.
// The second player is hidden and has neither array, which shows that hiding does not drop a
// player from the list and that accounts can be absent.
TEST_F(FamilyAnswers, PlayersKeepAnswerOrderWithTheirAccounts) {
    OwnerData owner;
    ASSERT_TRUE(exchange(owner, true, R"({"status": "success", "players": [
        {"id": "8", "playername": "Ada", "hidden": "False", "syncstate": "none",
         "accounts": [{"type": "Spending", "balance": "1.00"}, {"type": "Savings", "balance": "2.00"}],
         "ytdbalances": [{"accounttype": "Savings", "balance": "0.50"}]},
        {"id": "9", "playername": "Bo", "hidden": "True"}]})")
                    .ok);
    // An ASSERT, because the lines below index the vector and would read past its end if a player
    // were missing.
    ASSERT_EQ(owner.players.size(), 2u);
    EXPECT_EQ(owner.players[0]->playername, "Ada");
    // Comes from the "ytdbalances" entry whose "accounttype" is "Savings". The account's own
    // "balance" of "2.00" is a different value.
    EXPECT_EQ(owner.players[0]->savingsAccount->ytdbalance, "0.50");
    EXPECT_EQ(owner.players[1]->playername, "Bo");
    // The account pointer stays empty when the answer lists no accounts, so code that uses it must
    // test it before dereferencing.
    EXPECT_FALSE(owner.players[1]->spendingAccount);
}

// One element that is not an object fails the whole load although the status says success. The
// player read before it is discarded too, so callers never see half a family.
TEST_F(FamilyAnswers, AMistypedPlayerElementFailsTheLoadAndKeepsNoPlayer) {
    OwnerData owner;
    EXPECT_FALSE(exchange(owner, true, R"({"status": "success", "players": [{"playername": "Ada"}, 3]})").ok);
    // An answer of the wrong shape is reported as a lost connection, the same flag that the
    // recurring, chore and game lists raise.
    EXPECT_TRUE(ShellState::isConnectionLost());
    EXPECT_TRUE(owner.players.empty());

    // Here the answer is well formed but the service says no. The load fails as well, and the
    // service's own message and code can be read from the request.
    OwnerData refused;
    EXPECT_FALSE(exchange(refused, true, R"({"status": "error", "message": "Bad owner", "code": "P01"})").ok);
    EXPECT_EQ(refused.lastErrorMessage(), "Bad owner");
    EXPECT_EQ(refused.lastResponseCode(), "P01");
}

// After a save the request's members hold what the service echoed, not what was sent. A key that
// is missing or is not text leaves its member empty, so a caller must not take an empty member as
// a confirmed value.
TEST_F(FamilyAnswers, PlayerSavesReadTheEchoedValues) {
    RegisterPlayerData reg("Ada", "2015-03-01", "4", "6-8");
    ASSERT_TRUE(exchange(reg, false, R"({"status": "success", "playername": "Ada L"})").ok);
    // Sent as "Ada" and echoed as "Ada L": the echo replaces the constructor's value.
    EXPECT_EQ(reg.playerName, "Ada L");
    // The answer carries no id, and the registration still counts as successful. The empty text is
    // the caller's sign that no id is known.
    EXPECT_EQ(reg.newPlayerId, "");

    ResetGoalData reset("Ada", "Savings");
    ASSERT_TRUE(
        exchange(reset, false, R"({"status": "success", "goal": "0.00", "note": "", "start": 3})").ok);
    EXPECT_EQ(reset.goal, "0.00");
    // The answer does hold "start", but as the number 3. Only text is accepted for this key, so
    // the member ends up empty and not "3".
    EXPECT_EQ(reset.start, "");

    UpdateAccountData account("Ada", "Savings", "4.00", "10.00", "Bike", "2026-01-01", "2026-06-01");
    // The year-to-date balance is picked by the account type given to the constructor, compared
    // with case. "Spending" is passed over, "2.00" is replaced by "2.50", and the lower-case
    // "savings" entry with "9.00" does not match.
    ASSERT_TRUE(exchange(account, false, R"({"status": "success", "goal": "10.00", "ytdbalances": [
        {"accounttype": "Spending", "balance": "1.00"}, {"accounttype": "Savings", "balance": "2.00"},
        {"accounttype": "Savings", "balance": "2.50"}, {"accounttype": "savings", "balance": "9.00"}]})")
                    .ok);
    EXPECT_EQ(account.newGoal, "10.00");
    EXPECT_EQ(account.newBalance, "");  // not echoed: emptied although a value was sent
    EXPECT_EQ(account.newNote, "");
    EXPECT_EQ(account.ytdBalance, "2.50");  // the last entry of the type

    // Without "ytdbalances" in the answer there is nothing to pick from, so the balance is empty
    // and the save still succeeds.
    UpdateAccountData noYtd("Ada", "Savings", "", "1", "", "", "");
    ASSERT_TRUE(exchange(noYtd, false, R"({"status": "success"})").ok);
    EXPECT_EQ(noYtd.ytdBalance, "");

    // The three-argument form carries the link id and its name. Only the id is echoed here, so the
    // name that was sent is emptied.
    UpdatePlayerData link("Ada", "acct-9", "CU Savings");
    ASSERT_TRUE(exchange(link, false, R"({"status": "success", "syncid": "acct-9"})").ok);
    EXPECT_EQ(link.newSyncId, "acct-9");
    EXPECT_EQ(link.newSyncName, "");
}

// --- Transactions -----------------------------------------------------------------------------------

struct AddBalanceCase {
    // JSON members without a leading comma. The text before it already ends in one, so an empty
    // string here would make the answer invalid JSON.
    const char* answer;
    // Expected text, not a number, because the form matters: "7.50" and "7.5" are different
    // results.
    const char* balance;
    const char* ytdbalance;
};

// A "balance" sent as a number is formatted with two decimals, so 7.5 becomes "7.50" and 1e6
// becomes "1000000.00", while text is kept as it came. The year-to-date balance takes the first
// entry that matches the type, "2.00" and not "3.00", whereas the account update takes the last.
TEST_F(FamilyAnswers, AddTransactionReadsBalanceForms) {
    // The later cases cover values that are ignored without failing the save: a type in the wrong
    // case, an entry whose balance is the number 2, and "ytdbalances" that is text in place of an
    // array.
    const AddBalanceCase cases[] = {
        {R"("balance": 7.5, "ytdbalances": [{"accounttype": "Savings", "balance": "1.00"},
             {"accounttype": "Spending", "balance": "2.00"}, {"accounttype": "Spending", "balance": "3.00"}])",
         "7.50", "2.00"},
        {R"("balance": "7.5", "ytdbalances": [{"accounttype": "spending", "balance": "2.00"}])", "7.5", ""},
        {R"("ytdbalances": [{"accounttype": "Spending", "balance": 2}])", "", ""},
        {R"("balance": 1e6, "ytdbalances": "none")", "1000000.00", ""},
    };
    for (const AddBalanceCase& c : cases) {
        SCOPED_TRACE(c.answer);
        // The account type "Spending" selects the year-to-date entry, so the expected values of
        // the table depend on this argument.
        AddTransactionData add("Ada", "2.00", "", "", "Spending");
        ASSERT_TRUE(
            exchange(add, false, std::string(R"({"status": "success", "id": "77", )") + c.answer + "}").ok);
        EXPECT_EQ(add.id, "77");
        EXPECT_EQ(add.balance, c.balance);
        EXPECT_EQ(add.ytdbalance, c.ytdbalance);
    }
}

// The removal reads one flat "ytdbalance" in place of the list that the add reads, but formats
// numbers the same way: 3 becomes "3.00" and 12.345 is rounded to "12.35". Null and false count as
// absent.
TEST_F(FamilyAnswers, RemoveTransactionReadsBalancesLikeTheAdd) {
    const AddBalanceCase cases[] = {
        {R"("balance": "3.00", "ytdbalance": "12.00")", "3.00", "12.00"},
        {R"("balance": 3, "ytdbalance": 12.345)", "3.00", "12.35"},
        {R"("accounttype": "Savings")", "", ""},  // absent: empty, so the old balance can be kept
        {R"("balance": null, "ytdbalance": false)", "", ""},
    };
    for (const AddBalanceCase& c : cases) {
        SCOPED_TRACE(c.answer);
        RemoveTransactionData remove("Ada", "77");
        ASSERT_TRUE(exchange(remove, false, std::string(R"({"status": "success", )") + c.answer + "}").ok);
        EXPECT_EQ(remove.balance, c.balance);
        EXPECT_EQ(remove.ytdbalance, c.ytdbalance);
    }
    // Checked apart from the loop because the case table has no column for the account type.
    RemoveTransactionData remove("Ada", "77");
    ASSERT_TRUE(exchange(remove, false, R"({"status": "success", "accounttype": "Savings"})").ok);
    EXPECT_EQ(remove.accounttype, "Savings");
}

// This list is more lenient than the others: an element that is not an object does not fail the
// load. It takes a place as an entry with empty fields, so positions still match the answer.
TEST_F(FamilyAnswers, TransactionListTakesEveryElement) {
    GetTransactionsData list("Ada", "Spending");
    ASSERT_TRUE(exchange(list, true, R"({"status": "success", "transactions": [
        {"id": "1", "amount": "-5.00", "note": "Withdrawal"}, 4, {"id": "2", "amount": 5}]})")
                    .ok);
    ASSERT_EQ(list.transactions.size(), 3u);
    EXPECT_EQ(list.transactions[0]->amount, "-5.00");
    // The number 4 became this entry. Code that goes through the list has to cope with a
    // transaction that has no id.
    EXPECT_EQ(list.transactions[1]->id, "");
    EXPECT_EQ(list.transactions[2]->id, "2");
    // List amounts are accepted as text only. The number 5 is not formatted to "5.00" the way a
    // balance would be.
    EXPECT_EQ(list.transactions[2]->amount, "");

    // A missing "transactions" key means an empty list and not an error.
    GetTransactionsData none("Ada", "Spending");
    ASSERT_TRUE(exchange(none, true, R"({"status": "success"})").ok);
    EXPECT_TRUE(none.transactions.empty());
}

// Both the request body and the answer are logged for this request, and the token value must
// appear in neither. The key "token=" itself remains, which shows that the value is taken out and
// the rest of the body is kept.
TEST_F(FamilyAnswers, TransactionListLogsBodyAndAnswerWithoutTheToken) {
    // Created before the exchange, since it has to be in place when the request and its answer are
    // logged.
    testkit::LogCapture log;
    GetTransactionsData list("Ada", "Spending");
    ASSERT_TRUE(exchange(list, true, R"({"status": "success", "token": "tok-1", "transactions": []})").ok);
    EXPECT_TRUE(log.contains("action=gettransactions&userid=5&token="));
    EXPECT_TRUE(log.contains(R"("transactions": [])"));
    // Searches the whole capture, so the lines for the request and for the answer are both
    // covered.
    EXPECT_FALSE(log.contains(family_test::kToken));
}

// Amount, date and type were all sent, but the date is not echoed and comes back empty. Callers
// that still need the sent value have to keep it themselves.
TEST_F(FamilyAnswers, UpdateTransactionEmptiesWhatTheAnswerLacks) {
    UpdateTransactionData update("Ada", "77", "-4.00", "2026-02-02", "", "", "Savings");
    ASSERT_TRUE(exchange(update, false, R"({"status": "success", "amount": "-4.00", "type": "Savings",
        "balance": "6.00", "ytdbalance": "9.00"})")
                    .ok);
    EXPECT_EQ(update.amount, "-4.00");
    EXPECT_EQ(update.date, "");
    EXPECT_EQ(update.type, "Savings");
    EXPECT_EQ(update.balance, "6.00");
    EXPECT_EQ(update.ytdbalance, "9.00");
    EXPECT_EQ(update.note, "");

    // The short form changes only the note. It follows the same rule: "Gift" was sent, the answer
    // does not repeat it, and the member is emptied.
    UpdateTransactionData note("Ada", "77", "Gift");
    ASSERT_TRUE(exchange(note, false, R"({"status": "success"})").ok);
    EXPECT_EQ(note.note, "");
}

// With nobody signed in, the "userid" and "token" keys are still sent, with empty values, and the
// parent suffix still closes the body.
TEST_F(FamilyAnswers, UpdateTransactionWithoutLoginSendsAnEmptyHead) {
    // Cleared before the request is built, so neither its construction nor its sending can pick up
    // the fixture's login.
    ShellState::setCurrentLogin(nullptr);
    UpdateTransactionData update("Ada", "77", "Gift");
    const family_test::Exchange sent = exchange(update, false, R"({"status": "success"})");
    EXPECT_EQ(sent.body,
              "action=updatetransaction&userid=&token=&playername=Ada&transactionid=77&new_note=Gift" +
                  parentSuffix());
}

// --- Recurring payments -----------------------------------------------------------------------------

TEST_F(FamilyAnswers, RecurringListAndEchoes) {
    // The number 2 among the recurring payments fails the load, unlike in the transaction list,
    // where such an element becomes an empty entry.
    GetRecurringData list("Ada");
    EXPECT_FALSE(exchange(list, true, R"({"status": "success", "recurrings": [{"id": "1"}, 2]})").ok);
    EXPECT_TRUE(ShellState::isConnectionLost());

    GetRecurringData empty("Ada");
    EXPECT_TRUE(exchange(empty, true, R"({"status": "success"})").ok);
    EXPECT_TRUE(empty.recurrings.empty());

    GetRecurringData two("Ada");
    ASSERT_TRUE(exchange(two, true, R"({"status": "success", "recurrings": [{"id": "1", "frequency": 7},
        {"id": "2", "frequency": "30"}]})")
                    .ok);
    ASSERT_EQ(two.recurrings.size(), 2u);
    // The frequency 7 came as a number and is dropped, while "30" came as text and is kept. The
    // entry itself stays in the list.
    EXPECT_EQ(two.recurrings[0]->frequency, "");
    EXPECT_EQ(two.recurrings[1]->frequency, "30");

    AddRecurringData add("Ada", "5.00", "", "", "", "7", "");
    ASSERT_TRUE(exchange(add, false, R"({"status": "success", "id": 12})").ok);
    // The id 12 is a number in the answer, so it is not taken, although the save succeeded.
    EXPECT_EQ(add.id, "");

    // Only the amount is sent, yet the answer may describe the whole payment. Every echoed key is
    // read, including ones this request did not change.
    UpdateRecurringData update("Ada", "3", "6.00", "", "", "", "", "");
    ASSERT_TRUE(exchange(update, false, R"({"status": "success", "amount": "6.00", "note": "Allowance",
        "startdate": "2026-01-01", "lastdate": "2026-01-08", "frequency": "7"})")
                    .ok);
    EXPECT_EQ(update.amount, "6.00");
    EXPECT_EQ(update.note, "Allowance");
    EXPECT_EQ(update.lastdate, "2026-01-08");
    EXPECT_EQ(update.frequency, "7");
    EXPECT_EQ(update.account, "");
}

// --- Chores and occurrences -------------------------------------------------------------------------

TEST_F(FamilyAnswers, ChoreListNeedsObjects) {
    // The second element is the text "2", not an object, so the load fails. The first chore
    // remains in the results, whereas the player list is emptied in the same situation, so the
    // results mean nothing unless the load succeeded.
    GetChoreData chores("", "");
    EXPECT_FALSE(exchange(chores, true, R"({"status": "success", "choredata": [{"id": "1"}, "2"]})").ok);
    EXPECT_TRUE(ShellState::isConnectionLost());
    EXPECT_EQ(chores.results.size(), 1u);  // kept until the caller drops the failed request

    GetChoreData none("", "");
    EXPECT_TRUE(exchange(none, true, R"({"status": "success"})").ok);
    EXPECT_TRUE(none.results.empty());
}

// The envelope's "status" says whether the request worked and must not end up as the chore's own
// status. The chore's status therefore has a key of its own in the answer, and both saves read
// that one.
TEST_F(FamilyAnswers, ChoreSavesReadTheirOwnKeys) {
    AddChoreData add("Ada", "1,3", "1", "2026-01-05", "", "1.00", "", "", "AM", "Active");
    ASSERT_TRUE(exchange(add, false, R"({"status": "success", "choreid": "31"})").ok);
    EXPECT_EQ(add.newChoreId, "31");
    EXPECT_EQ(add.status, "");  // the status comes back as "chorestatus" only

    AddChoreData withStatus("Ada", "1", "1", "", "", "1.00", "", "", "AM", "Active");
    ASSERT_TRUE(exchange(withStatus, false, R"({"status": "success", "chorestatus": "Active"})").ok);
    EXPECT_EQ(withStatus.status, "Active");
    // The reverse of the case above: the status is echoed but no id, and each member is filled or
    // emptied by itself.
    EXPECT_EQ(withStatus.newChoreId, "");

    // Of the fifteen arguments, the sixth is the last date. It is sent as "2026-01-12" and the
    // answer repeats it under "lastdate", which is not read, so the member is emptied.
    UpdateChoreData update("Ada", "31", "", "1,3", "", "2026-01-12", "", "", "", "", "", "", "", "", "");
    ASSERT_TRUE(exchange(update, false, R"({"status": "success", "lastdate": "2026-01-12", "days": "1,3",
        "chorestatus": "Inactive", "activechores": "100,101", "assigned": "3"})")
                    .ok);
    EXPECT_EQ(update.lastDate, "");  // the key is "date", not "lastdate"
    EXPECT_EQ(update.days, "1,3");
    EXPECT_EQ(update.status, "Inactive");
    EXPECT_EQ(update.activeChores, "100,101");
    EXPECT_EQ(update.assigned, "3");
    EXPECT_EQ(update.approved, "");

    // Nothing is changed in this request. It shows that a "date" key alone fills the last date.
    UpdateChoreData dated("Ada", "31", "", "", "", "", "", "", "", "", "", "", "", "", "");
    ASSERT_TRUE(exchange(dated, false, R"({"status": "success", "date": "2026-01-19"})").ok);
    EXPECT_EQ(dated.lastDate, "2026-01-19");
}

TEST_F(FamilyAnswers, OccurrenceRequestsReadTheirOwnKeys) {
    GetChoreTransactionData list("", "");
    ASSERT_TRUE(exchange(list, true, R"({"status": "success", "chorestransactions": [{"id": "100"}]})").ok);
    ASSERT_EQ(list.results.size(), 1u);
    // A null element is refused like any other that is not an object.
    GetChoreTransactionData bad("", "");
    EXPECT_FALSE(exchange(bad, true, R"({"status": "success", "chorestransactions": [null]})").ok);

    AddChoreTransactionData add("Ada", "31", "1", "2026-01-05", "", "1.00", "", "", "AM", "Assigned");
    // The new id is read from "choretransactionid". The chore save above reads "choreid", so the
    // two keys cannot be swapped.
    ASSERT_TRUE(exchange(add, false, R"({"status": "success", "choretransactionid": "100"})").ok);
    EXPECT_EQ(add.newOccurrenceId, "100");

    // Only a status is sent, but the chore id, day and amount are filled from the answer, so one
    // echo can refresh the whole occurrence.
    UpdateChoreTransactionData update("Ada", "100", "Submitted", "", "", "", "", "", "", "");
    ASSERT_TRUE(exchange(update, false, R"({"status": "success", "choreid": "31", "day": "1",
        "transactionstatus": "Submitted", "amount": "1.00"})")
                    .ok);
    EXPECT_EQ(update.choreId, "31");
    EXPECT_EQ(update.day, "1");
    EXPECT_EQ(update.status, "Submitted");
    EXPECT_EQ(update.amount, "1.00");
    EXPECT_EQ(update.note, "");

    UpdateChoreTransactionData plainStatus("Ada", "100", "Submitted", "", "", "", "", "", "", "");
    ASSERT_TRUE(exchange(plainStatus, false, R"({"status": "success", "days": "1"})").ok);
    EXPECT_EQ(plainStatus.status, "");  // "status" is the envelope's; the echo is "transactionstatus"
    EXPECT_EQ(plainStatus.day, "");     // sent as "new_days", read back as "day"
}

// --- Notifications ----------------------------------------------------------------------------------

TEST_F(FamilyAnswers, NotificationRequestsReadTheirOwnKeys) {
    // The amount 2 is a number and is left empty. The notification is still listed, so a missing
    // amount does not hide it.
    GetNotificationData list("User", "New", "");
    ASSERT_TRUE(
        exchange(list, true, R"({"status": "success", "notifications": [{"id": "40", "amount": 2}]})").ok);
    ASSERT_EQ(list.results.size(), 1u);
    EXPECT_EQ(list.results[0]->amount, "");

    // Success without an id is accepted, and the new id is then empty.
    AddNotificationData add("Ada", "User", "2.00", "", "Request", "");
    ASSERT_TRUE(exchange(add, false, R"({"status": "success"})").ok);
    EXPECT_EQ(add.newNotificationId, "");

    // The echoed status is read from "notificationstatus", apart from the envelope's "status".
    UpdateNotificationData update("40", "Approved", "", "", "");
    ASSERT_TRUE(exchange(update, false, R"({"status": "success", "notificationstatus": "Approved",
        "amount": "2.00", "type": "Request", "playerid": "8"})")
                    .ok);
    EXPECT_EQ(update.status, "Approved");
    EXPECT_EQ(update.amount, "2.00");
    EXPECT_EQ(update.type, "Request");
    EXPECT_EQ(update.transactionId, "");
    EXPECT_EQ(update.playerId, "8");

    // The answer holds only the envelope's "status", which is not copied, so "Approved" is
    // emptied. The transaction id is filled although this request did not send one.
    UpdateNotificationData plain("40", "Approved", "", "", "");
    ASSERT_TRUE(exchange(plain, false, R"({"status": "success", "transactionid": "77"})").ok);
    EXPECT_EQ(plain.status, "");
    EXPECT_EQ(plain.transactionId, "77");
}

// --- Game data --------------------------------------------------------------------------------------

TEST_F(FamilyAnswers, GameRowsAndUpdateEcho) {
    // Rows of different games come back in one list, in the order of the answer. Values are
    // accepted as text only: the number 120 gives an empty value and "40" is kept.
    GetGameData rows("Ada");
    ASSERT_TRUE(exchange(rows, true, R"({"status": "success", "gamedata": [
        {"gameid": "Dash", "playerid": "8", "name": "best", "value": 120},
        {"gameid": "SnoutlyPoints", "playerid": "8", "name": "SnoutlyPoints", "value": "40"}]})")
                    .ok);
    ASSERT_EQ(rows.results.size(), 2u);
    EXPECT_EQ(rows.results[0]->value, "");
    EXPECT_EQ(rows.results[0]->name, "best");
    EXPECT_EQ(rows.results[1]->value, "40");

    // One element that is not an object fails the load, even after a valid row.
    GetGameData bad("Ada");
    EXPECT_FALSE(exchange(bad, true, R"({"status": "success", "gamedata": [{"gameid": "Dash"}, 5]})").ok);
    EXPECT_TRUE(ShellState::isConnectionLost());

    GetGameData none("Ada", "Dash");
    EXPECT_TRUE(exchange(none, true, R"({"status": "success"})").ok);
    EXPECT_TRUE(none.results.empty());

    // Both the name and the value were sent, and both are emptied because the answer echoes
    // neither.
    UpdateGameData update("Ada", "Dash", "best", "130");
    ASSERT_TRUE(exchange(update, false, R"({"status": "success"})").ok);
    EXPECT_EQ(update.name, "");
    EXPECT_EQ(update.value, "");
}

// --- Owner log --------------------------------------------------------------------------------------

TEST_F(FamilyAnswers, OwnerLogNamesOwnerEventAndPlayerWithoutToken) {
    // The owner name comes from the signed-in login and the player id from the current player,
    // which is not set yet, so "playerid" is sent empty. This body has no "userid" and no "token",
    // unlike the other requests.
    AddOwnerLogData withLogin("Parent Home");
    EXPECT_EQ(
        exchange(withLogin, false, R"({"status": "success"})").body,
        "action=addownerlog&ownername=Ostrander+FCU&description=Parent+Home&playerid=" + parentSuffix());
    EXPECT_EQ(withLogin.ownerName, "");  // the answer held no "ownername"

    // The ampersand has to be encoded, or it would end the value and start a new key. "Smith & Co"
    // is sent as Smith+%26+Co.
    signIn("Smith & Co");
    auto player = std::make_shared<PlayerData>();
    player->id = "8";
    // The state is set before the request is created, so the player's id can appear in the body as
    // playerid=8.
    ShellState::setCurrentPlayer(player);
    AddOwnerLogData withPlayer("Bank & Home");
    const family_test::Exchange sent = exchange(
        withPlayer, false, R"({"status": "success", "ownername": "Smith & Co", "description": "Bank"})");
    EXPECT_EQ(sent.body, "action=addownerlog&ownername=Smith+%26+Co&description=Bank+%26+Home&playerid=8" +
                             parentSuffix());
    EXPECT_EQ(withPlayer.ownerName, "Smith & Co");
    EXPECT_EQ(withPlayer.description, "Bank");
}

// Without a login there is no owner name to read, so a fixed one is sent and the request still
// succeeds. Logging an event therefore does not depend on being signed in.
TEST_F(FamilyAnswers, OwnerLogWithoutLoginUsesTheBuiltInInstitution) {
    ShellState::setCurrentLogin(nullptr);
    AddOwnerLogData log("Unlock");
    const family_test::Exchange sent = exchange(log, false, R"({"status": "success"})");
    EXPECT_TRUE(sent.ok);
    EXPECT_EQ(sent.body,
              std::string("action=addownerlog&ownername=Ostrander+FCU&description=Unlock&playerid=") +
                  parentSuffix());
}

}  // namespace
