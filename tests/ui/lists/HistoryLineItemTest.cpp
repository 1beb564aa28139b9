// History rows: columns, alignments, wrapping, and touches only once asked for.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/widgets/Text.h"
#include "support/WidgetTest.h"
#include "ui/widgets/lists/HistoryLineItem.h"

namespace {

using engine::TextHAlignment;

// Puts one row in the scene at a time. The default size of 300 by 30 gives three columns of 100
// each, and the expected positions are relative to the row's centre.
class HistoryLineItemTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<HistoryLineItem> make(const std::vector<std::string>& texts,
                                          engine::Size size = {300, 30}) {
        auto row = HistoryLineItem::create(texts, "Archer-Semibold.otf", size);
        EXPECT_NE(row, nullptr);
        row->setPosition(540, 960);
        scene->addChild(row);
        return row;
    }
};

TEST_F(HistoryLineItemTest, ThreeColumns) {
    auto row = make({"Date", "Note", "Amount"});
    const auto& labels = row->getLabels();
    ASSERT_EQ(labels.size(), 3u);
    // Three equal columns have their centres at -100, 0 and 100. The outer texts are aligned to
    // the row's edges and the middle one is centred; the font is 0.85 of the row height, 25.5
    // here.
    const float xs[] = {-100, 0, 100};
    const TextHAlignment aligns[] = {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(labels[i]->getPositionX(), xs[i]);
        EXPECT_EQ(labels[i]->getHorizontalAlignment(), aligns[i]);
        EXPECT_FLOAT_EQ(labels[i]->getDimensions().width, 100);
        EXPECT_FLOAT_EQ(labels[i]->getFontSize(), 0.85f * 30);
    }
    EXPECT_EQ(row->getItemByIndex(2), "Amount");
    // One past the last column gives an empty string, not an error. The widget getter answers a
    // bad index with null, so its callers have to check for that.
    EXPECT_EQ(row->getItemByIndex(3), "");
    auto widget = row->getItemWidgetByIndex(1);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(row->getItemWidgetByIndex(-1), nullptr);
}

// With a single text there is just one column, 300 wide and centred on the row, and the left
// alignment moves the text to the row's edge.
TEST_F(HistoryLineItemTest, ASingleTextIsLeftAlignedAcrossTheRow) {
    auto row = make({"All History"});
    ASSERT_EQ(row->getLabels().size(), 1u);
    EXPECT_EQ(row->getLabels()[0]->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_FLOAT_EQ(row->getLabels()[0]->getDimensions().width, 300);
    EXPECT_FLOAT_EQ(row->getLabels()[0]->getPositionX(), 0);
}

TEST_F(HistoryLineItemTest, ALongNoteWrapsAndTheRowGrows) {
    auto row = make({"2017-01-01", "Birthday money from grandma and grandpa", "$20.00"});
    EXPECT_GT(row->getLabels()[1]->getLineCount(), 1);
    EXPECT_GT(row->getContentSize().height, 30);
    // The note wraps inside its 100 wide column and becomes the tallest label, which then sets the
    // row's height. The given height of 30 is therefore no fixed size, and whoever stacks rows
    // must read the real one. The width stays as given.
    EXPECT_FLOAT_EQ(row->getContentSize().height, row->getLabels()[1]->getContentSize().height);
    EXPECT_FLOAT_EQ(row->getContentSize().width, 300);
}

TEST_F(HistoryLineItemTest, TouchesOnlyAfterSetTouchEnabled) {
    auto row = make({"Date", "Note", "Amount"});
    // Rows take no touches by default, so plain text rows leave them to whatever lies below.
    EXPECT_FALSE(touch.tap(at(*row, 0, 0)));
    int calls = 0;
    // The callback holds references to locals of this test, so it must not run once the test body
    // has returned.
    row->setTouchEnabled(true, [&](engine::Node* sender) {
        ++calls;
        EXPECT_EQ(sender, row.get());
    });
    EXPECT_TRUE(touch.tap(at(*row, 100, 0)));
    EXPECT_EQ(calls, 1);
    // The row reaches 150 to either side of its centre; 100 above was inside, 160 is not.
    EXPECT_FALSE(touch.tap(at(*row, 160, 0)));  // outside the row
    ASSERT_TRUE(touch.begin(at(*row, 0, 0)));
    // The touch began on the row, but 40 is beyond half its height of 15. A lift outside cancels
    // the tap.
    touch.end(at(*row, 0, 40));  // lifted off the row
    EXPECT_EQ(calls, 1);
    row->setVisible(false);  // a hidden row opens nothing
    EXPECT_FALSE(touch.tap(at(*row, 0, 0)));
    // Shown again first, so that the last refusal comes from the touches being switched off and
    // not from the row being hidden.
    row->setVisible(true);
    row->setTouchEnabled(false, nullptr);
    EXPECT_FALSE(touch.tap(at(*row, 0, 0)));
}

}  // namespace
