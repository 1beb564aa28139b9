/*
 * Looks a sheet frame up once, when the value is built, but leaves an image file to be loaded when
 * shown, so a frame unknown at construction stays missing for this value.
 */
#include "ui/widgets/buttons/ButtonImage.h"

#include <utility>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

ButtonImage::ButtonImage(std::string name, bool isFrame) : name_(std::move(name)), isFrame_(isFrame) {
    if (isFrame_ && !name_.empty())
        frame_ = SpriteFrameCache::getInstance().getSpriteFrameByName(name_);
}

bool ButtonImage::showOn(Sprite& sprite) const {
    if (isFrame_) {
        if (!frame_)
            return false;
        sprite.setSpriteFrame(frame_);
        return true;
    }
    return !name_.empty() && sprite.setTexture(name_);
}

std::shared_ptr<Sprite> ButtonImage::makeSprite() const {
    std::shared_ptr<Sprite> sprite;
    if (isFrame_)
        sprite = frame_ ? Sprite::createWithSpriteFrame(frame_) : nullptr;
    else if (!name_.empty())
        sprite = Sprite::create(name_);
    // DoubleAreaButton::build uses the result without a null check, so a failed file load ends
    // here too.
    return sprite ? sprite : Sprite::create();
}
