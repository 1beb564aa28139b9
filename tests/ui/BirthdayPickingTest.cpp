// The picker button's "birthday" type: month and day columns, the caption with the day cut back to
// the month's last day, and the year-less stored form.
#include <memory>
#include <string>

#include "PickerTestKit.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/MultiPickerDroid.h"

namespace {

using engine::Size;

class Birthday : public testkit::WidgetTest {
  protected:
    std::shared_ptr<GenericPickerButton> make() {
        auto b = GenericPickerButton::create("Birthday", "birthday", {}, {0, 144, 170}, Size(500, 100));
        b->setPosition(540, 1500);
        scene->addChild(b);
        return b;
    }
    // Taps the centre of the main button and looks up the picker it opens. The result is null if
    // no child has that name or it is of another type, so callers assert first. The pointer is
    // borrowed from the button: Done removes the picker, and it must not be used after that.
    MultiPickerDroid* open(GenericPickerButton& b) {
        touch.tap(at(*b.getMainButton(), 0, 0));
        return dynamic_cast<MultiPickerDroid*>(b.getChildByName("multiListPicker"));
    }
};

TEST(BirthdayConversions, Table) {
    struct Row {
        const char* text;
        const char* caption;
        const char* stored;
    };
    // Each text goes through two steps, and the caption from the first feeds the second. "April,
    // 31" is cut to "April, 30" and stored as "0000-04-30". An unknown month has a last day of 0,
    // so "Smarch, 12" becomes day 0 of month 0. A missing space is accepted, and a missing day
    // counts as 0.
    const Row rows[] = {
        {"March, 5", "March, 5", "0000-03-05"},
        {"April, 31", "April, 30", "0000-04-30"},
        {"February, 31", "February, 29", "0000-02-29"},
        {"February, 29", "February, 29", "0000-02-29"},
        {"Smarch, 12", "Smarch, 0", "0000-00-00"},
        {"May,7", "May, 7", "0000-05-07"},
        {"June", "June, 0", "0000-06-00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string caption = GenericPickerButton::checkBirthdayValidity(r.text);
        EXPECT_EQ(caption, r.caption);
        EXPECT_EQ(GenericPickerButton::convertBirthdayToNum(caption), r.stored);
    }
    // Month names match by exact case, and 0 stands for no match.
    EXPECT_EQ(GenericPickerButton::getNumForMonth("december"), 0);
    EXPECT_EQ(GenericPickerButton::getNumForMonth("December"), 12);
    EXPECT_EQ(GenericPickerButton::getMaxDayForMonth(0), 0);
    // February allows 29 because the stored form has no year to rule it out. Month numbers outside
    // 1 to 12 give 0.
    EXPECT_EQ(GenericPickerButton::getMaxDayForMonth(2), 29);
    EXPECT_EQ(GenericPickerButton::getMaxDayForMonth(13), 0);
}

TEST_F(Birthday, AStoredBirthdayOpensOnItsMonthAndDay) {
    auto b = make();
    b->setSelectedOption("0000-12-25");
    EXPECT_EQ(b->getMainButton()->getText(), "0000-12-25");  // shown as stored until a pick
    auto* picker = open(*b);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getContentSize(), Size(1080, 768));
    EXPECT_EQ(picker->getLocalZOrder(), 101);
    ASSERT_EQ(picker->getColumnCount(), 2u);
    EXPECT_EQ(pickerkit::rows(*picker->getScrollView(1)).size(), 31u);
    // The columns are read after a short run, which gives the lists time to move to the
    // preselected rows.
    driver.seconds(0.1);
    EXPECT_EQ(picker->getSelectedOptionByCol(0), "December");
    EXPECT_EQ(picker->getSelectedOptionByCol(1), "25");
    // The option a column reports and the row centred on screen are checked apart, since one could
    // be right without the other.
    EXPECT_EQ(pickerkit::centredRow(*picker, *picker->getScrollView(0)), "December");
    EXPECT_EQ(pickerkit::centredRow(*picker, *picker->getScrollView(1)), "25");
    touch.tap(at(*b->getDoneButton(), 0, 0));
    EXPECT_EQ(b->getMainButton()->getText(), "December, 25");
    EXPECT_EQ(b->getSelectedOption(), "0000-12-25");
}

TEST_F(Birthday, AnEmptyValueOpensWithoutPreselectionAndAnImpossibleDayIsCutBack) {
    auto b = make();
    auto* picker = open(*b);
    ASSERT_NE(picker, nullptr);
    driver.seconds(0.1);
    // With nothing stored, both columns rest on their first row.
    EXPECT_EQ(picker->getSelectedOptionByCol(0), "January");
    EXPECT_EQ(picker->getSelectedOptionByCol(1), "1");
    // The picker takes a day the month does not have. The cut to 30 shows in the caption and the
    // stored value once Done is tapped.
    picker->setSelectedOptions({"April", "31"});
    driver.seconds(0.1);
    touch.tap(at(*b->getDoneButton(), 0, 0));
    EXPECT_EQ(b->getChildByName("multiListPicker"), nullptr);
    EXPECT_EQ(b->getMainButton()->getText(), "April, 30");
    EXPECT_EQ(b->getSelectedOption(), "0000-04-30");
}

}  // namespace
