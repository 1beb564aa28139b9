// The child's bank screen: the paged register, a linked child's view, the views' switches and the
// note picker, through the real data manager against the loopback service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/TransactionData.h"
#include "core/GlobalConfigs.h"
#include "core/JsonFileReader.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/Font.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "screens/bank/BankTestKit.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/bank/ListMoreButton.h"
#include "ui/widgets/bank/PigPieChart.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/ListPickerManager.h"

using namespace engine;
using bankkit::Entry;

namespace {

// Checks the register's paging and scrolling, the spending view with its pie and legend, and the
// note picker that changes an entry. A test sets the entries with load(), opens the screen with
// showBank(), and uses answer() to have a screen already open draw a later load(). Settings of the
// account, the login or the service's replies have to be made before the step that reads them. The
// helpers find rows, dividers and buttons in the live tree, and taps go in at world positions as a
// finger's would.
class BankSceneTest : public bankkit::BankScreenTest {
  protected:
    // The rows the list fills (scrolling hides rows outside the view, but never their dividers).
    std::vector<std::string> rowIds() {
        std::vector<std::string> ids;
        const auto all = rows();
        const auto lines = dividers();
        // Row j belongs to divider j. Rows are kept when a list gets shorter, so rows() can hold
        // more than are filled: after six entries are replaced by two it still has 6, while this
        // gives 2 ids.
        for (size_t j = 0; j < all.size() && j < lines.size(); ++j)
            if (lines[j]->isVisible())
                ids.push_back(all[j]->getTransData()->id);
        return ids;
    }
    // Null when there is nothing more to open, which is how the tests ask whether "More" is shown.
    ListMoreButton* more() { return first<ListMoreButton>(); }
    ListPickerManager* notePicker() { return first<ListPickerManager>(); }
    void tapMore() {
        auto* button = more();
        ASSERT_NE(button, nullptr);
        // A node's position is given in its parent's coordinates, so the parent does the
        // conversion.
        ASSERT_TRUE(touch.tap(button->getParent()->convertToWorldSpace(button->getPosition())));
        driver.seconds(0.3);
    }
    // Where the list stands: 1 scrolled to the top, 0 to the bottom.
    float scrolledFromBottom() {
        auto* view = list();
        // The part of the list that can't be seen at once. With a list 900 high in a view of 400
        // it is 500; the container then stands at -500 when scrolled to the top, giving 1, and at
        // 0 at the bottom, giving 0. A list that fits its view has no range and counts as 0, which
        // also avoids dividing by zero.
        const float range = view->getInnerContainerSize().height - view->getContentSize().height;
        return range > 0 ? -view->getInnerContainer()->getPositionY() / range : 0.f;
    }
    // The row must lie in the visible part of the list, as a row scrolled out of view takes no
    // taps.
    void tapNote(TransLineItem& row) {
        ASSERT_NE(row.getNoteButton(), nullptr);
        ASSERT_TRUE(touch.tap(row.convertToWorldSpace(row.getNoteButton()->getPosition())));
    }
};

TEST_F(BankSceneTest, TheRegisterShowsFourRowsAPageAndMoreForTheRest) {
    // Each page has four rows. Exactly 4 entries leave nothing for "More", and a fifth brings it
    // up. With 13 entries two taps open 4 + 4 + 4 = 12 rows, so "More" stays for the last one;
    // with 9 they open 4, 8 and then 9, and it goes.
    const struct {
        int count, moreTaps;
        size_t rows;
        bool more;
        bool scrolledToBottom;
    } cases[] = {
        {0, 0, 0, false, false}, {4, 0, 4, false, false}, {5, 0, 4, true, false},
        {5, 1, 5, false, true},  {9, 2, 9, false, true},  {13, 2, 12, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " transactions, " << c.moreTaps << " taps of More");
        load(bankkit::deposits(c.count));
        auto* screen = showBank();
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < c.moreTaps; ++i) tapMore();
        EXPECT_EQ(rows().size(), c.rows);
        EXPECT_EQ(rowIds().size(), c.rows);
        EXPECT_EQ(more() != nullptr, c.more);
        EXPECT_EQ(labelShown("No Transactions Found"), c.count == 0);
        // Each tap of "More" takes the list to its bottom, where the new rows are.
        if (c.count > 0 && c.moreTaps > 0) {
            EXPECT_NEAR(scrolledFromBottom(), c.scrolledToBottom ? 0.f : 1.f, 0.01f);
        }
        if (c.count > 0) {
            EXPECT_EQ(rows()[0]->getTransData()->id, "t0");
        }
        // The pages opened stay open: a longer list fills the first page and one more a tap of More.
        load(bankkit::deposits(20, "u"));
        answer(*screen);
        // Pages are remembered as pages, not as a number of rows. Nine entries after two taps
        // filled only one row of the third page; with twenty that page fills up, so 12 rows show.
        EXPECT_EQ(rowIds().size(), size_t(4 + 4 * c.moreTaps));
    }
}

TEST_F(BankSceneTest, ScrollingShowsOnlyTheRowsInTheView) {
    load(bankkit::deposits(9));
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    // Nine entries take three pages, so both taps are needed to have every row in the list.
    tapMore();
    tapMore();
    driver.seconds(0.5);  // the scroll to the bottom and its events
    const auto all = rows();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_FALSE(all.front()->isVisible()) << "scrolled out at the top";
    EXPECT_TRUE(all.back()->isVisible());
    EXPECT_EQ(rowIds().size(), 9u) << "every row is still filled";
    // A hidden row takes no tap.
    EXPECT_FALSE(touch.tap(all.front()->convertToWorldSpace(all.front()->getNoteButton()->getPosition())) &&
                 notePicker()->isVisible());
}

TEST_F(BankSceneTest, ANewTransactionKeepsThePageAndScrollsToTheTop) {
    // Both counts fill their pages exactly, so there is no "More" at first. The new entry goes in
    // at the front and pushes the last one off the page: with four, t3 makes way for t9 and "More"
    // appears.
    const struct {
        int count, moreTaps;
        std::vector<std::string> first;
    } cases[] = {{4, 0, {"t9", "t0", "t1", "t2"}}, {8, 1, {"t9", "t0", "t1", "t2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        load(bankkit::deposits(c.count));
        auto* screen = showBank();
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < c.moreTaps; ++i) tapMore();
        ASSERT_EQ(more(), nullptr);
        const size_t shown = rows().size();
        // Goes straight to the data manager, without the entry's pages or its dialog. The values
        // are the child, amount, note, date and account.
        dm->queueDataAction(DM_ACTION(addTransactionFP), {"Ada", "5.00", "Gift", "2017-06-15", "Savings"}, 1);
        ASSERT_TRUE(settle());
        answer(*screen);
        const auto ids = rowIds();
        // Must stop the test on failure: the next line takes the first four ids, which needs at
        // least that many. Here shown is 4 or 8.
        ASSERT_EQ(ids.size(), shown) << "the page count stays";
        EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4), c.first);
        EXPECT_NE(more(), nullptr);
        auto* view = list();
        // The top is where the container stands at the view's height less its own. The positions
        // are compared directly because scrolledFromBottom() gives 0 for a list that fits its
        // view.
        EXPECT_NEAR(view->getInnerContainer()->getPositionY(),
                    view->getContentSize().height - view->getInnerContainerSize().height, 0.5f)
            << "scrolled to the top";
        EXPECT_TRUE(labelShown("$25"));
    }
}

TEST_F(BankSceneTest, AShorterListHidesTheRowsItNoLongerFills) {
    load(bankkit::deposits(6));
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    tapMore();
    ASSERT_EQ(rowIds().size(), 6u);
    load({{"n0", "-2.00", "Toys"}, {"n1", "4.00", "Chores"}});
    answer(*screen);
    ASSERT_EQ(rows().size(), 6u) << "rows are kept";
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"n0", "n1"}));
    // Their dividers are hidden with them, and that is what rowIds() goes by.
    for (size_t j = 2; j < 6; ++j) EXPECT_FALSE(dividers()[j]->isVisible());
    EXPECT_EQ(more(), nullptr);

    // Going from some entries to none must bring the notice up on a screen that already has rows.
    load({});
    answer(*screen);
    EXPECT_TRUE(rowIds().empty());
    EXPECT_TRUE(labelShown("No Transactions Found"));
}

TEST_F(BankSceneTest, AChildWithoutALinkHasTheSavingsRegister) {
    load(bankkit::deposits(2));
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Register");
    EXPECT_TRUE(labelShown("Balance"));
    EXPECT_TRUE(labelShown("$12.50"));
    auto* deposit = buttonRow("mainButtons")->getButtonByLabel("Deposit");
    auto* withdraw = buttonRow("mainButtons")->getButtonByLabel("Withdraw");
    ASSERT_NE(deposit, nullptr);
    ASSERT_NE(withdraw, nullptr);
    // The tags tell the two buttons apart: 0 for Deposit, 1 for Withdraw.
    EXPECT_EQ(deposit->getTag(), 0);
    EXPECT_EQ(withdraw->getTag(), 1);
    // The line with the date of the last update belongs to a linked account and mustn't be there
    // for this child.
    EXPECT_EQ(part("balancePanel")->getChildByName("balanceUpdateLabel"), nullptr);
}

TEST_F(BankSceneTest, ALinkedChildSeesTheLinkedAccount) {
    // The link decides the title and takes Deposit and Withdraw away in both passes. The switch
    // decides only whose balance is shown: $40.25 from the linked account with its update line
    // when on, the child's own $12.50 without it when off.
    for (bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "sync on" : "sync off");
        GlobalConfigs::SYNC_ENABLED = sync;
        // The screen's title comes from this name on the login, not from the child's syncname set
        // below it.
        login->ysa_name = "Youth Saver";
        ada->syncname = "CU Youth Savings";
        ada->syncAccount = bankkit::account("40.25");
        ada->syncAccount->lastUpdate = "2017-01-05";
        load(bankkit::deposits(1));
        auto* screen = showBank();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getContextLabel()->getString(), "Youth Saver");
        EXPECT_EQ(buttonRow("mainButtons")->getButtonByLabel("Deposit"), nullptr);
        EXPECT_EQ(buttonRow("mainButtons")->getButtonByLabel("Withdraw"), nullptr);
        EXPECT_NE(buttonRow("mainButtons")->getButtonByLabel("PFM"), nullptr);
        EXPECT_TRUE(labelShown(sync ? "$40.25" : "$12.50"));
        // A cast of null gives null, so one lookup serves both the pass that has the label and the
        // pass that doesn't.
        auto* update = dynamic_cast<Label*>(part("balancePanel")->getChildByName("balanceUpdateLabel"));
        if (sync) {
            ASSERT_NE(update, nullptr);
            EXPECT_EQ(update->getString(), "Last updated: January 05, 2017");
            EXPECT_TRUE(update->isItalicsEnabled());
        } else {
            EXPECT_EQ(update, nullptr);
        }
    }
}

// Each legend row takes touches a finger tall over its bubble and amount. The rows stand in two
// columns, each row under the one before, between the pie and the foot of the view and inside the
// window; no row's touches reach into another's.
TEST_F(BankSceneTest, TheLegendRowsAreAFingerTallUnderThePie) {
    load({{"a", "-3.00", "Toys"}, {"b", "-1.00", "Food"}});
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "PFM"));
    ASSERT_NE(part<PigPieChart>("pieChart"), nullptr);
    ASSERT_EQ(testkit::findAll<ColorBubbleButton>(part("pfmView")).size(), 8u);
    const Node& view = *part("pfmView");
    const Size V = view.getContentSize();
    // The view's content is laid out around its origin, so its foot is half a height below that
    // point and not at y 0.
    const Vec2 foot = view.convertToWorldSpace({0, -V.height / 2});
    const Size win = Director::getInstance()->getVisibleSize();
    // Half a unit of slack, as the pie's box and the rows' areas are worked out separately.
    const float pieBottom = worldBox(*part<PigPieChart>("pieChart")).getMinY() + 0.5f;
    std::vector<Rect> areas;
    for (size_t i = 0; i < 8; ++i) {
        const ColorBubbleButton& b = *testkit::findAll<ColorBubbleButton>(part("pfmView"))[i];
        SCOPED_TRACE(b.getLabelText());
        const Rect r = b.getTouchRect();
        // The touch rectangle is in the button's own coordinates. Both corners are converted, not
        // just the origin, so that any scale between the button and the window counts in the
        // measured height and width.
        const Vec2 low = b.convertToWorldSpace(r.origin);
        const Vec2 high = b.convertToWorldSpace({r.getMaxX(), r.getMaxY()});
        const Rect area(low.x, low.y, high.x - low.x, high.y - low.y);
        // 44 is the least height of a row's touch area; the 0.01 allows for rounding in the
        // conversion.
        EXPECT_GE(area.size.height, 44.f - 0.01f);
        // The first of each column starts under the pie; the others under the row before.
        const float above = i % 4 == 0 ? pieBottom : areas.back().getMinY() + 0.01f;
        // Rows 0 to 3 are the first column and 4 to 7 the second. So row 4 is held against the pie
        // again and row 5 against row 4. Row 0 takes the pie's side too, so areas is never read
        // while it is empty.
        EXPECT_LE(area.getMaxY(), above + 0.01f);
        EXPECT_GE(area.getMinY(), foot.y - 0.5f);
        EXPECT_GE(area.getMinX(), 0.f);
        EXPECT_LE(area.getMaxX(), win.width);
        // What the child aims at, the bubble and the amount, must lie inside the area that
        // answers, give or take half a unit.
        const Node* faces[] = {b.getBubble(), b.getTotalLabel()};
        for (const Node* face : faces) {
            const Rect f = worldBox(*face);
            EXPECT_GE(f.getMinX(), area.getMinX() - 0.5f);
            EXPECT_LE(f.getMaxX(), area.getMaxX() + 0.5f);
            EXPECT_GE(f.getMinY(), area.getMinY() - 0.5f);
            EXPECT_LE(f.getMaxY(), area.getMaxY() + 0.5f);
        }
        // Only the rows before this one are in the list, so each pair is compared once and a row
        // never with itself; that is why its own area is added afterwards. The area is drawn in by
        // half a unit on every side, so rows that merely share an edge don't count as overlapping.
        for (const Rect& other : areas)
            EXPECT_FALSE(Rect(area.getMinX() + 0.5f, area.getMinY() + 0.5f, area.size.width - 1.f,
                              area.size.height - 1.f)
                             .intersectsRect(other));
        areas.push_back(area);
        // A touch near the top of the row, above its text, is the row's.
        EXPECT_TRUE(touch.tap({area.getMidX(), area.getMaxY() - 2.f}));
    }
}

TEST_F(BankSceneTest, PFMShowsThePieAndBackReturns) {
    load({{"a", "-3.00", "Toys"}, {"b", "-1.00", "Food"}, {"c", "8.00", "Gift"}});
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "PFM"));
    EXPECT_EQ(screen->getContextLabel()->getString(), "Spending");
    EXPECT_TRUE(part("pfmView")->isVisible());
    EXPECT_FALSE(part("bankView")->isVisible());
    EXPECT_TRUE(buttonRow("pfmButtons")->isVisible());
    ASSERT_NE(part<PigPieChart>("pieChart"), nullptr);
    EXPECT_EQ(testkit::findAll<ColorBubbleButton>(part("pfmView")).size(), 8u);
    // The pie works in percent of what was spent: 3 of 3 + 1 is 75. The deposit of 8.00 has no
    // part in it.
    EXPECT_FLOAT_EQ(part<PigPieChart>("pieChart")->getItemByName("Toys").total, 75.f);
    // The legend gives the sum where the pie gives the share.
    EXPECT_EQ(testkit::findAll<ColorBubbleButton>(part("pfmView"))[1]->getTotal(), "$3");
    // One tap so far on this screen, so one click sound.
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);
    // The model keeps the notes it was given.
    EXPECT_EQ(dm->getAllSavingsForPlayer()[0]->note, "Toys");

    ASSERT_TRUE(tapLabel(buttonRow("pfmButtons"), "Back"));
    EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Register");
    EXPECT_TRUE(part("bankView")->isVisible());
    EXPECT_FALSE(part("pfmView")->isVisible());
    // The pie of the hidden view takes no taps.
    EXPECT_FALSE(touch.tap(part<PigPieChart>("pieChart")->convertToWorldSpace({0, 0})) &&
                 part<PigPieChart>("pieChart")->getLastTrick() >= 0);
}

TEST_F(BankSceneTest, ANoteChangeOffersTheRowsKindOfNotesAndIsSaved) {
    load({{"w1", "-3.00", "Toys"}, {"d1", "5.00", "Mystery"}, {"z1", "0", "Gift"}});
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    auto* picker = notePicker();
    ASSERT_NE(picker, nullptr);
    // The sign of the amount picks the list, and 0 counts as a deposit. A note found in the list
    // is preselected; "Mystery" isn't among the deposit notes, so the picker falls back to
    // "Allowance".
    const struct {
        size_t row;
        bool withdrawal;
        std::string selected;
    } cases[] = {{0, true, "Toys"}, {1, false, "Allowance"}, {2, false, "Gift"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tapNote(*rows()[c.row]);
        EXPECT_TRUE(picker->isVisible());
        // Compared with the options file itself, so a change to the lists there needs no change
        // here.
        EXPECT_EQ(picker->getOptions(),
                  JsonFileReader::strVecFromFileAndKey(
                      BankScene::kOptionsFile, c.withdrawal ? "withdraw_options" : "deposit_options"));
        EXPECT_EQ(picker->getSelectedOption(), c.selected);
        // The sheet and the list inside it each hold a selection, and the two have to agree.
        EXPECT_EQ(picker->getListPicker()->getSelectedOption(), c.selected);
        EXPECT_FALSE(SceneManager::getOverlayOpen()) << "the sheet raises no flag";
        picker->closePicker();
    }

    service.on("updatetransaction", R"({"status":"success","note":"Allowance"})");
    tapNote(*rows()[1]);
    // Lets the sheet come up fully before the tap is aimed at its Done button.
    driver.seconds(0.6);
    auto* done = picker->getDoneButton();
    ASSERT_TRUE(touch.tap(picker->convertToWorldSpace(done->getPosition())));
    ASSERT_TRUE(settle());
    driver.seconds(0.3);
    // The three pickers opened and closed in the loop sent nothing; only Done files a note.
    ASSERT_EQ(service.count("updatetransaction"), 1u);
    auto sent = service.last("updatetransaction");
    EXPECT_EQ(sent.field("playername"), "Ada");
    EXPECT_EQ(sent.field("transactionid"), "d1");
    EXPECT_EQ(sent.field("new_note"), "Allowance");
    // The note button's label is read to show that the row itself was redrawn, not just its data.
    auto* note = dynamic_cast<Label*>(rows()[1]->getNoteButton()->getChildByName("noteLabel"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), "Allowance");

    // An unchanged note is saved all the same.
    service.on("updatetransaction", R"({"status":"success","note":"Toys"})");
    tapNote(*rows()[0]);
    driver.seconds(0.6);
    ASSERT_TRUE(touch.tap(picker->convertToWorldSpace(done->getPosition())));
    ASSERT_TRUE(settle());
    EXPECT_EQ(service.count("updatetransaction"), 2u);
    EXPECT_EQ(service.last("updatetransaction").field("new_note"), "Toys");
}

TEST_F(BankSceneTest, AFailedNoteChangeKeepsTheRowAsItWas) {
    load({{"d1", "5.00", "Gift"}});
    service.on("updatetransaction", R"({"status":"error","message":"Transaction not found","code":"T01"})");
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    tapNote(*rows()[0]);
    notePicker()->setSelectedOption("Chores");
    // Done's handler is called directly, so this test doesn't depend on where the sheet or its
    // button stands.
    notePicker()->doneButtonCB(nullptr);
    settle();
    driver.seconds(0.5);
    EXPECT_EQ(service.count("updatetransaction"), 1u);
    // "Chores" was picked, but the entry takes a new note only once the service has accepted it.
    EXPECT_EQ(rows()[0]->getTransData()->note, "Gift");
    // The row stays the selected one: Done again files its note once more.
    notePicker()->doneButtonCB(nullptr);
    settle();
    ASSERT_EQ(service.count("updatetransaction"), 2u);
    EXPECT_EQ(service.last("updatetransaction").field("transactionid"), "d1");
}

TEST_F(BankSceneTest, RunAccountShowsTheBankAndItsFirstDrawingComesASecondLater) {
    load(bankkit::deposits(3));
    SceneManager::runAccount();
    // During a transition the screen shown may still be the old one, so both the title and the end
    // of the switch are awaited before it is looked up.
    ASSERT_TRUE(driver.until(
        [] { return SceneManager::getCurrentSceneTitle() == "Bank" && !SceneManager::getIsTransition(); }));
    ASSERT_TRUE(settle());
    auto* screen = dynamic_cast<BankScene*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    // The views' starting state, read before the first drawing of the data: the register alone,
    // with no step row.
    EXPECT_TRUE(part("bankView")->isVisible());
    EXPECT_FALSE(part("pfmView")->isVisible());
    EXPECT_FALSE(part("transView")->isVisible());
    EXPECT_FALSE(buttonRow("stepButtons")->isVisible());
    EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Register");
    // Carries the clock past the second after which the rows and the pie are first drawn.
    driver.seconds(1.2);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"t0", "t1", "t2"}));
    EXPECT_NE(part<PigPieChart>("pieChart"), nullptr);
}

// The first drawing, a second after entry, and the drawing after an answer measure no glyph on the
// engine thread (a worker laid their texts out ahead, the fonts opened afresh here), and show the
// data's texts: the balance, the rows, "More" and the legend.
TEST_F(BankSceneTest, TheDrawingsOfTheDataMeasureNoGlyphOnTheEngineThread) {
    load({{"a", "-3.00", "Toys"},
          {"b", "5.00", "Gift"},
          {"c", "1.00", ""},
          {"d", "-2.00", "Food"},
          {"e", "4.00", "Gift"}});
    // Text measured by tests that ran earlier in this process would still be at hand and hide a
    // measurement made here, so the fonts and the remembered fits are dropped first.
    engine::FontCache::getInstance().reset();
    engine::Label::forgetFits();
    // Shown at once (a screen switch's effect would take that second).
    auto scene = BankScene::scene();
    ASSERT_NE(scene, nullptr);
    driver.director().replaceScene(scene);
    auto* screen = dynamic_cast<BankScene*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    // The frame's hidden menus are built a piece a frame after entry, on the engine thread.
    driver.seconds(0.5);
    // The worker must have finished its layouts, and a frame must pass, before the drawing comes;
    // otherwise the count below would depend on how fast the worker runs.
    engine::WorkerPool::shared().waitUntilIdle();
    driver.frame();
    ASSERT_TRUE(rows().empty()) << "the first drawing comes a second after entry";
    // Taken only now, after the menus have been built on this thread, so the comparison covers the
    // drawing alone.
    size_t measured = engine::Font::engineThreadMeasures();
    // With the 0.5 s and the frame before it, this passes the one second after entry, so the first
    // drawing falls inside the measured stretch.
    driver.seconds(0.7);
    EXPECT_EQ(engine::Font::engineThreadMeasures(), measured);
    // Five entries, but one page: "e" waits behind "More".
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"a", "b", "c", "d"}));
    for (const char* text : {"Balance", "$12.50", "Toys", "Deposit", "-$3", "Wed, March 1, 2017", "More"})
        EXPECT_TRUE(labelShown(text)) << text;
    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "PFM"));
    driver.seconds(0.5);
    for (const char* text : {"Toys", "Food", "$3", "$2"}) EXPECT_TRUE(labelShown(text)) << text;

    // A new screen replaces the one above, so the old pointer is overwritten and must not be used
    // again.
    screen = showBank();
    ASSERT_NE(screen, nullptr);
    // "Quiz jam" and -7.25 haven't appeared in this test before, so their layouts can't be left
    // over from the first drawing.
    load({{"q", "-7.25", "Quiz jam"}, {"a", "-3.00", "Toys"}});
    // Read again because opening the screen may itself have measured text; only the drawing after
    // the answer is to be judged.
    measured = engine::Font::engineThreadMeasures();
    answer(*screen);
    EXPECT_EQ(engine::Font::engineThreadMeasures(), measured);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"q", "a"}));
    for (const char* text : {"Quiz jam", "-$7.25", "$12.50"}) EXPECT_TRUE(labelShown(text)) << text;
}

// What the child sees of the register, the pie and the first step, line by line.
TEST_F(BankSceneTest, TheScreensSceneTreeIsAsExpected) {
    load({{"a", "-3.00", "Toys"},
          {"b", "5.00", "Gift"},
          {"c", "1.00", "Chores"},
          {"d", "-2.00", "Food"},
          {"e", "4.00", "Gift"}});
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    // The dump covers the whole tree under the screen, so any change to a node's dumped state
    // shows up here. If the change is meant, the stored baseline has to change with it.
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*screen), "bank-register"));
    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "PFM"));
    driver.seconds(0.5);
    // The pie's picture comes from a worker at the tick after it is drawn.
    engine::WorkerPool::shared().waitUntilIdle();
    driver.frame();
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*screen), "bank-pfm"));
    // Back first: the Deposit button is in the register's row, which the spending view doesn't
    // show.
    ASSERT_TRUE(tapLabel(buttonRow("pfmButtons"), "Back"));
    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "Deposit"));
    // Lets the entry's first page settle, as the dump takes the tree just as it stands at that
    // moment.
    driver.seconds(0.5);
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*screen), "bank-deposit"));
}

}  // namespace
