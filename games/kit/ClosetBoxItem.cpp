/*
 * Builds a picture card that fits its image to a given size and can show a worn state or wiggle.
 * init() takes the image from the record's own texture or from a sheet frame and falls back to a
 * plain coloured layer, so the other methods use the picture without a null check. Each fit stores
 * its scale as the resting scale, from which the wiggle grows and to which it returns. The check
 * mark is optional and is tested before use.
 */
#include "games/kit/ClosetBoxItem.h"

#include "core/WebTextureNode.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/ClosetText.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<ClosetBoxItem> ClosetBoxItem::create(const closetItemInfo& info, const Size& size) {
    auto card = std::make_shared<ClosetBoxItem>();
    if (!card->init(info, size))
        return nullptr;
    return card;
}

bool ClosetBoxItem::init(const closetItemInfo& record, const Size& size) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    // Parks the card one size to the left of and below its parent's origin, so whoever adds it has
    // to place it.
    setPosition(-size.width, -size.height);
    info_ = record;

    std::shared_ptr<Sprite> sprite;
    if (info_.itemSource != 0) {
        if (info_.texture && !info_.texture->getFileName().empty())
            sprite = Sprite::createWithTexture(info_.texture->getTexture());
    } else if (!info_.displayFileName.empty()) {
        sprite = Sprite::createWithSpriteFrameName(info_.displayFileName);
    }

    float w = size.width, h = size.height;
    const Size own = sprite ? sprite->getContentSize() : Size();
    if (sprite && own.width > 0 && own.height > 0) {
        float scale;
        // The longer side fills the card, unless the shorter is over three quarters of it; then
        // only 75% of the card is used. In a 100 by 100 card, a 200 by 100 picture gets scale 0.5
        // and is drawn 100 by 50, while a 100 by 90 one gets 0.75 and is drawn 75 by 67.5.
        if (own.width > own.height) {
            if (own.height / own.width > 0.75f) {
                w *= 0.75f;
                h *= 0.75f;
            }
            scale = w / own.width;
        } else {
            if (own.width / own.height > 0.75f) {
                w *= 0.75f;
                h *= 0.75f;
            }
            scale = h / own.height;
        }
        sprite->setScale(scale);
        baseScale_ = scale;
        picture_ = sprite;
    } else {
        // A card still has to be seen and picked up when its picture is missing.
        log("ClosetBoxItem: no picture for %s; showing a stand-in", info_.itemName.c_str());
        auto stand = ColorLayer::create(Color4B(200, 200, 205, 255), size.width, size.height);
        stand->setAnchorPoint({0.5f, 0.5f});
        stand->setIgnoreAnchorPointForPosition(false);
        picture_ = stand;
        baseScale_ = 1.f;
        placeholder_ = true;
    }
    picture_->setPosition(0, 0);
    addChild(picture_, 0);

    checkMark_ = Sprite::create("GreenCheckMark.png");
    if (checkMark_) {
        // w and h may have been cut to 75% above, so the mark is sized and placed by the reduced
        // box.
        const float markH = checkMark_->getContentSize().height;
        if (markH > 0)
            checkMark_->setScale((h / 3.f) / markH);
        checkMark_->setPosition(0.35f * w, -0.2f * h);
        checkMark_->setVisible(false);
        addChild(checkMark_, 2);
    }
    return true;
}

std::string ClosetBoxItem::getItemName() const {
    if (info_.itemSource == 1)
        return info_.itemName;
    return ClosetText::itemNameOf(info_.displayName);
}

void ClosetBoxItem::setItemWorn(bool w) {
    worn_ = w;
    picture_->setOpacity(w ? 125 : 255);
    if (checkMark_)
        checkMark_->setVisible(w);
}

void ClosetBoxItem::setItemSize(const Size& size) {
    setContentSize(size);
    const Size own = picture_->getContentSize();
    if (placeholder_ || own.width <= 0 || own.height <= 0) {
        picture_->setContentSize(size);
        baseScale_ = 1.f;
        return;
    }
    baseScale_ = own.width > own.height ? size.width / own.width : size.height / own.height;
    picture_->setScale(baseScale_);
}

void ClosetBoxItem::startWiggling() {
    SoundManager::playSound("menuclickv3.mp3");
    picture_->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(0.1f, 5.f), RotateTo::create(0.1f, -5.f))));
    picture_->runAction(ScaleTo::create(0.1f, baseScale_ * 1.25f));
}

void ClosetBoxItem::stopWiggling() {
    // Stopping the actions leaves the picture at whatever angle and size it had reached, so both
    // are put back here.
    picture_->stopAllActions();
    picture_->setRotation(0.f);
    picture_->setScale(baseScale_);
}
