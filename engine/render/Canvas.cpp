#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

SDL_BlendMode toSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// True when the quad is an upright rectangle (corners in tl, tr, br, bl order, possibly mirrored).
bool isUpright(const Canvas::Quad& q) {
    return near(q[0].y, q[1].y) && near(q[2].y, q[3].y) && near(q[0].x, q[3].x) && near(q[1].x, q[2].x);
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        engine::log("Canvas: cannot make a %dx%d surface: %s", width_, height_, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::log("Canvas: no software renderer: %s", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
    for (auto& [id, u] : uploads_) SDL_DestroyTexture(u.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Canvas::clear(Color4B c) {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Canvas::upload(const std::shared_ptr<const Texture>& texture) {
    auto it = uploads_.find(texture->getId());
    if (it != uploads_.end()) return it->second.texture;
    const Image& img = texture->getImage();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.getWidth(),
                                       img.getHeight());
    if (!t) {
        engine::log("Canvas: cannot upload a %dx%d texture: %s", img.getWidth(), img.getHeight(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.getData(), img.getWidth() * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    uploads_[texture->getId()] = Upload{t, texture};
    return t;
}

void Canvas::drawTexture(const std::shared_ptr<const Texture>& texture, const Quad& q, const Quad& uv,
                         Color4B m, BlendMode blend) {
    if (!renderer_ || !texture || m.a == 0) return;
    SDL_Texture* t = upload(texture);
    if (!t) return;
    SDL_SetTextureBlendMode(t, toSdl(blend));
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    ++drawCalls_;
    // Upright quads over upright texture regions take the blitter, which is much faster than the
    // triangle rasteriser and filters when scaling.
    if (isUpright(q) && isUpright(uv)) {
        float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
        float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
        bool flipX = (uv[1].x < uv[0].x) != (q[1].x < q[0].x);
        bool flipY = (uv[3].y < uv[0].y) != (q[3].y < q[0].y);
        float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
        float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
        if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return;
        SDL_Rect src{int(std::lround(u0)), int(std::lround(v0)), int(std::lround(u1 - u0)), int(std::lround(v1 - v0))};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_SetTextureColorMod(t, m.r, m.g, m.b);
        SDL_SetTextureAlphaMod(t, m.a);
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip) {
            SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else {
            SDL_RenderCopyF(renderer_, t, &src, &dst);
        }
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_Color c{m.r, m.g, m.b, m.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{q[i].x, q[i].y}, c, {uv[i].x / tw, uv[i].y / th}};
    if (isUpright(uv)) {
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
        return;
    }
    // A quarter-turned texture region on an upright quad: SDL's software path would take the pair
    // of triangles for a plain rectangle copy and lose the turn, so each triangle goes on its own.
    static const int first[3] = {0, 1, 2}, second[3] = {0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, first, 3);
    SDL_RenderGeometry(renderer_, t, v, 4, second, 3);
}

void Canvas::drawTriangles(const std::shared_ptr<const Texture>& texture, const std::vector<Vec2>& points,
                           const std::vector<Vec2>& uvs, Color4B m, BlendMode blend) {
    if (!renderer_ || !texture || m.a == 0 || points.size() < 3 || uvs.size() != points.size()) return;
    SDL_Texture* t = upload(texture);
    if (!t) return;
    ++drawCalls_;
    SDL_SetTextureBlendMode(t, toSdl(blend));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    SDL_Color c{m.r, m.g, m.b, m.a};
    std::vector<SDL_Vertex> v(points.size() - points.size() % 3);
    for (size_t i = 0; i < v.size(); ++i) v[i] = SDL_Vertex{{points[i].x, points[i].y}, c, {uvs[i].x / tw, uvs[i].y / th}};
    SDL_RenderGeometry(renderer_, t, v.data(), int(v.size()), nullptr, 0);
}

void Canvas::fillQuad(const Quad& q, Color4B c, BlendMode blend) {
    if (!renderer_ || c.a == 0) return;
    ++drawCalls_;
    if (isUpright(q)) {
        float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
        float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Color col{c.r, c.g, c.b, c.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{q[i].x, q[i].y}, col, {0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    // Untextured geometry blends with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::setClip(const std::optional<SDL_Rect>& clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = *clip;
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(renderer_, &r);
}

void Canvas::collectGarbage() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

Image Canvas::snapshot() const {
    Image img;
    if (!surface_) return img;
    if (renderer_) SDL_RenderFlush(renderer_);
    img.initWithColor(width_, height_, Color4B::transparent());
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(img.getData() + size_t(y) * width_ * 4,
                    static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch, size_t(width_) * 4);
    }
    SDL_UnlockSurface(surface_);
    return img;
}

}  // namespace engine
