/*
 * Keeps two pictures but one sprite: subclasses change what the sprite shows through selected_ and
 * unselected_. Both init paths note the kind of picture source and then meet in build, which
 * stores the callback and makes the sprite. The setters that touch the sprite use it unchecked, so
 * an init must have run first.
 */
#include "ui/widgets/buttons/PictureButton.h"

#include "engine/scene/Sprite.h"

using namespace engine;

bool PictureButton::init(const std::string& unselectedImage, const std::string& selectedImage,
                         Callback callback) {
    if (!Node::init())
        return false;
    usesSpriteFrames_ = false;
    unselected_ = ButtonImage(unselectedImage, false);
    selected_ = ButtonImage(selectedImage, false);
    return build(std::move(callback));
}

bool PictureButton::initWithSpriteFrame(const std::string& unselectedFrame, const std::string& selectedFrame,
                                        Callback callback) {
    if (!Node::init())
        return false;
    usesSpriteFrames_ = true;
    unselected_ = ButtonImage(unselectedFrame, true);
    selected_ = ButtonImage(selectedFrame, true);
    return build(std::move(callback));
}

bool PictureButton::build(Callback callback) {
    callback_ = std::move(callback);
    buttonSprite_ = unselected_.makeSprite();
    buttonSprite_->setPosition(0, 0);
    addChild(buttonSprite_, 1);
    setContentSize(buttonSprite_->getContentSize());
    return true;
}

void PictureButton::setButtonSize(const Size& size) {
    setContentSize(size);
    // A 50 by 40 picture in a 100 by 60 button is scaled by 2 and 1.5. A side of zero keeps scale
    // 1 instead of dividing by zero.
    const Size own = buttonSprite_->getContentSize();
    buttonSprite_->setScale(own.width > 0 ? size.width / own.width : 1.f,
                            own.height > 0 ? size.height / own.height : 1.f);
}

void PictureButton::setUnselectedImage(const std::string& image) {
    unselected_ = ButtonImage(image, usesSpriteFrames_);
    unselected_.showOn(*buttonSprite_);
}

void PictureButton::setSelectedImage(const std::string& image) {
    selected_ = ButtonImage(image, usesSpriteFrames_);
}
