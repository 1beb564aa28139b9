/*
 * Dims the window and takes the touches that get as far as this layer. One listener is created on
 * first use and registered both at creation and on entering the scene, with a check that keeps it
 * from being registered twice.
 */
#include "ui/widgets/pickers/PickerDarkLayer.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

std::shared_ptr<PickerDarkLayer> PickerDarkLayer::create(TouchHandler onTouch) {
    auto layer = createNode<PickerDarkLayer>(std::move(onTouch));
    if (layer)
        layer->addEvents();
    return layer;
}

bool PickerDarkLayer::init(TouchHandler onTouch) {
    const Size win = Director::getInstance()->getWinSize();
    if (!initWithColor(Color4B(0, 0, 0, 155), win.width, win.height))
        return false;
    setName("darkLayer");
    onTouch_ = std::move(onTouch);
    return true;
}

void PickerDarkLayer::addEvents() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        // A panel its owner has hidden blocks nothing.
        listener_->setIgnoreWhenHidden(true);
        listener_->onTouchBegan = [this](Touch* touch, Event*) {
            auto hold = self();  // the handler may close the panel and remove this layer
            if (onTouch_) {
                // Runs a copy, so the callable lasts through the call even if onTouch_ is replaced
                // meanwhile.
                auto handler = onTouch_;
                handler(touch->getLocation());
            }
            // Taken whatever the handler did, even with no handler set.
            return true;
        };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void PickerDarkLayer::dismiss() {
    removeFromParentAndCleanup(false);
}

void PickerDarkLayer::onEnter() {
    ColorLayer::onEnter();
    addEvents();
}
