#pragma once
#include <memory>
#include <vector>

#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item that steps through its sub-items (one state each) on every activation: the next state
// is shown and selected before the callback runs, so the callback reads the new index. Only the
// selected sub-item is shown; the item takes its size.
class MenuItemToggle : public MenuItem {
  public:
    using Callback = SenderCallback<MenuItemToggle>;
    static std::shared_ptr<MenuItemToggle> createWithCallback(
        Callback callback, const std::vector<std::shared_ptr<MenuItem>>& items);
    virtual bool initWithCallback(Callback callback, const std::vector<std::shared_ptr<MenuItem>>& items);

    void addSubItem(const std::shared_ptr<MenuItem>& item);
    // Out-of-range indexes are ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;
    const std::vector<std::shared_ptr<MenuItem>>& getSubItems() const { return subItems_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    using MenuItem::initWithCallback;
    void showSelected();

    std::vector<std::shared_ptr<MenuItem>> subItems_;
    unsigned int selectedIndex_ = 0;
};

}  // namespace engine
