// The list picker and the scrolling column it shares with the date and multi-column pickers:
// selection, fading, settling after a drag and selection by code.
#include <memory>
#include <string>
#include <vector>

#include "PickerTestKit.h"
#include "engine/scene/ColorLayer.h"
#include "support/WidgetTest.h"
#include "ui/widgets/pickers/ListPickerDroid.h"

namespace {

using engine::Size;
using engine::Vec2;
using pickerkit::centredRow;
using pickerkit::dragColumn;

// Drags a picker's column or selects by code, steps time through the driver, then compares the
// selected option with the row that really lies on the bar. The two are checked apart because the
// selection changes as soon as a settle starts, while the column still has to travel. Rows are 100
// high here, so a drag divided by 100 gives the rows passed, and the nearest row wins. No settle
// starts in a picker's first half second, which is why most drag tests wait 0.6 seconds before
// they touch it.
class ListPicker : public testkit::WidgetTest {
  protected:
    // 600 by 500: rows 100 high, the bar's centre line 250 up.
    std::shared_ptr<ListPickerDroid> make(const std::vector<std::string>& options) {
        // create() gives null for an empty list, so the picker is placed in the scene only if
        // there is one.
        auto picker = ListPickerDroid::create(options, Size(600, 500));
        if (picker) {
            picker->setPosition(240, 700);
            scene->addChild(picker);
        }
        return picker;
    }
    // Grows as the column moves up: 100 more brings the next option onto the bar.
    float containerY(const ListPickerDroid& p) {
        return p.getScrollView()->getInnerContainer()->getPositionY();
    }

    const std::vector<std::string> eight{"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
};

TEST_F(ListPicker, StartsOnTheFirstOptionWithTheBarAcrossTheMiddle) {
    auto p = make(eight);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getSelectedOption(), "One");
    EXPECT_FLOAT_EQ(p->getRowHeight(), 100.f);
    auto* bar = p->getSelectionBar();
    // The bar is one row high about the centre line at 250, so it runs from 200 to 300.
    EXPECT_EQ(bar->getBoundingBox(), engine::Rect(0, 200, 600, 100));
    EXPECT_EQ(bar->getOpacity(), 125);
    EXPECT_LT(bar->getLocalZOrder(), p->getScrollView()->getLocalZOrder());  // under the rows
    EXPECT_EQ(p->getScrollView()->getLocalZOrder(), 5);
    EXPECT_TRUE(p->getScrollView()->isBounceEnabled());
    // Without inertia the column stays where the finger leaves it, and the settle tests count on
    // that.
    EXPECT_FALSE(p->getScrollView()->isInertiaScrollEnabled());
    // Two rows' worth of space above the first option and five below the last.
    EXPECT_FLOAT_EQ(p->getScrollView()->getInnerContainerSize().height, 1500.f);
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "One");
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedOption(), "One");
}

TEST_F(ListPicker, AnEmptyListGivesNoPicker) {
    EXPECT_EQ(ListPickerDroid::create({}, Size(600, 500)), nullptr);
}

TEST_F(ListPicker, RowsFadeWithTheirDistanceFromTheBarOnceADragComesToRest) {
    auto p = make(eight);
    driver.seconds(0.6);
    dragColumn(touch, driver, *p->getScrollView(), 200);  // two rows up: "Three" on the bar
    driver.seconds(0.2);
    EXPECT_EQ(p->getSelectedOption(), "Three");
    // A row is at 147 one row from the bar and 98 lower, at 49, two rows away. A third step would
    // go below zero, so rows from there on are at 0.
    EXPECT_EQ(pickerkit::opacities(*p->getScrollView()), (std::vector<int>{49, 147, 255, 147, 49, 0, 0, 0}));
}

TEST_F(ListPicker, SettlesOnTheFirstFrameAfterTheDragEndsAndTakesATenthOfASecond) {
    auto p = make(eight);
    driver.seconds(0.6);
    const float top = containerY(*p);
    dragColumn(touch, driver, *p->getScrollView(), 130);  // 1.3 rows: "Two" is nearest
    EXPECT_FLOAT_EQ(containerY(*p), top + 130);
    // Letting go moves nothing by itself; the settle starts in the next frame, which also sets the
    // selection before the column arrives.
    EXPECT_FALSE(pickerkit::moving(*p->getScrollView()));
    driver.frame();
    EXPECT_TRUE(pickerkit::moving(*p->getScrollView()));
    EXPECT_EQ(p->getSelectedOption(), "Two");
    driver.seconds(0.08);
    // After 0.08 seconds the column must be strictly between its start at 130 and its goal at 100,
    // which shows that it glides and doesn't jump. The next 0.04 seconds take it past the tenth of
    // a second.
    EXPECT_GT(containerY(*p), top + 100.5f);
    EXPECT_LT(containerY(*p), top + 129.5f);
    driver.seconds(0.04);
    EXPECT_FALSE(pickerkit::moving(*p->getScrollView()));
    EXPECT_NEAR(containerY(*p), top + 100, 0.01);
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "Two");
    EXPECT_EQ(p->getSelectedOption(), "Two");
}

TEST_F(ListPicker, ADragLetGoInTheFirstHalfSecondSettlesOnlyThen) {
    auto p = make(eight);
    driver.seconds(0.1);
    dragColumn(touch, driver, *p->getScrollView(), 260);  // 2.6 rows: "Four" is nearest
    const float released = containerY(*p);
    // The test counts from 1000.0 on the driver's clock and stops at 0.48, a little short of the
    // half second. Checking in every frame catches a settle that starts early.
    while (driver.now() < 1000.0 + 0.48) {
        driver.frame();
        ASSERT_FALSE(pickerkit::moving(*p->getScrollView()));
        ASSERT_FLOAT_EQ(containerY(*p), released);
    }
    driver.seconds(0.3);
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "Four");
    EXPECT_EQ(p->getSelectedOption(), "Four");
}

TEST_F(ListPicker, OneOptionSnapsBackOntoTheBar) {
    auto p = make({"Only"});
    driver.seconds(0.6);
    EXPECT_EQ(pickerkit::opacities(*p->getScrollView()), (std::vector<int>{255}));
    // 0.6 of a row would round to a second row, but there is none, so the choice has to stay
    // within the options.
    dragColumn(touch, driver, *p->getScrollView(), 60);
    driver.seconds(0.3);
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "Only");
    EXPECT_EQ(p->getSelectedOption(), "Only");
    // The settle does not fade again: the row keeps the look of where it was let go.
    EXPECT_EQ(pickerkit::opacities(*p->getScrollView()), (std::vector<int>{186}));
}

TEST_F(ListPicker, ADragPastTheEndSettlesOnTheLastOption) {
    auto p = make({"Mon", "Tue", "Wed", "Thu", "Fri"});
    driver.seconds(0.6);
    // 400 would bring "Fri" onto the bar. The content is 1200 high in a view of 500, so even after
    // the bounce the column can rest at 700, three rows past the last option, and the settle must
    // bring it back.
    dragColumn(touch, driver, *p->getScrollView(), 1200, 8);
    driver.seconds(1.0);  // the bounce back, then the settle
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "Fri");
    EXPECT_EQ(p->getSelectedOption(), "Fri");
}

TEST_F(ListPicker, SelectionByCodeMovesTheColumnToTheFirstMatchingRow) {
    auto p = make({"Mom", "Dad", "Aunt", "Dad", "Other"});
    p->setSelectedOption("Dad");
    EXPECT_EQ(p->getSelectedOption(), "Dad");
    driver.seconds(0.1);
    // The top of the list is at 500 - 1200 = -700, and one row down makes -600. The second "Dad"
    // would give -400, so this tells the two apart.
    EXPECT_NEAR(containerY(*p), -1200 + 500 + 100, 0.01);  // one row down from the top
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "Dad");
    // Selection by code fades the rows for their new places too, with no drag needed.
    EXPECT_EQ(pickerkit::opacities(*p->getScrollView()), (std::vector<int>{147, 255, 147, 49, 0}));

    p->setSelectedOption("Grandpa");  // not an option: nothing changes
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedOption(), "Dad");
    EXPECT_EQ(centredRow(*p, *p->getScrollView()), "Dad");
}

TEST_F(ListPicker, ARowWiderThanThePickerIsScaledTo98Percent) {
    auto p = make({"Short", "A very long option text that cannot possibly fit in the picker's width"});
    auto rows = pickerkit::rows(*p->getScrollView());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0]->getScale(), 1.f);
    EXPECT_LT(rows[1]->getScale(), 1.f);
    // The limit is 0.98 * 600 = 588, reached through the row's scale. A row that fits keeps scale
    // 1.
    EXPECT_NEAR(rows[1]->getBoundingBox().size.width, 0.98f * 600, 0.01);
    EXPECT_FLOAT_EQ(rows[0]->getFontSize(), 60.f);
}

TEST_F(ListPicker, NewOptionsKeepTheContentHeightOfCreation) {
    auto p = make({"A", "B", "C"});
    const Size before = p->getScrollView()->getInnerContainerSize();
    EXPECT_FLOAT_EQ(before.height, 1000.f);
    // Twelve options at creation would make 1900, yet the height stays at the 1000 that three
    // gave. The selection goes to the first of the new options.
    p->setOptions({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    EXPECT_EQ(p->getScrollView()->getInnerContainerSize(), before);
    EXPECT_EQ(pickerkit::rows(*p->getScrollView()).size(), 12u);
    EXPECT_EQ(p->getSelectedOption(), "1");
    // An empty list is ignored: the rows and options of the last call stay.
    p->setOptions({});
    EXPECT_EQ(pickerkit::rows(*p->getScrollView()).size(), 12u);
    EXPECT_EQ(p->getOptions().size(), 12u);
}

}  // namespace
