#pragma once
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class HazardSet;

// Builds every hazard set of one run from the level's entry in "LevelDefinitions.json" ("Number of
// Sets" sets, each of a difficulty drawn from "Set Difficulty Range") and hands them out last-created
// first; after the last, each call gives a new end marker (a plain node with tag 100). A missing or
// broken level entry is logged and builds no set, so the run meets its end marker at once.
class LevelGenerator : public engine::Node {
  public:
    static constexpr int kEndMarkerTag = 100;

    static std::shared_ptr<LevelGenerator> create(int level);
    virtual bool init(int level);

    // The next set (the caller owns it from now on), or a fresh end marker when none is left.
    std::shared_ptr<engine::Node> getNextSet();

    int getNumberOfSets() const { return numberOfSets_; }
    const std::vector<int>& getDifficulties() const { return difficulties_; }
    size_t getSetsLeft() const { return sets_.size(); }

  private:
    using engine::Node::init;
    bool readLevel(int level);

    engine::Size winSize_;
    int numberOfSets_ = 0;
    std::vector<int> difficulties_;
    std::vector<std::shared_ptr<HazardSet>> sets_;
};
