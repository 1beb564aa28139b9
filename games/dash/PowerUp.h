#pragma once
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// A pickup in an empty slot of a hazard set: a spinning coin ("Plus Points", 5) or a turning dash
// orb ("Plus Dashes", 1), floating over a pulsing glow. The lap scene reads its effect and consumes
// it, which plays a short vanish; it collides at most once. Engine thread only.
class PowerUp : public engine::Node {
  public:
    static constexpr const char* kCoin = "DDSnoutlyCoin0";
    static constexpr const char* kDashOrb = "DDDashOrb";
    static constexpr const char* kPlusPoints = "Plus Points";
    static constexpr const char* kPlusDashes = "Plus Dashes";
    static constexpr int kFloatTag = 1;

    static std::shared_ptr<PowerUp> create(const std::string& type, const engine::Size& size);
    virtual bool init(const std::string& type, const engine::Size& size);

    // The box in lap-scene coordinates (the parent set lies at x 0).
    engine::Rect getCollisionRect() const;
    // False while hidden or once consumed.
    bool getCollision(const engine::Rect& rect) const;

    const std::string& getPowerUpType() const { return type_; }
    const std::string& getPowerUpEffect() const { return effect_; }
    float getEffectValue() const { return effectValue_; }
    void setPowerUpType(const std::string& type) { type_ = type; }
    void setPowerUpEffect(const std::string& effect) { effect_ = effect; }
    void setEffectValue(float value) { effectValue_ = value; }
    int getUsesLeft() const { return usesLeft_; }

    void setPowerUpSize(const engine::Size& size);
    void consumePowerUp();

    void addGlow();
    void startFloating();
    void startSpinning();
    void startRotating();
    // The coin's endless spin through its frames and the orb's endless turn, for any sprite.
    static std::shared_ptr<engine::Action> spinAction();
    static std::shared_ptr<engine::Action> turnAction();

    engine::Sprite* getSprite() const { return sprite_.get(); }
    engine::Sprite* getGlow() const { return glow_.get(); }

  private:
    using engine::Node::init;
    void fitSprite();

    int usesLeft_ = 1;
    float consumeDuration_ = 0.25f;
    std::string type_;
    std::string effect_;
    float effectValue_ = 0.f;
    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<engine::Sprite> glow_;
};
