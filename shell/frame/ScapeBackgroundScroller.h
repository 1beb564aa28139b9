#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// The background of every frame: the sky, a skyline standing on the bottom bar, and clouds that drift
// right to left, faster the higher they fly, and come back from the right once they leave on the left.
// Each cloud keeps its own speed factor in its node name ("%.4f"). The frame's per-frame update drives
// it; it does not schedule itself.
class ScapeBackgroundScroller : public engine::Node {
  public:
    static constexpr const char* kCloudFrame = "ScapeCloud.png";
    static constexpr const char* kSkylineFrame = "BuildingSilhouettes.png";

    static std::shared_ptr<ScapeBackgroundScroller> create(const engine::Color4B& sky);
    virtual bool init(const engine::Color4B& sky);

    // Moves the clouds by one frame of `dt` seconds.
    void update(float dt) override;
    void scrollChunks(float dt, float speed, const std::vector<std::shared_ptr<engine::Node>>& clouds);

    void setSkyColor(const engine::Color4B& sky);
    void setSilhouettePosition(const engine::Vec2& position);
    void destroyAllClouds();

    const std::vector<std::shared_ptr<engine::Node>>& getClouds() const { return clouds_; }
    float getSpeed() const { return speed_; }
    const engine::Size& getCloudSize() const { return cloudSize_; }
    // The factor a cloud carries in its name.
    static float speedFactorOf(const engine::Node& cloud);

  private:
    void giveNewFactor(engine::Node& cloud, float y) const;

    float speed_ = 20.f;
    engine::Size cloudSize_;
    std::vector<std::shared_ptr<engine::Node>> clouds_;
};
