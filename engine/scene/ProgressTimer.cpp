/*
 * Works out the shown part of a held sprite in fractions of its box, y upwards, and hands it to
 * the Renderer as a cropped quad or a triangle fan. The setters store clamped values and draw
 * derives the shape from them each time, so they can be called in any order. The sprite itself is
 * not visited: draw reads its texture, frame, tint and blend mode directly.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

std::shared_ptr<ProgressTimer> ProgressTimer::create(const std::shared_ptr<Sprite>& sprite) {
    auto p = std::make_shared<ProgressTimer>();
    if (!p->initWithSprite(sprite))
        return nullptr;
    return p;
}

bool ProgressTimer::initWithSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::anchorMiddle());
    setSprite(sprite);
    return true;
}

// The size is taken from the sprite at this call and draw fills that size; a null sprite gives
// size zero and draws nothing.
void ProgressTimer::setSprite(const std::shared_ptr<Sprite>& sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::zero());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN and both infinities become 0, so positive infinity does not count as full; 130 becomes
    // 100.
    percentage_ = std::isfinite(percentage) ? std::clamp(percentage, 0.f, 100.f) : 0.f;
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    changeRate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

void ProgressTimer::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r || !sprite_ || !sprite_->getTexture() || percentage_ <= 0.f)
        return;
    const float alpha = percentage_ / 100.f;
    const Size& cs = getContentSize();
    Color4B m(getDisplayedColor(), getDisplayedOpacity());
    // The sprite's own tint and opacity apply too, as when it is drawn on its own.
    Color3B sc = sprite_->getColor();
    m.r = uint8_t(m.r * sc.r / 255);
    m.g = uint8_t(m.g * sc.g / 255);
    m.b = uint8_t(m.b * sc.b / 255);
    m.a = uint8_t(m.a * sprite_->getOpacity() / 255);
    const Rect frame = sprite_->getTextureRect();
    const bool rotated = sprite_->isTextureRectRotated();
    if (type_ == Type::BAR) {
        // Along each axis the shown part grows from the midpoint; an axis with rate 0 shows whole.
        float ox = (1.f - changeRate_.x) + changeRate_.x * alpha;
        float oy = (1.f - changeRate_.y) + changeRate_.y * alpha;
        Renderer::Region rg;
        // With midpoint (0, 0.5), rate (1, 0) and 25 percent, ox is 0.25 and oy is 1, so s runs 0
        // to 0.25 and t runs 0 to 1.
        rg.s0 = midpoint_.x - ox * midpoint_.x;
        rg.s1 = midpoint_.x + ox * (1.f - midpoint_.x);
        rg.t0 = midpoint_.y - oy * midpoint_.y;
        rg.t1 = midpoint_.y + oy * (1.f - midpoint_.y);
        if (reverse_) {
            // Reverse mirrors the span in x only: 0 to 0.25 becomes 0.75 to 1.
            rg.s0 = 1.f - (midpoint_.x + ox * (1.f - midpoint_.x));
            rg.s1 = 1.f - (midpoint_.x - ox * midpoint_.x);
        }
        // The same fractions cut both the box and the picture, so the picture is cropped rather
        // than squeezed.
        Rect local(rg.s0 * cs.width, rg.t0 * cs.height, (rg.s1 - rg.s0) * cs.width,
                   (rg.t1 - rg.t0) * cs.height);
        r->drawTexture(sprite_->getTexture(), frame, rotated, world, local, rg, m, sprite_->getBlendMode(),
                       sprite_->isFlippedX(), sprite_->isFlippedY());
        return;
    }
    // Radial: a fan from the midpoint through the box corners passed by the sweep.
    const float sweep = alpha * 360.f;
    const Vec2 c = midpoint_;
    // Follows a ray from the midpoint, 0 degrees pointing up, to the nearest side of the unit box.
    // Clamping the midpoint into the box keeps the distances from being negative, and the 1e-6
    // limits avoid dividing by nearly zero.
    auto boundary = [&](float deg) {
        float rad = deg * float(M_PI) / 180.f;
        Vec2 d{std::sin(rad) * (reverse_ ? -1.f : 1.f), std::cos(rad)};
        float t = 1e9f;
        if (d.x > 1e-6f)
            t = std::min(t, (1.f - c.x) / d.x);
        if (d.x < -1e-6f)
            t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f)
            t = std::min(t, (1.f - c.y) / d.y);
        if (d.y < -1e-6f)
            t = std::min(t, -c.y / d.y);
        if (t > 1e8f)
            t = 0.f;
        return Vec2{c.x + d.x * t, c.y + d.y * t};
    };
    std::vector<float> angles{0.f};
    Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (const Vec2& k : corners) {
        float dx = (k.x - c.x) * (reverse_ ? -1.f : 1.f), dy = k.y - c.y;
        float a = std::atan2(dx, dy) * 180.f / float(M_PI);
        if (a < 0)
            a += 360.f;
        // Corners must be fan points or the outline would cut across them. With a centred midpoint
        // and 25 percent the sweep is 90, the angles are 0, 45 and 90, and the edge points are
        // (0.5, 1), (1, 1) and (1, 0.5).
        if (a > 0.f && a < sweep)
            angles.push_back(a);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> fan{c};
    for (float a : angles) fan.push_back(boundary(a));
    r->drawTextureFan(sprite_->getTexture(), frame, rotated, world, Rect(0, 0, cs.width, cs.height), fan, m,
                      sprite_->getBlendMode());
}

}  // namespace engine
