#pragma once
#include <memory>
#include <string>

#include "data/BusyLayer.h"
#include "engine/scene/Label.h"
#include "shell/BusyOverlayNode.h"

namespace engine {
class Sprite;
}  // namespace engine

class SnoutlyClock;
class SnoutlyThinkerWheel;

// The modal busy overlay: dims the window and shows, on a panel in the middle, the mascot's wheel or
// the clock with a short text under it ("Working..."). While it is visible it takes every touch that
// reaches it, animated or not, so nothing under a dimmed screen can be pressed. It reports whether it
// shows to the scene manager's busy flag. Engine thread.
class SnoutlyThinkerLayer : public BusyOverlayNode<BusyLayer> {
  public:
    static std::shared_ptr<SnoutlyThinkerLayer> create();
    bool init() override;
    // Its text as it starts, laid out at the window's size (every switch makes one).
    static engine::Label::TextSpec workingText();
    void addEvents();

    void setThinkerStyle(ThinkerStyle style) override;
    ThinkerStyle getThinkerStyle() const override { return currentStyle_; }
    void setAnimationActive(bool active) override;
    bool isAnimationActive() const override { return animationActive_; }
    void setWorkingText(const std::string& text) override;
    std::string getWorkingText() const override;
    engine::Size getThinkerSize() const override;
    engine::Vec2 getBottomOfThinker() const override;
    // Hides the overlay and stops both animations; the float is the schedule's interval, so a timed
    // wait can end with it.
    virtual void destroyThinkerWheel(float dt = 0);

    SnoutlyThinkerWheel* getWheel() const { return wheelNode_.get(); }
    SnoutlyClock* getClock() const { return clockNode_.get(); }
    engine::Sprite* getPanel() const { return panelSprite_.get(); }
    engine::Label* getLabel() const { return workingLabel_.get(); }

  private:
    void runCurrentStyle();

    ThinkerStyle currentStyle_ = TS_Wheel;
    std::shared_ptr<SnoutlyThinkerWheel> wheelNode_;
    std::shared_ptr<SnoutlyClock> clockNode_;
    bool animationActive_ = false;
    std::shared_ptr<engine::Label> workingLabel_;
    std::shared_ptr<engine::Sprite> panelSprite_;
    std::shared_ptr<engine::Node> thinkerNode_;
};
