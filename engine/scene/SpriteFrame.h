#pragma once
#include <memory>

#include "engine/base/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture drawn as one picture. The rectangle is in texture pixels from the
// texture's top-left corner and has the picture's own (unrotated) size; a rotated frame is stored
// turned a quarter clockwise, so it covers height x width pixels of the texture. The offset moves
// a trimmed picture inside its original size (y up).
class SpriteFrame {
  public:
    static std::shared_ptr<SpriteFrame> create(TexturePtr texture, const Rect& rect, bool rotated = false,
                                               const Vec2& offset = Vec2::zero(),
                                               const Size& originalSize = Size::zero());
    static std::shared_ptr<SpriteFrame> createWithTexture(TexturePtr texture);

    const TexturePtr& getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

  private:
    TexturePtr texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
