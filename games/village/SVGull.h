#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A small flapping flock, gulls by day and bats by night (fixed when it is made). On the play scene
// it circles the village one leg every 15 s; on the chooser it flies left and right near the top.
// Positions are relative to the node, which its screen puts at the window's centre.
class SVGull : public engine::Node {
  public:
    static std::shared_ptr<SVGull> create(float scale);
    // The flock's sheet: bats at night, birds by day.
    static std::string sheet();
    using Node::init;
    virtual bool init(float scale);

    // The play scene's flight: corner 1 (below the bottom left) to 2 (above the top left) to 3 (right
    // of the middle right) and back to 1, one leg of 10 s; a flock still on its way does nothing.
    void moveGulls(float dt);
    // Switches to the chooser's flight and starts it at once.
    void selDrawGulls();
    void selMoveGulls(float dt);

    engine::Sprite* getFlock() const { return flock_.get(); }
    engine::Node* getBatch() const { return batch_.get(); }
    bool isBats() const { return bats_; }
    float getScale() const { return scale_; }
    // The three corners of the play scene's flight, in the node's space.
    engine::Vec2 corner(int n) const;

    static constexpr const char* kFlockName = "flock";
    static constexpr const char* kMoveKey = "moveGulls";
    static constexpr const char* kSelMoveKey = "selMoveGulls";
    static constexpr float kLegSeconds = 10.f;

  private:
    float scale_ = 1;
    bool bats_ = false;
    engine::Size win_;
    float flockW_ = 0, flockH_ = 0;
    std::shared_ptr<engine::Node> batch_;
    std::shared_ptr<engine::Sprite> flock_;
};
