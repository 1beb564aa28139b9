/*
 * Draws a word above an arrow and calls back when a touch starts and ends within an area around
 * the button's position. Both children are thrown away and rebuilt from the content size by
 * updateVisuals, which init calls once; after a later resize the owner has to call it again. The
 * touch area is computed afresh from position, size and scale, so it follows the button without a
 * redraw.
 */
#include "ui/widgets/bank/ListMoreButton.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<ListMoreButton> ListMoreButton::create(const Size& size, Callback callback) {
    // The listener is attached only to a button that was built. Its handlers hold a raw pointer,
    // not a shared one, so they do not keep the button alive.
    auto button = createNode<ListMoreButton>(size, std::move(callback));
    if (button)
        button->listener_.attachOnce(
            button.get(), [b = button.get()](Touch* t, Event* e) { return b->onTouchBegan(t, e); },
            [b = button.get()](Touch* t, Event* e) { b->onTouchEnded(t, e); });
    return button;
}

bool ListMoreButton::init(const Size& size, Callback callback) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    callback_ = std::move(callback);
    updateVisuals();
    return true;
}

void ListMoreButton::updateVisuals() {
    removeAllChildrenWithCleanup(true);
    const float h = getContentSize().height;
    const float arrowHeight = kArrowShare * h;
    const float fontSize = fontSizeFor(h);
    // The word over the arrow, the pair centred on the button's position, where its touch area is.
    const float labelY = 0.5f * h - 0.5f * fontSize;
    if (fontSize > 0) {
        if (auto label = Label::createWithTTF(kText, kFont, fontSize)) {
            label->setTextColor(Color4B(88, 89, 91, 255));
            label->setPosition(0, labelY);
            label->setName("moreLabel");
            addChild(label);
        }
    }
    auto arrow = NodeTools::frameOrEmpty(kArrow);
    NodeTools::scaleToHeight(*arrow, arrowHeight);
    // At height 100 the arrow is 65 high and the type 35. The word centres at 32.5 and the arrow
    // at -17.5, so together they fill -50 to 50.
    arrow->setPosition(0, labelY - 0.5f * fontSize - 0.5f * arrowHeight);
    arrow->setName("moreArrow");
    addChild(arrow);
}

void ListMoreButton::onEnter() {
    listener_.reattach(this);
    Node::onEnter();
}

Rect ListMoreButton::getTouchRect() const {
    // A finger's height at least, however thin the row under the list is drawn.
    const Size s(getContentSize().width * getScaleX(),
                 std::max(getContentSize().height * getScaleY(), kMinPressHeight));
    // The rectangle lies in the parent's space, which is why the size above is multiplied by the
    // button's own scale.
    const Vec2& p = getPosition();
    return Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
}

bool ListMoreButton::inTouchRect(const Touch& touch) const {
    const Node* parent = getParent();
    // Without a parent there is no space to convert the touch into, so nothing is hit.
    if (!parent)
        return false;
    return getTouchRect().containsPoint(parent->convertTouchToNodeSpace(touch));
}

bool ListMoreButton::onTouchBegan(Touch* touch, Event*) {
    return NodeTools::isVisible(this) && inTouchRect(*touch);
}

void ListMoreButton::onTouchEnded(Touch* touch, Event*) {
    if (!inTouchRect(*touch) || !callback_)
        return;
    // The callback may remove the button or replace callback_; the hold and the copy keep both
    // valid until the call returns.
    auto hold = self();
    auto call = callback_;
    call(this);
}
