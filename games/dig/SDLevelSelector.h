#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class SDLevelSelectorButton;

// The ten level buttons of the chosen world, in rows of four, four and two.
class SDLevelSelector : public engine::Node {
  public:
    // Receives the level button chosen.
    using Callback = std::function<void(SDLevelSelectorButton*)>;
    static std::shared_ptr<SDLevelSelector> create(const engine::Size& buttonSize, Callback callback);
    using Node::init;
    virtual bool init(const engine::Size& buttonSize, Callback callback);

    // Tints the buttons for the world and padlocks those past the open count.
    void setWorldSelected(int world, int openCount);
    const std::vector<std::shared_ptr<SDLevelSelectorButton>>& getButtons() const { return buttons_; }

  private:
    std::vector<std::shared_ptr<SDLevelSelectorButton>> buttons_;
};
