#pragma once
#include <functional>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class MenuItemImage;
}

// One level's button in a world's panel: tinted for the world, dimmed with a padlock while locked.
class SDLevelSelectorButton : public engine::Node {
  public:
    // Receives the level button chosen.
    using Callback = std::function<void(SDLevelSelectorButton*)>;
    static std::shared_ptr<SDLevelSelectorButton> create(int level, Callback callback);
    using Node::init;
    virtual bool init(int level, Callback callback);

    // Hands the press on with this button as the sender.
    void menuCallback(engine::Node* sender);
    void setButtonColor(const engine::Color3B& color);
    void setButtonSize(const engine::Size& size);
    void setLocked(bool locked);
    int getLevNum() const { return level_; }
    bool getLocked() const { return locked_; }
    engine::MenuItemImage* getItem() const { return item_.get(); }

  private:
    int level_ = 1;
    Callback callback_;
    std::shared_ptr<engine::MenuItemImage> item_;
    bool locked_ = false;
};
