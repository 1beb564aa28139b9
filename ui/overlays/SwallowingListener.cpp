/*
 * Builds a touch listener that swallows the touches it takes, and registers it under an owner
 * node's scene-graph priority.
 */
#include "ui/overlays/SwallowingListener.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

using namespace engine;

void SwallowingListener::attach(Node* owner, Began began, Handler moved, Handler ended) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = std::move(began);
    if (moved)
        listener_->onTouchMoved = std::move(moved);
    if (ended)
        listener_->onTouchEnded = std::move(ended);
    reattach(owner);
}

void SwallowingListener::reattach(Node* owner) {
    // Does nothing before attach or while the listener is still registered, so a repeated call
    // adds no second registration.
    if (listener_ && !listener_->isRegistered())
        owner->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, owner);
}
