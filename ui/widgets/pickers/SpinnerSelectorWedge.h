#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One wedge of the games wheel: a tinted slice pointing along the wedge's own rightward axis from the
// wheel's centre, with the game's icon in a frame near the rim. The wedge sits on the wheel's turning
// disc, so its icon's place around the wheel follows both rotations.
class SpinnerSelectorWedge : public engine::Node {
  public:
    static std::shared_ptr<SpinnerSelectorWedge> create(float radius, const std::string& game,
                                                        const engine::Color3B& colour);
    using Node::init;
    virtual bool init(float radius, const std::string& game, const engine::Color3B& colour);

    // The icon's centre from the wheel's centre (degrees counter-clockwise from the rightward axis).
    engine::Vec2 getIconPoint() const;
    // A point in the wheel's parent's coordinates on the icon's frame.
    bool getIsPointInIcon(const engine::Vec2& point) const;
    // A window point within 36 degrees either side of the wedge's axis.
    bool getIsPointInWedge(const engine::Vec2& worldPoint) const;

    const std::string& getGame() const { return game_; }
    const std::string& getGameImageString() const { return gameImageString_; }
    float getRadius() const { return radius_; }
    engine::Color3B getWedgeColor() const;
    void setGame(const std::string& name) { game_ = name; }
    void setWedgeColor(const engine::Color3B& colour);
    // Lays slice and frame out for a wedge pointing up; the icon keeps its place.
    void setRadius(float r);

    engine::Sprite* getIconFrame() const { return iconFrame_.get(); }
    engine::Sprite* getSlice() const { return slice_.get(); }

    // The icon file of a game's name: its prefix and "WheelButtonUnselected.png".
    static std::string iconFileFor(const std::string& game);

  private:
    float radius_ = 0.f;
    std::string game_;
    std::string gameImageString_;
    std::shared_ptr<engine::Sprite> slice_;
    std::shared_ptr<engine::Sprite> iconFrame_;
};
