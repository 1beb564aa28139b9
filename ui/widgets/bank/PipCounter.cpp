/*
 * Builds a row of pip sprites and switches their picture and colour as the active index moves.
 * init loads the sprite sheet before updateView creates the pips by frame name. The active index
 * and colour are kept apart from the sprites, so both can be set while no pip is active.
 */
#include "ui/widgets/bank/PipCounter.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<PipCounter> PipCounter::create(int count) {
    return createNode<PipCounter>(count);
}

bool PipCounter::init(int count) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    // A negative count becomes an empty row.
    count_ = std::max(0, count);
    updateView(0);
    return true;
}

void PipCounter::updateView(float /*dt*/) {
    if (count_ == 0)
        return;
    Size pip;
    // Starts after the pips already made, so a repeated call adds the missing ones and no
    // duplicates.
    for (int i = static_cast<int>(pips_.size()); i < count_; ++i) {
        auto sprite = Sprite::createWithSpriteFrameName(i == active_ ? kActive : kInactive);
        if (!sprite)
            return;  // the missing frame is logged; the row stays as far as it got
        pip = sprite->getContentSize();
        sprite->setScale(1);
        // Pips of width 10 have their centres at 5, 25 and 45; the row of three is (2 * 3 - 1) *
        // 10 = 50 wide.
        sprite->setPosition(i * 2 * pip.width + pip.width / 2, pip.height / 2);
        if (i == active_)
            sprite->setColor(activeColor_);
        addChild(sprite);
        pips_.push_back(sprite);
    }
    // When the loop added nothing, the size has to come from an existing pip, or the row would
    // shrink to zero.
    if (!pips_.empty())
        pip = pips_.front()->getContentSize();
    setContentSize({(2 * count_ - 1) * pip.width, pip.height});
}

void PipCounter::setActivePip(int index) {
    // Stored unchecked, so getActivePip returns an index outside the row just as it was given.
    active_ = index;
    for (int i = 0; i < static_cast<int>(pips_.size()); ++i) {
        auto& pip = pips_[static_cast<size_t>(i)];
        if (i == index) {
            pip->setSpriteFrame(kActive);
            pip->setColor(activeColor_);
        } else {
            pip->setSpriteFrame(kInactive);
            pip->setColor(Color3B::white());
        }
    }
}

void PipCounter::setActivePipColor(const Color3B& color) {
    activeColor_ = color;
    // Without an active pip the colour is still kept and used by the next setActivePip.
    if (active_ >= 0 && active_ < static_cast<int>(pips_.size()))
        pips_[static_cast<size_t>(active_)]->setColor(color);
}

int PipCounter::getActivePip() const {
    return active_;
}
