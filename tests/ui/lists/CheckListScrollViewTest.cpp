// The check list: empty note, scroll hint, check callbacks, filters, column hiding, the visible
// window and switching the list off under a panel.
#include <gtest/gtest.h>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ScrollView.h"
#include "support/LayoutAudit.h"
#include "support/WidgetTest.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"

namespace {

using engine::Node;
using engine::Size;

// Row size shared by the fixture and most expected values. With make()'s default of four rows the
// window is 600 by 200, so the centre of the first place lies at 4 * 50 - 25 = 175 and each
// further place is 50 lower.
constexpr float Rw = 600, Rh = 50;

// One record per name, with ids counted from "c0" in argument order. Just the Kid value differs
// between records, so tests filter on that column and identify rows by id, even where two rows
// carry the same name.
std::vector<CheckListData> chores(const std::vector<std::string>& kids) {
    std::vector<CheckListData> records;
    for (size_t i = 0; i < kids.size(); ++i)
        records.push_back(
            {"c" + std::to_string(i), {"Kid", "Chore", "Day"}, {kids[i], "Dishes", "Monday"}, {}});
    return records;
}

// Builds a list in the scene and records what its two callbacks report. GoogleTest constructs a
// new fixture for every test, so the counters start at zero each time. Rows are touched through
// bubbleOf() and textOf(), the two spots that lead to different callbacks while several rows may
// be checked.
class CheckListScrollViewTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<CheckListScrollView> make(const std::vector<std::string>& kids, float rowsHigh = 4) {
        auto list = CheckListScrollView::create(
            chores(kids), Size(Rw, rowsHigh * Rh), Size(Rw, Rh), {"Kid", "Chore", "Day"},
            [this](Node* row) {
                ++taps;
                tapped = row;
            },
            [this](Node* sender) {
                // Row taps and check changes have separate counters, so a touch that lands on the
                // wrong part of a row shows up as the wrong count.
                ++checks;
                checkSender = sender;
            });
        EXPECT_NE(list, nullptr);
        list->setPosition(240, 800);
        scene->addChild(list);
        return list;
    }
    static engine::Vec2 bubbleOf(const CheckListItem& row) {
        return testkit::TouchInjector::centreOf(*row.getSelectorBub());
    }
    // The row's own origin in world coordinates. It is worked out on every call, so it follows a
    // row that was re-stacked or scrolled; a stored point would go stale.
    static engine::Vec2 textOf(const CheckListItem& row) { return row.convertToWorldSpace({0, 0}); }
    static std::vector<std::string> ids(const CheckListScrollView::Rows& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r->getListData().id);
        return out;
    }
    // Also true when the list has no shown headers, so it proves something just where headers are
    // known to exist.
    static bool headersShown(const CheckListScrollView& list) {
        for (auto* h : list.getShownHeaders())
            if (!h->isVisible())
                return false;
        return true;
    }
    int taps = 0, checks = 0;
    Node* tapped = nullptr;
    Node* checkSender = nullptr;
};

TEST_F(CheckListScrollViewTest, AnEmptyListShowsOnlyTheNote) {
    auto list = make({});
    ASSERT_TRUE(list->getNoNotifyNote()->isVisible());
    EXPECT_EQ(list->getNoNotifyNote()->getString(), "No items to show...");
    // The note sits in the middle of the 600 by 200 window: 300 across and 100 up.
    EXPECT_FLOAT_EQ(list->getNoNotifyNote()->getPositionX(), Rw / 2);
    EXPECT_FLOAT_EQ(list->getNoNotifyNote()->getPositionY(), 2 * Rh);
    for (auto* h : list->getAllHeaders()) EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(list->getChildByName("downArrow"), nullptr);
}

TEST_F(CheckListScrollViewTest, TheArrowShowsWhenTheRowsDoNotFit) {
    // Five rows need 250 against a window of 200. The four rows below need exactly 200, which
    // still counts as fitting, so the hint depends on the rows being strictly taller than the
    // window.
    EXPECT_NE(make({"a", "b", "c", "d", "e"})->getChildByName("downArrow"), nullptr);
    auto four = make({"a", "b", "c", "d"});
    EXPECT_EQ(four->getChildByName("downArrow"), nullptr);
    EXPECT_FALSE(four->getNoNotifyNote()->isVisible());
    EXPECT_TRUE(headersShown(*four));
    // Replacing the records decides again.
    four->setItemListData(chores({"a", "b", "c", "d", "e", "f"}));
    EXPECT_NE(four->getChildByName("downArrow"), nullptr);
    four->setItemListData(chores({"a"}));
    EXPECT_EQ(four->getChildByName("downArrow"), nullptr);
    EXPECT_EQ(four->getAllItems().size(), 1u);
}

// The owner hears of a change when the number of checked rows after it is one or two. The taps
// give 1, 2, 3 and 2 checked rows, so the third tap is silent and the fourth, which unchecks a
// row, is reported again.
TEST_F(CheckListScrollViewTest, MultiCheckTellsTheOwnerUpToTwoCheckedRows) {
    auto list = make({"a", "b", "c"});
    const auto& rows = list->getAllItems();
    ASSERT_TRUE(touch.tap(bubbleOf(*rows[0])));
    EXPECT_EQ(checks, 1);
    // The check callback gets the list as its sender, not the row; the owner has to ask the list
    // which rows are checked.
    EXPECT_EQ(checkSender, list.get());
    touch.tap(bubbleOf(*rows[1]));
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(list->isItemAlreadyChecked());
    touch.tap(bubbleOf(*rows[2]));
    EXPECT_EQ(checks, 2);  // three checked: not told again
    touch.tap(bubbleOf(*rows[2]));
    EXPECT_EQ(checks, 3);  // back at two
    EXPECT_EQ(ids(list->getCheckedItems()), (std::vector<std::string>{"c0", "c1"}));
    // A tap on the bubble is used up by the check and does not also count as a tap on the row.
    EXPECT_EQ(taps, 0);
}

TEST_F(CheckListScrollViewTest, SingleCheckUnchecksTheOtherRow) {
    auto list = make({"a", "b", "c"});
    list->setSingleCheckOnly(true);
    const auto& rows = list->getAllItems();
    // In single-check mode a tap on the text checks the row as well, so this first check is made
    // without the bubble.
    touch.tap(textOf(*rows[0]));
    EXPECT_EQ(checks, 1);
    touch.tap(bubbleOf(*rows[1]));
    // Moving the check from one row to another is one callback, although two rows change state:
    // the unchecking of the first row is not reported by itself.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(checkSender, list.get());
    EXPECT_EQ(ids(list->getCheckedItems()), (std::vector<std::string>{"c1"}));
    EXPECT_FALSE(rows[0]->getCheckShade()->isVisible());
}

TEST_F(CheckListScrollViewTest, FiltersKeepChecksAndReappendShownRows) {
    auto list = make({"Ann", "Bob", "Ann", "Cy"});
    // A copy of the row pointers, so that each index stays tied to its record whatever the filters
    // do to the list's own containers.
    const auto rows = list->getAllItems();
    touch.tap(bubbleOf(*rows[1]));

    list->filterItemsByFieldKeyAndValue("Kid", "Ann");
    EXPECT_EQ(ids(list->getShownItems()), (std::vector<std::string>{"c0", "c2"}));
    EXPECT_FALSE(rows[1]->isVisible());
    // A filtered-out row is hidden but remains attached to the list and keeps its check, which is
    // why c1 still counts as checked while it cannot be seen.
    EXPECT_EQ(rows[1]->getParent(), list.get());
    EXPECT_EQ(ids(list->getCheckedItems()), (std::vector<std::string>{"c1"}));
    // Re-stacked and striped from the top.
    EXPECT_FLOAT_EQ(rows[2]->getPositionY(), 4 * Rh - 1.5f * Rh);
    EXPECT_EQ(rows[2]->getBGShaderColor(), engine::Color3B(75, 75, 75));

    list->filterItemsByFieldKeyAndValue("Kid", "All Kids");
    // "All Kids" lets every row through although no record holds that value. Rows that were still
    // shown keep their places and the returning ones are appended, so the order is c0, c2, c1, c3
    // and not the record order.
    EXPECT_EQ(ids(list->getShownItems()), (std::vector<std::string>{"c0", "c2", "c1", "c3"}));
    EXPECT_TRUE(rows[1]->getSelectorBubState());

    list->filterItemsByFieldKeyAndValue("Kid", "Nobody");
    EXPECT_TRUE(list->getShownItems().empty());
    EXPECT_TRUE(list->getNoNotifyNote()->isVisible());
    // With nothing to show, the headers give way to the note, as in a list created empty. The next
    // filter that matches a row must swap them back.
    for (auto* h : list->getShownHeaders()) EXPECT_FALSE(h->isVisible());
    list->filterItemsByFieldKeyAndValue("Kid", "Cy");
    EXPECT_FALSE(list->getNoNotifyNote()->isVisible());
    EXPECT_TRUE(headersShown(*list));

    // A key no row has changes nothing.
    list->filterItemsByFieldKeyAndValue("Colour", "Red");
    EXPECT_EQ(ids(list->getShownItems()), (std::vector<std::string>{"c3"}));
}

// Hiding a row and bringing it back must leave both of its touch targets working. Bob was shown
// throughout, so Ann returns below him and textOf() finds her at the new place.
TEST_F(CheckListScrollViewTest, ARowFilteredOutAndBackStillTakesTaps) {
    auto list = make({"Ann", "Bob"});
    list->filterItemsByFieldKeyAndValue("Kid", "Bob");
    list->filterItemsByFieldKeyAndValue("Kid", "All Kids");
    const auto& ann = list->getAllItems()[0];
    ASSERT_TRUE(touch.tap(textOf(*ann)));
    EXPECT_EQ(taps, 1);
    // Unlike the check callback, the tap callback receives the row itself.
    EXPECT_EQ(tapped, ann.get());
    touch.tap(bubbleOf(*ann));
    EXPECT_EQ(checks, 1);
}

TEST_F(CheckListScrollViewTest, HidingTheKidColumnSharesTheHeaderWidth) {
    auto list = make({"Ann", "Bob"});
    list->toggleFieldByKey("Kid", false);
    ASSERT_EQ(list->getShownHeaders().size(), 2u);
    for (auto* h : list->getShownHeaders()) {
        // Three row heights of the width are kept out of the text columns: (600 - 150) / 2 = 225
        // for two headers, and 150 each once the third is back.
        EXPECT_FLOAT_EQ(h->getDimensions().width, (Rw - 3 * Rh) / 2);
        EXPECT_TRUE(h->isVisible());
    }
    // The hidden header is still a child under its name, so it can be found and shown again; it
    // has merely left the shown headers.
    EXPECT_FALSE(dynamic_cast<engine::Label*>(list->getChildByName("Kid"))->isVisible());
    EXPECT_EQ(list->getAllItems()[0]->getFieldLabels().size(), 2u);
    list->toggleFieldByKey("Kid", true);
    ASSERT_EQ(list->getShownHeaders().size(), 3u);
    for (auto* h : list->getShownHeaders()) EXPECT_FLOAT_EQ(h->getDimensions().width, (Rw - 3 * Rh) / 3);
    // The column returns to its original first place instead of being appended, unlike rows that
    // come back from a filter.
    EXPECT_EQ(list->getShownHeaders()[0]->getName(), "Kid");
}

// Rows outside the window are disabled, because a row scrolled out of sight still has a world
// position at which it could take a touch. Eight rows in a window of four leave the sixth,
// rows[5], out of reach at the start.
TEST_F(CheckListScrollViewTest, ARowScrolledOutOfSightIgnoresTaps) {
    auto list = make({"a", "b", "c", "d", "e", "f", "g", "h"});
    const auto& rows = list->getAllItems();
    EXPECT_TRUE(rows[3]->isEnabled());
    EXPECT_FALSE(rows[5]->isEnabled());

    // Drag the list up by three rows, slowly, so the first row leaves the window at the top.
    const auto start = textOf(*rows[2]);
    ASSERT_TRUE(touch.begin(start));
    touch.drag({start.x, start.y + 3 * Rh}, 30, &driver);
    touch.end();
    // Gives the scrolling time to come to rest, so that the enabled states are read for the final
    // position.
    driver.seconds(2);
    EXPECT_EQ(taps, 0);  // the drag was no tap
    EXPECT_FALSE(rows[0]->isEnabled());
    EXPECT_TRUE(rows[5]->isEnabled());
    // textOf() now gives a point above the window. tap() returning false means that nothing took
    // the touch, which is stricter than the callback counts alone.
    EXPECT_FALSE(touch.tap(textOf(*rows[0])));
    EXPECT_FALSE(touch.tap(bubbleOf(*rows[0])));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(checks, 0);
}

TEST_F(CheckListScrollViewTest, ASwitchedOffListTakesNothingUntilItIsBackOn) {
    auto list = make({"a", "b", "c", "d", "e", "f"});
    const auto& rows = list->getAllItems();
    // Switching the list off reaches the scroll view and the rows, so neither scrolling nor a tap
    // on text or bubble gets through.
    list->setEnabled(false);
    EXPECT_FALSE(list->getScrollView()->isEnabled());
    touch.tap(textOf(*rows[0]));
    touch.tap(bubbleOf(*rows[0]));
    EXPECT_EQ(taps + checks, 0);
    list->updateScrollViewPositioning();  // a re-layout while off keeps it off
    EXPECT_FALSE(rows[0]->isEnabled());

    list->setEnabled(true);
    // setEnabled(true) by itself enables even the sixth row, which is out of sight. Code that
    // switches the list back on must call resetProtections() afterwards to restore the window
    // rule.
    EXPECT_TRUE(rows[5]->isEnabled());  // every row, until the window rule runs again
    list->resetProtections();
    EXPECT_TRUE(rows[0]->isEnabled());
    EXPECT_FALSE(rows[5]->isEnabled());
    touch.tap(textOf(*rows[0]));
    EXPECT_EQ(taps, 1);
}

TEST_F(CheckListScrollViewTest, APanelOverTheListSwitchesItOffWhileOpen) {
    auto list = make({"a", "b", "c", "d", "e", "f"});
    const auto& rows = list->getAllItems();
    auto panel = OverlayBox::create(Size(1080, 800));
    ASSERT_NE(panel, nullptr);
    panel->setPosition(540, 0);
    scene->addChild(panel, 10);
    // The panel switches the list off as it opens and, in slideIn(), switches it on and applies
    // the window rule again, so its caller needs no resetProtections(). The driver runs for a
    // second after each call to let the slide finish.
    panel->slideOutWithDisabledScroll(list);
    driver.seconds(1);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(rows[0]->isEnabled());
    panel->slideIn();
    driver.seconds(1);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(rows[0]->isEnabled());
    EXPECT_FALSE(rows[5]->isEnabled());  // out of sight again after the reset
    touch.tap(textOf(*rows[0]));
    EXPECT_EQ(taps, 1);
}

TEST_F(CheckListScrollViewTest, RemovingRows) {
    auto list = make({"a", "b", "c"});
    // Copied because the list's own container shrinks below: after the removal c1 is its first
    // element, while here it is still rows[1].
    const auto rows = list->getAllItems();
    touch.tap(bubbleOf(*rows[0]));
    touch.tap(bubbleOf(*rows[2]));
    list->removeCheckedItems();
    EXPECT_EQ(ids(list->getAllItems()), (std::vector<std::string>{"c1"}));
    // The remaining row moves up to the first place, 200 - 25 = 175.
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), 4 * Rh - Rh / 2);
    // An unknown id is ignored. Removing the last row then brings the note back, just as a filter
    // without matches does.
    list->removeItemByID("nope");
    EXPECT_EQ(list->getAllItems().size(), 1u);
    list->removeItemByID("c1");
    EXPECT_TRUE(list->getAllItems().empty());
    EXPECT_TRUE(list->getNoNotifyNote()->isVisible());
}

}  // namespace

TEST_F(CheckListScrollViewTest, AHeaderTooWideForItsColumnShrinksInsteadOfBreakingTheWord) {
    // Narrow columns: "Amount" at the header size would not fit its third of the row.
    const Size row(400, 60);
    // Created without make() because it needs its own geometry. There are no records, yet the
    // headers exist and can be measured, and the callbacks may be null.
    auto list =
        CheckListScrollView::create({}, Size(400, 180), row, {"Date", "Amount", "Memo"}, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    // Numbers for this row: the column is (400 - 180) / 3 = 73.3 wide, a header may use 66 of it,
    // and the normal header size is 9 + 20 = 29.
    const float column = (row.width - 3 * row.height) / 3;
    // A header keeps a tenth of its column free before the next one's.
    const float room = 0.9f * column;
    const float size = 0.15f * row.height + row.height / 3;
    for (auto* header : list->getAllHeaders()) {
        SCOPED_TRACE(header->getString());
        // Measured without a width limit, so the font itself decides which headers are too wide
        // and no expected word widths are written down here.
        auto natural =
            engine::Label::createWithTTF(header->getString(), CheckListScrollView::kHeaderFont, size);
        ASSERT_NE(natural, nullptr);
        const bool tooWide = natural->getContentSize().width > room;
        // Comparing the two conditions checks both directions: a wide header must shrink and a
        // fitting one must keep the full size.
        EXPECT_EQ(header->getFontSize() < size, tooWide) << "only a header that would not fit shrinks";
        // One line: as high as the same text at its own size without a width.
        auto oneLine = engine::Label::createWithTTF(header->getString(), CheckListScrollView::kHeaderFont,
                                                    header->getFontSize());
        // A word broken over two lines would make the header about twice as high as this reference
        // label.
        EXPECT_FLOAT_EQ(header->getContentSize().height, oneLine->getContentSize().height);
    }
    // Makes sure that at least one header really had to shrink; otherwise the loop above could
    // pass without testing it.
    EXPECT_LT(dynamic_cast<engine::Label*>(list->getChildByName("Amount"))->getFontSize(), size);
    // Drawn, each header's letters end clear of the next header's.
    const auto& headers = list->getAllHeaders();
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty vector. The gap
    // is measured between the drawn letters, not the label boxes, and must be at least 0.05 *
    // 73.3, about 3.7.
    for (size_t i = 0; i + 1 < headers.size(); ++i)
        EXPECT_GE(testkit::LayoutAudit::inkBox(*headers[i + 1]).getMinX() -
                      testkit::LayoutAudit::inkBox(*headers[i]).getMaxX(),
                  0.05f * column)
            << headers[i]->getString() << " / " << headers[i + 1]->getString();
}
