#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

// Stands in for the modal busy layer until the shell's own arrives: it keeps what the data manager
// asks of the layer (shown, animating, text, style) so the manager's decisions can be seen.
class ThinkerStandIn : public engine::Node {
  public:
    static std::shared_ptr<ThinkerStandIn> create();

    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void setThinkerText(const std::string& text) { text_ = text; }
    const std::string& getThinkerText() const { return text_; }
    void setThinkerStyle(int style) { style_ = style; }
    int getThinkerStyle() const { return style_; }

  private:
    bool animating_ = false;
    std::string text_ = "Working...";
    int style_ = 0;
};
