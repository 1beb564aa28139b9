/*
 * Shows one notification as a row with its text, a trash can and a divider, and reports a touch on
 * either end to its owner. The row does not remove itself on that touch: onTouchBegan passes it to
 * trashCanCallback, which hands the row to the callback. The trash animations are separate calls
 * that finish by taking the row out of its parent. The two scale callbacks work as a pair through
 * enlarged_.
 */
#include "ui/overlays/notices/NotificationLineItem.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<NotificationLineItem> NotificationLineItem::create(const std::string& line,
                                                                   const std::string& id,
                                                                   const std::string& type, const Size& size,
                                                                   Callback trashCallback) {
    auto row = std::make_shared<NotificationLineItem>();
    if (!row->init(line, id, type, size, std::move(trashCallback)))
        return nullptr;
    // Touches are attached only once init has succeeded; a row that fails to build is dropped and
    // null is returned.
    row->addEvents();
    return row;
}

bool NotificationLineItem::init(const std::string& line, const std::string& id, const std::string& type,
                                const Size& size, Callback trashCallback) {
    if (!Node::init())
        return false;
    const float rw = size.width, rh = size.height;
    setContentSize(size);
    line_ = line;
    id_ = id;
    type_ = type;
    trashCallback_ = std::move(trashCallback);

    // The line stays on its row, left of the trash can: wrapped, then smaller, then cut short.
    textLabel_ =
        Label::createWithTTF(line, "Archer-Semibold.otf", 0.4f * rh, Size(0.98f * rw - 1.1f * rh, rh),
                             TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (!textLabel_)
        return false;
    textLabel_->setFitToBox(0.28f * rh);
    textLabel_->setTextColor(Color4B(255, 255, 255, 255));
    textLabel_->setAnchorPoint({0, 0.5f});
    textLabel_->setPosition(-0.5f * rw, 0);
    addChild(textLabel_, 1);

    trashCan_ = Sprite::create("TrashCanUnselected.png");
    // An empty sprite stands in when the picture cannot be loaded, so the calls below have an
    // object to work on and the row still appears.
    if (!trashCan_)
        trashCan_ = Sprite::create();
    trashCan_->setAnchorPoint({1, 0.5f});
    // An empty sprite has no height to scale from, so scaling is skipped for it.
    if (trashCan_->getContentSize().height > 0)
        NodeTools::scaleToHeight(*trashCan_, rh);
    trashCan_->setPosition(0.5f * rw - 0.5f * rh, 0);
    addChild(trashCan_, 1);

    if (auto divider = Sprite::create("SlideOutMenuDivider.png")) {
        // The width is a divisor, so a picture of width 0 keeps its scale. In a row of 400 by 40
        // the target is 392 - 40 = 352, and a picture 100 wide is stretched 3.52 times.
        if (divider->getContentSize().width > 0)
            divider->setScaleX((0.98f * rw - rh) / divider->getContentSize().width);
        divider->setOpacity(155);
        divider->setPosition(-0.5f * rw, -0.6f * rh);
        addChild(divider, 1);
    }
    return true;
}

void NotificationLineItem::addEvents() {
    listener_.attach(this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); });
}

void NotificationLineItem::onEnter() {
    // Attaches the listener again each time the row enters a scene, so it also answers after being
    // taken out and put back.
    listener_.reattach(this);
    Node::onEnter();
}

bool NotificationLineItem::onTouchBegan(Touch* touch, Event*) {
    // A row scrolled out of the list's window is not there for the user.
    if (!ClippingArea::isPointVisibleThroughAncestors(*this, touch->getLocation()))
        return false;
    const float rw = getContentSize().width, rh = getContentSize().height;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Only the ends react. In a row of 400 by 40 that is x from -200 to -80 and from 100 to 200,
    // measured from the centre; a touch between them returns false and is left to others. The
    // action fires as the touch begins, without waiting for the release.
    const Rect left(-0.5f * rw, -0.5f * rh, 0.3f * rw, rh);
    const Rect right(0.25f * rw, -0.5f * rh, 0.25f * rw, rh);
    if (!left.containsPoint(p) && !right.containsPoint(p))
        return false;
    trashCanCallback(this);
    return true;
}

void NotificationLineItem::trashCanCallback(Node*) {
    if (!trashCallback_)
        return;
    auto hold = self();  // the callback takes the row out of its list
    // A copy is called, so the function stays intact even if the row's own callback is replaced
    // while it runs.
    auto callback = trashCallback_;
    callback(this);
}

void NotificationLineItem::runTrashAnimation() {
    const float rw = getContentSize().width;
    // Only the text slides off and fades; the can and the divider stay put until the whole row is
    // removed after the same half second.
    textLabel_->runAction(Spawn::create(MoveBy::create(0.5f, {rw, 0}), FadeOut::create(0.5f)));
    runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(true)));
}

void NotificationLineItem::runTrashAnimationWithDelay(float seconds) {
    const float rw = getContentSize().width;
    const float travel = seconds + 0.5f;
    textLabel_->runAction(Sequence::create(
        DelayTime::create(seconds), Spawn::create(MoveBy::create(travel, {rw, 0}), FadeOut::create(travel))));
    runAction(Sequence::create(DelayTime::create(travel), RemoveSelf::create(true)));
}

void NotificationLineItem::scaleUpCallback(float) {
    // The flag makes repeated calls harmless: the growth to 1.5 is started once and not again
    // until scaleBackCallback has cleared it.
    if (enlarged_)
        return;
    enlarged_ = true;
    textLabel_->runAction(ScaleTo::create(0.2f, 1.5f));
}

void NotificationLineItem::scaleBackCallback(float) {
    // Does nothing unless the text was enlarged before, so it may be called for every row.
    if (!enlarged_)
        return;
    enlarged_ = false;
    textLabel_->runAction(ScaleTo::create(0.2f, 1.f));
}
