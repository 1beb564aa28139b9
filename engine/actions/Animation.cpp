/*
 * Builds the frame list and timing that an Animate action plays. Both factories end in
 * addSpriteFrame, which drops null frames, so the list never holds one.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<Animation> Animation::createWithSpriteFrames(std::vector<SpriteFramePtr> frames,
                                                             float delayPerUnit, unsigned loops) {
    auto a = std::make_shared<Animation>();
    for (auto& f : frames) a->addSpriteFrame(std::move(f));
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

std::shared_ptr<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names,
                                                           float delayPerUnit, unsigned loops) {
    std::vector<SpriteFramePtr> frames;
    for (const auto& name : names) {
        if (auto f = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
            frames.push_back(std::move(f));
        else
            log("Animation: no sprite frame '%s'", name.c_str());
    }
    // Skipped names shorten the animation instead of leaving a gap: 5 names at 0.1 s with one
    // missing play for 0.4 s a pass.
    return createWithSpriteFrames(std::move(frames), delayPerUnit, loops);
}

void Animation::addSpriteFrame(SpriteFramePtr frame) {
    if (frame)
        frames_.push_back(std::move(frame));
}

}  // namespace engine
