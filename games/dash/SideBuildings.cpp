/*
 * Stacks left and right strips one window height apart and moves them by the distance the caller
 * passes to updateBuildings. Both sides share one strip list, and a strip's tag decides which
 * picture list it draws from when it is recycled.
 */
#include "games/dash/SideBuildings.h"

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DataStorage.h"

std::shared_ptr<SideBuildings> SideBuildings::create(int count, float width) {
    return engine::createNode<SideBuildings>(count, width);
}

const std::string& SideBuildings::draw(const std::vector<std::string>& pictures) {
    // The upper bound is the last valid index, 2 for the three right pictures, so the list must
    // not be empty.
    return pictures[size_t(DataStorage::getRandomIntInRange(0, int(pictures.size()) - 1))];
}

bool SideBuildings::init(int count, float width) {
    if (!Node::init())
        return false;
    pairCount_ = count;
    trackWidth_ = width;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size box = UITools::getScaleScreen();
    const float margin = (win.width - box.width) / 2;
    for (int i = 0; i < count; ++i) {
        const std::string& leftName = draw(leftPictures_);
        const std::string& rightName = draw(rightPictures_);
        auto left = engine::Sprite::create(leftName);
        auto right = engine::Sprite::create(rightName);
        // A pair is added whole or not at all; a skipped one leaves its window height empty. The
        // height check also guards the division below.
        if (!left || !right || left->getContentSize().height <= 0)
            continue;
        // The right strip takes the left one's scale, so the two match in height only if their
        // pictures do.
        const float scale = 0.8f * box.height / left->getContentSize().height;
        const float y = 0.5f * win.height + float(i) * win.height;
        left->setScale(scale);
        left->setPosition(margin, y);
        left->setTag(kLeftTag);
        addChild(left, 1);
        strips_.push_back(left);
        right->setScale(scale);
        right->setPosition(win.width - margin, y);
        right->setTag(kRightTag);
        addChild(right, 1);
        strips_.push_back(right);
    }
    return true;
}

void SideBuildings::updateBuildings(float, float dy) {
    const float h = engine::Director::getInstance()->getWinSize().height;
    for (const auto& strip : strips_) {
        strip->setPositionY(strip->getPositionY() + dy);
        // With a window 1000 high, three pairs start at 500, 1500 and 2500; a strip passing below
        // -500 gets a new picture and goes to 2500.
        if (strip->getPositionY() < -0.5f * h && !scrollingEnded_) {
            changeTextureFor(strip.get());
            strip->setPositionY(2.5f * h);
        }
    }
}

void SideBuildings::changeTextureFor(engine::Sprite* strip) {
    if (!strip)
        return;
    if (strip->getTag() == kLeftTag)
        strip->setTexture(draw(leftPictures_));
    else if (strip->getTag() == kRightTag)
        strip->setTexture(draw(rightPictures_));
}
