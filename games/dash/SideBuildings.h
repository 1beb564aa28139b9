#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The roadside building strips on both edges of the play column, one left-right pair per screen
// height, scrolled with the track; a strip that leaves the bottom comes back above the top with a
// new picture of its side. Engine thread only.
class SideBuildings : public engine::Node {
  public:
    static constexpr int kLeftTag = 222;
    static constexpr int kRightTag = 333;

    static std::shared_ptr<SideBuildings> create(int count, float width);
    virtual bool init(int count, float width);

    // Moves every strip by dy and recycles the ones below half a screen under the bottom.
    void updateBuildings(float dt, float dy);
    void changeTextureFor(engine::Sprite* strip);
    // Stops recycling: the strips run off the bottom.
    void endScrolling() { scrollingEnded_ = true; }

    const std::vector<std::shared_ptr<engine::Sprite>>& getStrips() const { return strips_; }
    const std::vector<std::string>& getLeftPictures() const { return leftPictures_; }
    const std::vector<std::string>& getRightPictures() const { return rightPictures_; }

  private:
    using engine::Node::init;
    static const std::string& draw(const std::vector<std::string>& pictures);

    int pairCount_ = 0;
    bool scrollingEnded_ = false;
    std::vector<std::string> leftPictures_{"DDLeftSideStrip1.png", "DDLeftSideStrip2.png"};
    std::vector<std::string> rightPictures_{"DDRightSideStrip1.png", "DDRightSideStrip2.png",
                                            "DDRightSideStrip3.png"};
    float trackWidth_ = 0.f;
    std::vector<std::shared_ptr<engine::Sprite>> strips_;
};
