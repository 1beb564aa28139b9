/*
 * Turns node drawing calls into pixel quads and triangles on a canvas. The director calls render
 * through a callback, which resets the canvas state and visits the tree; nodes then call back into
 * the drawing operations with their world transforms. Each operation places its corners with the
 * world transform, flips y and scales to pixels, and pairs them with texture pixels counted from
 * the top-left. Clips form a stack shared by the whole visit, so each push needs its pop.
 */
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Each side is rounded to whole pixels on its own: 333 points at scale 1.5 make 500 pixels. The
// height in points is kept for the y flip.
Renderer::Renderer(int widthPoints, int heightPoints, float scale)
    : canvas_(int(std::lround(widthPoints * scale)), int(std::lround(heightPoints * scale))),
      scale_(scale),
      heightPoints_(float(heightPoints)) {}

Renderer::~Renderer() {
    detach();
}

namespace {
// The renderer the director draws through, so that a renderer going away detaches only itself.
Renderer* attachedRenderer = nullptr;
}  // namespace

void Renderer::attachTo(Director& director) {
    // The director is held by plain pointer and its callback holds this renderer the same way, so
    // the director must still exist when an attached renderer detaches, and the renderer must not
    // move while attached.
    director_ = &director;
    attachedRenderer = this;
    director.setRenderer([this](Scene& scene) { render(scene); });
}

void Renderer::detach() {
    // If another renderer has attached since, the callback belongs to that one and is left in
    // place. Calling this twice does no harm, as the pointer is null the second time.
    if (director_ && attachedRenderer == this) {
        director_->setRenderer(nullptr);
        attachedRenderer = nullptr;
    }
    director_ = nullptr;
}

void Renderer::render(Node& root) {
    canvas_.clear(clearColor_);
    // Clips are reset before and after the visit, so an unmatched push in one frame cannot cut the
    // next.
    clips_.clear();
    canvas_.setClip(std::nullopt);
    canvas_.resetDrawCalls();
    root.visit(*this, AffineTransform::identity());
    canvas_.setClip(std::nullopt);
    clips_.clear();
    canvas_.finish();
    ++frames_;
    if (frames_ % 60 == 0)
        canvas_.collectGarbage();
    // Captures are served after the canvas is finished, and the snapshot is made inside the
    // callback, so the copy is left until it is asked for.
    if (ScreenCapture::hasPending())
        ScreenCapture::frameDrawn([this] { return canvas_.snapshot(); });
}

void Renderer::drawTexture(const std::shared_ptr<const Texture>& texture, const Rect& fr, bool rotated,
                           const AffineTransform& world, const Rect& local, const Region& rg, Color4B m,
                           BlendMode blend, bool flipX, bool flipY) {
    if (!texture || m.a == 0 || local.size.width == 0.f || local.size.height == 0.f)
        return;
    // Maps a picture fraction to texture pixels. The frame's width and height are those of the
    // upright picture even when rotated. For a frame at (10, 20) of 30 by 40, the top-left corner
    // (s 0, t 1) maps to (10, 20) upright and to (50, 20) rotated. Flips come first, so they act
    // on the picture as seen, not as stored.
    auto texel = [&](float s, float t) {
        if (flipX)
            s = 1.f - s;
        if (flipY)
            t = 1.f - t;
        if (rotated)
            return Vec2{fr.origin.x + t * fr.size.height, fr.origin.y + s * fr.size.width};
        return Vec2{fr.origin.x + s * fr.size.width, fr.origin.y + (1.f - t) * fr.size.height};
    };
    const float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    // Corners go top-left, top-right, bottom-right, bottom-left, and the texture corners below
    // must keep that order or the picture would be twisted.
    Canvas::Quad q = {toPixels(world.apply(Vec2{x0, y1})), toPixels(world.apply(Vec2{x1, y1})),
                      toPixels(world.apply(Vec2{x1, y0})), toPixels(world.apply(Vec2{x0, y0}))};
    Canvas::Quad uv = {texel(rg.s0, rg.t1), texel(rg.s1, rg.t1), texel(rg.s1, rg.t0), texel(rg.s0, rg.t0)};
    canvas_.drawTexture(texture, q, uv, m, blend);
}

void Renderer::drawTextureFan(const std::shared_ptr<const Texture>& texture, const Rect& fr, bool rotated,
                              const AffineTransform& world, const Rect& local, const std::vector<Vec2>& fan,
                              Color4B m, BlendMode blend) {
    if (!texture || fan.size() < 3)
        return;
    auto texel = [&](const Vec2& p) {
        if (rotated)
            return Vec2{fr.origin.x + p.y * fr.size.height, fr.origin.y + p.x * fr.size.width};
        return Vec2{fr.origin.x + p.x * fr.size.width, fr.origin.y + (1.f - p.y) * fr.size.height};
    };
    auto place = [&](const Vec2& p) {
        return toPixels(world.apply(
            Vec2{local.getMinX() + p.x * local.size.width, local.getMinY() + p.y * local.size.height}));
    };
    std::vector<Vec2> pts, uvs;
    // Each neighbouring pair of outer points makes a triangle with the first point, so 4 fan
    // points give 2 triangles and 6 vertices. Positions and texture points are pushed together to
    // keep their indexes matched.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        for (const Vec2* p : {&fan[0], &fan[i], &fan[i + 1]}) {
            pts.push_back(place(*p));
            uvs.push_back(texel(*p));
        }
    }
    canvas_.drawTriangles(texture, pts, uvs, m, blend);
}

void Renderer::drawTexture(const std::shared_ptr<const Texture>& texture, const AffineTransform& world,
                           const Rect& local, Color4B modulate, BlendMode blend) {
    if (!texture)
        return;
    Size s = texture->getContentSize();
    drawTexture(texture, Rect(0, 0, s.width, s.height), false, world, local, Region{}, modulate, blend);
}

// The size comes from the caller, so nothing here has to wait for the texture to learn it.
void Renderer::drawTexture(const Canvas::PendingTexture& texture, Size pixels, const AffineTransform& world,
                           const Rect& local, Color4B m, BlendMode blend) {
    if (m.a == 0 || local.size.width == 0.f || local.size.height == 0.f || pixels.width <= 0.f ||
        pixels.height <= 0.f)
        return;
    const float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    Canvas::Quad q = {toPixels(world.apply(Vec2{x0, y1})), toPixels(world.apply(Vec2{x1, y1})),
                      toPixels(world.apply(Vec2{x1, y0})), toPixels(world.apply(Vec2{x0, y0}))};
    const float w = pixels.width, h = pixels.height;
    Canvas::Quad uv = {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}};
    canvas_.drawTexture(texture, int(w), int(h), q, uv, m, blend);
}

void Renderer::drawRect(const AffineTransform& world, const Rect& local, Color4B color, BlendMode blend) {
    if (color.a == 0 || local.size.width == 0.f || local.size.height == 0.f)
        return;
    const float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    Canvas::Quad q = {toPixels(world.apply(Vec2{x0, y1})), toPixels(world.apply(Vec2{x1, y1})),
                      toPixels(world.apply(Vec2{x1, y0})), toPixels(world.apply(Vec2{x0, y0}))};
    canvas_.fillQuad(q, color, blend);
}

void Renderer::pushClip(const AffineTransform& world, const Rect& local) {
    // The transformed rectangle becomes an upright box, so a rotated node clips to its bounds. Its
    // top edge has the largest y in the scene but the smallest in pixels.
    Rect box = world.apply(local);
    Vec2 tl = toPixels(Vec2{box.getMinX(), box.getMaxY()});
    Vec2 br = toPixels(Vec2{box.getMaxX(), box.getMinY()});
    int x0 = int(std::lround(tl.x)), y0 = int(std::lround(tl.y));
    int x1 = int(std::lround(br.x)), y1 = int(std::lround(br.y));
    if (!clips_.empty()) {
        const SDL_Rect& o = clips_.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    // Boxes that do not meet would give a negative size; zero keeps the clip empty. Spans of 0 to
    // 10 and 20 to 30 meet as x 20, width 0.
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clips_.push_back(r);
    canvas_.setClip(r);
}

void Renderer::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
    // The entry below already includes the clips around it, so restoring it needs no new
    // intersection. A pop on an empty stack just leaves clipping off.
    if (clips_.empty()) {
        canvas_.setClip(std::nullopt);
    } else {
        canvas_.setClip(clips_.back());
    }
}

}  // namespace engine
