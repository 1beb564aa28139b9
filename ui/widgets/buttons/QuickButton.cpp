/*
 * Builds its children from stored names: initAtSize records them and calls setContentSize, whose
 * override runs updateButton to create or refit the sprite and label. A touch goes from
 * handleTouchBegan to buttonPressed, and its end or cancel to buttonReleased, which may fire the
 * callback. Later picture changes go through showFrame, which refits the sprite each time because
 * frames can differ in size.
 */
#include "ui/widgets/buttons/QuickButton.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<QuickButton> QuickButton::create(const std::string& label, const std::string& image,
                                                 const std::string& selectedImage, Callback callback) {
    auto button = createNode<QuickButton>(label, image, selectedImage, std::move(callback));
    if (button)
        button->addEvents();
    return button;
}

bool QuickButton::init(const std::string& label, const std::string& image, const std::string& selectedImage,
                       Callback callback) {
    const float side = 0.1f * Director::getInstance()->getWinSize().width;
    return initAtSize(label, image, selectedImage, std::move(callback), Size(side, side));
}

bool QuickButton::initAtSize(const std::string& label, const std::string& image,
                             const std::string& selectedImage, Callback callback, const Size& size) {
    if (!Node::init())
        return false;
    labelText_ = label;
    image_ = image;
    selectedImage_ = selectedImage;
    callback_ = std::move(callback);
    // Must come before setContentSize, which lays nothing out while this is false. Until then a
    // size change cannot build children from names that are not set yet.
    initialised_ = true;
    setContentSize(size);
    return true;
}

void QuickButton::setContentSize(const Size& size) {
    ButtonBase::setContentSize(size);
    if (initialised_)
        updateButton();
}

void QuickButton::showFrame(const std::string& frame) {
    if (!buttonSprite_)
        return;
    // A missing frame is only logged: the sprite keeps the picture it has and is still refitted.
    if (auto sf = SpriteFrameCache::getInstance().getSpriteFrameByName(frame))
        buttonSprite_->setSpriteFrame(sf);
    else
        log("QuickButton: no sprite frame \"%s\"", frame.c_str());
    fitSprite();
}

void QuickButton::fitSprite() {
    // Stretched to exactly the button's size, whatever the frame's own size.
    const Size size = getContentSize();
    const Size own = buttonSprite_->getContentSize();
    if (own.width > 0 && own.height > 0) {
        buttonSprite_->setScaleX(size.width / own.width);
        buttonSprite_->setScaleY(size.height / own.height);
    }
}

void QuickButton::updateButton() {
    const Size size = getContentSize();
    const Vec2 centre = Vec2::zero();  // laid out around the button's own origin
    if (!buttonSprite_) {
        buttonSprite_ = Sprite::createWithSpriteFrameName(image_);
        if (!buttonSprite_) {
            log("QuickButton: no sprite frame \"%s\"", image_.c_str());
            // An empty sprite stands in, so the code below has an object to place. The next layout
            // asks for the frame again through showFrame.
            buttonSprite_ = Sprite::create();
        }
        addChild(buttonSprite_, 0);
    } else {
        showFrame(image_);
    }
    buttonSprite_->setPosition(centre);
    fitSprite();

    if (!buttonLabel_) {
        buttonLabel_ = Label::createWithTTF(labelText_, kFont, 0.25f * size.height);
        buttonLabel_->setTextColor(Color4B::white());
        addChild(buttonLabel_, 1);
    } else {
        buttonLabel_->setFontSize(0.25f * size.height);
    }
    buttonLabel_->setPosition(centre);
    // Undoes the shrink of an earlier layout before the width is limited again. At 200 by 80 the
    // font size is 20 and the label may be 170 wide.
    buttonLabel_->setScale(1.f);
    buttonLabel_->scaleDownToWidth(0.85f * size.width);
}

ButtonBase::RefusalRules QuickButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    rules.whenDisabled = true;
    return rules;
}

bool QuickButton::onPicture(const Touch& touch) const {
    // The point is converted to the button's own space, which is where the sprite's bounding box
    // lies, so the two can be compared directly.
    return buttonSprite_ && hits(buttonSprite_->getBoundingBox(), convertTouchToNodeSpace(touch));
}

bool QuickButton::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !onPicture(*touch))
        return false;
    buttonPressed();
    return true;
}

void QuickButton::handleTouchEnded(Touch* touch, Event*) {
    // Read again at release: a button hidden or disabled during the press goes back to its rest
    // frame without firing.
    const bool shown = isShownFor(*this, Visibility::WholeTree) && enabled_;
    buttonReleased(shown && onPicture(*touch));
}

void QuickButton::handleTouchCancelled(Touch*, Event*) {
    buttonReleased(false);
}

void QuickButton::buttonPressed() {
    showFrame(selectedImage_);
}

void QuickButton::buttonReleased(bool inside) {
    showFrame(image_);
    if (!inside)
        return;
    if (!callback_) {
        log("QuickButton \"%s\": no callback; the tap does nothing", labelText_.c_str());
        return;
    }
    fire(callback_);
}
