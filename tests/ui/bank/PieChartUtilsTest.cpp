// The spending categories: grouping withdrawals by note, shares, amounts and the bubbles.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "api/TransactionData.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/bank/PieChartUtils.h"

namespace {

using Transactions = PieChartUtils::Transactions;

// Sorts withdrawals into eight spending categories and checks each one's percentage, its amount as
// text and the bubble button made from it. Sums are kept in whole cents, and deposits are left
// out. getPieData() also works on the caller's list: an entry whose note is renamed to its
// category is replaced by a copy, so records shared with others keep their notes.
std::shared_ptr<TransactionData> t(const std::string& note, const std::string& amount) {
    auto r = std::make_shared<TransactionData>();
    r->note = note;
    r->amount = amount;
    return r;
}

// The fixed order of the categories. Shares, texts and bubbles are all matched to these names by
// index.
const std::vector<std::string> kNames = {"Presents", "Toys",    "Food",   "Activities",
                                         "Clothes",  "Savings", "Giving", "Other"};

TEST(PieChartUtilsTest, CategoriesTable) {
    struct Case {
        const char* what;
        Transactions list;
        // Percentages of all withdrawals, in the order of kNames.
        std::vector<float> shares;
        std::vector<std::string> texts;
        // The notes in the caller's list after the call, in the order of the input.
        std::vector<std::string> notesAfter;
    };
    const std::vector<float> zero(8, 0.f);
    const std::vector<std::string> none(8, "$0");
    // In "transfers" the withdrawals are 1.00 to Savings and 1.00 + 2.00 to Giving, so of 4.00 the
    // shares are 25 and 75; the deposit of 4.00 counts for nothing and keeps its note. An amount
    // that is not a number adds nothing.
    std::vector<Case> cases = {
        {"none", {}, zero, none, {}},
        {"only deposits",
         {t("Spending to Savings", "5.00"), t("Toys", "2.00")},
         zero,
         none,
         {"Spending to Savings", "Toys"}},
        {"one toy",
         {t("Toys", "-5.00")},
         {0, 100, 0, 0, 0, 0, 0, 0},
         {"$0", "$5", "$0", "$0", "$0", "$0", "$0", "$0"},
         {"Toys"}},
        {"transfers",
         {t("Spending to Savings", "-1.00"), t("Donation to Charity", "-1.00"),
          t("Save for Charity", "-2.00"), t("Spending to Savings", "4.00")},
         {0, 0, 0, 0, 0, 25, 75, 0},
         {"$0", "$0", "$0", "$0", "$0", "$1", "$3", "$0"},
         {"Savings", "Giving", "Giving", "Spending to Savings"}},
        {"exact matching",
         {t("toys", "-1.00"), t("Christmas Present", "-1.00"), t("", "-1.00"), t("Something", "-1.00")},
         {0, 0, 0, 0, 0, 0, 0, 100},
         {"$0", "$0", "$0", "$0", "$0", "$0", "$0", "$4"},
         {"toys", "Christmas Present", "", "Something"}},
        {"cents",
         {t("Food", "-0.10"), t("Food", "-0.20")},
         {0, 0, 100, 0, 0, 0, 0, 0},
         {"$0", "$0", "$0.30", "$0", "$0", "$0", "$0", "$0"},
         {"Food", "Food"}},
        // Single precision would read 123456.78 as 123456.7812 and 0.01 short elsewhere.
        {"large sums",
         {t("Toys", "-123456.78"), t("Toys", "-0.01"), t("Clothes", "-9999999.99")},
         {0, 100.f * 12345679.f / 1012345678.f, 0, 0, 100.f * 999999999.f / 1012345678.f, 0, 0, 0},
         {"$0", "$123456.79", "$0", "$0", "$9999999.99", "$0", "$0", "$0"},
         {"Toys", "Toys", "Clothes"}},
        {"not a number",
         {t("Toys", "abc"), t("Toys", "-1.00")},
         {0, 100, 0, 0, 0, 0, 0, 0},
         {"$0", "$1", "$0", "$0", "$0", "$0", "$0", "$0"},
         {"Toys", "Toys"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This copies the pointers, not the records, so the notes are saved as text too. Otherwise
        // a change to a shared record would alter both sides of the comparison.
        const Transactions before = c.list;
        std::vector<std::string> originalNotes;
        for (const auto& r : before) originalNotes.push_back(r->note);

        auto [items, texts] = PieChartUtils::getPieData(c.list);
        ASSERT_EQ(items.size(), 8u);
        ASSERT_EQ(texts.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(items[i].name, kNames[i]);
            EXPECT_NEAR(items[i].total, c.shares[i], 1e-4) << kNames[i];
        }
        EXPECT_EQ(texts, c.texts);
        const float sum = std::accumulate(items.begin(), items.end(), 0.f,
                                          [](float s, const PigPieItem& item) { return s + item.total; });
        // With no withdrawals there is no whole to divide by: every share is 0 and the sum is 0,
        // not 100.
        const bool anyWithdrawal = c.shares != zero;
        EXPECT_NEAR(sum, anyWithdrawal ? 100.f : 0.f, 1e-3);

        ASSERT_EQ(c.list.size(), c.notesAfter.size());
        for (size_t i = 0; i < c.list.size(); ++i) {
            EXPECT_EQ(c.list[i]->note, c.notesAfter[i]);
            // The shared record is never changed: a new note comes in a copy.
            EXPECT_EQ(before[i]->note, originalNotes[i]);
            // Both directions are checked: a renamed entry must be a new record, and an entry that
            // keeps its note must still be the very same one.
            EXPECT_EQ(c.list[i] == before[i], c.notesAfter[i] == originalNotes[i]);
            EXPECT_EQ(c.list[i]->amount, before[i]->amount);
        }
    }
}

TEST(PieChartUtilsTest, Totals) {
    const Transactions list = {t("Food", "-1.25"),
                               t("Treat", "-0.75"),
                               t("Food", "3.00"),
                               t("Spending to Giving", "-2.00"),
                               t("Other to Savings", "-4.00"),
                               t("Other", "0")};
    // Totals are positive cents: 125 + 75 = 200, with the Food deposit of 3.00 left out.
    EXPECT_DOUBLE_EQ(PieChartUtils::getTotalAmountInVecWithNotes(list, {"Food", "Treat"}), 200);
    EXPECT_DOUBLE_EQ(PieChartUtils::getTotalAmountInVecWithNotes(list, {}), 0);
    const auto items = PieChartUtils::getCategories();
    // "Other to Savings" names no category, so it still counts as other; the named ones do not.
    EXPECT_DOUBLE_EQ(PieChartUtils::getTotalOtherAmount(list, items, {"Other", "Something"}), 400);
    // Without categories nothing is claimed by a name, so every withdrawal counts as other: 125 +
    // 75 + 200 + 400 = 800.
    EXPECT_DOUBLE_EQ(PieChartUtils::getTotalOtherAmount(list, {}, {"Other"}), 800);
    // Rounded to the nearest cent, not cut off: 12.349 is 1234.9 cents and gives 1235. In binary,
    // 0.29 x 100 falls just short of 29, so cutting would lose a cent.
    EXPECT_EQ(PieChartUtils::cents("12.349"), 1235);
    EXPECT_EQ(PieChartUtils::cents("-0.29"), -29);
    EXPECT_EQ(PieChartUtils::cents(""), 0);
}

class PieChartBubblesTest : public testkit::WidgetTest {};

TEST_F(PieChartBubblesTest, BubblesComeInTheColourOrder) {
    // A named list is needed, as getPieData() may replace entries in it.
    Transactions list = {t("Toys", "-5.00")};
    auto [items, texts] = PieChartUtils::getPieData(list);
    int calls = 0;
    auto bubbles = PieChartUtils::getBubbleButtons(items, texts, [&](engine::Node*) { ++calls; });
    ASSERT_EQ(bubbles.size(), 8u);
    const std::vector<std::string> colours = {"Blue", "Purple", "Orange", "Red",
                                              "Pink", "Green",  "Yellow", "Gray"};
    // The colour goes by position, not by amount, so a category keeps its colour whatever was
    // spent.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(bubbles[i]->getColor(), colours[i]);
        EXPECT_EQ(bubbles[i]->getLabelText(), kNames[i]);
        EXPECT_EQ(bubbles[i]->getTotal(), texts[i]);
    }
    EXPECT_EQ(bubbles[1]->getTotal(), "$5");
    // More items than colours, or fewer texts than items, build no more than there are colours and
    // never read past the texts.
    items.push_back(items.front());
    // Nine items, eight colours and one text: the colours set the number of bubbles.
    EXPECT_EQ(PieChartUtils::getBubbleButtons(items, {"$1"}, nullptr).size(), 8u);
}

}  // namespace
