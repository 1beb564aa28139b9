/*
 * Runs a picture button whose pressable area has a size of its own, centred on the origin and kept
 * apart from the content size. The two init paths differ in how they make the pictures and meet in
 * build. An accepted touch shows the pressed picture, leaving the area or ending the touch brings
 * the normal one back, and the callback fires only when the touch ends inside. The begin, move and
 * end handlers share the test in inArea.
 */
#include "ui/widgets/buttons/DoubleAreaButton.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<DoubleAreaButton> DoubleAreaButton::create(const std::string& normalImage,
                                                           const std::string& selectedImage,
                                                           Callback callback) {
    auto button = std::make_shared<DoubleAreaButton>();
    if (!button->init(normalImage, selectedImage, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

std::shared_ptr<DoubleAreaButton> DoubleAreaButton::createWithSpriteFrame(const std::string& normalFrame,
                                                                          const std::string& selectedFrame,
                                                                          Callback callback) {
    auto button = std::make_shared<DoubleAreaButton>();
    if (!button->initWithSpriteFrame(normalFrame, selectedFrame, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

bool DoubleAreaButton::init(const std::string& normalImage, const std::string& selectedImage,
                            Callback callback) {
    if (!Node::init())
        return false;
    imageType_ = IMAGE_TYPE_FILE;
    normal_ = ButtonImage(normalImage, false);
    selected_ = ButtonImage(selectedImage, false);
    return build(std::move(callback));
}

bool DoubleAreaButton::initWithSpriteFrame(const std::string& normalFrame, const std::string& selectedFrame,
                                           Callback callback) {
    if (!Node::init())
        return false;
    imageType_ = IMAGE_TYPE_FRAME;
    normal_ = ButtonImage(normalFrame, true);
    selected_ = ButtonImage(selectedFrame, true);
    return build(std::move(callback));
}

bool DoubleAreaButton::build(Callback callback) {
    callback_ = std::move(callback);
    buttonSprite_ = normal_.makeSprite();
    buttonSprite_->setPosition(0, 0);
    addChild(buttonSprite_, 1);
    setContentSize(buttonSprite_->getContentSize());
    // Starts as the picture's own size. setButtonSize does not touch it, so resizing the button
    // leaves the pressable area as it was.
    touchAreaSize_ = getContentSize();
    return true;
}

void DoubleAreaButton::setButtonSize(const Size& size) {
    setContentSize(size);
    const Size own = buttonSprite_->getContentSize();
    // Fits the picture's longer side and keeps its proportions: 200 by 100 in a 50 by 50 button
    // gets scale 0.25 and is drawn 50 by 25. The shorter side is not checked, so 200 by 150 in 100
    // by 20 is drawn 75 high. A square picture follows the width.
    if (own.height > own.width) {
        if (own.height > 0)
            buttonSprite_->setScale(size.height / own.height);
    } else if (own.width > 0) {
        buttonSprite_->setScale(size.width / own.width);
    }
}

void DoubleAreaButton::setButtonTouched() {
    // A pressed picture that cannot be had leaves the sprite as it is, so the button still works
    // without a visible change.
    selected_.showOn(*buttonSprite_);
}

void DoubleAreaButton::setButtonReleased() {
    normal_.showOn(*buttonSprite_);
}

Rect DoubleAreaButton::getTouchArea() const {
    return Rect(-touchAreaSize_.width / 2, -touchAreaSize_.height / 2, touchAreaSize_.width,
                touchAreaSize_.height);
}

ButtonBase::RefusalRules DoubleAreaButton::refusalRules() const {
    RefusalRules rules;
    // A hidden control, or one inside a hidden panel, never takes a touch.
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool DoubleAreaButton::inArea(const Touch& touch) const {
    // The point is converted to the button's own space because the area is centred on 0, 0 there.
    // An area without width or height takes no touch.
    return hits(getTouchArea(), convertTouchToNodeSpace(touch));
}

bool DoubleAreaButton::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !inArea(*touch))
        return false;
    setButtonTouched();
    return true;
}

void DoubleAreaButton::handleTouchMoved(Touch* touch, Event*) {
    // Only releases: sliding back in does not show the pressed picture again, though lifting the
    // finger there still fires, since handleTouchEnded tests the final point alone.
    if (!inArea(*touch))
        setButtonReleased();
}

void DoubleAreaButton::handleTouchEnded(Touch* touch, Event*) {
    if (inArea(*touch))
        fire(callback_);
    setButtonReleased();
}

void DoubleAreaButton::handleTouchCancelled(Touch*, Event*) {
    setButtonReleased();
}
