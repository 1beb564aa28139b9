/*
 * Draws an arrow from two stacked pictures, a tinted fill and an outline, which turn, scale and
 * move together. A timer under kBobKey calls runPointingAnimation once per interval_, and each
 * call plays an out-and-back move of that same length. The moves are relative, so the two halves
 * must cancel out or the arrow would drift from its place. A new direction_ takes effect in the
 * bob at the next call.
 */
#include "games/kit/MagicArrow.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<MagicArrow> MagicArrow::create(const std::string& direction, bool animate,
                                               const Color3B& color) {
    return createNode<MagicArrow>(direction, animate, color);
}

// Matches the exact upper-case words and leaves `degrees` untouched for any other text, so callers
// set a starting value first.
bool MagicArrow::rotationOf(const std::string& direction, float& degrees) {
    if (direction == "RIGHT")
        degrees = 0;
    else if (direction == "UP")
        degrees = -90;
    else if (direction == "LEFT")
        degrees = -180;
    else if (direction == "DOWN")
        degrees = -270;
    else
        return false;
    return true;
}

bool MagicArrow::init(const std::string& direction, bool animate, const Color3B& color) {
    if (!Node::init())
        return false;
    direction_ = direction;
    interval_ = 1.f;
    fill_ = NodeTools::pictureOrEmpty("DemoGradientArrow.png");
    outline_ = NodeTools::pictureOrEmpty("DemoOutlineArrow.png");
    float degrees = 0;
    // The result is ignored on purpose of the default: an unknown word keeps 0 degrees, the same
    // as "RIGHT".
    rotationOf(direction, degrees);
    for (Sprite* s : {fill_.get(), outline_.get()}) {
        s->setPosition(0, 0);
        s->setRotation(degrees);
    }
    fill_->setColor(color);
    addChild(fill_, 0, "arrowBG");
    addChild(outline_, 1, "arrowFG");
    setContentSize(outline_->getContentSize());
    if (animate)
        schedule([this](float dt) { runPointingAnimation(dt); }, interval_, kBobKey);
    return true;
}

void MagicArrow::setArrowSize(const Size& size) {
    const float w = fill_->getContentSize().width;
    if (w > 0) {
        // Both pictures take the factor from the fill's width, which keeps their proportions: a
        // fill 200 wide and a requested width of 100 give 0.5. The requested height goes only into
        // the content size.
        fill_->setScale(size.width / w);
        outline_->setScale(size.width / w);
    }
    setContentSize(size);
}

void MagicArrow::changeAnimationInterval(float seconds) {
    // Clears every timer on this node, not just the bob. The bob then starts even on an arrow
    // created with `animate` false.
    unscheduleAll();
    interval_ = seconds;
    schedule([this](float dt) { runPointingAnimation(dt); }, interval_, kBobKey);
}

void MagicArrow::changeColor(const Color3B& color) {
    fill_->setColor(color);
}

void MagicArrow::changeOrientation(const std::string& direction) {
    float degrees = 0;
    if (rotationOf(direction, degrees)) {
        fill_->setRotation(degrees);
        outline_->setRotation(degrees);
    }
    direction_ = direction;
}

void MagicArrow::runPointingAnimation(float) {
    const float fw = fill_->getContentSize().width * fill_->getScaleX();
    const float fh = fill_->getContentSize().height * fill_->getScaleY();
    Vec2 away(-0.5f * fw, 0);  // "RIGHT" and every other text
    if (direction_ == "UP")
        away = Vec2(0, -0.5f * fh);
    else if (direction_ == "LEFT")
        away = Vec2(0.5f * fw, 0);
    else if (direction_ == "DOWN")
        away = Vec2(0, 0.5f * fh);
    // Half the interval out, half back: a "RIGHT" arrow drawn 100 wide with a 1 s interval moves
    // 50 left in 0.5 s, then returns.
    const float half = 0.5f * interval_;
    auto bob = Sequence::create(MoveBy::create(half, away), MoveBy::create(half, Vec2(-away.x, -away.y)));
    // A running action belongs to one node, so the outline needs its own copy.
    outline_->runAction(bob->clone());
    fill_->runAction(bob);
}
