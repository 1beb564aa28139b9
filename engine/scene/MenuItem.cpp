/*
 * Keeps an item's callback with its enabled and selected flags, which gate activation; the hit
 * test maps a window point into node space and compares it with the content box.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

std::shared_ptr<MenuItem> MenuItem::create(Callback callback) {
    auto item = std::make_shared<MenuItem>();
    if (!item->init() || !item->initWithCallback(std::move(callback)))
        return nullptr;
    return item;
}

bool MenuItem::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::anchorMiddle());
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may remove this item (or its menu); keep both alive while it runs.
    auto hold = self();
    // A callback that calls setCallback replaces callback_ while it runs; the copy keeps the
    // running function and its captures alive until it returns.
    auto callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        selected_ = false;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
