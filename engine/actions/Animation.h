#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SpriteFrame.h"

namespace engine {

// A frame animation: sprite frames shown one after another, `delayPerUnit` seconds each, `loops`
// times. Shared between the actions that play it.
class Animation {
  public:
    static std::shared_ptr<Animation> createWithSpriteFrames(std::vector<SpriteFramePtr> frames,
                                                             float delayPerUnit, unsigned loops = 1);
    // Frames looked up by name in the sprite-frame cache; a missing name is logged and skipped.
    static std::shared_ptr<Animation> createWithFrameNames(const std::vector<std::string>& names,
                                                           float delayPerUnit, unsigned loops = 1);

    const std::vector<SpriteFramePtr>& getFrames() const { return frames_; }
    void addSpriteFrame(SpriteFramePtr frame);
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d > 0.f ? d : 0.f; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Shows the frame the sprite had before when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // One pass through the frames, in seconds.
    float getDuration() const { return delay_ * float(frames_.size()); }

  private:
    std::vector<SpriteFramePtr> frames_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace engine
