// The child's history screen: which entries count under which category and in the total, the eight
// bubbles and their amounts, and the history panel the bubbles and "View All" open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/TransactionData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/bank/BankTestKit.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/bank/HistoryOverlayBox.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/bank/PigPieChart.h"
#include "ui/widgets/lists/HistoryLineItem.h"

using namespace engine;
using bankkit::Entry;

namespace {

// Loads scripted entries into Ada's three accounts, then checks what the history code makes of
// them at three levels: the static summaries, the built screen, and the panel it opens. The static
// functions take no entries as arguments, so they show whatever was loaded last for the current
// player. For that reason each test loads first and only then summarises or shows the screen. Taps
// go through the real touch path where a button is visible, while a few callbacks are called
// directly to reach their guards.
class HistorySceneTest : public bankkit::BankScreenTest {
  protected:
    // The three loads share one scripted service call, so each must settle before the next
    // replaces its answer. An omitted account is still loaded, as an empty list, which clears what
    // an earlier case left there.
    void loadAll(const std::vector<Entry>& spending, const std::vector<Entry>& savings = {},
                 const std::vector<Entry>& giving = {}) {
        load(spending, "Spending");
        load(savings, "Savings");
        load(giving, "Giving");
    }
    HistoryScene* showHistory() { return show<HistoryScene>("PFM"); }
    // The categories' amount texts by name.
    static std::string amountOf(const HistoryScene::Summary& s, const std::string& name) {
        // Names and amount texts sit in parallel lists, so the index found in categories also
        // picks the text.
        for (size_t i = 0; i < s.categories.size(); ++i)
            if (s.categories[i].name == name)
                return s.texts[i];
        // No amount text looks like this, so a missing category fails the comparison and shows up
        // plainly in the message.
        return "?";
    }
    static float shareOf(const HistoryScene::Summary& s, const std::string& name) {
        for (const auto& c : s.categories)
            if (c.name == name)
                return c.total;
        // Differs from the shares the tests expect, so a missing category cannot pass for an empty
        // one at 0.
        return -1;
    }
    // Aims at the middle of the bubble's touch area, which is in the bubble's own coordinates and
    // must be converted to world space first. The index is not checked, so it has to be below the
    // eight bubbles built.
    bool tapBubble(HistoryScene& screen, size_t i) {
        auto& b = *screen.getBubbles()[i];
        const Rect r = b.getTouchRect();
        return touch.tap(b.convertToWorldSpace({r.getMidX(), r.getMidY()}));
    }
};

TEST_F(HistorySceneTest, EntriesCountUnderTheirCategories) {
    // Amounts are checked only for the categories named in a case, and total is in cents.
    // Categories add up sizes regardless of sign, while the total takes spending that leaves and
    // deposits into savings or giving: -1.00 and 3.00 on Food give $4.00 in the category but 100
    // in the total.
    const struct {
        const char* what;
        std::vector<Entry> spending, savings, giving;
        std::vector<std::pair<std::string, std::string>> amounts;
        double total;
    } cases[] = {
        {"a transfer's savings side is not counted twice",
         {{"s1", "-4.00", "Spending to Savings"}},
         {{"v1", "4.00", "Spending to Savings"}},
         {},
         {{"Savings", "$4.00"}, {"Other", "$0.00"}},
         400},
        {"another savings deposit counts as Savings",
         {},
         {{"v1", "2.50", "Birthday"}, {"v2", "-1.00", "Birthday"}},
         {},
         {{"Savings", "$2.50"}, {"Other", "$0.00"}},
         250},
        {"a giving deposit counts as Giving",
         {},
         {},
         {{"g1", "1.25", "Allowance"}},
         {{"Giving", "$1.25"}},
         125},
        {"Save becomes Savings, Charity becomes Giving",
         {{"s1", "-5.00", "Save up"}, {"s2", "-5.00", "Charity run"}},
         {},
         {},
         {{"Savings", "$5.00"}, {"Giving", "$5.00"}, {"Other", "$0.00"}},
         1000},
        {"an unknown note is Other, Toys is not",
         {{"s1", "-3.00", "Mystery"}, {"s2", "-2.00", "Toys"}},
         {},
         {},
         {{"Other", "$3.00"}, {"Toys", "$2.00"}},
         500},
        {"a positive spending entry counts in its category but not the total",
         {{"s1", "-1.00", "Food"}, {"s2", "3.00", "Food"}},
         {},
         {},
         {{"Food", "$4.00"}},
         100},
        {"zero adds nothing", {{"s1", "0", "Mystery"}}, {}, {}, {{"Other", "$0.00"}}, 0},
        {"1250 cents", {{"s1", "-12.50", "Clothes"}}, {}, {}, {{"Clothes", "$12.50"}}, 1250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadAll(c.spending, c.savings, c.giving);
        const auto s = HistoryScene::summarise();
        EXPECT_DOUBLE_EQ(s.totalCents, c.total);
        ASSERT_EQ(s.categories.size(), 8u);
        for (const auto& [name, text] : c.amounts) EXPECT_EQ(amountOf(s, name), text) << name;
    }
    // Reads the entries the last case left loaded: 1250 of 1250 cents is a share of 100. A case
    // appended to the table would change what is summarised here.
    EXPECT_FLOAT_EQ(shareOf(HistoryScene::summarise(), "Clothes"), 100.f);
    loadAll({{"s1", "-1.00", "Food"}, {"s2", "3.00", "Food"}});
    // The category holds 100 + 300 = 400 cents against a total of 100, hence 400 percent.
    EXPECT_FLOAT_EQ(shareOf(HistoryScene::summarise(), "Food"), 400.f) << "shares may pass 100";
    // The model keeps the notes the service sent.
    loadAll({{"s1", "-5.00", "Save up"}});
    // Called for its side effects alone: counting "Save up" as Savings must not rename the stored
    // record.
    HistoryScene::summarise();
    EXPECT_EQ(dm->getAllSpendingForPlayer()[0]->note, "Save up");
}

TEST_F(HistorySceneTest, TheListsAreReadLastRecordFirst) {
    loadAll({{"s1", "-1.00", "Toys"}, {"s2", "-2.00", "Food"}}, {{"v1", "3.00", "Gift"}},
            {{"g1", "1.00", "Gift"}});
    const auto spending = HistoryScene::getTransactions("Spending");
    ASSERT_EQ(spending.size(), 2u);
    // Food was sent second and comes back first.
    EXPECT_EQ(spending[0].note, "Food");
    std::vector<std::string> ids;
    for (const auto& t : HistoryScene::getAllTransactionData()) ids.push_back(t->id);
    // The reversal covers the whole sequence of spending, savings, giving, so giving leads and s1,
    // the very first record, ends up last.
    EXPECT_EQ(ids, (std::vector<std::string>{"g1", "v1", "s2", "s1"}));
}

TEST_F(HistorySceneTest, EightBubblesShowUnderThePie) {
    // The second pass loads empty lists and builds the screen again, so the bubbles must appear
    // even with nothing to count.
    for (bool data : {true, false}) {
        SCOPED_TRACE(data ? "with data" : "without");
        loadAll(data ? std::vector<Entry>{{"s1", "-12.50", "Toys"}} : std::vector<Entry>{});
        auto* screen = showHistory();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getBubbles().size(), 8u);
        const std::vector<std::string> names = {"Presents", "Toys",    "Food",   "Activities",
                                                "Clothes",  "Savings", "Giving", "Other"};
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(screen->getBubbles()[i]->getLabelText(), names[i]);
            EXPECT_EQ(screen->getBubbles()[i]->getTotal(), data && i == 1 ? "$12.50" : "$0.00");
        }
        ASSERT_NE(screen->getPieChart(), nullptr);
        // Without entries the total is zero, and the share must still come out as 0 rather than
        // the result of a division by zero.
        EXPECT_FLOAT_EQ(screen->getPieChart()->getItemByName("Toys").total, data ? 100.f : 0.f);
        // Each row takes touches a finger tall over its bubble, name and amount, one row under the
        // other between the pie and the scenery.
        float above = worldBox(*screen->getPieChart()).getMinY() + 0.5f;
        // Walks the rows from the top down; above carries the lower edge of the previous row, so
        // any overlap or change of order fails.
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(names[i]);
            const ColorBubbleButton& b = *screen->getBubbles()[i];
            const Rect r = b.getTouchRect();
            const Vec2 low = b.convertToWorldSpace(r.origin);
            const Vec2 high = b.convertToWorldSpace({r.getMaxX(), r.getMaxY()});
            EXPECT_GE(high.y - low.y, 44.f - 0.01f);
            EXPECT_LE(high.y, above + 0.01f);
            above = low.y;
            const Node* faces[] = {b.getBubble(), b.getTotalLabel()};
            for (const Node* face : faces) {
                const Rect f = worldBox(*face);
                // Only the sides are compared here, with half a unit of slack.
                EXPECT_GE(f.getMinX(), low.x - 0.5f);
                EXPECT_LE(f.getMaxX(), high.x + 0.5f);
            }
        }
        // After the loop, above is the lower edge of the eighth row, which has to stay clear of
        // the scenery.
        EXPECT_GE(above, screen->getTopAndBot()->getTopOfScape() - 0.5f);
        EXPECT_TRUE(labelShown("View All"));
        EXPECT_FALSE(screen->getBackButton()->isVisible());
        EXPECT_TRUE(labelShown("My History"));
        EXPECT_TRUE(labelShown("Ada"));
    }
}

TEST_F(HistorySceneTest, ABubbleOpensThePanelFilteredToItsNotes) {
    loadAll({{"s1", "-2.00", "Toys"}, {"s2", "-1.00", "Games"}, {"s3", "-3.00", "Food"}});
    auto* screen = showHistory();
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->getHistoryPanel();
    ASSERT_NE(panel, nullptr);

    // Index 1 is Toys in the bubble order. Its filter also takes in the note "Games", so two of
    // the three entries remain.
    ASSERT_TRUE(tapBubble(*screen, 1));
    driver.seconds(0.5);
    EXPECT_TRUE(SceneManager::getOverlayOpen());
    EXPECT_EQ(panel->getLineItems().size(), 2u) << "Toys and Games";
    EXPECT_EQ(panel->getHistoryHeader()->getString(), "Toy History");
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);

    // With the panel open nothing else reacts, and no sound plays.
    tapBubble(*screen, 2);
    // Calling the callback directly bypasses touch handling, so the callback itself has to refuse
    // while an overlay is open. Had the Food bubble got through, the panel would list one entry
    // instead of two.
    screen->openButtonCallback(nullptr);
    EXPECT_EQ(panel->getLineItems().size(), 2u);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);

    // The panel must be fully closed before the next tap, because an open overlay blocks the
    // buttons.
    panel->slideIn();
    driver.seconds(0.5);
    ASSERT_FALSE(SceneManager::getOverlayOpen());
    ASSERT_TRUE(tapButton(screen->getViewAllButton()));
    driver.seconds(0.5);
    EXPECT_TRUE(SceneManager::getOverlayOpen());
    EXPECT_EQ(panel->getLineItems().size(), 3u);
    EXPECT_EQ(panel->getHistoryHeader()->getString(), "All History");
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 2u);
}

TEST_F(HistorySceneTest, BackLeadsToTheBank) {
    loadAll({});
    auto* screen = showHistory();
    ASSERT_NE(screen, nullptr);
    // The back button is hidden on this screen, so its callback is called directly.
    screen->menuBackCallback(nullptr);
    // The title alone is not enough to wait for: the transition has to be over as well before the
    // shown screen is examined.
    ASSERT_TRUE(driver.until(
        [] { return SceneManager::getCurrentSceneTitle() == "Bank" && !SceneManager::getIsTransition(); }));
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<BankScene*>(shownScreen()), nullptr);
}

TEST_F(HistorySceneTest, WithoutACurrentPlayerTheScreenIsEmpty) {
    loadAll({{"s1", "-2.00", "Toys"}});
    // The entry was loaded while Ada was current, so the emptiness below comes from the missing
    // player and not from missing data.
    dm->setCurrentPlayer(nullptr);
    ASSERT_TRUE(settle());
    auto* screen = showHistory();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getHistory().empty());
    EXPECT_TRUE(screen->getAllTransactions().empty());
    ASSERT_EQ(screen->getBubbles().size(), 8u);
    for (const auto& b : screen->getBubbles()) EXPECT_EQ(b->getTotal(), "$0.00");
    EXPECT_FALSE(labelShown("Ada"));
}

}  // namespace
