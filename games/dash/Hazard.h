#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class SpriteFrameCache;
}  // namespace engine

// One obstacle in a slot of a hazard set, typed from its entry in "Hazards.json": its picture, its
// damage and flags, and its own behaviours (lane-switching traffic, the laser robot, things rolling
// across, bouncing things, the jump rope), which run once its set is in the running scene. The lap
// scene asks it for collisions each frame. Engine thread only.
class Hazard : public engine::Node {
  public:
    // Ids with their own handling.
    static constexpr int kRaisedId = 2;
    static constexpr int kSmallId = 3;
    static constexpr int kNarrowId = 4;
    static constexpr int kNoHitId = 8;
    static constexpr int kLaserId = 9;
    static constexpr int kChopperId = 11;
    static constexpr int kJumpRopeId = 13;
    static constexpr int kLaserDamage = 10;
    static constexpr float kLaserSpeed = 500.f;
    static constexpr float kShootInterval = 2.7f;

    static std::shared_ptr<Hazard> create();
    bool init() override;

    // Types the hazard from the table entry named `name` and starts its behaviours; returns the entry
    // (empty for a name the table lacks: then the hazard shows nothing and never collides).
    json::Object setType(const std::string& name);

    int getID() const { return id_; }
    int getDamage() const { return damage_; }
    bool getUpperLevel() const { return upperLevel_; }
    bool getPreventJump() const { return preventJump_; }
    bool getMidLane() const { return midLane_; }
    bool getLaneSwitch() const { return laneSwitch_; }
    bool getShoot() const { return shoot_; }
    bool getMoveAcross() const { return moveAcross_; }
    bool getJump() const { return jump_; }
    bool getStartsRaised() const { return startsRaised_; }
    engine::Sprite* getSprite() const { return sprite_.get(); }
    engine::Sprite* getShadow() const { return shadow_.get(); }

    // The collision box in lap-scene coordinates (the set lies at x 0 and scrolls vertically).
    engine::Rect getCollisionRect() const;
    // Whether the box meets `rect`; false while hidden, untyped or without a picture.
    bool getCollision(const engine::Rect& rect) const;

    std::vector<std::shared_ptr<engine::Sprite>> getLazers() const { return lazers_; }
    // Forgets one laser; the caller takes it out of the scene.
    void removeLazer(engine::Sprite* laser);

    void triggerLaneSwitch(float dt);
    void playChopperSound(float dt);
    void playEngineSound(float dt);
    void triggerShoot(float dt);
    void firingSpriteChange(float dt);
    void triggerMoveAcross(float dt);
    void triggerJump(float dt);
    void setUp(float dt);
    void setDown(float dt);
    void jumpRopeCallback(float dt);
    void playBounce();
    void playMudSound();

  private:
    void sizeSprite();
    void addShadow();
    void startBobbing();
    void startLaneSwitch();
    void startShooting();
    void startMovingAcross();
    void startJumping();
    void startJumpRope();
    engine::Vec2 worldPosition() const;

    engine::Size winSize_;
    std::vector<std::shared_ptr<engine::Sprite>> lazers_;
    engine::SpriteFrameCache* frameCache_ = nullptr;
    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<engine::Sprite> shadow_;
    int id_ = -1;
    int damage_ = 0;
    bool upperLevel_ = false;
    bool preventJump_ = false;
    bool laneSwitch_ = false;
    bool midLane_ = false;
    bool shoot_ = false;
    bool moveAcross_ = false;
    bool jump_ = false;
    bool startsRaised_ = false;
};
