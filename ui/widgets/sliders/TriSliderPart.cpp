/*
 * Turns vertical finger travel into cents, and cents into a drawing. Each move is measured from
 * lastTouch_ as a fraction of the part's height and changes the value by that fraction of the
 * income, within what is unassigned or held. Save and Give may then snap, the scale is redrawn and
 * the callback fires. The owner has to answer with setValueRemaining, since the next downward move
 * is capped by that number.
 */
#include "ui/widgets/sliders/TriSliderPart.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<TriSliderPart> TriSliderPart::create(const std::string& type, int64_t totalCents,
                                                     const Size& size, Callback callback) {
    auto part = createNode<TriSliderPart>(type, totalCents, size, std::move(callback));
    if (part)
        part->addEvents();
    return part;
}

bool TriSliderPart::init(const std::string& type, int64_t totalCents, const Size& size, Callback callback) {
    if (!Node::init())
        return false;
    // The sheet has to be loaded before the three sprites below can be found by frame name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    type_ = type;
    total_ = totalCents;
    valueRemaining_ = totalCents;
    currentValue_ = 0;
    callback_ = std::move(callback);
    const float w = size.width;

    plate_ = Sprite::createWithSpriteFrameName("Scale.png");
    figure_ = Sprite::createWithSpriteFrameName(type + "SnoutlyFront.png");
    rope_ = Sprite::createWithSpriteFrameName("ScaleRope.png");
    if (!plate_ || !figure_ || !rope_)
        return false;
    NodeTools::scaleToWidth(*plate_, w);
    addChild(plate_, 2);
    const float p = plateHeight();

    figure_->setAnchorPoint(Vec2(0.5f, 0.f));
    NodeTools::scaleToWidth(*figure_, 0.6f * w);
    figure_->setPosition(0, -0.4f * p);
    addChild(figure_, 1);
    // Read after scaleToWidth, so the base is the fitted size; the full income doubles it.
    baseFigureScale_ = figure_->getScaleX();
    largestFigureScale_ = 2.f * baseFigureScale_;
    basePlateScale_ = plate_->getScaleX();
    largestPlateScale_ = 2.f * basePlateScale_;

    rope_->setScaleY(0.f);
    // Anchored at its top edge, the rope grows downward when its y scale rises from 0.
    rope_->setAnchorPoint(Vec2(0.5f, 1.f));
    rope_->setPosition(0, 0.5f * p);
    addChild(rope_, 0);
    return true;
}

float TriSliderPart::plateHeight() const {
    return plate_->getContentSize().height * plate_->getScaleY();
}

int64_t TriSliderPart::stepFor(int64_t total) {
    if (total <= 100)
        return 0;
    return total < 501 ? 5 : total < 1000 ? 10 : total < 2000 ? 25 : total < 3000 ? 50 : 100;
}

// The lower limit matches stepFor, which gives 0 up to 100 cents. Spend does not snap, so it can
// take odd cents.
bool TriSliderPart::snaps() const {
    return total_ >= 101 && (type_ == "Save" || type_ == "Give");
}

void TriSliderPart::setCurrentValue(int64_t cents) {
    currentValue_ = std::max<int64_t>(0, cents);
    adjustToNewPercent(total_ > 0 ? float(double(currentValue_) / double(total_)) : 0.f);
}

void TriSliderPart::adjustToNewPercent(float share) {
    const float h = getContentSize().height;
    // Without income there is no share to draw: the scale stays at its base size.
    if (total_ <= 0)
        share = 0.f;
    const float ropeH = rope_->getContentSize().height;
    rope_->setScaleY(ropeH > 0 ? share * h / ropeH : 0.f);
    // Has to come before the plate is placed, because plateHeight depends on the scale set here.
    // It works from currentValue_, not from share, so callers update the value first.
    scalePig();
    const float plateY = rope_->getPositionY() - share * h - plateHeight() / 2;
    plate_->setPosition(0, plateY);
    figure_->setPosition(0, plateY - 0.4f * plateHeight());
}

// Grows in a straight line with the share: half the income draws both sprites at 1.5 times their
// base scale.
void TriSliderPart::scalePig(float) {
    const float f = total_ > 0 ? float(double(currentValue_) / double(total_)) : 0.f;
    figure_->setScale(baseFigureScale_ + f * (largestFigureScale_ - baseFigureScale_));
    plate_->setScale(basePlateScale_ + f * (largestPlateScale_ - basePlateScale_));
}

// The parent's space matches getPosition and does not turn with the part while it sways.
Vec2 TriSliderPart::inParent(const Touch& touch) const {
    return getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
}

bool TriSliderPart::handleTouchBegan(Touch* touch, Event*) {
    // Nothing to split: the scales take no drags.
    if (total_ <= 0 || refusesTouch(*touch))
        return false;
    const float w = getContentSize().width, h = getContentSize().height, p = plateHeight();
    const Vec2 at = inParent(*touch);
    const Vec2 pos = getPosition();
    // The area spans the rope's travel plus the plate: with a height of 200 and a plate of 40 it
    // runs from 220 below the origin to 20 above it.
    if (!hits(Rect(pos.x - w / 2, pos.y - h - p / 2, w, h + p), at))
        return false;
    lastTouch_ = at;
    return true;
}

void TriSliderPart::handleTouchMoved(Touch* touch, Event*) {
    handleTouch(inParent(*touch));
}

void TriSliderPart::handleTouchEnded(Touch* touch, Event*) {
    handleTouch(inParent(*touch));
    swaySwing();
    dragSoundPlayed_ = false;
}

// Shares already set by earlier moves stay; only the final point is not applied.
void TriSliderPart::handleTouchCancelled(Touch*, Event*) {
    swaySwing();
    dragSoundPlayed_ = false;
}

void TriSliderPart::handleTouch(const Vec2& point) {
    const float d = point.y - lastTouch_.y;
    const float h = getContentSize().height;
    if (d == 0.f || h <= 0.f || total_ <= 0)
        return;
    const int64_t step = stepFor(total_);
    // With a height of 200 and an income of 1000 cents, a travel of 50 moves 250 cents; fractions
    // of a cent are dropped.
    const int64_t moved = static_cast<int64_t>(std::fabs(d) / h * static_cast<float>(total_));
    if (d < 0) {
        if (!dragSoundPlayed_ && SoundManager::getSoundState()) {
            SoundManager::playSound(kDragSound);
            dragSoundPlayed_ = true;
        }
        const int64_t delta = std::max<int64_t>(0, std::min(moved, valueRemaining_));
        currentValue_ += delta;
        // Goes up to the next multiple of the step: an income of 1234 has a step of 25, so 137
        // becomes 150. A drag that takes the whole rest skips this, which lets the last odd cents
        // be assigned.
        if (valueRemaining_ > delta && snaps() && step > 0)
            currentValue_ += step - currentValue_ % step;
    } else {
        // Returns without moving lastTouch_, so after pulling past empty the finger must come back
        // below that point before money is added again.
        if (currentValue_ < 1)
            return;
        const int64_t delta = std::min(moved, currentValue_);
        currentValue_ -= delta;
        if (valueRemaining_ > delta && snaps() && step > 0) {
            // Rounds what lies outside this scale, not its own value: with an income of 1234 and a
            // value of 500, 734 is outside, so 16 more come off to make it 750. The cap keeps the
            // value from going below 0.
            int64_t t = step - ((total_ - currentValue_) % step);
            if (t > currentValue_)
                t = currentValue_;
            currentValue_ -= t;
        }
    }
    adjustToNewPercent(float(double(currentValue_) / double(total_)));
    fire(callback_);
    lastTouch_ = point;
}

void TriSliderPart::swaySwing(float) {
    SoundManager::playSound(kDragSound);
    stopAllActions();
    // A swing stopped halfway leaves the part tilted, and the relative turns below would carry
    // that tilt along. From 0 they go to 7, 0, -7 and back to 0 in two seconds.
    setRotation(0.f);
    runAction(Sequence::create(EaseOut::create(RotateBy::create(0.5f, 7.f), 2.f),
                               EaseIn::create(RotateBy::create(0.5f, -7.f), 2.f),
                               EaseOut::create(RotateBy::create(0.5f, -7.f), 2.f),
                               EaseIn::create(RotateTo::create(0.5f, 0.f), 2.f)));
}
