/*
 * Keeps a list of sub-items and an index, and holds only the indexed one as a child. Index changes
 * go through showSelected, which swaps the child and takes over its size. Selection is passed on
 * to the shown sub-item, while enabling reaches the whole list.
 */
#include "engine/scene/MenuItemToggle.h"

namespace engine {

std::shared_ptr<MenuItemToggle> MenuItemToggle::createWithCallback(
    Callback callback, const std::vector<std::shared_ptr<MenuItem>>& items) {
    auto item = std::make_shared<MenuItemToggle>();
    if (!item->init() || !item->initWithCallback(std::move(callback), items))
        return nullptr;
    return item;
}

bool MenuItemToggle::initWithCallback(Callback callback,
                                      const std::vector<std::shared_ptr<MenuItem>>& items) {
    if (!MenuItem::initWithCallback(nullptr))
        return false;
    keepCallback<MenuItemToggle>(std::move(callback));
    for (const auto& item : items)
        if (item)
            subItems_.push_back(item);
    selectedIndex_ = 0;
    showSelected();
    return true;
}

void MenuItemToggle::addSubItem(const std::shared_ptr<MenuItem>& item) {
    if (!item)
        return;
    subItems_.push_back(item);
    // Only the first sub-item changes what is shown; later ones just lengthen the cycle.
    if (subItems_.size() == 1)
        showSelected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= subItems_.size())
        return;
    selectedIndex_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    // Removal without cleanup keeps a hidden sub-item's actions and schedules for its next turn.
    for (auto& item : subItems_)
        if (item->getParent() == this)
            removeChild(item.get(), false);
    MenuItem* shown = getSelectedItem();
    if (!shown) {
        setContentSize(Size::zero());
        return;
    }
    const Size size = shown->getContentSize();
    setContentSize(size);
    // Sub-items anchor at their centre by default, so half the size fills the box: a 100 by 40 one
    // goes to (50, 20).
    shown->setPosition(size.width / 2, size.height / 2);
    for (auto& item : subItems_)
        if (item.get() == shown)
            addChild(item);
}

void MenuItemToggle::activate() {
    if (!isEnabled())
        return;
    // With three sub-items the index runs 0, 1, 2, 0. The step happens even when no callback is
    // set.
    if (!subItems_.empty())
        setSelectedIndex((selectedIndex_ + 1) % unsigned(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (auto* item = getSelectedItem())
        item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (auto* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
