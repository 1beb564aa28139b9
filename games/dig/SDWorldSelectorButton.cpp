/*
 * Builds one world's button as a menu with a single picture item, and keeps its padlock and
 * dimming in step with the locked flag. init() has to succeed first, because setLocked() and
 * setButtonSize() use the item without a null check. The padlock is a child found by its name,
 * "lock", so no pointer to it is kept. Locking changes the look and the flag only: a press still
 * reaches the callback, which has to decide what a locked world does.
 */
#include "games/dig/SDWorldSelectorButton.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<SDWorldSelectorButton> SDWorldSelectorButton::create(int world, Callback callback) {
    return createNode<SDWorldSelectorButton>(world, std::move(callback));
}

bool SDWorldSelectorButton::init(int world, Callback callback) {
    if (!Node::init())
        return false;
    world_ = world;
    callback_ = std::move(callback);
    const std::string n = std::to_string(world);
    // The pictures are picked by number: world 2 uses SDworld2btn.png and SDworld2btnfade.png.
    item_ = MenuItemImage::createWithSpriteFrameNames("SDworld" + n + "btn.png",
                                                      "SDworld" + n + "btnfade.png", [this](Node* sender) {
                                                          if (callback_)
                                                              callback_(sender);
                                                      });
    item_->setScale(1);
    item_->setTag(1);
    // The dimming of a locked world shows on the item's pictures.
    item_->setCascadeOpacityEnabled(true);
    auto menu = Menu::create({item_});
    menu->setPosition(Vec2());
    addChild(menu, 1);
    setContentSize(item_->getContentSize());
    return true;
}

void SDWorldSelectorButton::setLocked(bool locked) {
    // Only the step from unlocked to locked adds a padlock, so locking twice does not stack a
    // second one.
    if (locked && !locked_) {
        if (auto lock = Sprite::createWithSpriteFrameName("SDpadlock.png")) {
            lock->setName("lock");
            lock->setScale(item_->getScale());
            addChild(lock, 2);
        }
        item_->setOpacity(155);
    } else if (!locked) {
        if (auto* lock = getChildByName("lock"))
            lock->removeFromParent();
        item_->setOpacity(255);
    }
    locked_ = locked;
}

void SDWorldSelectorButton::setButtonSize(const Size& size) {
    const float w = item_->getContentSize().width;
    // Only the width sets the scale: a picture 200 wide asked to be 100 wide gets 0.5. A width of
    // zero would divide by zero, so the scale is then left alone.
    if (w > 0)
        item_->setScale(size.width / w);
    if (auto* lock = getChildByName("lock"))
        lock->setScale(item_->getScale() / 2);
    setContentSize(size);
}
