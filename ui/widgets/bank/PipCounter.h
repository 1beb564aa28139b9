#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A row of step markers, one pip width apart: the active pip shows the active picture in the active
// colour, the others the inactive picture in white. Callers scale and place the row as a whole; it
// takes no touches.
class PipCounter : public engine::Node {
  public:
    static constexpr const char* kSheet = "CW_ComponentsSS.plist";
    static constexpr const char* kActive = "Pip_Active.png";
    static constexpr const char* kInactive = "Pip_Inactive.png";

    static std::shared_ptr<PipCounter> create(int count);
    using Node::init;
    virtual bool init(int count);
    virtual void updateView(float dt);
    // Any index outside the row leaves no pip active.
    virtual void setActivePip(int index);
    virtual void setActivePipColor(const engine::Color3B& color);
    virtual int getActivePip() const;

    int getPipCount() const { return count_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getPips() const { return pips_; }
    const engine::Color3B& getActivePipColor() const { return activeColor_; }

  private:
    int count_ = 0;
    int active_ = -1;
    engine::Color3B activeColor_ = engine::Color3B::white();
    std::vector<std::shared_ptr<engine::Sprite>> pips_;
};
