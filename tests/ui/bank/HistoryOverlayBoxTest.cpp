// The history panel: order, filters and the scroll view's size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "support/WidgetTest.h"
#include "ui/overlays/bank/HistoryOverlayBox.h"
#include "ui/widgets/lists/HistoryLineItem.h"

namespace {

// Fills the history panel with transactions built in memory and reads back its header, its rows
// and the size of its scroll view. The notes() helper lists the rows' note column from top to
// bottom, so a single comparison checks both which entries are shown and their order. Filters
// change the rows and the header but leave the panel's full list of transactions as it was.
std::shared_ptr<TransactionData> t(const std::string& date, const std::string& note,
                                   const std::string& account = "Spending",
                                   const std::string& amount = "-1.00") {
    auto r = std::make_shared<TransactionData>();
    r->date = date;
    r->note = note;
    r->accounttype = account;
    r->amount = amount;
    return r;
}

class HistoryOverlayBoxTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<HistoryOverlayBox> make(const HistoryOverlayBox::Transactions& list) {
        auto box = HistoryOverlayBox::create({900, 1400}, list);
        EXPECT_NE(box, nullptr);
        if (box) {
            box->setPosition(540, 0);
            scene->addChild(box, 10);
        }
        return box;
    }
    static std::vector<std::string> notes(const HistoryOverlayBox& box) {
        std::vector<std::string> out;
        // A row holds the date at 0, the note at 1 and the amount at 2.
        for (const auto& row : box.getLineItems()) out.push_back(row->getItemByIndex(1));
        return out;
    }
};

TEST_F(HistoryOverlayBoxTest, NewestFirst) {
    // Given out of order, so the expected order can only come from the panel's sorting.
    auto box = make({t("2017-03-02", "March"), t("2017-01-15", "January", "Spending", "12.50"),
                     t("2017-02-20", "February")});
    EXPECT_EQ(notes(*box), (std::vector<std::string>{"March", "February", "January"}));
    EXPECT_EQ(box->getHistoryHeader()->getString(), "History");
    auto* view = dynamic_cast<engine::ScrollView*>(box->getChildByName("historyScrollView"));
    ASSERT_EQ(view, box->getScrollView());
    const auto& rows = box->getLineItems();
    // Y grows upwards, so the newest row has the larger position. Rows are 1.35 row heights apart.
    EXPECT_NEAR(rows[0]->getPositionY() - rows[1]->getPositionY(), 1.35f * rows[0]->getContentSize().height,
                1e-3);
    EXPECT_EQ(rows[2]->getItemByIndex(0), DateManager::formatDateForDisplay("2017-01-15"));
    EXPECT_EQ(rows[2]->getItemByIndex(2), "$12.50");
    // The dollar sign is put before the amount as it stands, so a withdrawal reads $-3.00.
    EXPECT_EQ(HistoryOverlayBox::convertTransactionsToString(*t("2017-01-01", "Toys", "Spending", "-3.00")),
              (std::vector<std::string>{DateManager::formatDateForDisplay("2017-01-01"), "Toys", "$-3.00"}));
    EXPECT_FALSE(box->getIsOut());
}

TEST_F(HistoryOverlayBoxTest, Filters) {
    auto sav1 = t("2017-03-05", "Allowance", "Savings");
    auto sav2 = t("2017-02-05", "Savings", "Savings");
    auto give = t("2017-02-06", "Birthday", "Giving");
    // The lower-case "toys" must not match the filter word "Toys". The entry sav2 matches
    // "Savings" by both its note and its account and may still appear only once.
    auto box = make({t("2017-03-01", "Toys"), t("2017-02-01", "toys"), t("2017-01-01", "Games"), sav1, sav2,
                     t("2017-04-01", "Savings"), give});
    // One filter call: the words asked for, the header expected, and the note column from top to
    // bottom.
    struct Case {
        std::vector<std::string> words;
        std::string header;
        std::vector<std::string> notes;
    };
    const std::vector<Case> cases = {
        {{"Toys", "Games"}, "Toys History", {"Toys", "Games"}},
        // The note matches first, then the account's other entries, each once.
        {{"Savings", "Saving"}, "Savings History", {"Savings", "Savings", "Allowance"}},
        {{"Giving", "Savings"}, "Giving History", {"Savings", "Savings", "Allowance"}},
        {{"Giving"}, "Giving History", {"Birthday"}},
        {{}, "History", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // The same panel is filtered again and again, so each call must start from all seven
        // transactions and not from the rows the last one left.
        box->filterTransactionsByNote(c.words);
        EXPECT_EQ(box->getHistoryHeader()->getString(), c.header);
        EXPECT_EQ(notes(*box), c.notes);
        EXPECT_EQ(box->getTransactions().size(), 7u);
    }
    // Not the same as an empty word list, which shows no rows under "History".
    box->filterTransactionsByNone();
    EXPECT_EQ(box->getHistoryHeader()->getString(), "All History");
    EXPECT_EQ(box->getLineItems().size(), 7u);
    // Replaces the whole header; no " History" is added.
    box->setHeaderString("Sam");
    EXPECT_EQ(box->getHistoryHeader()->getString(), "Sam");
}

TEST_F(HistoryOverlayBoxTest, NoTransactions) {
    auto box = make({});
    auto* view = box->getScrollView();
    EXPECT_TRUE(box->getLineItems().empty());
    // With no rows the inner container is just as high as the view, which leaves nothing to
    // scroll.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getContentSize().height);
    box->updateTransactions({t("2017-01-01", "Toys")});
    EXPECT_EQ(box->getLineItems().size(), 1u);
}

}  // namespace
