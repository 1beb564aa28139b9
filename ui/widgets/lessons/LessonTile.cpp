/*
 * Gives lesson and category tiles their tap handling, art key and pass test. initTile stores the
 * callback and the size the touch area is built from; addEvents then attaches the listener, and
 * onEnter puts it back when the tile is shown again. onTouchBegan notes where the tile stands, and
 * onTouchEnded runs the callback if the tile has barely moved since.
 */
#include "ui/widgets/lessons/LessonTile.h"

#include <array>
#include <cstdlib>

#include "api/PlayerLessonData.h"
#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/buttons/ButtonBase.h"

using namespace engine;

// "Need vs. Want" becomes "NeedvsWant", which is in the list. The match is case-sensitive, so
// "saving" falls back to "Currency", as does an empty name.
std::string LessonTile::categoryKey(const std::string& category) {
    std::string key;
    for (char c : category)
        if (c != ' ' && c != '.')
            key += c;
    log("Formatted Category name %s", key.c_str());
    static const std::array<const char*, 6> keys = {"Currency",  "EarnMoney",  "GoalSetting",
                                                    "NeedMoney", "NeedvsWant", "Saving"};
    for (const char* known : keys)
        if (key == known)
            return key;
    return "Currency";
}

// atof gives 0 for empty or non-numeric text, so such a result does not pass. Of five questions, 4
// right gives 0.8 and passes, 3 gives 0.6 and does not. The quotient must stay a float: 0.8f is
// slightly above the double 0.8, so a double quotient would fail at 4.
bool LessonTile::isCompleted(const PlayerLessonData& result) {
    const float right = static_cast<float>(std::atof(result.questions_right.c_str()));
    return right / static_cast<float>(GlobalConfigs::MAX_LESSON_QUESTIONS) >= 0.8f;
}

bool LessonTile::initTile(const Size& size, Tap tap) {
    if (!Node::init())
        return false;
    tap_ = std::move(tap);
    setContentSize(size);
    return true;
}

void LessonTile::makeCheckMark(const Node& around, float height, float fraction, int zOrder) {
    checkMark_ = NodeTools::pictureOrEmpty(kCheckMark);
    NodeTools::scaleToHeight(*checkMark_, height);
    // This box is in the space of `around`'s parent, so the mark lands right when `around` is a
    // child of this tile. A fraction of 0.5 is the box's centre, 1 its upper-right corner.
    const Rect box = around.getBoundingBox();
    checkMark_->setPosition(box.origin.x + fraction * box.size.width,
                            box.origin.y + fraction * box.size.height);
    checkMark_->setVisible(false);
    addChild(checkMark_, zOrder);
}

Rect LessonTile::getTouchRect() const {
    const Size& s = getContentSize();
    return Rect(getPositionX() - 0.5f * s.width, getPositionY() - 0.5f * s.height, s.width, s.height);
}

bool LessonTile::inArea(const Touch& touch) const {
    if (!getParent())
        return false;
    return ButtonBase::hits(getTouchRect(), getParent()->convertTouchToNodeSpace(touch));
}

void LessonTile::addEvents() {
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); }, nullptr,
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
}

void LessonTile::onEnter() {
    // A clean-up drops the listener; a tile shown again must still answer taps.
    listener_.reattach(this);
    Node::onEnter();
}

bool LessonTile::onTouchBegan(Touch* touch, Event*) {
    // Hidden (itself or a row), or scrolled out of its row's window: not taken.
    ButtonBase::RefusalRules rules;
    rules.visibility = ButtonBase::Visibility::WholeTree;
    if (ButtonBase::refuses(*this, rules, true, touch->getLocation()) || !inArea(*touch))
        return false;
    placeAtBegan_ = convertToWorldSpace(Vec2::zero());
    return true;
}

// A tile 200 wide may shift by up to 20 units during the touch and still count as tapped.
void LessonTile::onTouchEnded(Touch* touch, Event*) {
    if (!inArea(*touch) || !tap_)
        return;
    // The tile follows a scrolling row, so a scroll would otherwise end on the tile it began on.
    if (convertToWorldSpace(Vec2::zero()).distance(placeAtBegan_) > 0.1f * getContentSize().width)
        return;
    auto hold = self();  // the callback may rebuild the row that holds this tile
    // The copy keeps the running function intact if the callback replaces tap_.
    auto call = tap_;
    call();
}
