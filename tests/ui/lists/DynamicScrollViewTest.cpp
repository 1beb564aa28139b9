// The action list: the first-column cut, the scroll hint, what touches do on each column, the button
// actions and the name filter.
#include <gtest/gtest.h>

#include "engine/widgets/ScrollView.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/SingleTouchButton.h"
#include "ui/widgets/lists/DynamicListItem.h"
#include "ui/widgets/lists/DynamicScrollView.h"

namespace {

using engine::Node;
using engine::Size;

// Rows are stacked at 1.05 times their height, so each takes 63 of the inner height. The expected
// heights and positions below build on that step.
constexpr float Rw = 800, Rh = 60;

// Fills the list with records whose buttons and name column each report into a vector of their
// own. The vectors keep the sender of every call, so tests can check who called, how often, and
// that no other column answered.
class DynamicScrollViewTest : public testkit::WidgetTest {
  protected:
    std::vector<DynamicListData> records(const std::vector<std::string>& names) {
        std::vector<DynamicListData> out;
        for (size_t i = 0; i < names.size(); ++i) {
            DynamicListData d;
            d.id = "p" + std::to_string(i);
            d.firstText = names[i];
            d.secondText = "$5.00";
            d.thirdText = "Allowance";
            d.firstButtonImage = "WhiteXMark.png";
            d.firstButtonPressedImage = "WhiteXMarkSelected.png";
            // Both buttons use the same images but push to different vectors, so swapped actions
            // would be noticed.
            d.firstAction = [this](Node* row) { firstFrom.push_back(row); };
            d.secondButtonImage = "WhiteXMark.png";
            d.secondButtonPressedImage = "WhiteXMarkSelected.png";
            d.secondAction = [this](Node* row) { secondFrom.push_back(row); };
            out.push_back(d);
        }
        return out;
    }
    std::shared_ptr<DynamicScrollView> make(const std::vector<std::string>& names, float rowsHigh) {
        auto list = DynamicScrollView::create(records(names), Size(Rw, rowsHigh * Rh), Size(Rw, Rh),
                                              {"Freq.", "Amt.", "Memo", "Actions"},
                                              [this](Node* row) { nameTaps.push_back(row); });
        EXPECT_NE(list, nullptr);
        list->setPosition(140, 600);
        scene->addChild(list);
        return list;
    }
    std::vector<Node*> nameTaps, firstFrom, secondFrom;
};

// The limit counts bytes, not characters. Up to 9 bytes stay whole, since cutting to 7 and adding
// three dots gives 10 and would gain nothing. In the last case "é" occupies the seventh and eighth
// bytes; a cut after seven would leave half a character and invalid UTF-8, so six are kept.
TEST_F(DynamicScrollViewTest, FirstColumnCut) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Weeklyyy!", "Weeklyyy!"},        // 9 bytes
        {"Weeklyyyy!", "Weeklyy..."},      // 10 bytes: 7 and dots
        {"Weeklyé payment", "Weekly..."},  // byte 7 is inside "é": the cut moves back
    };
    for (const Case& c : cases) EXPECT_EQ(DynamicListItem::truncateToNumChars(c.in, 7), c.out) << c.in;
}

TEST_F(DynamicScrollViewTest, ArrowWhenFourRowsOutgrowTheWindow) {
    // Four rows need 4 * 63 = 252. This window is 270 high and has room for them; the next one is
    // 240, so the last row is partly cut off and the hint appears.
    auto roomy = make({"a", "b", "c", "d"}, 4.5f);
    EXPECT_EQ(roomy->getChildByName("downArrow"), nullptr);
    auto tight = make({"a", "b", "c", "d"}, 4);
    EXPECT_NE(tight->getChildByName("downArrow"), nullptr);
    EXPECT_FLOAT_EQ(tight->getScrollView()->getInnerContainerSize().height, 4.2f * Rh);
    // The second row's centre, counted down from the top of the inner area: 252 - 30 - 63 = 159.
    EXPECT_FLOAT_EQ(tight->getAllItems()[1]->getPositionY(), 4.2f * Rh - Rh / 2 - 1.05f * Rh);
}

TEST_F(DynamicScrollViewTest, FirstColumnCallsOnTouchDownAndOtherColumnsScroll) {
    auto list = make({"a", "b", "c", "d", "e", "f"}, 3);
    const auto& row = list->getAllItems()[0];
    // Rows have their origin in the centre, so a column is reached from the left edge at -400:
    // this point is at -320, and the memo point further down is at 80.
    const auto name = row->convertToWorldSpace({-Rw / 2 + 0.1f * Rw, 0});
    ASSERT_TRUE(touch.begin(name));
    // Checked between begin() and end(), which is what proves that the name reacts to touch-down
    // and not to the lift.
    ASSERT_EQ(nameTaps.size(), 1u);
    EXPECT_EQ(nameTaps[0], row.get());
    const float before = list->getScrollView()->getInnerContainerPosition().y;
    // The name acted on touch-down; a finger that goes on up the list scrolls it, as from any column.
    touch.drag({name.x, name.y + Rh}, 10, &driver);
    touch.end();
    // The drag and the lift add no second call for the same touch.
    EXPECT_EQ(nameTaps.size(), 1u);
    const float afterName = list->getScrollView()->getInnerContainerPosition().y;
    EXPECT_GT(afterName, before);

    list->getScrollView()->jumpToTop();
    // Has to be worked out after jumpToTop(), because the row moved with the first drag and its
    // world position changed.
    const auto memo = row->convertToWorldSpace({-Rw / 2 + 0.6f * Rw, 0});
    touch.begin(memo);
    touch.drag({memo.x, memo.y + Rh}, 10, &driver);
    touch.end();
    // The same 60 of finger travel from the same starting position must scroll equally far, so the
    // name column takes nothing away from the drag.
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerPosition().y, afterName);
    EXPECT_EQ(nameTaps.size(), 1u);
}

TEST_F(DynamicScrollViewTest, ButtonsRunTheirActionsWithTheRow) {
    auto list = make({"a"}, 3);
    auto* row = list->getAllItems()[0].get();
    EXPECT_TRUE(touch.tap(at(*row->getFirstButton(), 0, 0)));
    EXPECT_TRUE(touch.tap(at(*row->getSecondButton(), 0, 0)));
    // The actions receive the row, although the touch was taken by a button inside it.
    EXPECT_EQ(firstFrom, std::vector<Node*>{row});
    EXPECT_EQ(secondFrom, std::vector<Node*>{row});

    auto stray = Node::create();
    stray->setTag(3);
    // A sender whose tag belongs to neither button, or no sender at all, runs no action; the count
    // stays at the two real taps.
    row->menuActionCallback(stray.get());
    row->menuActionCallback(nullptr);
    EXPECT_EQ(firstFrom.size() + secondFrom.size(), 2u);

    list->setEnabled(false);
    list->updateScrollViewPositioning();  // a re-layout while off keeps the rows off
    touch.tap(at(*row->getFirstButton(), 0, 0));
    touch.begin(row->convertToWorldSpace({-Rw / 2 + 0.1f * Rw, 0}));
    touch.end();
    EXPECT_EQ(firstFrom.size(), 1u);
    // Covers the whole test: the button taps above did not set off the name column, nor did the
    // touch on the switched-off list.
    EXPECT_TRUE(nameTaps.empty());
}

TEST_F(DynamicScrollViewTest, NameFilterKeepsTheInnerHeight) {
    auto list = make({"Ann", "Bob", "Ann", "Cy", "Dee"}, 3);
    const float inner = list->getScrollView()->getInnerContainerSize().height;
    list->filterItemsByName("Nobody");
    // Filtered-out rows leave the inner container here, while getAllItems() still holds them for
    // the next filter. The inner height stays at 5 * 63 = 315 even with no row in it.
    EXPECT_EQ(list->getScrollView()->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerSize().height, inner);
    EXPECT_EQ(list->getAllItems().size(), 5u);

    list->filterItemsByName("Ann");
    const auto& rows = list->getAllItems();
    EXPECT_TRUE(rows[2]->isVisible());
    EXPECT_FALSE(rows[1]->isVisible());
    // The second match takes the second place, measured from the unchanged inner height: 315 - 30
    // - 63 = 222.
    EXPECT_FLOAT_EQ(rows[2]->getPositionY(), inner - Rh / 2 - 1.05f * Rh);
    // Back from the filter, a row still takes its touches.
    list->filterItemsByName("All Kids");
    touch.begin(rows[1]->convertToWorldSpace({-Rw / 2 + 0.1f * Rw, 0}));
    touch.end();
    EXPECT_EQ(nameTaps.size(), 1u);

    list->removeItemByID("p0");
    EXPECT_EQ(list->getAllItems().size(), 4u);
    // Removing a record, unlike filtering, does resize the inner area: four rows make 4 * 63 =
    // 252.
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainerSize().height, 4 * 1.05f * Rh);
}

}  // namespace
