#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and turns touches into item activations: a touch that begins on an enabled,
// visible item selects it; moving onto another item selects that one instead, moving off selects
// none; releasing activates the item still selected. The menu swallows the touches it takes, and
// takes none while it (or an ancestor) is hidden or while it is disabled, nor on items scrolled out
// of a clipping ancestor. One touch at a time.
//
// Like a layer it covers the window: by default it sits at the window's centre, and items placed at
// (0, 0) stand there; the align operations lay the items out around the menu's origin.
class Menu : public Node {
  public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> create(std::initializer_list<std::shared_ptr<MenuItem>> items);
    static std::shared_ptr<Menu> createWithArray(const std::vector<std::shared_ptr<MenuItem>>& items);
    bool init() override;
    virtual bool initWithArray(const std::vector<std::shared_ptr<MenuItem>>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // In a row (or column) centred on the menu's origin, items `padding` points apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }
    void alignItemsVerticallyWithPadding(float padding);

    // The item under a touch, front-most first; null when none.
    MenuItem* getItemForTouch(const Touch& touch) const;
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    std::shared_ptr<MenuItem> selectedItem_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
