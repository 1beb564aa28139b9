/*
 * Declares a node that wraps a single menu item, remembers its world number and passes presses on
 * to the callback given at creation.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class MenuItemImage;
}

// One world's button on the dig selection: its picture, dimmed with a padlock while locked.
class SDWorldSelectorButton : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static std::shared_ptr<SDWorldSelectorButton> create(int world, Callback callback);
    using Node::init;
    virtual bool init(int world, Callback callback);

    void setLocked(bool locked);
    void setButtonSize(const engine::Size& size);
    int getWorldNum() const { return world_; }
    bool getLocked() const { return locked_; }
    engine::MenuItemImage* getItem() const { return item_.get(); }

  private:
    int world_ = 1;
    Callback callback_;
    std::shared_ptr<engine::MenuItemImage> item_;
    // setLocked() compares this with the new value before it adds a padlock, so change it only
    // there.
    bool locked_ = false;
};
