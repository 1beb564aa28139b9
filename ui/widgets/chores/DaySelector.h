#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "ui/widgets/buttons/ButtonBase.h"

class DaySwitch;

// The row of seven day boxes, Sunday first, on which a parent picks a chore's weekdays. A tap on a
// box toggles it (and clears the row's error state); the chosen days read as names or as the day
// numbers "0" (Sunday) to "6" (Saturday), always Sunday first. Its origin is its centre; the boxes
// are spaced a little wider than they are, from the left end.
class DaySelector : public ButtonBase {
  public:
    static std::shared_ptr<DaySelector> create(const engine::Size& size);
    using Node::init;
    // Only the width is read: the row is an eighth of it high.
    virtual bool init(const engine::Size& size);

    void setErrorState(bool error);
    bool getErrorState() const { return errorState_; }
    // The first box of that day; an unknown name changes nothing.
    void setDaySelectedState(const std::string& dayName, bool on);
    void setAllDaysUnselected();
    std::vector<std::string> getSelectedDays() const;
    std::vector<std::string> getSelectedDaysNumCode() const;
    const std::vector<std::shared_ptr<DaySwitch>>& getSwitches() const { return switches_; }

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    bool errorState_ = false;
    std::vector<std::shared_ptr<DaySwitch>> switches_;
};
