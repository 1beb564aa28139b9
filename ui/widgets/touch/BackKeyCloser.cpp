#include "ui/widgets/touch/BackKeyCloser.h"

#include "core/NodeTools.h"
#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;

void BackKeyCloser::attach(Node* owner, IsOpen isOpen, Close close) {
    listener_ = EventListenerKeyboard::create();
    auto takes = [owner, isOpen = std::move(isOpen)] { return isOpen() && NodeTools::isVisible(owner); };
    // The press is swallowed too: the screens act on the release, and a press half heard by one and
    // half by another would leave the screen behind the panel.
    listener_->onKeyPressed = [takes](KeyCode key, Event* event) {
        if (key == KeyCode::BACK && takes())
            event->stopPropagation();
    };
    listener_->onKeyReleased = [takes, close = std::move(close)](KeyCode key, Event* event) {
        if (key != KeyCode::BACK || !takes())
            return;
        event->stopPropagation();
        close();
    };
    reattach(owner);
}

void BackKeyCloser::reattach(Node* owner) {
    if (listener_ && !listener_->isRegistered())
        owner->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, owner);
}
