#include "engine/scene/NineSlice.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<NineSlice> NineSlice::create(const std::string& file, const Rect& rect,
                                             const Rect& capInsets) {
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        engine::log("NineSlice: picture \"%s\" not found", file.c_str());
        return nullptr;
    }
    Size ts = texture->getContentSize();
    Rect r = rect.size.empty() ? Rect(0, 0, ts.width, ts.height) : rect;
    // A region outside the picture would read beyond its pixels.
    r.size.width = std::min(r.size.width, ts.width - r.origin.x);
    r.size.height = std::min(r.size.height, ts.height - r.origin.y);
    if (r.origin.x < 0 || r.origin.y < 0 || r.size.empty())
        return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(texture, r), capInsets);
}

std::shared_ptr<NineSlice> NineSlice::createWithSpriteFrameName(const std::string& frameName,
                                                                const Rect& capInsets) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

std::shared_ptr<NineSlice> NineSlice::createWithSpriteFrame(const SpriteFramePtr& frame,
                                                            const Rect& capInsets) {
    auto n = std::make_shared<NineSlice>();
    if (!n->initWithSpriteFrame(frame, capInsets))
        return nullptr;
    return n;
}

bool NineSlice::initWithSpriteFrame(const SpriteFramePtr& frame, const Rect& capInsets) {
    if (!frame || !Node::init())
        return false;
    setAnchorPoint(Vec2::anchorMiddle());
    insets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void NineSlice::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame)
        return;
    frame_ = frame;
    setContentSize(frame->getRect().size);
}

void NineSlice::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r || !frame_)
        return;
    const Size os = frame_->getRect().size;
    const Size cs = getContentSize();
    if (os.empty() || cs.empty())
        return;
    Rect in = insets_;
    if (in.size.empty() && in.origin == Vec2::zero())
        in = Rect(os.width / 3, os.height / 3, os.width / 3, os.height / 3);
    // Cap sizes in picture pixels: left, right, top, bottom.
    float L = std::clamp(in.origin.x, 0.f, os.width), T = std::clamp(in.origin.y, 0.f, os.height);
    float R = std::clamp(os.width - in.getMaxX(), 0.f, os.width - L);
    float B = std::clamp(os.height - in.getMaxY(), 0.f, os.height - T);
    // When the node is smaller than its caps, the caps shrink together.
    float kx = L + R > cs.width ? cs.width / (L + R) : 1.f;
    float ky = T + B > cs.height ? cs.height / (T + B) : 1.f;
    const float xs[4] = {0.f, L * kx, cs.width - R * kx, cs.width};
    const float ys[4] = {0.f, B * ky, cs.height - T * ky, cs.height};  // node space, y up
    const float ss[4] = {0.f, L / os.width, 1.f - R / os.width, 1.f};
    const float ts[4] = {0.f, B / os.height, 1.f - T / os.height, 1.f};
    Color4B m(getDisplayedColor(), getDisplayedOpacity());
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect local(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            if (local.size.width <= 0.f || local.size.height <= 0.f)
                continue;
            Renderer::Region rg{ss[i], ts[j], ss[i + 1], ts[j + 1]};
            r->drawTexture(frame_->getTexture(), frame_->getRect(), frame_->isRotated(), world, local, rg, m);
        }
    }
}

}  // namespace engine
