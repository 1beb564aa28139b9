// The weekday row: the days it reports whatever the tap order, the error state a tap on a box
// clears, the clicks of unselecting, and a box made for a text that is no day.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/WidgetTest.h"
#include "ui/widgets/chores/DaySelector.h"
#include "ui/widgets/chores/DaySwitch.h"

namespace {

using Texts = std::vector<std::string>;
const engine::Color3B kRed(224, 32, 39);
const engine::Color3B kWhite(255, 255, 255);

class DaySelectorTest : public testkit::WidgetTest {
  protected:
    // This override replaces the base SetUp, so the base has to be called by hand. If the row
    // can't be created, the fatal check stops the setup and GoogleTest skips the test body.
    void SetUp() override {
        WidgetTest::SetUp();
        row = DaySelector::create({800, 500});
        ASSERT_NE(row, nullptr);
        row->setPosition(540, 900);
        scene->addChild(row);
    }
    // Boxes are numbered from Sunday = 0 to Saturday = 6, the same numbers the row reports as day
    // codes.
    DaySwitch& box(size_t day) { return *row->getSwitches().at(day); }
    engine::Vec2 boxPoint(size_t day) { return at(*row, box(day).getPositionX(), 0); }
    // A failed ASSERT leaves just this helper, so the calling test carries on after it.
    void tapDay(size_t day) { ASSERT_TRUE(touch.tap(boxPoint(day))); }
    // Counts all effects since the test began, so the expected values add up over a test.
    size_t clicks() const { return audio->effectFiles().size(); }
    bool red(size_t day) { return box(day).getBackground()->getColor() == kRed; }

    std::shared_ptr<DaySelector> row;
};

TEST_F(DaySelectorTest, TheRowIsAnEighthOfItsWidthHighWithBoxesSpacedFromTheLeft) {
    EXPECT_EQ(row->getContentSize(), engine::Size(800, 100));
    // The row's left edge is at -400 and a box is 100 wide, so the first centre is at -350. The
    // step of 114 is one box plus a gap of 14, which puts the last centre at 334.
    EXPECT_FLOAT_EQ(box(0).getPositionX(), -350.f);
    EXPECT_FLOAT_EQ(box(6).getPositionX(), -350.f + 6 * 114.f);
    EXPECT_EQ(box(0).getContentSize(), engine::Size(100, 100));
    EXPECT_EQ(box(3).getLabelText(), "Wed");
}

TEST_F(DaySelectorTest, DaysComeSundayFirstWhateverTheTapOrder) {
    for (const auto& order : std::vector<std::vector<size_t>>{{1, 3, 5}, {5, 1, 3}, {3, 5, 1}}) {
        // The row is emptied between rounds, because tapping a day that is still on would switch
        // it off.
        row->setAllDaysUnselected();
        for (size_t day : order) tapDay(day);
        // Tapping 5, 1, 3 still reads Monday, Wednesday, Friday: the result follows the order of
        // the boxes, not of the taps.
        EXPECT_EQ(row->getSelectedDays(), (Texts{"Monday", "Wednesday", "Friday"}));
        EXPECT_EQ(row->getSelectedDaysNumCode(), (Texts{"1", "3", "5"}));
    }
    row->setAllDaysUnselected();
    EXPECT_TRUE(row->getSelectedDays().empty());
    EXPECT_TRUE(row->getSelectedDaysNumCode().empty());
}

TEST_F(DaySelectorTest, SettingByNameIgnoresAnUnknownName) {
    row->setDaySelectedState("Funday", true);
    // Names are matched with their case, so "sunday" is as unknown as "Funday".
    row->setDaySelectedState("sunday", true);
    EXPECT_TRUE(row->getSelectedDays().empty());
    EXPECT_EQ(clicks(), 0u);
    row->setDaySelectedState("Saturday", true);
    // Set after Saturday but reported before it, so the fixed order holds for days set from code
    // too.
    row->setDaySelectedState("Sunday", true);
    EXPECT_EQ(row->getSelectedDaysNumCode(), (Texts{"0", "6"}));
}

// Only a person's tap clicks: the edit panel setting the days as it opens is silent.
TEST_F(DaySelectorTest, OnlyATapClicksNeverAValueSetFromCode) {
    row->setDaySelectedState("Monday", true);
    row->setDaySelectedState("Friday", true);
    row->setAllDaysUnselected();
    row->setDaySelectedState("Friday", true);
    EXPECT_EQ(clicks(), 0u);
    // Monday is switched on by the first tap and off by the second. Both click, and Friday, set
    // from code, is untouched.
    tapDay(1);
    EXPECT_EQ(clicks(), 1u);
    tapDay(1);
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(row->getSelectedDays(), (Texts{"Friday"}));
}

TEST_F(DaySelectorTest, ATapBetweenBoxesKeepsTheErrorAndATapOnABoxClearsIt) {
    row->setErrorState(true);
    EXPECT_TRUE(red(0));
    EXPECT_TRUE(red(6));
    // The gap between Monday and Tuesday: 14 points wide.
    ASSERT_TRUE(touch.tap(at(*row, box(1).getPositionX() + 57.f, 0)));
    // The point was 57 from Monday's centre, 7 past the box's edge at 50. The row takes the touch,
    // but no box is hit, so neither the days nor the error state change.
    EXPECT_TRUE(row->getErrorState());
    EXPECT_TRUE(row->getSelectedDays().empty());
    EXPECT_EQ(clicks(), 0u);

    tapDay(2);
    EXPECT_FALSE(row->getErrorState());
    // Sunday is checked although Tuesday was tapped: one tap clears the red from the other boxes
    // too.
    EXPECT_FALSE(red(0));
    EXPECT_EQ(row->getSelectedDays(), (Texts{"Tuesday"}));
    EXPECT_EQ(clicks(), 1u);
    tapDay(2);
    EXPECT_TRUE(row->getSelectedDays().empty());
}

TEST_F(DaySelectorTest, AHiddenRowTakesNoTap) {
    row->setVisible(false);
    // Aimed at where Monday's box would be; what counts is that no day gets selected.
    touch.tap(boxPoint(1));
    EXPECT_TRUE(row->getSelectedDays().empty());
}

TEST_F(DaySelectorTest, ASwitchForATextThatIsNoDayShowsNothingAndReadsNine) {
    // An unknown text still yields a switch, with an empty label and the code "9", which lies
    // outside the day codes 0 to 6.
    auto odd = DaySwitch::create("Foo");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getLabelText(), "");
    EXPECT_EQ(odd->getLabel()->getString(), "");
    EXPECT_EQ(odd->getDayNumCode(), "9");
    odd->setDay("Thursday");
    EXPECT_EQ(odd->getDayNumCode(), "4");
    EXPECT_EQ(odd->getLabel()->getString(), "Thu");
    // After this the label and the code disagree, so code that needs to know whether a day is set
    // must ask for the code and not read the label.
    odd->setDay("Bar");
    EXPECT_EQ(odd->getLabel()->getString(), "Thu");  // an unknown name keeps the text shown
    EXPECT_EQ(odd->getDayNumCode(), "9");
}

}  // namespace
