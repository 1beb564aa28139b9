/*
 * Connects a picker field to the ways its panel closes: a tap on the field's listener, a tap
 * passed on by the dark layer, and the back key. Each ends in closeOnTap; the taps first ask
 * closesOnTap, the back key is tied to panelUp.
 */
#include "ui/widgets/pickers/PickerField.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

void PickerField::addEvents() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    if (!backKey_.isAttached())
        backKey_.attach(
            this, [this] { return panelUp(); }, [this] { closeOnTap(); });
    backKey_.reattach(this);
}

void PickerField::onEnter() {
    // Only a field that has called addEvents before is registered again; entering the scene does
    // not start the listening by itself.
    if (listener_)
        addEvents();
    Node::onEnter();
}

bool PickerField::onTouchBegan(Touch* touch, Event*) {
    if (!closesOnTap(touch->getLocation()))
        return false;
    closeOnTap();
    return true;
}

void PickerField::tapOnPanel(const Vec2& windowPoint) {
    if (closesOnTap(windowPoint))
        closeOnTap();
}

PickerDarkLayer::TouchHandler PickerField::darkLayerHandler() {
    std::weak_ptr<Node> weak = self();
    return [this, weak](const Vec2& windowPoint) {
        if (auto hold = weak.lock())
            tapOnPanel(windowPoint);
    };
}
