/*
 * Combines a picture, a lock icon and a callback in a node that takes the picture's size. Both
 * init overloads fall back to an empty sprite when there is no picture, and then share build.
 * Touches reach onTouchBegan, which accepts or refuses them, and onTouchEnded, which tests the box
 * again and calls pushButton. These steps are virtual, so a subclass can replace one and keep the
 * rest.
 */
#include "ui/widgets/buttons/TextureButton.h"

#include "core/NodeTools.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<TextureButton> TextureButton::create(const TexturePtr& texture, Callback callback) {
    auto button = std::make_shared<TextureButton>();
    if (!button->init(texture, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

std::shared_ptr<TextureButton> TextureButton::create(const std::string& imageFile, Callback callback) {
    auto button = std::make_shared<TextureButton>();
    if (!button->init(imageFile, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

bool TextureButton::init(const TexturePtr& texture, Callback callback) {
    if (!Node::init())
        return false;
    auto picture = texture ? Sprite::createWithTexture(texture) : nullptr;
    return build(picture ? picture : Sprite::create(), std::move(callback));
}

bool TextureButton::init(const std::string& imageFile, Callback callback) {
    if (!Node::init())
        return false;
    auto picture = Sprite::create(imageFile);
    return build(picture ? picture : Sprite::create(), std::move(callback));
}

bool TextureButton::build(std::shared_ptr<Sprite> picture, Callback callback) {
    callback_ = std::move(callback);
    buttonSprite_ = std::move(picture);
    const Size size = buttonSprite_->getContentSize();
    // Half the size puts the picture's centre in the middle of the node's box: an 80 by 60 picture
    // sits at (40, 30).
    buttonSprite_->setPosition(size.width / 2, size.height / 2);
    addChild(buttonSprite_);

    auto& cache = SpriteFrameCache::getInstance();
    // The lock is chosen once, here: if its sheet is not loaded yet, the button keeps an empty
    // lock even when the sheet is loaded later.
    lockSprite_ = cache.hasSpriteFrame(kLockFrame) ? Sprite::createWithSpriteFrameName(kLockFrame) : nullptr;
    if (!lockSprite_)
        lockSprite_ = Sprite::create();
    lockSprite_->setPosition(buttonSprite_->getPosition());
    // An empty lock has no width to scale from.
    if (lockSprite_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*lockSprite_, size.width / 2);
    lockSprite_->setVisible(false);
    addChild(lockSprite_, 1);

    setContentSize(size);
    setAnchorPoint(Vec2::anchorMiddle());
    return true;
}

void TextureButton::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    buttonSprite_->setOpacity(opacity);
}

void TextureButton::lockButton(bool locked) {
    lockSprite_->setVisible(locked);
    makeGrayScale(locked);
}

void TextureButton::makeGrayScale(bool grey) {
    buttonSprite_->setGrayScale(grey);
}

void TextureButton::pushButton() {
    fire(callback_);
}

ButtonBase::RefusalRules TextureButton::refusalRules() const {
    RefusalRules rules;
    // A hidden control, or one inside a hidden panel, never takes a touch.
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool TextureButton::inBox(const Touch& touch) const {
    // The bounding box is in the parent's space, so the touch is converted to that space too.
    // Without a parent the touch location is used as it is.
    const Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return hits(getBoundingBox(), p);
}

bool TextureButton::onTouchBegan(Touch* touch, Event*) {
    return !refusesTouch(*touch) && inBox(*touch);
}

// Moves are ignored: a finger may slide off the button and back, since only the points of press
// and release count.
void TextureButton::onTouchMoved(Touch*, Event*) {}

void TextureButton::onTouchEnded(Touch* touch, Event*) {
    if (inBox(*touch))
        pushButton();
}
