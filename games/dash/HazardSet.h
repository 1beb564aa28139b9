#pragma once
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// One screenful of the runner's track: fifteen slots (three lanes by five rows) filled from one
// layout, drawn at random, of its difficulty in "HazardSets.json": hazards, and in the "none"
// slots now and then a coin or a dash orb (named "Power Up"). Its content size is the window.
// A bad table or layout is logged and leaves the slots it spoils empty. Engine thread only.
class HazardSet : public engine::Node {
  public:
    static constexpr int kSlots = 15;
    static constexpr const char* kPowerUpName = "Power Up";

    static std::shared_ptr<HazardSet> create(int difficulty);
    virtual bool init(int difficulty);

    int getDifficulty() const { return difficulty_; }
    const std::vector<engine::Vec2>& getSlotPositions() const { return slotPositions_; }
    // Slot k's centre for a window: lane k % 3 and row k / 3 from the bottom left.
    static engine::Vec2 slotCentre(int slot, const engine::Size& window);

  private:
    using engine::Node::init;
    void fillSlot(int slot, const std::string& name);
    void addPowerUp(int slot);

    engine::Size winSize_;
    std::vector<engine::Vec2> slotPositions_;
    int difficulty_ = 0;
};
