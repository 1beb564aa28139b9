// Parsing of chores and chore occurrences: key tables, the day list and the open occurrences.
#include <gtest/gtest.h>

#include "FamilyTestKit.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"

namespace {

using family_test::jsonObject;

// One "days" text and the pieces it has to be split into.
struct DaysCase {
    const char* days;
    std::vector<std::string> pieces;
};

// The text is cut at each comma and the pieces are not trimmed, so " 1, 2" keeps its spaces. An
// empty piece counts at the start or in the middle, as in "1,,3", but a comma at the end adds
// none: "1," gives one piece and "," gives a single empty one.
TEST(ChoreRecords, DayListFormsFollowTheCommas) {
    const DaysCase cases[] = {
        {"", {}},      {"3", {"3"}}, {"1,3,5", {"1", "3", "5"}}, {"1,,3", {"1", "", "3"}}, {",1", {"", "1"}},
        {"1,", {"1"}}, {",", {""}},  {" 1, 2", {" 1", " 2"}},
    };
    for (const DaysCase& c : cases) {
        SCOPED_TRACE(c.days);
        // The days text is pasted into the JSON unescaped, so a new case must not contain quotes
        // or backslashes.
        ChoreData chore(jsonObject(std::string(R"({"days": ")") + c.days + "\"}"));
        EXPECT_EQ(chore.days, c.days);
        EXPECT_EQ(chore.daylist, c.pieces);
    }
}

// A member that is not text is skipped and reading goes on: the numbers for amount and submitted
// leave those fields empty, while status and note after the amount are still read.
TEST(ChoreRecords, ReadsTheKeyTableAndSkipsNumbers) {
    ChoreData chore(jsonObject(R"({"id": "31", "userid": "5", "playerid": "8", "playername": "Ada",
        "days": "0,6", "timeofday": "AM", "recurring": "1", "startdate": "2026-01-05",
        "lastdate": "2026-01-12", "description": "Feed the cat", "amount": 1.5, "reward": "",
        "status": "Active", "note": "dry food", "assigned": "2", "approved": "1", "submitted": 0})"));
    EXPECT_EQ(chore.id, "31");
    EXPECT_EQ(chore.userid, "5");
    EXPECT_EQ(chore.playerid, "8");
    EXPECT_EQ(chore.timeofday, "AM");
    EXPECT_EQ(chore.recurring, "1");
    EXPECT_EQ(chore.startdate, "2026-01-05");
    EXPECT_EQ(chore.lastdate, "2026-01-12");
    EXPECT_EQ(chore.description, "Feed the cat");
    EXPECT_EQ(chore.amount, "");
    EXPECT_EQ(chore.status, "Active");
    EXPECT_EQ(chore.note, "dry food");
    EXPECT_EQ(chore.assigned, "2");
    EXPECT_EQ(chore.approved, "1");
    EXPECT_EQ(chore.submitted, "");
    EXPECT_EQ(chore.daylist, (std::vector<std::string>{"0", "6"}));
    // A chore without the "activechores" key has an empty list.
    EXPECT_TRUE(chore.activechores.empty());
}

TEST(ChoreRecords, OpenOccurrencesAreBuiltInOrderAndFoundById) {
    ChoreData chore(jsonObject(R"({"id": "31", "activechores": [
        {"id": "100", "choreid": "31", "day": "1", "status": "Assigned", "amount": 2},
        7,
        {"id": "100", "choreid": "31", "day": "3", "status": "Submitted"}]})"));
    // The number 7 still takes a place in the list, so the third element stays at index 2.
    ASSERT_EQ(chore.activechores.size(), 3u);
    EXPECT_EQ(chore.activechores[0]->day, "1");
    EXPECT_EQ(chore.activechores[0]->amount, "");
    EXPECT_EQ(chore.activechores[1]->id, "");  // a non-object element gives an empty occurrence
    ASSERT_TRUE(chore.getChoreTransactionByID("100"));
    EXPECT_EQ(chore.getChoreTransactionByID("100")->day, "1");  // the first of two with one id
    EXPECT_EQ(chore.getChoreTransactionByID("101"), nullptr);

    ChoreData mistyped(jsonObject(R"({"activechores": "100,101"})"));
    // A text in place of the array is ignored and not split like the days.
    EXPECT_TRUE(mistyped.activechores.empty());
    EXPECT_EQ(mistyped.getChoreTransactionByID(""), nullptr);
}

// The chore shares ownership of its occurrences. The inner block destroys the chore while the
// copied pointer keeps the occurrence alive, so screens may hold one without its chore.
TEST(ChoreRecords, OccurrencesOutliveTheChoreThatListedThem) {
    std::shared_ptr<ChoreTransactionData> kept;
    {
        ChoreData chore(jsonObject(R"({"activechores": [{"id": "5", "note": "n"}]})"));
        kept = chore.activechores.front();
    }
    EXPECT_EQ(kept->id, "5");
    EXPECT_EQ(kept->note, "n");
}

// Checks the text members one by one. The JSON has no "choreid", and the missing key leaves an
// empty text without disturbing the others.
TEST(ChoreRecords, OccurrenceKeyTable) {
    ChoreTransactionData occurrence(jsonObject(R"({"id": "9", "playerid": "8", "playername": "Ada",
        "day": "2", "timeofday": "PM", "date": "2026-01-06", "description": "Dishes", "amount": "0.50",
        "reward": "sticker", "status": "Approved", "note": "after dinner"})"));
    EXPECT_EQ(occurrence.id, "9");
    EXPECT_EQ(occurrence.playerid, "8");
    EXPECT_EQ(occurrence.playername, "Ada");
    EXPECT_EQ(occurrence.choreid, "");  // belongs to no chore
    EXPECT_EQ(occurrence.day, "2");
    EXPECT_EQ(occurrence.timeofday, "PM");
    EXPECT_EQ(occurrence.date, "2026-01-06");
    EXPECT_EQ(occurrence.description, "Dishes");
    EXPECT_EQ(occurrence.amount, "0.50");
    EXPECT_EQ(occurrence.reward, "sticker");
    EXPECT_EQ(occurrence.status, "Approved");
    EXPECT_EQ(occurrence.note, "after dinner");
}

}  // namespace
