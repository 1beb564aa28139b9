#include "ui/widgets/touch/SwallowingListener.h"

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;

void SwallowingListener::attach(Node* owner, Began began, Handler moved, Handler ended, Handler cancelled) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = std::move(began);
    if (moved)
        listener_->onTouchMoved = std::move(moved);
    if (ended)
        listener_->onTouchEnded = std::move(ended);
    if (cancelled)
        listener_->onTouchCancelled = std::move(cancelled);
    reattach(owner);
}

void SwallowingListener::attachOnce(Node* owner, Began began, Handler ended, Handler cancelled) {
    if (listener_) {
        reattach(owner);
        return;
    }
    attach(
        owner, std::move(began), [](Touch*, Event*) {}, std::move(ended), std::move(cancelled));
}

void SwallowingListener::setIgnoreWhenHidden(bool ignore) {
    if (listener_)
        listener_->setIgnoreWhenHidden(ignore);
}

void SwallowingListener::reattach(Node* owner) {
    if (listener_ && !listener_->isRegistered())
        owner->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, owner);
}
