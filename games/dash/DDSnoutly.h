#pragma once
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// The mascot as the runner draws it: a small running sprite over its shadow that jumps, dashes, is
// hit and sticks in mud, and carries the state flags the lap scene checks before a hazard hurts or a
// jump or dash starts. The holder moves the sprite and the shadow (or the node itself). Engine
// thread only.
class DDSnoutly : public engine::Node {
  public:
    static constexpr int kRunTag = 0;
    static constexpr int kShadowRunTag = 1;
    // getStatus indexes.
    static constexpr int kInTheAir = 3;
    static constexpr int kCanJump = 4;
    static constexpr int kInvulnerable = 5;
    static constexpr int kHit = 6;

    static constexpr const char* kSheet = "DDTrackSnoutly.plist";
    static constexpr const char* kRunnerSheet = "DDSpriteSheet.plist";
    static constexpr float kJumpUpDelay = 0.0075f;
    static constexpr float kJumpDownDelay = 0.5775f;
    static constexpr float kLandingSoundDelay = 0.51f;
    static constexpr float kLandDelay = 0.61f;
    static constexpr float kHitSeconds = 0.2f;
    static constexpr float kHitInvulnerableSeconds = 0.3f;
    static constexpr float kDashSeconds = 2.0f;
    static constexpr float kMudSeconds = 3.0f;
    static constexpr float kMudCloudInterval = 0.2f;
    static constexpr int kAirZ = 4;
    static constexpr int kGroundZ = 2;

    static std::shared_ptr<DDSnoutly> create();
    bool init() override;

    engine::Sprite* getSprite() const { return sprite_.get(); }
    engine::Sprite* getShadow() const { return shadow_.get(); }
    // The stand-in for the drawing batch that holds the sprite and the shadow.
    engine::Node* getBatch() const { return batch_.get(); }
    // 3 in the air, 4 can jump, 5 invulnerable, 6 hit; any other index false.
    bool getStatus(int index) const;

    void startRunning(float dt = 0);
    void stopRunning(float dt = 0);
    void jumpSnoutly();
    void dashSnoutly();
    void startHit(float dt = 0);
    // Stuck in mud: no jumping until three seconds after the last call.
    void preventJump();

    void trueIsUp(float dt);
    void falseIsUp(float dt);
    void landingSound(float dt);
    void landSnoutly(float dt);
    void makeClouds(float dt);
    void falseInvulnerable(float dt);
    void stopHit(float dt);
    void trueCanJump(float dt);
    virtual void makeMudClouds(float dt);

    // The runner's width on screen: 0.13 of the 9:16 column.
    float runnerWidth() const;

  private:
    using Steps = std::vector<std::shared_ptr<engine::FiniteTimeAction>>;
    static Steps wobbleSteps(int times);
    void runSteps(engine::Node& target, const Steps& steps);
    void showFrame(const char* frameName);
    engine::Vec2 cloudStart(float dx, float dy) const;

    engine::Size winSize_;
    std::shared_ptr<engine::Node> batch_;
    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<engine::Sprite> shadow_;
    std::shared_ptr<engine::Action> runCycle_;
    std::shared_ptr<engine::Action> shadowRunCycle_;
    Steps wobble_;
    Steps shadowWobble_;
    Steps dashWobble_;
    Steps shadowDashWobble_;
    bool inTheAir_ = false;
    bool canJump_ = true;
    bool hit_ = false;
    bool invulnerable_ = false;
};
