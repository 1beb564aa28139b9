/*
 * Builds frames only for a real texture, and takes the region's size as the original size when
 * that is empty.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::create(TexturePtr texture, const Rect& rect, bool rotated,
                                                 const Vec2& offset, const Size& originalSize) {
    if (!texture)
        return nullptr;
    auto f = std::make_shared<SpriteFrame>();
    f->texture_ = std::move(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize.empty() ? rect.size : originalSize;
    return f;
}

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(TexturePtr texture) {
    if (!texture)
        return nullptr;
    // Read before the texture is moved from, which leaves the pointer null.
    Size s = texture->getContentSize();
    return create(std::move(texture), Rect(0, 0, s.width, s.height));
}

}  // namespace engine
