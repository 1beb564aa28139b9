/*
 * Passes typed text, the delete key and the return key to the one attached target, and drops them
 * while there is none. The touch listener that closes the keyboard is registered as a target
 * attaches and removed as it detaches, and the visibility handler is told after each of those
 * steps.
 */
#include "engine/widgets/Keyboard.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {
namespace {

// Ahead of every node-bound listener, so the keyboard closes before anything reacts to the touch.
constexpr int kOutsideTouchPriority = -1000000;

}  // namespace

Keyboard& Keyboard::getInstance() {
    // Never deleted, so it still works while other static objects are being destroyed.
    static Keyboard* instance = new Keyboard();
    return *instance;
}

void Keyboard::attach(KeyboardTarget* target) {
    if (target == target_)
        return;
    // Closing first lets the old target end its editing; the handler hears false, then true for
    // the new one. With a null `target` the call stops after this close.
    if (target_)
        close();
    target_ = target;
    if (!target_)
        return;
    watchTouches(true);
    if (visibility_)
        visibility_(true);
}

void Keyboard::detach(KeyboardTarget* target) {
    if (!target || target != target_)
        return;
    target_ = nullptr;
    watchTouches(false);
    if (visibility_)
        visibility_(false);
}

void Keyboard::insertText(const std::string& utf8) {
    if (target_ && !utf8.empty())
        target_->keyboardInsertText(utf8);
}

void Keyboard::deleteBackward() {
    if (target_)
        target_->keyboardDeleteBackward();
}

void Keyboard::pressReturn() {
    if (target_)
        target_->keyboardReturn();
}

void Keyboard::close() {
    // Kept in a local because keyboardClosed() may itself detach and clear target_. The detach()
    // below then matches nothing, so the handler is not told twice.
    KeyboardTarget* target = target_;
    if (!target)
        return;
    target->keyboardClosed();
    // A target that did not let go is let go of here.
    detach(target);
}

void Keyboard::watchTouches(bool on) {
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    if (!on) {
        if (outsideTouch_ && outsideTouch_->isRegistered())
            dispatcher.removeEventListener(outsideTouch_);
        return;
    }
    if (!outsideTouch_) {
        outsideTouch_ = EventListenerTouchOneByOne::create();
        outsideTouch_->onTouchBegan = [this](Touch* touch, Event*) {
            if (target_ && !target_->keyboardOwnsPoint(touch->getLocation()))
                close();
            return false;  // never takes the touch
        };
    }
    if (!outsideTouch_->isRegistered())
        dispatcher.addEventListenerWithFixedPriority(outsideTouch_, kOutsideTouchPriority);
}

}  // namespace engine
