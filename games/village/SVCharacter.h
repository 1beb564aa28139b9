#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "games/village/SVBuilding.h"

namespace engine {
class Sprite;
}
class Snoutly;

// A resident of a village building: the mascot in the player's outfit for the mayor's houses, or a
// figure from the building kind's own picture set. It comes out for walks, carries hit points while
// it is out, and pays points when tapped.
class SVCharacter : public engine::Node {
  public:
    static constexpr const char* kMascot = "Snoutly";
    static constexpr int kFigureZ = 4;

    static std::shared_ptr<SVCharacter> create(float scale, const std::string& name,
                                               const SVBuilding& building);
    using Node::init;
    virtual bool init(float scale, const std::string& name, const SVBuilding& building);

    float getWidth() const;
    float getHeight() const;
    float getYAdjust() const { return yAdjust_; }
    const std::string& getBuildingName() const { return building_.name; }
    const std::string& getName() const { return name_; }
    const SVBuilding& getBuilding() const { return building_; }
    float getCharacterScale() const { return scale_; }

    int getHitPoints() const { return hitPoints_; }
    void setHitPoints(int points) { hitPoints_ = points; }
    void addHitPoint(float dt = 0);
    void subtractHitPoint(float dt = 0);
    // `change` one-shot timers ("Add0".. or "Subtract0"..), all firing after `delay`, each changing the
    // hit points by one.
    void scheduleHPChange(int change, float delay);

    void flashCharacter(float dt = 0);
    void fadeCharIn(float delay);
    void fadeCharOut(float delay);
    void flipCharacterX(float delay, bool faceRight);

    // Whether the resident still runs a walk, its wobble or a door sound.
    bool isActing() const;

    Snoutly* getMascot() const { return mascot_.get(); }
    engine::Sprite* getSprite() const { return sprite_.get(); }
    // The figure shown: the mascot or the sprite (null when the picture was missing).
    engine::Node* getFigure() const;

  private:
    float scale_ = 1.f;
    engine::Size screen_;
    std::string name_;
    SVBuilding building_;
    int hitPoints_ = 0;
    float yAdjust_ = 0.f;
    std::shared_ptr<Snoutly> mascot_;
    std::shared_ptr<engine::Sprite> sprite_;
};
