// The meter row: layout, lookups by box id, typed money in editable boxes, the keyboard lift of a
// lower box, totals and header fitting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/widgets/TextField.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"
#include "ui/widgets/meters/TopMeterBox.h"
#include "ui/widgets/meters/TopMeterContainer.h"

using engine::Vec2;

namespace {

// Builds rows of meter boxes, plain or editable, and reads back their layout, values and ids. In
// an editable row a tap on a box's value opens the keyboard, typed characters go to its field, and
// return closes it. Closing turns the text into money, stores it as the box's value and calls the
// row's callback with that box. Each entry here gives a box's id, header, value and background in
// that order, and several tests rely on there being three.
const std::vector<TopMeterInfo> kThree = {{"a", "Save", "$0.00", "SaveBG.png"},
                                          {"b", "Spend", "$0.00", "SpendBG.png"},
                                          {"c", "Give", "$0.00", "GiveBG.png"}};

// Adds an injected keyboard and a record of the callbacks to the widget fixture. The callback
// writes to the fixture's own list, so a test can check which boxes were closed and in what order.
class MeterBoxesTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<TopMeterContainer> editableRow(Vec2 at) {
        auto row = TopMeterContainer::createWithTextfields(kThree, {300, 100}, [this](engine::Node* box) {
            // The callback receives a plain node. The cast is unchecked and relies on the row
            // passing the box itself, not its value field.
            called.push_back(static_cast<TopMeterBox*>(box)->getBoxID());
        });
        EXPECT_TRUE(row);
        row->setPosition(at);
        scene->addChild(row);
        return row;
    }
    // Gives null for a box of a plain row, whose value node is a label.
    engine::TextField* field(TopMeterBox& box) {
        return dynamic_cast<engine::TextField*>(box.getValueNode());
    }
    // Types as a user would, from the tap to the return key. A failed ASSERT leaves only this
    // helper, so the calling test goes on to its own checks.
    void typeInto(TopMeterBox& box, const std::string& text) {
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box.getValueNode())));
        ASSERT_TRUE(keys.isOpen());
        keys.type(text);
        keys.pressReturn();
    }

    testkit::KeyboardInjector keys;
    std::vector<std::string> called;
};

}  // namespace

TEST_F(MeterBoxesTest, ThreeBoxesShareTheRowCentredOnItsOrigin) {
    auto row = TopMeterContainer::create(kThree, {300, 100});
    ASSERT_TRUE(row);
    ASSERT_EQ(row->getBoxCount(), 3);
    // A width of 300 shared by three gives slots of 100, with middles at -100, 0 and 100. Each box
    // takes 0.9 of its slot and of the row's height, hence 90 by 90.
    const float xs[] = {-100, 0, 100};
    for (int i = 0; i < 3; ++i) {
        auto& box = *row->getBoxes()[size_t(i)];
        EXPECT_FLOAT_EQ(box.getContentSize().width, 90);
        EXPECT_FLOAT_EQ(box.getContentSize().height, 90);
        EXPECT_NEAR(box.getPositionX(), xs[i], 1e-3);
        EXPECT_FLOAT_EQ(box.getPositionY(), 0);
    }
    // No entries still give a row, just one without boxes, so callers get no null for an empty
    // list.
    auto empty = TopMeterContainer::create({}, {300, 100});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getBoxes().empty());
}

TEST_F(MeterBoxesTest, LookupsUseTheFirstBoxAndUpdatesEveryBoxWithTheId) {
    // Two boxes share the id "x" on purpose: setting or reading a value stops at the first, while
    // an update by id reaches both.
    auto row = TopMeterContainer::create(
        {{"x", "One", "1", "SaveBG.png"}, {"x", "Two", "2", "SaveBG.png"}, {"y", "Three", "3", "SaveBG.png"}},
        {300, 100});
    row->setValueByBoxID("x", "9");
    EXPECT_EQ(row->getBoxes()[0]->getValue(), "9");
    EXPECT_EQ(row->getBoxes()[1]->getValue(), "2");
    EXPECT_EQ(row->getValueByBoxID("x"), "9");
    // The update replaces the id as well, so from here on no box answers to "x".
    row->updateBoxByBoxID("x", {"z", "New", "7", "GiveBG.png"});
    for (int i : {0, 1}) {
        auto info = row->getBoxes()[size_t(i)]->getInfo();
        EXPECT_EQ(info.boxID, "z");
        EXPECT_EQ(info.header, "New");
        EXPECT_EQ(info.value, "7");
        EXPECT_EQ(info.background, "GiveBG.png");
    }
    EXPECT_EQ(row->getValueByBoxID("X"), "Not Found");  // case counts
    // A failed lookup is reported in the data: all four fields read "Error", while a missing value
    // reads "Not Found".
    auto missing = row->getInfoByBoxID("x");
    EXPECT_EQ(missing.boxID, "Error");
    EXPECT_EQ(missing.header, "Error");
    EXPECT_EQ(missing.value, "Error");
    EXPECT_EQ(missing.background, "Error");
    row->setValueByBoxID("nobody", "5");  // changes nothing
    EXPECT_EQ(row->getValueByBoxID("y"), "3");
}

TEST_F(MeterBoxesTest, TypedDigitsCountTheDollarSignAndCloseAsMoney) {
    auto row = editableRow({540, 1500});
    auto& box = *row->getBoxes()[0];
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box.getValueNode())));
    // Opening the field clears the old amount down to the dollar sign, so typing starts a new
    // number and doesn't add to "$0.00".
    EXPECT_EQ(field(box)->getString(), "$");
    keys.type("123456789");
    // The field holds eight characters with the dollar sign, so seven digits fit and the typed 8
    // and 9 are dropped.
    EXPECT_EQ(field(box)->getString(), "$1234567");
    keys.pressReturn();
    EXPECT_EQ(box.getValue(), "$1234567.00");
    EXPECT_EQ(field(box)->getString(), "$1234567.00");
    EXPECT_EQ(called, std::vector<std::string>{"a"});

    // Letters leave no amount, which closes as "$0.00". The callback still comes, so it tells that
    // typing ended, not that the value changed.
    typeInto(*row->getBoxes()[1], "abc");
    EXPECT_EQ(row->getBoxes()[1]->getValue(), "$0.00");
    EXPECT_EQ(called, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MeterBoxesTest, OnlyABoxInTheLowerHalfRisesWhileTyped) {
    auto high = editableRow({540, 1500});
    // The window's middle is at 960: the first row, at 1500, is above it and this one, at 400, is
    // below.
    auto low = editableRow({540, 400});
    for (auto* row : {high.get(), low.get()}) {
        auto& box = *row->getBoxes()[1];
        const Vec2 rest = box.getPosition();
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box.getValueNode())));
        driver.seconds(0.3);
        // A box's position is in its row's space, so it has to be converted before it can be
        // compared with the window's middle.
        const Vec2 world = row->convertToWorldSpace(box.getPosition());
        if (row == high.get()) {
            EXPECT_EQ(box.getPosition(), rest);
        } else {
            EXPECT_NEAR(world.x, 540, 0.5);
            // The box is 90 high, so with its middle at 1005 its lower edge rests on the window's
            // middle line.
            EXPECT_NEAR(world.y, 960 + 45, 0.5);  // half the window plus half the box
        }
        // Closing the keyboard is what sends a raised box back to its place, and it also leaves
        // the keyboard free for the next row's tap.
        keys.pressReturn();
        driver.seconds(0.3);
        EXPECT_NEAR(box.getPositionX(), rest.x, 0.01);
        EXPECT_NEAR(box.getPositionY(), rest.y, 0.01);
    }
}

TEST_F(MeterBoxesTest, TotalAddsWhatEachValueReads) {
    auto row = TopMeterContainer::create({{"a", "A", "$1.50", "SaveBG.png"},
                                          {"b", "B", "$2.25", "SaveBG.png"},
                                          {"c", "C", "none", "SaveBG.png"}},
                                         {300, 100});
    // The dollar sign is skipped and a value without a number adds nothing: 1.50 + 2.25 + 0 =
    // 3.75.
    EXPECT_FLOAT_EQ(row->getTotalOfAllValues(), 3.75f);
}

TEST_F(MeterBoxesTest, AWideHeaderShrinksToTheBoxAndANarrowOneKeepsItsSize) {
    auto narrow = TopMeterBox::create("n", "Hi", "$0.00", "SaveBG.png", {200, 90});
    EXPECT_FLOAT_EQ(narrow->getHeaderLabel()->getScale(), 1.f);
    auto wide =
        TopMeterBox::create("w", "A header far too wide for its box", "$0.00", "SaveBG.png", {200, 90});
    auto* header = wide->getHeaderLabel();
    EXPECT_LT(header->getScale(), 1.f);
    // The header may take 0.9 of the box's width, 0.9 * 200 = 180. Only the scale changes, so the
    // drawn width is the content width times the scale.
    EXPECT_NEAR(header->getContentSize().width * header->getScale(), 180.f, 0.5f);
}

TEST_F(MeterBoxesTest, HiddenHeadersLetTheValueFillADisplayBox) {
    auto row = TopMeterContainer::create(kThree, {300, 100});
    row->setHeadersHidden(true);
    auto& box = *row->getBoxes()[0];
    auto* value = dynamic_cast<engine::Label*>(box.getValueNode());
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(box.getHeaderLabel()->isVisible());
    // The value's size comes from the box's height: 0.85 * 90 = 76.5. With the header gone it also
    // moves to the box's middle.
    EXPECT_FLOAT_EQ(value->getFontSize(), 0.85f * 90);
    EXPECT_EQ(value->getPosition(), Vec2(0, 0));
    row->setHeadersHidden(false);
    EXPECT_TRUE(box.getHeaderLabel()->isVisible());
    // Showing the headers again must undo both changes: size 30 and a place 18 below the middle,
    // which leaves room for the header.
    EXPECT_FLOAT_EQ(value->getFontSize(), 30);
    EXPECT_FLOAT_EQ(value->getPositionY(), -18);
}

TEST_F(MeterBoxesTest, NewBoxesReplaceTheOldOnesAndKeepTheCallback) {
    auto row = editableRow({540, 1500});
    row->updateBoxes({{"only", "Only", "$0.00", "SaveBG.png"}});
    ASSERT_EQ(row->getBoxes().size(), 1u);
    // The box is fetched only after updateBoxes(), because the call replaces the boxes and a
    // reference taken earlier would point to an old one.
    auto& box = *row->getBoxes()[0];
    // One box has the whole row as its slot: 0.9 * 300 = 270.
    EXPECT_FLOAT_EQ(box.getContentSize().width, 270);
    EXPECT_EQ(box.getOriginPosition(), box.getPosition());
    // A typed decimal point is kept and the cents are filled up to two digits. The id recorded
    // below shows that the callback given at creation also serves the new box.
    typeInto(box, "4.5");
    EXPECT_EQ(box.getValue(), "$4.50");
    EXPECT_EQ(called, std::vector<std::string>{"only"});
}
