/*
 * Shows one of up to three child pictures according to the item's enabled and selected flags. The
 * setters put a picture into its slot through replace, and slot and flag changes made here end in
 * updateImagesVisibility, which picks the visible one. The item's size is copied from the normal
 * picture when that picture is set.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(const std::shared_ptr<Node>& normal,
                                                       const std::shared_ptr<Node>& selected,
                                                       const std::shared_ptr<Node>& disabled,
                                                       Callback callback) {
    auto item = std::make_shared<MenuItemSprite>();
    if (!item->init() || !item->initWithNormalSprite(normal, selected, disabled, std::move(callback)))
        return nullptr;
    return item;
}

bool MenuItemSprite::initWithNormalSprite(const std::shared_ptr<Node>& normal,
                                          const std::shared_ptr<Node>& selected,
                                          const std::shared_ptr<Node>& disabled, Callback callback) {
    if (!initWithCallback(nullptr))
        return false;
    keepCallback<MenuItemSprite>(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The old picture is removed with cleanup, so its actions and schedules end. The new one is
// anchored and placed at zero to put its corner on the item's origin, where the hit box starts.
void MenuItemSprite::replace(std::shared_ptr<Node>& slot, const std::shared_ptr<Node>& image) {
    if (slot == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot = image;
    if (slot) {
        slot->setAnchorPoint(Vec2::zero());
        slot->setPosition(Vec2::zero());
        addChild(slot);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(const std::shared_ptr<Node>& image) {
    replace(normal_, image);
    setContentSize(normal_ ? normal_->getContentSize() : Size::zero());
}
void MenuItemSprite::setSelectedImage(const std::shared_ptr<Node>& image) {
    replace(selected_, image);
}
void MenuItemSprite::setDisabledImage(const std::shared_ptr<Node>& image) {
    replace(disabled_, image);
}

// A disabled item without a disabled picture shows the normal one; if that is missing too, nothing
// is shown.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n)
            n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base clears the selected flag when disabling, so the pictures must be chosen after it.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine
