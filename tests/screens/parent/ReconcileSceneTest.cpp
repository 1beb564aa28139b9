// The matching screen's months, lists, pair tints, cards and layout.
#include <algorithm>
#include <set>
#include "support/CheckoutDirs.h"

#include "engine/scene/Director.h"
#include "screens/parent/ReconcileFixture.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/RenderProbe.h"
#include "support/ScriptedDraws.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

using namespace reconcilekit;
using engine::Color3B;

namespace {

// Adds the helpers that the tests below share: filling cards, reading a row's background, and
// measuring memo text. Opening the screen, loading transactions, picking rows and checking for an
// empty card come from the base fixture.
class ReconcileSceneTest : public ReconcileFixture {
  protected:
    // Fills both cards so a month change has something to empty.
    static void fillCards(ReconcileScene& screen) {
        // Both cards get the same values. A check for emptiness afterwards says something only
        // because these were written first.
        for (auto* card : {screen.getSavingsWindow(), screen.getYSAWindow()}) {
            card->setTransID("x1");
            card->setDate("June 03");
            card->setAmount("$3.00");
            card->setNote("Gift");
            card->setMatchColor(Color3B(213, 75, 90));
        }
    }
    // One colour carries two meanings: a matched row holds its pair colour here, any other row its
    // stripe. The tests tell them apart with isStripe().
    static Color3B tintOf(const CheckListItem& row) { return row.getBGShaderColor(); }
    // The rows' last column reaches past the row's edge by design: what counts is that its
    // left-aligned text ends inside the window.
    void expectMemoTextInside(CheckListScrollView& list) {
        // A label's own box may be wider than its text, so its right edge can't be used. The text
        // is measured again on a fresh label with the same font and size but no set width, and
        // that width is added to the real label's left edge. A left edge at 200 with 90 of text
        // ends at 290, which must not pass the window's width.
        const float win = driver.director().getWinSize().width;
        for (const auto& r : list.getShownItems()) {
            for (auto* label : r->getFieldLabels()) {
                if (label->getName() != "Memo")
                    continue;
                SCOPED_TRACE(label->getString());
                auto natural = engine::Label::createWithTTF(label->getString(), CheckListItem::kFont,
                                                            label->getFontSize());
                // A failed assertion returns from this helper alone; the calling test goes on with
                // its next statement.
                ASSERT_NE(natural, nullptr);
                const auto box = worldBox(*label);
                EXPECT_GE(box.getMinX(), 0.f);
                EXPECT_LE(box.getMinX() + natural->getContentSize().width, win);
            }
        }
    }
    // The two backgrounds accepted for a row without a pair. Either one passes, so the tests don't
    // depend on which stripe a row's position gives it.
    static bool isStripe(const Color3B& c) { return c == Color3B(0, 0, 0) || c == Color3B(75, 75, 75); }
};

}  // namespace

TEST_F(ReconcileSceneTest, MonthsStepWithoutBoundsAndEachStepEmptiesBothCards) {
    // December is chosen so that the first step forward crosses a year's end and the first step
    // back crosses it again.
    today.set(2017, 12, 15);
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getTimeLabel()->getString(), "December, 2017");

    // The arrows themselves, then runs of steps either way.
    fillCards(*screen);
    // These two steps go through real touches at the arrows' centres, which proves the buttons are
    // wired up. The long runs below call the handlers directly.
    touch.tap(testkit::TouchInjector::centreOf(*screen->getNextButton()));
    EXPECT_EQ(screen->getTimeLabel()->getString(), "January, 2018");
    expectEmptyCard(*screen->getSavingsWindow());
    expectEmptyCard(*screen->getYSAWindow());
    // The step before has just emptied the cards. Without refilling them, the check after the back
    // arrow would pass even if that arrow cleared nothing.
    fillCards(*screen);
    touch.tap(testkit::TouchInjector::centreOf(*screen->getPrevButton()));
    EXPECT_EQ(screen->getTimeLabel()->getString(), "December, 2017");
    expectEmptyCard(*screen->getSavingsWindow());
    expectEmptyCard(*screen->getYSAWindow());

    struct Case {
        int steps;  // negative steps go back
        const char* shown;
    };
    // The cases run on one screen and add up, so their order matters. From December 2017, 12 back
    // is December 2016, 25 more back is November 2014, then +1 is December 2014, +37 is January
    // 2018, +120 is January 2028, and -121 returns to December 2017.
    const Case cases[] = {{-12, "December, 2016"}, {-25, "November, 2014"}, {+1, "December, 2014"},
                          {+37, "January, 2018"},  {+120, "January, 2028"}, {-121, "December, 2017"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (int i = 0; i < std::abs(c.steps); ++i) {
            // Filled again before each step, so a single step that leaves a card alone is caught,
            // not just the last of the run.
            fillCards(*screen);
            c.steps > 0 ? screen->monthAdd(nullptr) : screen->monthSubtract(nullptr);
            expectEmptyCard(*screen->getSavingsWindow());
            expectEmptyCard(*screen->getYSAWindow());
        }
        // The title is compared once per run, after its last step.
        EXPECT_EQ(screen->getTimeLabel()->getString(), c.shown);
    }
}

TEST_F(ReconcileSceneTest, EachListHoldsTheMonthsUnmatchedTransactionsOnly) {
    struct Case {
        const char* id;
        bool linked;  // a linked-account transaction, else a register entry
        // The two kinds follow different rules. A register entry drops out once either its
        // syncdate or its syncid is filled, so r-id-only and r-date-only are both hidden. A linked
        // transaction drops out by syncdate alone: b-id-only stays listed although it has a
        // syncid, and b-matched is hidden without one.
        const char* syncdate;
        const char* syncid;
        const char* date;
        bool listed;
    };
    // The screen opens on June 2017. r-may on 31 May and b-july on 1 July lie one day outside the
    // month at either end, and r-last-june has the right month in the wrong year, so comparing
    // month numbers alone would fail.
    const Case cases[] = {
        {"r-open", false, "", "", "2017-06-03", true},
        {"r-id-only", false, "", "b7", "2017-06-04", false},
        {"r-date-only", false, "2017-06-10", "", "2017-06-05", false},
        {"r-matched", false, "2017-06-10", "b8", "2017-06-06", false},
        {"r-may", false, "", "", "2017-05-31", false},
        {"r-last-june", false, "", "", "2016-06-03", false},
        {"b-open", true, "", "", "2017-06-07", true},
        {"b-id-only", true, "", "r1", "2017-06-08", true},
        {"b-matched", true, "2017-06-10", "", "2017-06-09", false},
        {"b-both", true, "2017-06-10", "r2", "2017-06-10", false},
        {"b-july", true, "", "", "2017-07-01", false},
    };
    std::vector<Tx> savings, sync;
    // The case's kind decides which of the two sources the transaction is loaded into. The amount
    // and the note are the same for all cases, so only the dates and sync fields can make a
    // difference.
    for (const auto& c : cases)
        (c.linked ? sync : savings).push_back({c.id, "5.00", c.date, "Gift", c.syncdate, c.syncid});
    load(savings, sync);
    auto* screen = open();
    ASSERT_TRUE(screen);
    const auto registerIds = idsOf(screen->getSavingsScroller()->getShownItems());
    const auto accountIds = idsOf(screen->getYSAScroller()->getShownItems());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto& own = c.linked ? accountIds : registerIds;
        const auto& other = c.linked ? registerIds : accountIds;
        // Counting, rather than searching, also catches a transaction that is listed twice.
        EXPECT_EQ(std::count(own.begin(), own.end(), c.id), c.listed ? 1 : 0);
        EXPECT_EQ(std::count(other.begin(), other.end(), c.id), 0);
    }
    auto first = row(*screen->getSavingsScroller(), "r-open");
    ASSERT_TRUE(first);
    // The row shows formatted text: the stored date 2017-06-03 becomes "June 03" and the amount
    // 5.00 gains a dollar sign.
    EXPECT_EQ(first->getValueForKey("Date"), "June 03");
    EXPECT_EQ(first->getValueForKey("Amount"), "$5.00");
    EXPECT_EQ(first->getValueForKey("Memo"), "Gift");
    EXPECT_FALSE(screen->getSavingsScroller()->getNoNotifyNote()->isVisible());

    // May holds only register entries, and no unmatched one in the account list.
    screen->monthSubtract(nullptr);
    EXPECT_TRUE(screen->getYSAScroller()->getShownItems().empty());
    EXPECT_TRUE(screen->getYSAScroller()->getNoNotifyNote()->isVisible());
    EXPECT_EQ(screen->getYSAScroller()->getNoNotifyNote()->getString(), "No unmatched transactions!");
    // Comparing the whole id vector also proves that the June rows are gone after the step.
    EXPECT_EQ(idsOf(screen->getSavingsScroller()->getShownItems()), std::vector<std::string>{"r-may"});
    // April has nothing at all.
    screen->monthSubtract(nullptr);
    for (auto* list : {screen->getSavingsScroller(), screen->getYSAScroller()}) {
        EXPECT_TRUE(list->getShownItems().empty());
        EXPECT_TRUE(list->getNoNotifyNote()->isVisible());
        EXPECT_EQ(list->getNoNotifyNote()->getString(), "No unmatched transactions!");
    }
}

TEST_F(ReconcileSceneTest, PairsAreTintedByExactAmountTextWithDrawnColours) {
    const auto& colours = ReconcileScene::pairColors();
    // The cases below index up to the seventh colour, so a shorter palette has to stop the test
    // here.
    ASSERT_EQ(colours.size(), 7u);
    struct Case {
        const char* what;
        std::vector<Tx> savings, sync;
        // Each number is an index into the colours not yet used, not into the full palette. In the
        // last case 6 takes colour 7, 0 takes colour 1, and 4 then picks from colours 2 to 6,
        // which gives colour 6.
        std::vector<int> draws;
        // Each tinted row with the pair colour it carries (1-based); every other row keeps its stripe.
        std::vector<std::pair<std::string, int>> tinted;
    };
    const auto july = [](const char* id, const char* amount) { return Tx{id, amount, "2017-07-02"}; };
    // Register rows look for partners in order, and each takes the first free account row whose
    // amount text is identical. In the last case r1 (2.50) skips b1 and takes b2, r2 (7.00) takes
    // b1, and r3 is left with b3.
    const Case cases[] = {
        {"exact text: $5.00 is not $5",
         {july("r1", "5.00")},
         {july("b1", "5"), july("b2", "5.00")},
         {0},
         {{"r1", 1}, {"b2", 1}}},
        {"two register rows, one account row: only the first pair",
         {july("r1", "10.00"), july("r2", "10.00")},
         {july("b1", "10.00")},
         {3},
         {{"r1", 4}, {"b1", 4}}},
        {"each account row pairs once, in order",
         {july("r1", "2.50"), july("r2", "7.00"), july("r3", "2.50")},
         {july("b1", "7.00"), july("b2", "2.50"), july("b3", "2.50")},
         {6, 0, 4},
         {{"r1", 7}, {"b2", 7}, {"r2", 1}, {"b1", 1}, {"r3", 6}, {"b3", 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.savings, c.sync);
        auto* screen = open();  // June: nothing to pair yet
        ASSERT_TRUE(screen);
        // Set up after the screen has opened, so the numbers are there for the step to July, where
        // the pairs are.
        testkit::ScriptedDraws draws(c.draws);
        screen->monthAdd(nullptr);
        // One number is scripted per expected pair, so a number left over means that a pair was
        // missed.
        EXPECT_EQ(draws.remaining(), 0u);
        for (auto* list : {screen->getSavingsScroller(), screen->getYSAScroller()}) {
            for (const auto& r : list->getShownItems()) {
                const std::string id = r->getListData().id;
                SCOPED_TRACE(id);
                auto it = std::find_if(c.tinted.begin(), c.tinted.end(),
                                       [&](const auto& t) { return t.first == id; });
                // A row missing from the expected list must show a stripe, which catches tints
                // given to too many rows.
                if (it == c.tinted.end())
                    EXPECT_TRUE(isStripe(tintOf(*r)));
                else
                    EXPECT_EQ(tintOf(*r), colours[size_t(it->second - 1)]);
            }
        }
    }
}

TEST_F(ReconcileSceneTest, NineEqualPairsTintSevenInSevenDifferentColours) {
    std::vector<Tx> savings, sync;
    // All amounts and dates are equal, so the rows can pair by position alone: r0 with b0, r1 with
    // b1, and so on. Nine pairs are two more than the palette holds.
    for (int i = 0; i < 9; ++i) {
        savings.push_back({"r" + std::to_string(i), "1.00", "2017-07-02"});
        sync.push_back({"b" + std::to_string(i), "1.00", "2017-07-02"});
    }
    load(savings, sync);
    auto* screen = open();
    ASSERT_TRUE(screen);
    // Always the palette's last colour, down to a palette of one.
    testkit::ScriptedDraws draws({6, 5, 4, 3, 2, 1, 0});
    screen->monthAdd(nullptr);
    EXPECT_EQ(draws.remaining(), 0u) << "seven draws, the last from a range of one";
    const auto registerRows = screen->getSavingsScroller()->getShownItems();
    const auto accountRows = screen->getYSAScroller()->getShownItems();
    ASSERT_EQ(registerRows.size(), 9u);
    ASSERT_EQ(accountRows.size(), 9u);
    // The colours go in as tuples because std::set needs an ordering. Duplicates collapse, so the
    // final size is the number of different colours.
    std::set<std::tuple<int, int, int>> seen;
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Color3B tint = tintOf(*registerRows[i]);
        // This also holds for the last two rows: they have no pair colour, but equal positions in
        // the two lists have the same stripe.
        EXPECT_EQ(tintOf(*accountRows[i]), tint) << "a pair shares its colour";
        if (i < 7) {
            // The draws count down from 6, so row 0 gets the palette's last colour and row 6 its
            // first.
            EXPECT_EQ(tint, ReconcileScene::pairColors()[6 - i]);
            seen.insert({tint.r, tint.g, tint.b});
        } else {
            EXPECT_TRUE(isStripe(tint));
        }
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(ReconcileSceneTest, ACardCopiesTheCheckedRowAndKeepsAnEarlierTint) {
    // Only r1 and b1 have the same amount. r2 has no partner and stays untinted, which the check
    // on the kept header colour needs.
    load({{"r1", "5.00", "2017-07-02", "Allowance"}, {"r2", "7.25", "2017-07-09", "Chores"}},
         {{"b1", "5.00", "2017-07-03", "ACH deposit"}});
    auto* screen = open();
    ASSERT_TRUE(screen);
    {
        // The single pair takes the palette's colour at index 2. The block ends the script before
        // the rest of the test.
        testkit::ScriptedDraws draws({2});
        screen->monthAdd(nullptr);
    }
    auto* list = screen->getSavingsScroller();
    auto* card = screen->getSavingsWindow();
    pick(*list, "r1");
    EXPECT_EQ(card->getTransID(), "r1");
    EXPECT_EQ(card->getDate(), "July 02");
    EXPECT_EQ(card->getAmount(), "$5.00");
    EXPECT_EQ(card->getNote(), "Allowance");
    EXPECT_EQ(headerColour(*card), ReconcileScene::pairColors()[2]);

    pick(*list, "r2");  // single check: r1 is let go
    EXPECT_EQ(idsOf(list->getCheckedItems()), std::vector<std::string>{"r2"});
    EXPECT_EQ(card->getTransID(), "r2");
    EXPECT_EQ(card->getAmount(), "$7.25");
    EXPECT_EQ(card->getNote(), "Chores");
    EXPECT_EQ(headerColour(*card), ReconcileScene::pairColors()[2]) << "an untinted row keeps the colour";

    // Picking a checked row again unchecks it, and the card then empties instead of holding on to
    // the last values.
    pick(*list, "r2");  // unchecked: nothing is picked any more
    expectEmptyCard(*card);

    pick(*screen->getYSAScroller(), "b1");
    EXPECT_EQ(screen->getYSAWindow()->getTransID(), "b1");
    EXPECT_EQ(screen->getYSAWindow()->getNote(), "ACH deposit");
    EXPECT_EQ(headerColour(*screen->getYSAWindow()), ReconcileScene::pairColors()[2]);
    // b1 is still checked at this point, so the month change itself has to empty the card.
    screen->monthAdd(nullptr);
    expectEmptyCard(*screen->getYSAWindow());
}

TEST_F(ReconcileSceneTest, APhoneShowsTheMonthBothListsAndBothCardsInsideTheWindow) {
    load({{"r1", "12.00", "2017-06-03", "Birthday"}, {"r2", "4.50", "2017-06-11", "Chores"}},
         {{"b1", "12.00", "2017-06-04", "Deposit"}, {"b2", "-3.00", "2017-06-12", "Withdrawal"}});
    auto* screen = open();
    ASSERT_TRUE(screen);
    // Half a second of frames runs before anything is measured.
    driver.seconds(0.5);
    std::vector<std::string> texts;
    for (const auto& label : visibleLabels()) texts.push_back(label.text);
    // Each text has to appear at least once. The negative amount is expected with its sign after
    // the dollar sign, as "$-3.00".
    for (const char* wanted :
         {"June, 2017", "Youth Savings", "Savings Register", "Date", "Amount", "Memo", "June 03", "$12.00",
          "Birthday", "$4.50", "$-3.00", "Withdrawal", "Account", "Register", "Match Your Transactions"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), wanted) > 0, true) << wanted;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Date"), 2) << "one header row per list";
    // Items starting with "Memo " are let through here because that column may reach past the
    // edge; the two calls that follow measure their text instead.
    for (const auto& off : offWindow())
        if (off.what.rfind("Memo ", 0) != 0)
            ADD_FAILURE() << off.what << " leaves the window";
    expectMemoTextInside(*screen->getYSAScroller());
    expectMemoTextInside(*screen->getSavingsScroller());

    const float w = driver.director().getWinSize().width;
    // Positions are given as shares of the window's width, with half a unit of tolerance for
    // rounding.
    EXPECT_NEAR(screen->getYSAWindow()->getPositionX(), 0.2f * w, 0.5f);
    EXPECT_NEAR(screen->getSavingsWindow()->getPositionX(), 0.8f * w, 0.5f);
    EXPECT_NEAR(screen->getReconcileButton()->getPositionX(), 0.5f * w, 0.5f);
    // The account list above the register list, both under the month and above the cards.
    EXPECT_GT(screen->getYSAScroller()->getPositionY(), screen->getSavingsScroller()->getPositionY());
    // Y grows upwards, so a list's position plus its height is its top edge, which has to stay
    // below the month title.
    EXPECT_LT(screen->getYSAScroller()->getPositionY() + screen->getYSAScroller()->getContentSize().height,
              screen->getTimeLabel()->getPositionY());
    EXPECT_GT(screen->getSavingsScroller()->getPositionY(), screen->getTopAndBot()->getTopOfScape());
    // The closed question panel waits on the top layer.
    EXPECT_EQ(screen->getConfOB()->getParent(), screen->getOverlayLayer());
    EXPECT_FALSE(screen->getConfOB()->getIsOut());

    // The picture is written out to be looked at. The test asserts that saving works and compares
    // no pixels.
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/reconcile-540x960.png"));
}
