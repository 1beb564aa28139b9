/*
 * Builds one touch listener, keeps it and registers it on the owner. Both the first registration
 * and later ones go through reattach, which does nothing while the listener is still registered.
 */
#include "ui/widgets/touch/KeptListener.h"

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;

void KeptListener::make(Node* owner, bool swallow, Began began, Handler moved, Handler ended,
                        Handler cancelled) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow);
    listener_->onTouchBegan = std::move(began);
    if (moved)
        listener_->onTouchMoved = std::move(moved);
    if (ended)
        listener_->onTouchEnded = std::move(ended);
    if (cancelled)
        listener_->onTouchCancelled = std::move(cancelled);
    reattach(owner);
}

// Has no effect before make has run, and a listener made later does not inherit the setting.
void KeptListener::setIgnoreWhenHidden(bool ignore) {
    if (listener_)
        listener_->setIgnoreWhenHidden(ignore);
}

void KeptListener::reattach(Node* owner) {
    if (listener_ && !listener_->isRegistered())
        owner->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, owner);
}
