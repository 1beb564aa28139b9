#pragma once
#include <memory>
#include <string>

#include "data/BusyLayer.h"

// The busy layer of a data manager built without the shell's factory (the data layer's own tests and
// tools): it keeps what the manager asks of the layer (shown, animating, text, style) so the
// manager's decisions can be seen, and draws nothing.
class ThinkerStandIn : public BusyLayer {
  public:
    static std::shared_ptr<ThinkerStandIn> create();

    void setThinkerStyle(ThinkerStyle style) override {
        if (style != TS_BankPopUp)
            style_ = style;
    }
    ThinkerStyle getThinkerStyle() const override { return style_; }
    void setAnimationActive(bool active) override { animating_ = active; }
    bool isAnimationActive() const override { return animating_; }
    void setWorkingText(const std::string& text) override { text_ = text; }
    std::string getWorkingText() const override { return text_; }
    engine::Size getThinkerSize() const override { return engine::Size::zero(); }
    engine::Vec2 getBottomOfThinker() const override { return engine::Vec2::zero(); }

  private:
    bool animating_ = false;
    std::string text_ = "Working...";
    ThinkerStyle style_ = TS_Wheel;
};
