// Parsing of player and account objects: key tables, account slots and year-to-date figures.
#include <gtest/gtest.h>

#include "FamilyTestKit.h"
#include "api/PlayerData.h"

namespace {

using family_test::jsonObject;

// Only JSON strings reach the fields: the null syncname leaves empty text, just as the numeric id
// does. Values that look like a flag or a number, such as "False" and "4", stay text.
TEST(PlayerRecords, ReadsTextKeysAndSkipsMistypedOnes) {
    PlayerData player(jsonObject(R"({"id": 12, "playername": "Ada", "birthday": "2015-03-01",
        "hidden": "False", "avatarid": "4", "agerange": "6-8", "syncname": null, "syncstate": "none"})"));
    EXPECT_EQ(player.id, "");  // a number is never turned into text
    EXPECT_EQ(player.playername, "Ada");
    EXPECT_EQ(player.birthday, "2015-03-01");
    EXPECT_EQ(player.hidden, "False");
    EXPECT_EQ(player.avatarid, "4");
    EXPECT_EQ(player.agerange, "6-8");
    EXPECT_EQ(player.syncname, "");
    EXPECT_EQ(player.syncstate, "none");
}

// Entries are taken in array order and go to the slot whose type name matches exactly. "Checking",
// the lower-case "savings" and the bare 7 match no slot and are passed over without stopping the
// entries after them.
TEST(PlayerRecords, FillsAccountSlotsByExactTypeName) {
    PlayerData player(jsonObject(R"({"accounts": [
        {"type": "Spending", "balance": "1.00"},
        {"type": "Savings", "balance": "2.00"},
        {"type": "savings", "balance": "9.00"},
        {"type": "Checking", "balance": "9.50"},
        {"type": "Savings", "balance": "3.00", "goal": "10.00"},
        7,
        {"type": "Giving", "balance": 4.5, "ytdbalance": "4.00"}]})"));
    // ASSERT ends the test here when the slot is empty, because the next line dereferences it.
    ASSERT_TRUE(player.spendingAccount);
    EXPECT_EQ(player.spendingAccount->balance, "1.00");
    ASSERT_TRUE(player.savingsAccount);
    EXPECT_EQ(player.savingsAccount->balance, "3.00");  // the later "Savings" wins
    EXPECT_EQ(player.savingsAccount->goal, "10.00");
    ASSERT_TRUE(player.givingAccount);
    EXPECT_EQ(player.givingAccount->balance, "");  // a numeric balance is not converted
    EXPECT_EQ(player.givingAccount->ytdbalance, "4.00");
    EXPECT_FALSE(player.syncAccount);
}

// A non-empty syncname makes getSavingsData return the Sync slot, even when that slot is null;
// otherwise it returns the Savings slot.
TEST(PlayerRecords, SavingsDataFollowsTheSyncNameWithoutFallback) {
    PlayerData none(jsonObject(R"({"playername": "Bo"})"));
    EXPECT_FALSE(none.spendingAccount || none.savingsAccount || none.givingAccount || none.syncAccount);
    EXPECT_EQ(none.getSavingsData(), nullptr);

    PlayerData linkedWithoutSync(jsonObject(R"({"syncname": "Credit Union Savings",
        "accounts": [{"type": "Savings", "balance": "5.00"}]})"));
    // The 5.00 Savings account exists but does not stand in for the absent Sync one, so callers
    // have to expect null.
    EXPECT_EQ(linkedWithoutSync.getSavingsData(), nullptr);

    PlayerData linked(jsonObject(R"({"syncname": "Credit Union Savings", "accounts": [
        {"type": "Savings", "balance": "5.00"}, {"type": "Sync", "balance": "250.00"}]})"));
    ASSERT_TRUE(linked.getSavingsData());
    EXPECT_EQ(linked.getSavingsData()->balance, "250.00");

    PlayerData unlinked(jsonObject(R"({"accounts": [{"type": "Savings", "balance": "5.00"},
        {"type": "Sync", "balance": "250.00"}]})"));
    // Without a syncname the filled Sync slot is ignored, and the Savings object itself comes
    // back, not a copy.
    EXPECT_EQ(unlinked.getSavingsData(), unlinked.savingsAccount);
}

// Entries of ytdbalances overwrite the ytdbalance of accounts built from the accounts list. Giving
// goes from 2.00 through 3.50 to 4.25, with "junk" skipped in between. The Sync entry has no
// account to land on and creates none.
TEST(PlayerRecords, YearToDateListReplacesTheAccountsOwnFigure) {
    PlayerData player(jsonObject(R"({
        "accounts": [{"type": "Spending", "ytdbalance": "1.00"}, {"type": "Giving", "ytdbalance": "2.00"},
                     {"type": "Savings", "ytdbalance": "3.00"}],
        "ytdbalances": [{"accounttype": "Giving", "balance": "3.50"},
                        {"accounttype": "Spending", "balance": 3.5},
                        {"accounttype": "Sync", "balance": "8.00"},
                        {"accounttype": "savings", "balance": "8.00"},
                        "junk",
                        {"accounttype": "Giving", "balance": "4.25"}]})"));
    EXPECT_EQ(player.givingAccount->ytdbalance, "4.25");   // a later entry overwrites an earlier one
    EXPECT_EQ(player.spendingAccount->ytdbalance, "");     // a numeric figure reads as empty text
    EXPECT_EQ(player.savingsAccount->ytdbalance, "3.00");  // type names match case-sensitively
    EXPECT_FALSE(player.syncAccount);
}

// An object where the account array belongs, or text in place of the ytdbalances array, is ignored
// without an exception, and the other keys are still read.
TEST(PlayerRecords, MistypedAccountListsAreSkipped) {
    PlayerData player(jsonObject(R"({"playername": "Cy", "accounts": {"type": "Savings"},
        "ytdbalances": "none"})"));
    EXPECT_EQ(player.playername, "Cy");
    EXPECT_FALSE(player.savingsAccount);
}

}  // namespace
