/*
 * Lets the user choose a date by scrolling a month, a day and a year column past a shared
 * selection bar. Scroll events go through scrollViewListener() to the matching column, and a text
 * it reports is stored by takePick() in one of the three strings that form the date. Since the
 * columns move independently they can form an impossible date, so update() settles stopped
 * columns, checks the whole and scrolls to a valid day nearby. init() must name the columns before
 * filling them, because columnFor() finds them by name.
 */
#include "ui/widgets/pickers/DatePickerDroid.h"

#include <algorithm>

#include "core/DateManager.h"
#include "core/StringTools.h"
#include "engine/base/Clock.h"
#include "engine/scene/ColorLayer.h"

using namespace engine;

namespace {

// Seconds that must pass after one correction before update() checks the date again.
constexpr double kCorrectionGap = 0.02;

struct Mdy {
    int month = 0, day = 0, year = 0;
};

Mdy readDate(const std::string& year, const std::string& month, const std::string& day) {
    std::vector<int> p = DateManager::parseDateIntoAmJulianFormat(year + "-" + month + "-" + day);
    return {p[0], p[1], p[2]};
}

bool beforeDay(const Mdy& a, const Mdy& b) {
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}

}  // namespace

std::shared_ptr<DatePickerDroid> DatePickerDroid::create(DatePickerOpts opts, const Size& size) {
    return createNode<DatePickerDroid>(opts, size);
}

int DatePickerDroid::daysIn(int month, int year) {
    // A month outside 1 to 12 has no days, so a day of 1 or more in it fails isDateValid(), and
    // the table is not indexed out of range.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && year % 4 == 0)
        return 29;
    return monthDays[size_t(month - 1)];
}

bool DatePickerDroid::init(DatePickerOpts opts, const Size& size) {
    if (!Node::init())
        return false;
    dateOpts_ = opts;
    setContentSize(size);
    rowHeight_ = PickerColumn::rowHeightFor(size.height);
    std::vector<int> today = DateManager::parseDateIntoAmJulianFormat(DateManager::getTodaysDateDB());
    todayMonth_ = today[0];
    todayDay_ = today[1];
    todayYear_ = today[2];

    selectionBar_ = PickerColumn::addSelectionBar(*this, size.width, size.height);
    // The columns keep this listener, so a shared pointer inside it could hold the picker alive
    // through its own children. The weak one is locked for each event instead, which also keeps
    // the picker alive while the event runs.
    std::weak_ptr<Node> weak = self();
    auto listener = [this, weak](Node* sender, ScrollView::EventType event) {
        if (auto hold = weak.lock())
            scrollViewListener(sender, event);
    };
    const float w = size.width, h = size.height;
    // The inner heights allow four rows more than each column has: 12 + 4 months, 31 + 4 days and
    // 20 + 4 years. A change in the number of years below needs the 24 changed too.
    month_ = std::make_unique<PickerColumn>(*this, *selectionBar_, Size(0.5f * w, h), Vec2(0, 0),
                                            std::max(h, 16 * rowHeight_), listener);
    day_ = std::make_unique<PickerColumn>(*this, *selectionBar_, Size(0.2f * w, h), Vec2(0.5f * w, 0),
                                          std::max(h, 35 * rowHeight_), listener);
    year_ = std::make_unique<PickerColumn>(*this, *selectionBar_, Size(0.3f * w, h), Vec2(0.7f * w, 0),
                                           std::max(h, 24 * rowHeight_), listener);
    month_->getScrollView()->setName("monthScroller");
    day_->getScrollView()->setName("dayScroller");
    year_->getScrollView()->setName("yearScroller");

    std::vector<std::string> months(monthNames.begin(), monthNames.end()), days, years;
    for (int d = 1; d <= 31; ++d) days.push_back(std::to_string(d));
    // With the current year 2025, DATE_PICKER_FUTURE offers 2025 to 2044 and the other options
    // 2023 to 2042.
    const int firstYear =
        std::stoi(DateManager::getCurrentYear()) - (dateOpts_ == DATE_PICKER_FUTURE ? 0 : 2);
    for (int y = firstYear; y < firstYear + 20; ++y) years.push_back(std::to_string(y));
    populateScrollerWithData(month_->getScrollView(), months);
    populateScrollerWithData(day_->getScrollView(), days);
    populateScrollerWithData(year_->getScrollView(), years);

    // Comes after the filling, whose scroll events may have stored picks of their own.
    selectParts(todayMonth_, todayDay_, todayYear_);
    // update() is first scheduled after half a second, so no correction runs before then.
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, "startUpdate");
    return true;
}

void DatePickerDroid::startUpdate(float) {
    scheduleUpdate();
}

PickerColumn* DatePickerDroid::columnFor(const Node* sender) const {
    if (!sender)
        return nullptr;
    const std::string& name = sender->getName();
    if (name == "yearScroller")
        return year_.get();
    if (name == "monthScroller")
        return month_.get();
    if (name == "dayScroller")
        return day_.get();
    return nullptr;
}

void DatePickerDroid::takePick(const PickerColumn& column, const std::string& text) {
    if (&column == year_.get()) {
        selectedYear_ = text;
    } else if (&column == day_.get()) {
        selectedDay_ = text;
    } else {
        // Month rows show names but the date needs a number: the third name is stored as "3". An
        // unknown name leaves the earlier month.
        auto it = std::find(monthNames.begin(), monthNames.end(), text);
        if (it != monthNames.end())
            selectedMonth_ = std::to_string(it - monthNames.begin() + 1);
    }
}

std::string DatePickerDroid::getSelectedDate() const {
    return selectedYear_ + "-" + selectedMonth_ + "-" + selectedDay_;
}

void DatePickerDroid::selectParts(int month, int day, int year) {
    selectedYear_ = std::to_string(year);
    selectedMonth_ = std::to_string(month);
    selectedDay_ = std::to_string(day);
    selectOptionInScroller(month_->getScrollView(), selectedMonth_);
    selectOptionInScroller(day_->getScrollView(), selectedDay_);
    selectOptionInScroller(year_->getScrollView(), selectedYear_);
}

void DatePickerDroid::setSelectedDate(const std::string& date) {
    std::vector<int> p = DateManager::parseDateIntoAmJulianFormat(date);
    // The strings change at once, before the columns move. The date is not checked here; update()
    // does that once a column has stopped.
    selectedYear_ = std::to_string(p[2]);
    selectedMonth_ = std::to_string(p[0]);
    selectedDay_ = std::to_string(p[1]);
    selectOptionInScroller(year_->getScrollView(), selectedYear_);
    selectOptionInScroller(month_->getScrollView(), selectedMonth_);
    selectOptionInScroller(day_->getScrollView(), selectedDay_);
}

void DatePickerDroid::scrollViewListener(Node* sender, ScrollView::EventType event) {
    PickerColumn* column = columnFor(sender);
    if (!column)
        return;
    if (auto text = column->scrolled(event))
        takePick(*column, *text);
}

void DatePickerDroid::populateScrollerWithData(ScrollView* column, const std::vector<std::string>& texts) {
    PickerColumn* c = columnFor(column);
    if (!c)
        return;
    c->addRows(texts, rowHeight_);
    scrollViewListener(column, ScrollView::EventType::SCROLL_TO_TOP);
}

void DatePickerDroid::selectOptionInScroller(ScrollView* column, const std::string& text) {
    PickerColumn* c = columnFor(column);
    if (!c)
        return;
    std::string row = text;
    // Months arrive as numbers while the rows hold names, so "3" looks for monthNames[2]; a number
    // outside 1 to 12 moves nothing.
    if (c == month_.get()) {
        const int month = StringTools::toInt(text);
        if (month < 1 || month > 12)
            return;
        row = monthNames[size_t(month - 1)];
    }
    std::weak_ptr<Node> weak = self();
    Node* container = c->getContainer();
    c->bringToBar(row, [this, weak, container] {
        if (auto hold = weak.lock())
            adjustTransparency(container);
    });
}

void DatePickerDroid::lockToLabel(ScrollView* column) {
    PickerColumn* c = columnFor(column);
    if (!c)
        return;
    if (auto text = c->settle())
        takePick(*c, *text);
}

void DatePickerDroid::adjustTransparency(Node* container) {
    // The container's parent is the scroll view, whose name columnFor() needs; the SCROLLING event
    // sent by hand makes the column react as if it were being scrolled.
    if (container && container->getParent())
        scrollViewListener(container->getParent(), ScrollView::EventType::SCROLLING);
}

void DatePickerDroid::update(float) {
    bool anyEnded = false;
    // Every stopped column is settled before the check, so their picks are already in the date
    // that is tested.
    for (PickerColumn* c : {year_.get(), month_.get(), day_.get()}) {
        if (!c->getScrollEnded())
            continue;
        anyEnded = true;
        lockToLabel(c->getScrollView());
    }
    if (!anyEnded)
        return;
    const double now = Clock::monotonicSeconds();
    if (now - lastValidityCheck_ <= kCorrectionGap)
        return;
    if (isDateValid(selectedMonth_, selectedDay_, selectedYear_))
        return;
    lastValidityCheck_ = now;
    selectNearestValidDate();
}

bool DatePickerDroid::isDateValid(const std::string& month, const std::string& day,
                                  const std::string& year) const {
    const Mdy d = readDate(year, month, day);
    if (dateOpts_ == DATE_PICKER_FUTURE && beforeDay(d, {todayMonth_, todayDay_, todayYear_}))
        return false;
    return d.day <= daysIn(d.month, d.year);
}

void DatePickerDroid::selectNearestValidDate() {
    Mdy d = readDate(selectedYear_, selectedMonth_, selectedDay_);
    auto valid = [&] {
        return isDateValid(std::to_string(d.month), std::to_string(d.day), std::to_string(d.year));
    };
    if (dateOpts_ == DATE_PICKER_FUTURE && beforeDay(d, {todayMonth_, todayDay_, todayYear_})) {
        // Every day before today is invalid and today is not: stepping forward ends on today.
        d = {todayMonth_, todayDay_, todayYear_};
    }
    if (dateOpts_ == DATE_PICKER_PAST) {
        while (!valid()) {
            // Steps back a day at a time, so February 30 of 2023 ends on February 28. On reaching
            // day 0 it goes to the last day of the month before.
            if (--d.day > 0)
                continue;
            if (d.month <= 1) {
                d = {12, 31, d.year - 1};
            } else {
                --d.month;
                d.day = daysIn(d.month, d.year);
            }
        }
    } else {
        while (!valid()) {
            // Steps forward past the month's end, so April 31 becomes May 1; past the end of
            // December it goes to January 1 of the next year.
            if (d.day >= daysIn(d.month, d.year)) {
                d.day = 1;
                if (d.month >= 12) {
                    d.month = 1;
                    ++d.year;
                } else {
                    ++d.month;
                }
            } else {
                ++d.day;
            }
        }
    }
    const std::string year = std::to_string(d.year), month = std::to_string(d.month),
                      day = std::to_string(d.day);
    // Only columns whose part changed are scrolled: from April 31 to May 1 the month and the day
    // move and the year stays. The stored strings follow through takePick().
    if (year != selectedYear_)
        selectOptionInScroller(year_->getScrollView(), year);
    if (month != selectedMonth_)
        selectOptionInScroller(month_->getScrollView(), month);
    if (day != selectedDay_)
        selectOptionInScroller(day_->getScrollView(), day);
}
