// The date picker: its columns, opening on today, selection by code and the corrections of an
// impossible or (in the future range) past date once a column settles.
#include <memory>
#include <string>

#include "PickerTestKit.h"
#include "core/DateManager.h"
#include "engine/scene/ColorLayer.h"
#include "support/FixedToday.h"
#include "support/WidgetTest.h"
#include "ui/widgets/pickers/DatePickerDroid.h"

namespace {

using engine::Size;
using pickerkit::centredRow;

// Runs the picker with today fixed at 15 June 2026, so the expected dates and years do not change
// with the calendar. Tests advance time through driver, which lets them look at the picker before
// and after its columns move.
class DatePicker : public testkit::WidgetTest {
  protected:
    std::shared_ptr<DatePickerDroid> make(DatePickerOpts opts) {
        auto picker = DatePickerDroid::create(opts, Size(900, 500));
        picker->setPosition(90, 600);
        scene->addChild(picker);
        return picker;
    }
    // The month, day and year rows centred on the bar.
    static std::string shown(const DatePickerDroid& p) {
        // Read from the rows on the bar, not from getSelectedDate, so comparing the two shows when
        // the columns and the stored date disagree. The order here is month, day, year, while
        // getSelectedDate gives year, month, day without leading zeros.
        return centredRow(p, *p.getMonthScroller()) + " " + centredRow(p, *p.getDayScroller()) + " " +
               centredRow(p, *p.getYearScroller());
    }
    // A small drag down on the day column, let go: the column settles back on its row (day 1 would
    // bounce first).
    void nudgeDay(DatePickerDroid& p) { pickerkit::dragColumn(touch, driver, *p.getDayScroller(), -10, 2); }

    // Built with the fixture, before a test body can create a picker, because the opening date and
    // the first year shown both depend on it.
    testkit::FixedToday today{2026, 6, 15};
};

TEST_F(DatePicker, ColumnsAndRows) {
    auto p = make(DATE_PICKER_ANY);
    EXPECT_EQ(p->getMonthScroller()->getBoundingBox(), engine::Rect(0, 0, 450, 500));
    EXPECT_EQ(p->getDayScroller()->getBoundingBox(), engine::Rect(450, 0, 180, 500));
    EXPECT_EQ(p->getYearScroller()->getBoundingBox(), engine::Rect(630, 0, 270, 500));
    // Rows are 100 high, and each column is four rows taller than its entries need: 12 + 4 gives
    // 1600, 31 + 4 gives 3500, 20 + 4 gives 2400. The bar covers 200 to 300 of the 500, so two
    // spare rows at either end let the first and last entries reach it.
    EXPECT_FLOAT_EQ(p->getMonthScroller()->getInnerContainerSize().height, 1600.f);
    EXPECT_FLOAT_EQ(p->getDayScroller()->getInnerContainerSize().height, 3500.f);
    EXPECT_FLOAT_EQ(p->getYearScroller()->getInnerContainerSize().height, 2400.f);
    EXPECT_EQ(p->getSelectionBar()->getBoundingBox(), engine::Rect(0, 200, 900, 100));
    auto days = pickerkit::rows(*p->getDayScroller());
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days.front()->getString(), "1");
    EXPECT_EQ(days.back()->getString(), "31");
    EXPECT_EQ(pickerkit::rows(*p->getMonthScroller()).front()->getString(), "January");
}

TEST_F(DatePicker, YearsShownPerRange) {
    struct Case {
        DatePickerOpts opts;
        const char* first;
        const char* last;
    };
    // The future range starts at this year, the other two start two years earlier. With 20 years
    // shown, the last is the first plus 19: 2024 gives 2043 and 2026 gives 2045.
    for (const Case& c : {Case{DATE_PICKER_PAST, "2024", "2043"}, Case{DATE_PICKER_FUTURE, "2026", "2045"},
                          Case{DATE_PICKER_ANY, "2024", "2043"}}) {
        SCOPED_TRACE(c.opts);
        auto p = make(c.opts);
        auto years = pickerkit::rows(*p->getYearScroller());
        ASSERT_EQ(years.size(), 20u);
        EXPECT_EQ(years.front()->getString(), c.first);
        EXPECT_EQ(years.back()->getString(), c.last);
        p->removeFromParent();
    }
}

TEST_F(DatePicker, OpensOnToday) {
    auto p = make(DATE_PICKER_PAST);
    // The date is right before a frame has run, but the columns are compared after 0.1 s, once
    // their moves have been made.
    EXPECT_EQ(p->getSelectedDate(), "2026-6-15");
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedDate(), "2026-6-15");
    EXPECT_EQ(shown(*p), "June 15 2026");
}

TEST_F(DatePicker, SelectingADateMovesTheColumns) {
    // Right after creation the moves to today are still to run: the given date wins.
    auto fresh = make(DATE_PICKER_ANY);
    fresh->setSelectedDate("2027-03-15");
    EXPECT_EQ(fresh->getSelectedDate(), "2027-3-15");
    driver.seconds(0.1);
    EXPECT_EQ(fresh->getSelectedDate(), "2027-3-15");
    EXPECT_EQ(shown(*fresh), "March 15 2027");

    // By now the opening moves are over, so this covers the plain case of going from one settled
    // date to another.
    driver.seconds(0.6);
    fresh->setSelectedDate("2025-11-02");
    driver.seconds(0.1);
    EXPECT_EQ(fresh->getSelectedDate(), "2025-11-2");
    EXPECT_EQ(shown(*fresh), "November 2 2025");
}

TEST_F(DatePicker, ADisplayDateSelectsNothingAndTodayComesBack) {
    auto p = make(DATE_PICKER_ANY);
    p->setSelectedDate("January 01, 2017");
    // Text in this form is not read as year-month-day and yields zeros. The moves to today are
    // still waiting this soon after creation, and they put today back.
    EXPECT_EQ(p->getSelectedDate(), "0-0-0");
    driver.seconds(0.1);
    EXPECT_EQ(p->getSelectedDate(), "2026-6-15");
}

TEST_F(DatePicker, CorrectionsOnceAColumnSettles) {
    struct Case {
        DatePickerOpts opts;
        const char* settled;
        const char* result;
    };
    // An impossible day goes to the first of the next month, except in the past range, where it
    // falls back to the last day of its own month: 2026-02-30 becomes 3-1 or 2-28. In the future
    // range a date before today becomes today, even a possible one such as January 31.
    const Case cases[] = {
        {DATE_PICKER_FUTURE, "2026-06-14", "2026-6-15"},  // yesterday becomes today
        {DATE_PICKER_FUTURE, "2026-06-15", "2026-6-15"},  // today is allowed
        {DATE_PICKER_FUTURE, "2026-01-31", "2026-6-15"},
        {DATE_PICKER_FUTURE, "2026-09-31", "2026-10-1"},
        {DATE_PICKER_ANY, "2026-04-31", "2026-5-1"},
        {DATE_PICKER_PAST, "2026-04-31", "2026-4-30"},
        {DATE_PICKER_ANY, "2026-02-30", "2026-3-1"},
        {DATE_PICKER_PAST, "2026-02-30", "2026-2-28"},
        {DATE_PICKER_ANY, "2028-02-29", "2028-2-29"},
        {DATE_PICKER_ANY, "2028-02-30", "2028-3-1"},
        {DATE_PICKER_PAST, "2028-02-31", "2028-2-29"},
        {DATE_PICKER_PAST, "2030-07-04", "2030-7-4"},  // after today is fine outside the future range
        {DATE_PICKER_ANY, "2025-12-31", "2025-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settled) + " in range " + std::to_string(c.opts));
        auto p = make(c.opts);
        driver.seconds(0.6);
        p->setSelectedDate(c.settled);
        driver.seconds(0.1);
        // Selecting by code does not correct the date; that waits until a column settles. The
        // small drag brings this about without choosing another day, and the wait after it lets
        // the corrected columns arrive.
        nudgeDay(*p);
        driver.seconds(0.3);
        EXPECT_EQ(p->getSelectedDate(), c.result);
        // The parts come as month, day, year, with the month counted from 1: "2026-10-1" gives 10,
        // 1, 2026, so the name is taken from index 9.
        std::vector<int> parts = DateManager::parseDateIntoAmJulianFormat(c.result);
        EXPECT_EQ(shown(*p), std::string(DatePickerDroid::monthNames[size_t(parts[0] - 1)]) + " " +
                                 std::to_string(parts[1]) + " " + std::to_string(parts[2]));
        p->removeFromParent();
    }
}

TEST_F(DatePicker, NoSecondCorrectionWithinTwoHundredthsOfASecond) {
    auto p = make(DATE_PICKER_ANY);
    driver.seconds(0.6);
    p->setSelectedDate("2026-04-31");
    driver.seconds(0.1);
    nudgeDay(*p);
    driver.frame();
    const double first = p->getLastValidityCheck();
    EXPECT_DOUBLE_EQ(first, driver.now());

    // Within 0.02 s the year column reports that its scrolling ended while the date still reads
    // April 31: no correction.
    p->scrollViewListener(p->getYearScroller(), engine::ScrollView::EventType::SCROLLING_ENDED);
    EXPECT_EQ(p->getSelectedDate(), "2026-4-31");
    // Guards the test's own premise that one more frame still falls within 0.02 s of the first
    // check. That holds at 60 frames a second, about 0.0167 s, but would not at 30.
    ASSERT_LE(driver.now() + driver.frameSeconds() - first, 0.02);
    driver.frame();
    // A second check would have stored a later time, so an unchanged value shows that the year
    // column's report was passed over.
    EXPECT_DOUBLE_EQ(p->getLastValidityCheck(), first);
    driver.seconds(0.2);
    EXPECT_EQ(p->getSelectedDate(), "2026-5-1");

    // Later a new impossible day is corrected again.
    p->setSelectedDate("2026-06-31");
    driver.seconds(0.1);
    nudgeDay(*p);
    driver.seconds(0.2);
    EXPECT_GT(p->getLastValidityCheck(), first);
    EXPECT_EQ(p->getSelectedDate(), "2026-7-1");
}

}  // namespace
