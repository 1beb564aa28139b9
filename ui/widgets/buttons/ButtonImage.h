#pragma once
#include <memory>
#include <string>

#include "engine/scene/SpriteFrame.h"

namespace engine {
class Sprite;
}

// One of a picture button's pictures: an image file, or a frame of a sprite sheet already loaded.
// A frame is held for as long as this value lives, so a purge of the frames nothing shows
// (SpriteFrameCache::removeUnusedSpriteFrames) cannot take a button's pressed picture away.
class ButtonImage {
  public:
    ButtonImage() = default;
    // A frame name that the cache does not know is logged by the cache and shows nothing.
    ButtonImage(std::string name, bool isFrame);

    const std::string& getName() const { return name_; }
    bool isFrame() const { return isFrame_; }
    const engine::SpriteFramePtr& getFrame() const { return frame_; }

    // Shows the picture on `sprite` (a file replaces its texture, a frame is shown); false, with the
    // sprite unchanged, when the picture cannot be had.
    bool showOn(engine::Sprite& sprite) const;
    // A sprite of the picture; an empty sprite when the picture cannot be had, so layouts still work.
    std::shared_ptr<engine::Sprite> makeSprite() const;

  private:
    std::string name_;
    bool isFrame_ = false;
    engine::SpriteFramePtr frame_;
};
