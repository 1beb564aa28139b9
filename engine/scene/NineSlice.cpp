/*
 * Stretches a sprite frame over the node's box as a grid of three by three pieces. The create
 * functions lead to initWithSpriteFrame, which stores the insets and sets the frame. From insets,
 * frame size and node size, caps works out four cut lines per axis, in node space and as picture
 * fractions. Both draw and coversPoint use these, so the touch shape follows the drawn one.
 */
#include "engine/scene/NineSlice.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"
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
    // An empty region means the whole picture; a larger one is cut at the edge: x 80 and width 40
    // in a picture 100 wide leave a width of 20.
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
    // This replaces any preferred size set before, so a custom size has to follow the frame.
    setContentSize(frame->getRect().size);
}

// Needs a frame of non-empty size, since it divides by it; both callers check first. A 30 by 30
// picture with empty insets gives caps of 10: in a node 100 wide the x cuts are 0, 10, 90, 100 and
// the fractions 0, 1/3, 2/3, 1. A node 15 wide scales the caps by 15/20, giving 0, 7.5, 7.5, 15,
// and the centre vanishes.
NineSlice::Caps NineSlice::caps() const {
    const Size os = frame_->getRect().size;
    const Size cs = getContentSize();
    Rect in = insets_;
    if (in.size.empty() && in.origin == Vec2::zero())
        in = Rect(os.width / 3, os.height / 3, os.width / 3, os.height / 3);
    // Cap sizes in picture pixels: left, right, top, bottom.
    float L = std::clamp(in.origin.x, 0.f, os.width), T = std::clamp(in.origin.y, 0.f, os.height);
    // Limited to what the opposite cap leaves, so the two never add up to more than the picture.
    float R = std::clamp(os.width - in.getMaxX(), 0.f, os.width - L);
    float B = std::clamp(os.height - in.getMaxY(), 0.f, os.height - T);
    // When the node is smaller than its caps, the caps shrink together.
    float kx = L + R > cs.width ? cs.width / (L + R) : 1.f;
    float ky = T + B > cs.height ? cs.height / (T + B) : 1.f;
    return {{0.f, L * kx, cs.width - R * kx, cs.width},
            {0.f, B * ky, cs.height - T * ky, cs.height},  // node space, y up
            {0.f, L / os.width, 1.f - R / os.width, 1.f},
            {0.f, B / os.height, 1.f - T / os.height, 1.f}};
}

bool NineSlice::coversPoint(const Vec2& local, uint8_t minAlpha) const {
    const Size cs = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > cs.width || local.y > cs.height || cs.empty())
        return false;
    if (!frame_ || frame_->getRect().size.empty() || frame_->isRotated() || !frame_->getTexture())
        return true;
    const Caps c = caps();
    // The picture fraction (y up) under a node coordinate, piece by piece as drawn.
    auto fraction = [](float p, const float* at, const float* to) {
        // Pieces of no width are passed over, which avoids a division by zero. With the cuts 0,
        // 10, 90, 100, p = 50 lies in the second piece and gives 1/3 + 40/80 * 1/3 = 1/2.
        for (int i = 0; i < 3; ++i)
            if (p <= at[i + 1] && at[i + 1] > at[i])
                return to[i] + (p - at[i]) / (at[i + 1] - at[i]) * (to[i + 1] - to[i]);
        return to[3];
    };
    const float u = fraction(local.x, c.xs, c.ss), v = fraction(local.y, c.ys, c.ts);
    const Rect& r = frame_->getRect();
    const Image& image = frame_->getTexture()->getImage();
    const int px = std::clamp(int(r.origin.x + u * r.size.width), 0, image.getWidth() - 1);
    // Image rows run down from the top while v runs up, hence 1 - v. The clamp keeps the far edge,
    // where the fraction is 1, inside the image.
    const int py = std::clamp(int(r.origin.y + (1.f - v) * r.size.height), 0, image.getHeight() - 1);
    return image.getData()[(size_t(py) * size_t(image.getWidth()) + size_t(px)) * 4 + 3] >= minAlpha;
}

void NineSlice::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r || !frame_)
        return;
    const Size os = frame_->getRect().size;
    const Size cs = getContentSize();
    if (os.empty() || cs.empty())
        return;
    const Caps c = caps();
    const float(&xs)[4] = c.xs;
    const float(&ys)[4] = c.ys;
    const float(&ss)[4] = c.ss;
    const float(&ts)[4] = c.ts;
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
