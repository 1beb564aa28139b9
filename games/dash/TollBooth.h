#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The toll booth with its arm: the arm swings up (90 degrees counter-clockwise about its left end)
// or down, at most once per arm speed. Engine thread only.
class TollBooth : public engine::Node {
  public:
    static constexpr const char* kUp = "up";
    static constexpr const char* kDown = "down";

    static std::shared_ptr<TollBooth> create(const engine::Size& size);
    using Node::init;
    virtual bool init(const engine::Size& size);

    // "up" or "down"; ignored within the arm speed of the last change, for the current status and
    // for any other text.
    void setArmStatus(const std::string& status);

    const std::string& getArmStatus() const { return armStatus_; }
    float getArmSpeed() const { return armSpeed_; }
    engine::Sprite* getBooth() const { return booth_.get(); }
    engine::Sprite* getArm() const { return arm_.get(); }

  private:
    float armSpeed_ = 0.5f;
    std::string armStatus_ = kDown;
    double lastChange_ = 0;  // 0: never
    std::shared_ptr<engine::Sprite> booth_;
    std::shared_ptr<engine::Sprite> arm_;
};
