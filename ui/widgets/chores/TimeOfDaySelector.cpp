/*
 * Keeps two toggle sprites in step with selectedOptions_, the list of the names that are on. A
 * sprite's node name ties everything together: it is the entry in the list, the key for lookups
 * and the middle part of the picture's file name. Taps and setOptionSelected both go through
 * switchOn and switchOff, which change list and picture together. Only a tap tells the callback.
 */
#include "ui/widgets/chores/TimeOfDaySelector.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<TimeOfDaySelector> TimeOfDaySelector::create(const Size& size) {
    auto selector = createNode<TimeOfDaySelector>(size);
    if (selector)
        selector->addEvents();
    return selector;
}

std::string TimeOfDaySelector::frameOf(const std::string& name, bool on) {
    return "Chores" + name + (on ? "ButtonActive.png" : "ButtonInactive.png");
}

bool TimeOfDaySelector::init(const Size& size) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;
    buttons_.clear();
    for (const char* name : {"AM", "PM"}) {
        auto button = Sprite::createWithSpriteFrameName(frameOf(name, false));
        if (!button)
            continue;  // missing art is logged by the cache; the other button still works
        button->setName(name);
        const float pictureHeight = button->getContentSize().height;
        if (pictureHeight > 0)
            button->setScale(h / pictureHeight);
        const bool left = std::string(name) == "AM";
        // The scaled button is h high, so for a size of 400 by 100 the centres lie at -150 and
        // 150.
        button->setPosition(left ? -w / 2 + h / 2 : w / 2 - h / 2, 0);
        addChild(button, 1);
        buttons_.push_back(button);
    }
    selectedOptions_.clear();
    return true;
}

Sprite* TimeOfDaySelector::getButton(const std::string& name) const {
    for (const auto& button : buttons_)
        if (button->getName() == name)
            return button.get();
    return nullptr;
}

std::string TimeOfDaySelector::getOptionSelected() const {
    // Counting entries works only while no name is in the list twice: "AM" entered two times would
    // read as "ANY".
    return selectedOptions_.size() == 1 ? selectedOptions_.front() : std::string(kAny);
}

bool TimeOfDaySelector::isSelected(const std::string& name) const {
    return std::find(selectedOptions_.begin(), selectedOptions_.end(), name) != selectedOptions_.end();
}

// Takes out the first match and ignores a name that is not listed. The picture is left alone;
// switchOff changes both.
void TimeOfDaySelector::removeOptionFromSelected(const std::string& name) {
    auto it = std::find(selectedOptions_.begin(), selectedOptions_.end(), name);
    if (it != selectedOptions_.end())
        selectedOptions_.erase(it);
}

// Appends without looking, so callers first make sure that the name is not in the list.
void TimeOfDaySelector::switchOn(Sprite& button) {
    selectedOptions_.push_back(button.getName());
    button.setSpriteFrame(frameOf(button.getName(), true));
}

void TimeOfDaySelector::switchOff(Sprite& button) {
    removeOptionFromSelected(button.getName());
    button.setSpriteFrame(frameOf(button.getName(), false));
}

// Each button is brought to its new state in turn. With PM on and "AM" asked for, AM is added
// first, giving PM and AM, then PM is switched off and AM remains.
void TimeOfDaySelector::setOptionSelected(const std::string& option) {
    for (const auto& button : buttons_) {
        if (option == kAny) {
            // The button may be on already; removing its name first keeps the list free of
            // duplicates.
            removeOptionFromSelected(button->getName());
            switchOn(*button);
        } else if (option.empty() || button->getName() != option) {
            if (option.empty() || isSelected(button->getName()))
                switchOff(*button);
        } else if (!isSelected(option)) {
            switchOn(*button);
        }
    }
}

ButtonBase::RefusalRules TimeOfDaySelector::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::OwnFlag;
    rules.whenDisabled = true;
    return rules;
}

bool TimeOfDaySelector::handleTouchBegan(Touch* touch, Event*) {
    return !refusesTouch(*touch) && onCentredArea(*touch);
}

void TimeOfDaySelector::handleTouchEnded(Touch* touch, Event*) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    for (const auto& button : buttons_) {
        // The bounding box is in this node's coordinates and includes the button's scale, hence
        // the converted point.
        if (!button->getBoundingBox().containsPoint(p))
            continue;
        SoundManager::playSound("menuclickv3.mp3");
        if (isSelected(button->getName()))
            switchOff(*button);
        else
            switchOn(*button);
        // Fired after the toggle, so a callback that reads getOptionSelected gets the new value.
        fire(callback_);
        return;
    }
}
