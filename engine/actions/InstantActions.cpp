/*
 * Carries out the one-step actions: each update does its whole effect at once and ignores the
 * progress value. Each clone is built from the constructor's arguments and then goes through
 * tagged, as create alone would not carry over the tag.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

template <class T>
std::shared_ptr<Action> tagged(std::shared_ptr<T> copy, int tag) {
    copy->setTag(tag);
    return copy;
}

}  // namespace

std::shared_ptr<Action> CallFunc::clone() const {
    return tagged(create(fn_), tag_);
}
void CallFunc::update(float) {
    if (fn_)
        fn_();
}

std::shared_ptr<Action> CallFuncN::clone() const {
    return tagged(create(fn_), tag_);
}
// A callback that takes the node is run only while there is one; CallFunc runs without a target
// too.
void CallFuncN::update(float) {
    if (fn_ && target_)
        fn_(target_);
}

std::shared_ptr<Action> Show::clone() const {
    return tagged(create(), tag_);
}
void Show::update(float) {
    if (target_)
        target_->setVisible(true);
}

std::shared_ptr<Action> Hide::clone() const {
    return tagged(create(), tag_);
}
void Hide::update(float) {
    if (target_)
        target_->setVisible(false);
}

std::shared_ptr<Action> ToggleVisibility::clone() const {
    return tagged(create(), tag_);
}
// Flips whatever the state is at this moment, so running it twice restores the node.
void ToggleVisibility::update(float) {
    if (target_)
        target_->setVisible(!target_->isVisible());
}

std::shared_ptr<Action> Place::clone() const {
    return tagged(create(position_), tag_);
}
void Place::update(float) {
    if (target_)
        target_->setPosition(position_);
}

std::shared_ptr<Action> RemoveSelf::clone() const {
    return tagged(create(cleanup_), tag_);
}
void RemoveSelf::update(float) {
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
