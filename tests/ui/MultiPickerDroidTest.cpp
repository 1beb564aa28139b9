// The multi-column picker: independent columns side by side, each with its own pick.
#include <memory>
#include <string>
#include <vector>

#include "PickerTestKit.h"
#include "support/WidgetTest.h"
#include "ui/widgets/pickers/MultiPickerDroid.h"

namespace {

using engine::Size;
using pickerkit::centredRow;

// Puts a picker with two columns, four colours and five numbers, into the test scene and checks
// that neither column moves or picks for the other. A pick is checked in two ways: the text stored
// for a column index, and the text the kit finds on the picker's centre line once frames have run.
// Both must agree, since a stored text alone does not prove that the column scrolled to it.
class MultiPicker : public testkit::WidgetTest {
  protected:
    std::shared_ptr<MultiPickerDroid> make() {
        auto picker = MultiPickerDroid::create({{"Red", "Green", "Blue", "Gold"}, {"1", "2", "3", "4", "5"}},
                                               Size(800, 500));
        picker->setPosition(140, 600);
        scene->addChild(picker);
        return picker;
    }
};

TEST_F(MultiPicker, ColumnsShareTheWidthAndStartOnTheirFirstTexts) {
    auto p = make();
    ASSERT_EQ(p->getColumnCount(), 2u);
    EXPECT_EQ(p->getScrollView(0)->getBoundingBox(), engine::Rect(0, 0, 400, 500));
    EXPECT_EQ(p->getScrollView(1)->getBoundingBox(), engine::Rect(400, 0, 400, 500));
    EXPECT_EQ(p->getScrollView(1)->getTag(), 1);
    // Two rows' worth of space above the first text and two below the last.
    EXPECT_FLOAT_EQ(p->getScrollView(0)->getInnerContainerSize().height, 800.f);
    // Rows are 100 high: four texts and four spare rows give 800, five texts and four spare rows
    // give 900.
    EXPECT_FLOAT_EQ(p->getScrollView(1)->getInnerContainerSize().height, 900.f);
    EXPECT_EQ(p->getSelectedOptionByCol(0), "Red");
    EXPECT_EQ(p->getSelectedOptionByCol(1), "1");
    // Index 2 is one past the last column. A bad index is answered with an ordinary string, so the
    // result alone does not prove a pick.
    for (int bad : {2, -1, 100}) EXPECT_EQ(p->getSelectedOptionByCol(bad), "Out of range") << bad;
}

TEST_F(MultiPicker, AColumnWithoutTextsGivesNoPicker) {
    // One empty column refuses the whole picker, even beside a good one.
    EXPECT_EQ(MultiPickerDroid::create({{"a"}, {}}, Size(800, 500)), nullptr);
    EXPECT_EQ(MultiPickerDroid::create({}, Size(800, 500)), nullptr);
}

TEST_F(MultiPicker, OneEntryMovesOnlyTheFirstColumn) {
    auto p = make();
    driver.seconds(0.6);
    const float before = p->getScrollView(1)->getInnerContainer()->getPositionY();
    p->setSelectedOptions({"Blue"});
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedOptionByCol(0), "Blue");
    EXPECT_EQ(centredRow(*p, *p->getScrollView(0)), "Blue");
    EXPECT_FLOAT_EQ(p->getScrollView(1)->getInnerContainer()->getPositionY(), before);
    EXPECT_EQ(p->getSelectedOptionByCol(1), "1");

    // The third text has no column to go to and is ignored.
    p->setSelectedOptions({"Gold", "4", "surplus"});
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedOptionByCol(0), "Gold");
    EXPECT_EQ(p->getSelectedOptionByCol(1), "4");
    p->setSelectedOptions({"Purple", "2"});  // a text column 0 does not show leaves it
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedOptionByCol(0), "Gold");
    EXPECT_EQ(p->getSelectedOptionByCol(1), "2");
}

TEST_F(MultiPicker, DraggingOneColumnLeavesTheOtherAlone) {
    auto p = make();
    driver.seconds(0.6);
    const float other = p->getScrollView(0)->getInnerContainer()->getPositionY();
    // Counted from "1", 2.8 rows is nearest to the third row on, so the column settles there
    // instead of stopping between rows.
    pickerkit::dragColumn(touch, driver, *p->getScrollView(1), 280);  // 2.8 rows: "4"
    driver.seconds(0.3);
    EXPECT_EQ(centredRow(*p, *p->getScrollView(1)), "4");
    EXPECT_EQ(p->getSelectedOptionByCol(1), "4");
    EXPECT_FLOAT_EQ(p->getScrollView(0)->getInnerContainer()->getPositionY(), other);
    EXPECT_EQ(p->getSelectedOptionByCol(0), "Red");
    EXPECT_EQ(pickerkit::opacities(*p->getScrollView(0)), (std::vector<int>{255, 147, 49, 0}));
}

}  // namespace
