// Key tables of the smaller model records: what is read, what is skipped, and the balance forms.
#include <gtest/gtest.h>

#include "FamilyTestKit.h"
#include "api/GameData.h"
#include "api/NotificationData.h"
#include "api/RecurringData.h"
#include "api/TransactionData.h"

namespace {

using family_test::jsonObject;

// Only text members are copied, so the numeric amount leaves its field empty instead of becoming
// "-5". The unknown key is passed over without disturbing the rest.
TEST(FamilyRecords, TransactionKeyTableSkipsNumbers) {
    TransactionData t(jsonObject(R"({"id": "77", "amount": -5, "date": "2026-02-01", "note": "Candy",
        "accounttype": "Spending", "syncdate": "2026-02-03", "syncid": "bank-1", "extra": "x"})"));
    EXPECT_EQ(t.id, "77");
    EXPECT_EQ(t.amount, "");
    EXPECT_EQ(t.date, "2026-02-01");
    EXPECT_EQ(t.note, "Candy");
    EXPECT_EQ(t.accounttype, "Spending");
    EXPECT_EQ(t.syncdate, "2026-02-03");
    EXPECT_EQ(t.syncid, "bank-1");
}

// An answer and the balance text expected from it.
struct BalanceCase {
    const char* answer;
    const char* text;
};

TEST(FamilyRecords, BalanceTextFormsAreTextAsItStandsOrNumberToTwoPlaces) {
    // Text passes through untouched, so "7.5" keeps one decimal while the number 7.5 becomes 7.50.
    // The value -0.125 is exact in binary and lies halfway between two results; it goes to the
    // even digit, giving -0.12 and not -0.13. Null, a boolean and a missing member all give an
    // empty text.
    const BalanceCase cases[] = {
        {R"({"balance": 7.5})", "7.50"},
        {R"({"balance": "7.5"})", "7.5"},
        {R"({"balance": "3.00"})", "3.00"},
        {R"({"balance": 3})", "3.00"},
        {R"({"balance": -0.125})", "-0.12"},
        // Formatted from the double itself: a single-precision round trip would print 16777216.00.
        {R"({"balance": 16777217})", "16777217.00"},
        {R"({"balance": 0.1})", "0.10"},
        {R"({"balance": null})", ""},
        {R"({"balance": true})", ""},
        {R"({})", ""},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(TransactionData::balanceText(jsonObject(c.answer), "balance"), c.text);
    }
}

// A frequency sent as the number 7 is skipped, while a date keeps its time part because it is
// stored as plain text.
TEST(FamilyRecords, RecurringKeyTable) {
    RecurringData r(jsonObject(R"({"id": "3", "amount": "5.00", "note": "Allowance",
        "startdate": "2026-01-01", "lastdate": "2026-01-08 00:00:00", "frequency": 7, "account": "Spending"})"));
    EXPECT_EQ(r.id, "3");
    EXPECT_EQ(r.amount, "5.00");
    EXPECT_EQ(r.note, "Allowance");
    EXPECT_EQ(r.startdate, "2026-01-01");
    EXPECT_EQ(r.lastdate, "2026-01-08 00:00:00");
    EXPECT_EQ(r.frequency, "");
    EXPECT_EQ(r.account, "Spending");
}

// The empty transactionid is a text and is read as such; afterwards it cannot be told from a
// missing one, nor from the numeric amount that was skipped.
TEST(FamilyRecords, NotificationKeyTable) {
    NotificationData n(jsonObject(R"({"id": "40", "amount": 2, "status": "New", "type": "Request",
        "note": "Please", "date": "2026-03-01", "target": "User", "userid": "5", "playerid": "8",
        "transactionid": ""})"));
    EXPECT_EQ(n.id, "40");
    EXPECT_EQ(n.amount, "");
    EXPECT_EQ(n.status, "New");
    EXPECT_EQ(n.type, "Request");
    EXPECT_EQ(n.note, "Please");
    EXPECT_EQ(n.date, "2026-03-01");
    EXPECT_EQ(n.target, "User");
    EXPECT_EQ(n.userid, "5");
    EXPECT_EQ(n.playerid, "8");
    EXPECT_EQ(n.transactionid, "");
}

// The value 120 is lost because it arrives as a number; the other fields of the same row are still
// filled.
TEST(FamilyRecords, GameRowKeepsTextOnly) {
    GameData row(jsonObject(R"({"gameid": "SnoutlyPoints", "playerid": "8", "name": "SnoutlyPoints",
        "value": 120})"));
    EXPECT_EQ(row.gameid, "SnoutlyPoints");
    EXPECT_EQ(row.playerid, "8");
    EXPECT_EQ(row.name, "SnoutlyPoints");
    EXPECT_EQ(row.value, "");
}

}  // namespace
