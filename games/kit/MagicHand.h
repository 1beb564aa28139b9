#pragma once
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A tutorial hand that taps a spot: its fingertip comes down on the node's origin and a star
// lights there.
class MagicHand : public engine::Node {
  public:
    static constexpr const char* kTapKey = "tapAnimation";
    // How far the fingertip rests from the spot, and how far a press moves it.
    static constexpr float kOffset = 10.f;

    static std::shared_ptr<MagicHand> create();
    bool init() override;

    // Scales the hand to the width and the star to 0.85 of it; the size becomes the content size.
    void setHandSize(const engine::Size& size);
    // Tints the hand.
    void setColor(const engine::Color3B& color) override;
    // One tap of 0.55 s.
    void tapAnimation(float dt = 0);
    // Taps every `seconds`, the first one interval from now.
    void setTapInterval(float seconds);
    void stopTapping();
    void setTouchDown();
    void setTouchUp();
    // Puts the fingertip on the spot (0, 0).
    void resetHand();
    void invisStar();

    engine::Sprite* getHand() const { return hand_.get(); }
    engine::Sprite* getStar() const { return star_.get(); }
    const engine::Size& getWindowSize() const { return winSize_; }

  private:
    engine::Size winSize_;
    std::shared_ptr<engine::Sprite> hand_;
    std::shared_ptr<engine::Sprite> star_;
};
