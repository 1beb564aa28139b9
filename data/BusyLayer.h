#pragma once
#include <memory>
#include <string>

#include "data/ThinkerStyle.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// What the data manager asks of its modal busy layer. The shell's overlay implements it and the shell
// installs its factory at start-up (DataManager::setBusyLayerFactory); without one the manager keeps a
// plain stand-in, so the data layer never includes the shell's widgets.
class BusyLayer : public engine::Node {
  public:
    // The wheel or the clock; the pop-up style is not the layer's and changes nothing.
    virtual void setThinkerStyle(ThinkerStyle style) = 0;
    virtual ThinkerStyle getThinkerStyle() const = 0;
    // Runs or stops the current style's animation; visibility is the owner's to set.
    virtual void setAnimationActive(bool active) = 0;
    virtual bool isAnimationActive() const = 0;
    virtual void setWorkingText(const std::string& text) = 0;
    virtual std::string getWorkingText() const = 0;
    // The panel's size and lower-left corner, in the layer's space; the load bar is placed against them.
    virtual engine::Size getThinkerSize() const = 0;
    virtual engine::Vec2 getBottomOfThinker() const = 0;
};
