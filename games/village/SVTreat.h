#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

// A treat dropped by a building or the road's vehicle: a glowing picture that can be tapped for
// points until it has aged 10 s, then fades. The play scene ages it from its own per-frame step, so
// it stands still while the game is paused.
class SVTreat : public engine::Node {
  public:
    static constexpr float kLifetime = 10.f;
    static constexpr float kExpireFade = 3.f;

    static std::shared_ptr<SVTreat> create(float width, const std::string& pictureName, int plot);
    using Node::init;
    virtual bool init(float width, const std::string& pictureName, int plot);

    void update(float dt) override;
    void fadeTreat(float seconds);

    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    int getSiteNum() const { return plot_; }
    bool getIsExpiring() const { return expiring_; }
    void setIsExpiring(bool expiring) { expiring_ = expiring; }
    float getAge() const { return age_; }
    const std::string& getPictureName() const { return pictureName_; }
    engine::Sprite* getPicture() const { return picture_.get(); }
    engine::ParticleSystem* getGlow() const { return glow_.get(); }

  private:
    engine::Size win_;
    std::shared_ptr<engine::Sprite> picture_;
    std::shared_ptr<engine::ParticleSystem> glow_;
    float width_ = 0, height_ = 0;
    float lifetime_ = kLifetime;
    float age_ = 0;
    std::string pictureName_;
    int plot_ = 0;
    bool expiring_ = false;
};
