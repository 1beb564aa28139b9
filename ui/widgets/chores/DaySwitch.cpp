/*
 * Shows one day as a text label over a background sprite. init creates both, and the methods that
 * change the look use them unchecked, so it must have succeeded first. The day name is the key:
 * the abbreviation is looked up from it, and the number code is worked out from it on each call.
 * Toggling swaps the sprite's frame while an error changes only its colour, so the two states can
 * be combined freely.
 */
#include "ui/widgets/chores/DaySwitch.h"

#include "core/DateManager.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

// The two arrays pair up by index, so they must be changed together. DaySelector also builds its
// boxes in this order.
const std::array<const char*, 7> DaySwitch::kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
const std::array<const char*, 7> DaySwitch::kAbbreviations = {"Sun", "Mon", "Tue", "Wed",
                                                              "Thu", "Fri", "Sat"};

namespace {

// The abbreviation of a day name, or null for a text that is not one.
const char* abbreviationOf(const std::string& day) {
    for (size_t i = 0; i < DaySwitch::kDayNames.size(); ++i)
        if (day == DaySwitch::kDayNames[i])
            return DaySwitch::kAbbreviations[i];
    return nullptr;
}

}  // namespace

std::shared_ptr<DaySwitch> DaySwitch::create(const std::string& dayName) {
    return createNode<DaySwitch>(dayName);
}

bool DaySwitch::init(const std::string& dayName) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    day_ = dayName;
    const char* abbreviation = abbreviationOf(dayName);
    labelText_ = abbreviation ? abbreviation : "";
    const Size screen = UITools::getScaleScreen();
    const Size s(0.1f * screen.width, 0.06f * screen.height);

    label_ = Label::createWithTTF(labelText_, kFont, 0.3f * s.height, s, TextHAlignment::CENTER,
                                  TextVAlignment::CENTER);
    label_->setTextColor(Color4B(255, 255, 255, 255));
    addChild(label_, 2);

    background_ = Sprite::createWithSpriteFrameName(kOff);
    if (!background_)
        background_ = Sprite::create();  // missing art is logged by the cache; the text still shows
    addChild(background_, 1);
    fitBackground(s.height);
    setContentSize(s);
    return true;
}

// The scale is uniform, so the tile's width follows the picture's proportions: art 50 high in a
// box of 100 gets scale 2. A picture without height keeps its scale, which avoids a division by
// zero.
void DaySwitch::fitBackground(float height) {
    const float own = background_->getContentSize().height;
    if (own > 0)
        background_->setScale(height / own);
}

void DaySwitch::setSwitchSize(const Size& size) {
    setContentSize(size);
    label_->setFontSize(0.3f * size.height);
    label_->setDimensions(size.width, size.height);
    label_->setPosition(0, 0);
    fitBackground(size.height);
}

// day_ takes any name, so getDay and getDayNumCode follow the new one even when the label keeps
// its text.
void DaySwitch::setDay(const std::string& dayName) {
    day_ = dayName;
    if (const char* abbreviation = abbreviationOf(dayName)) {
        labelText_ = abbreviation;
        label_->setString(labelText_);
    }
}

std::string DaySwitch::getDayNumCode() const {
    return std::to_string(DateManager::convertStringDayToInt(day_));
}

void DaySwitch::setSwitchState(bool on) {
    // Silent: the row clicks for a person's tap, not for values set from code.
    if (on == on_)
        return;
    on_ = on;
    // fitBackground is not run again here, so the last fit holds only if both pictures have the
    // same height.
    background_->setSpriteFrame(on ? kOn : kOff);
}

void DaySwitch::setErrorState(bool error) {
    background_->setColor(error ? Color3B(224, 32, 39) : Color3B(255, 255, 255));
}
