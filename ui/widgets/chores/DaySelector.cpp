/*
 * Builds a row of DaySwitch boxes and turns taps into toggles on them. The boxes in switches_ hold
 * the chosen state themselves: the setters write to them, and both getters walk them again on each
 * call. handleTouchBegan claims a touch for the row as a whole, and handleTouchEnded then finds
 * the box under the lifted finger. The row itself keeps just the error flag, which it passes on to
 * the boxes.
 */
#include "ui/widgets/chores/DaySelector.h"

#include "engine/input/Touch.h"
#include "shell/SoundManager.h"
#include "ui/widgets/chores/DaySwitch.h"

using namespace engine;

std::shared_ptr<DaySelector> DaySelector::create(const Size& size) {
    auto selector = createNode<DaySelector>(size);
    if (selector)
        selector->addEvents();
    return selector;
}

bool DaySelector::init(const Size& size) {
    if (!Node::init())
        return false;
    const float side = 0.125f * size.width;
    setContentSize(Size(size.width, side));
    switches_.clear();
    for (size_t i = 0; i < DaySwitch::kDayNames.size(); ++i) {
        auto box = DaySwitch::create(DaySwitch::kDayNames[i]);
        if (!box)
            return false;
        box->setSwitchSize(Size(side, side));
        // Centres lie 1.14 sides apart. For a width of 800 the side is 100, so they run from -350
        // to 334 and the last box ends at 384, inside the row's right end at 400.
        box->setPosition(-0.5f * size.width + 0.5f * side + static_cast<float>(i) * side * 1.14f, 0);
        addChild(box, 1);
        switches_.push_back(box);
    }
    return true;
}

void DaySelector::setErrorState(bool error) {
    errorState_ = error;
    for (const auto& box : switches_) box->setErrorState(error);
}

void DaySelector::setDaySelectedState(const std::string& dayName, bool on) {
    for (const auto& box : switches_) {
        if (box->getDay() == dayName) {
            box->setSwitchState(on);
            return;
        }
    }
}

void DaySelector::setAllDaysUnselected() {
    for (const auto& box : switches_) box->setSwitchState(false);
}

std::vector<std::string> DaySelector::getSelectedDays() const {
    std::vector<std::string> days;
    for (const auto& box : switches_)
        if (box->getSwitchState())
            days.push_back(box->getDay());
    return days;
}

std::vector<std::string> DaySelector::getSelectedDaysNumCode() const {
    // Walks the boxes in the same order as getSelectedDays, so the two results pair up by index:
    // Monday and Friday give "1" and "5".
    std::vector<std::string> codes;
    for (const auto& box : switches_)
        if (box->getSwitchState())
            codes.push_back(box->getDayNumCode());
    return codes;
}

ButtonBase::RefusalRules DaySelector::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::OwnFlag;
    rules.whenPickerOpen = true;
    return rules;
}

bool DaySelector::handleTouchBegan(Touch* touch, Event*) {
    return !refusesTouch(*touch) && onCentredArea(*touch);
}

void DaySelector::handleTouchEnded(Touch* touch, Event*) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    for (const auto& box : switches_) {
        // The point of release decides, not the box first touched. A release that hits no box
        // toggles nothing and leaves the error state as it was.
        if (!hits(centredArea(*box), p))
            continue;
        if (errorState_)
            setErrorState(false);
        SoundManager::playSound("menuclickv3.mp3");
        box->setSwitchState(!box->getSwitchState());
        return;
    }
}
