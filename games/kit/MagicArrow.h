#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A tutorial arrow: a tinted fill under an outline, pointing "RIGHT", "UP", "LEFT" or "DOWN" (any
// other text points right) and bobbing toward its direction once per interval.
class MagicArrow : public engine::Node {
  public:
    static constexpr const char* kBobKey = "runPointingAnimation";

    static std::shared_ptr<MagicArrow> create(const std::string& direction, bool animate,
                                              const engine::Color3B& color);
    using Node::init;
    virtual bool init(const std::string& direction, bool animate, const engine::Color3B& color);

    // Scales the fill to the width (uniformly), the outline alike; the size becomes the content size.
    void setArrowSize(const engine::Size& size);
    // Restarts the bob every `seconds` from now (also on an arrow made without animation).
    void changeAnimationInterval(float seconds);
    void changeColor(const engine::Color3B& color);
    // Turns to one of the four directions; another text keeps the rotation. The text is kept either way.
    void changeOrientation(const std::string& direction);
    // One bob: away from the direction, then back toward it, half the interval each.
    void runPointingAnimation(float dt = 0);

    const std::string& getDirection() const { return direction_; }
    float getBobInterval() const { return interval_; }
    engine::Sprite* getFill() const { return fill_.get(); }
    engine::Sprite* getOutline() const { return outline_.get(); }
    // The rotation of a direction; false for a text outside the four.
    static bool rotationOf(const std::string& direction, float& degrees);

  private:
    std::string direction_;
    float interval_ = 1.f;
    std::shared_ptr<engine::Sprite> fill_;
    std::shared_ptr<engine::Sprite> outline_;
};
