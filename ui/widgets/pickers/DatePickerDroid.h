#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "ui/widgets/pickers/DatePickerOpts.h"
#include "ui/widgets/pickers/PickerColumn.h"

namespace engine {
class ColorLayer;
class ScrollView;
}  // namespace engine

// The in-app date picker: month names, day numbers and years in three columns under one selection
// bar. It opens on today. When the user lets a column settle on a day the month does not have (April
// 31) or, in the future range, on a day before today, it moves the columns to the nearest valid date.
// The owner reads getSelectedDate ("2026-7-4", no leading zeros) when the user confirms.
class DatePickerDroid : public engine::Node {
  public:
    static std::shared_ptr<DatePickerDroid> create(DatePickerOpts opts, const engine::Size& size);
    // The per-frame step (from 0.5 s after creation): settles columns that were let go, then corrects
    // an invalid date, at most once per 0.02 s.
    void update(float dt) override;
    virtual bool init(DatePickerOpts opts, const engine::Size& size);

    std::string getSelectedDate() const;
    // A date as year-month-day with dashes; the columns move to it.
    void setSelectedDate(const std::string& date);
    // Month, day and year as decimal texts.
    bool isDateValid(const std::string& month, const std::string& day, const std::string& year) const;
    void selectNearestValidDate();

    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType event);
    void populateScrollerWithData(engine::ScrollView* column, const std::vector<std::string>& texts);
    // For the month column the text is a month number (1 to 12); other columns take the row's text.
    void selectOptionInScroller(engine::ScrollView* column, const std::string& text);
    void lockToLabel(engine::ScrollView* column);
    void startUpdate(float);
    void adjustTransparency(engine::Node* container);

    DatePickerOpts getDateOpts() const { return dateOpts_; }
    float getRowHeight() const { return rowHeight_; }
    engine::ScrollView* getMonthScroller() const { return month_->getScrollView(); }
    engine::ScrollView* getDayScroller() const { return day_->getScrollView(); }
    engine::ScrollView* getYearScroller() const { return year_->getScrollView(); }
    engine::ColorLayer* getSelectionBar() const { return selectionBar_.get(); }
    // When the per-frame step last found the date invalid.
    double getLastValidityCheck() const { return lastValidityCheck_; }

    static constexpr std::array<const char*, 12> monthNames = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    static constexpr std::array<int32_t, 12> monthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February has 29 days in every year divisible by 4.
    static int daysIn(int month, int year);

  private:
    PickerColumn* columnFor(const engine::Node* sender) const;
    // Stores a column's pick in its part of the selection.
    void takePick(const PickerColumn& column, const std::string& text);
    void selectParts(int month, int day, int year);

    DatePickerOpts dateOpts_ = DATE_PICKER_ANY;
    float rowHeight_ = 0.f;
    std::string selectedYear_;
    std::string selectedMonth_;
    std::string selectedDay_;
    double lastValidityCheck_ = 0.0;
    int todayMonth_ = 0, todayDay_ = 0, todayYear_ = 0;
    std::unique_ptr<PickerColumn> year_, month_, day_;
    std::shared_ptr<engine::ColorLayer> selectionBar_;
};
