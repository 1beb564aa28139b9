/*
 * Wraps one menu item as a level button and passes its presses, with itself as the sender, to the
 * callback given at creation. Size, tint and dimming are applied to the item, while the padlock is
 * a separate child found by its name. Set the size before locking, because a new padlock takes its
 * scale from the item's.
 */
#include "games/dig/SDLevelSelectorButton.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<SDLevelSelectorButton> SDLevelSelectorButton::create(int level, Callback callback) {
    return createNode<SDLevelSelectorButton>(level, std::move(callback));
}

bool SDLevelSelectorButton::init(int level, Callback callback) {
    if (!Node::init())
        return false;
    level_ = level;
    callback_ = std::move(callback);
    const std::string n = std::to_string(level);
    item_ =
        MenuItemImage::createWithSpriteFrameNames("SDlevel" + n + "btn.png", "SDlevel" + n + "btnfade.png",
                                                  [this](Node* sender) { menuCallback(sender); });
    item_->setName("button");
    // The world's colour and a locked level's dimming show on the item's pictures.
    item_->setCascadeOpacityEnabled(true);
    item_->setCascadeColorEnabled(true);
    auto menu = Menu::create({item_});
    menu->alignItemsVertically();
    menu->setPosition(Vec2());
    addChild(menu, 1);
    return true;
}

// A locked button reports its press too; the receiver compares the level with what is unlocked.
void SDLevelSelectorButton::menuCallback(Node*) {
    if (callback_)
        callback_(this);
}

void SDLevelSelectorButton::setButtonColor(const Color3B& color) {
    item_->setColor(color);
}

void SDLevelSelectorButton::setButtonSize(const Size& size) {
    const float w = item_->getContentSize().width;
    // A picture without width keeps its scale, which avoids dividing by zero.
    if (w > 0)
        item_->setScale(size.width / w);
    if (auto* lock = getChildByName("lock"))
        lock->setScale(item_->getScale());
}

void SDLevelSelectorButton::setLocked(bool locked) {
    locked_ = locked;
    if (locked) {
        // Finding the padlock by name keeps a repeated lock from adding a second one.
        if (auto* lock = getChildByName("lock")) {
            lock->setVisible(true);
        } else if (auto padlock = Sprite::createWithSpriteFrameName("SDpadlock.png")) {
            padlock->setName("lock");
            padlock->setScale(0.75f * item_->getScale());
            addChild(padlock, 2);
        }
        item_->setOpacity(155);
    } else {
        if (auto* lock = getChildByName("lock"))
            lock->removeFromParent();
        item_->setOpacity(255);
    }
}
