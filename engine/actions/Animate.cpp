/*
 * Maps an action's progress from 0 to 1 onto the frames of an Animation and sets the sprite's
 * frame only when the step changes. startWithTarget notes the sprite and its frame, which stop can
 * put back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate::Animate(std::shared_ptr<Animation> animation) : animation_(std::move(animation)) {
    setDuration(animation_ ? animation_->getDuration() * float(animation_->getLoops()) : 0.f);
}

std::shared_ptr<Action> Animate::clone() const {
    auto copy = create(animation_);
    copy->setTag(tag_);
    return copy;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    // Steps count from 0, so -1 makes the first update after a restart set its frame again.
    shown_ = -1;
}

void Animate::stop() {
    if (sprite_ && target_ && animation_ && animation_->getRestoreOriginalFrame() && original_)
        sprite_->setSpriteFrame(original_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || !target_ || !animation_)
        return;
    const auto& frames = animation_->getFrames();
    if (frames.empty())
        return;
    long n = long(frames.size());
    // With 4 frames and 2 loops there are 8 steps; t = 0.625 gives step 5, which is frame 1 of the
    // second pass. The small addend keeps a product rounded just below a whole number from showing
    // its frame late.
    long total = n * long(std::max(1u, animation_->getLoops()));
    // Index over every frame of every loop; the end shows the last frame.
    long step =
        t >= 1.f ? total - 1 : std::min(total - 1, long(std::floor(double(t) * double(total) + 1e-6)));
    if (step == shown_)
        return;
    shown_ = step;
    sprite_->setSpriteFrame(frames[size_t(step % n)]);
}

}  // namespace engine
