#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

SDL_BlendMode toSdl(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// a * b / 255, rounded, for 0..255 values.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Source-over of a premultiplied colour (p* already times a) onto a straight-alpha ARGB8888 pixel.
inline uint32_t over(uint32_t d, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a) {
    const uint32_t da = d >> 24;
    const uint32_t ia = 255 - a;
    if (da == 255) {
        const uint32_t r = pr + mul255((d >> 16) & 255, ia), g = pg + mul255((d >> 8) & 255, ia),
                       b = pb + mul255(d & 255, ia);
        return 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
    }
    // Over a partly transparent pixel the result is turned back into straight alpha.
    const uint32_t oa = a + mul255(da, ia);
    if (oa == 0)
        return 0;
    const uint32_t wd = mul255(da, ia);
    const uint32_t r = (pr * 255 + ((d >> 16) & 255) * wd + oa / 2) / oa;
    const uint32_t g = (pg * 255 + ((d >> 8) & 255) * wd + oa / 2) / oa;
    const uint32_t b = (pb * 255 + (d & 255) * wd + oa / 2) / oa;
    return (std::min(oa, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) |
           std::min(b, 255u);
}

// The box around a quad: min x, min y, max x, max y.
std::array<float, 4> bounds(const Canvas::Quad& q) {
    std::array<float, 4> b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (const Vec2& p : q) {
        b[0] = std::min(b[0], p.x);
        b[1] = std::min(b[1], p.y);
        b[2] = std::max(b[2], p.x);
        b[3] = std::max(b[3], p.y);
    }
    return b;
}

inline uint32_t add(uint32_t d, uint32_t pr, uint32_t pg, uint32_t pb) {
    return (d & 0xFF000000u) | (std::min(((d >> 16) & 255) + pr, 255u) << 16) |
           (std::min(((d >> 8) & 255) + pg, 255u) << 8) | std::min((d & 255) + pb, 255u);
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    static const int kThreads = [] {
        if (const char* env = std::getenv("COINWICK_RENDER_THREADS"); env && *env) {
            return std::clamp(std::atoi(env), 1, 16);
        }
        return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    }();
    threads_ = kThreads;
    clip_ = SDL_Rect{0, 0, width_, height_};
    // ARGB8888: the order SDL's own blitters and window surfaces handle fastest.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        engine::log("Canvas: cannot make a %dx%d surface: %s", width_, height_, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        engine::log("Canvas: no software renderer: %s", SDL_GetError());
}

Canvas::~Canvas() {
    stopWorkers();
    for (auto& [id, u] : uploads_) SDL_DestroyTexture(u.texture);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void Canvas::flushSdl() const {
    if (sdlPending_ && renderer_)
        SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void Canvas::runBand(int band, int bands) {
    const int y0 = height_ * band / bands, y1 = height_ * (band + 1) / bands;
    for (const Command& c : commands_) {
        SDL_Rect r = c.clip;
        const int top = std::max(r.y, y0), bottom = std::min(r.y + r.h, y1);
        if (top >= bottom)
            continue;
        r.y = top;
        r.h = bottom - top;
        rasterQuad(c, r);
    }
}

void Canvas::workerLoop(int index) {
    uint64_t seen = 0;
    for (;;) {
        int bands;
        {
            std::unique_lock<std::mutex> lock(workMutex_);
            workStart_.wait(lock, [&] { return workStop_ || workGeneration_ != seen; });
            if (workStop_)
                return;
            seen = workGeneration_;
            bands = workBands_;
        }
        runBand(index + 1, bands);
        std::lock_guard<std::mutex> lock(workMutex_);
        if (--workPending_ == 0)
            workDone_.notify_one();
    }
}

void Canvas::stopWorkers() {
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        workStop_ = true;
    }
    workStart_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
}

void Canvas::flushQuads() const {
    if (commands_.empty())
        return;
    flushSdl();
    auto* self = const_cast<Canvas*>(this);
    // Small pictures (tests, icons) are drawn on this thread; a screen is split into bands.
    const int bands = height_ >= 256 && commands_.size() >= 8 ? threads_ : 1;
    if (bands == 1) {
        self->runBand(0, 1);
    } else {
        if (int(self->workers_.size()) < bands - 1) {
            for (int i = int(self->workers_.size()); i < bands - 1; ++i)
                self->workers_.emplace_back([self, i] { self->workerLoop(i); });
        }
        {
            std::lock_guard<std::mutex> lock(self->workMutex_);
            self->workBands_ = bands;
            self->workPending_ = bands - 1;
            ++self->workGeneration_;
        }
        self->workStart_.notify_all();
        self->runBand(0, bands);
        std::unique_lock<std::mutex> lock(self->workMutex_);
        self->workDone_.wait(lock, [self] { return self->workPending_ == 0; });
    }
    commands_.clear();
}

SDL_Surface* Canvas::getSurface() const {
    flushQuads();
    flushSdl();
    return surface_;
}

void Canvas::clear(Color4B c) {
    if (!surface_)
        return;
    // Whatever was queued is covered by the clear.
    commands_.clear();
    flushSdl();
    const uint32_t px = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                size_t(y) * surface_->pitch);
        std::fill(row, row + width_, px);
    }
}

const std::vector<uint32_t>& Canvas::premultiplied(const std::shared_ptr<const Texture>& texture) {
    auto it = pixels_.find(texture->getId());
    if (it != pixels_.end())
        return it->second.argb;
    const Image& img = texture->getImage();
    Pixels px;
    px.source = texture;
    px.argb.resize(size_t(img.getWidth()) * img.getHeight());
    const uint8_t* p = img.getData();
    for (size_t i = 0; i < px.argb.size(); ++i, p += 4) {
        const uint32_t a = p[3];
        px.argb[i] = (a << 24) | (mul255(p[0], a) << 16) | (mul255(p[1], a) << 8) | mul255(p[2], a);
    }
    return pixels_.emplace(texture->getId(), std::move(px)).first->second.argb;
}

void Canvas::rasterQuad(const Command& cmd, const SDL_Rect& clip_) {
    const uint32_t* tex = cmd.tex;
    const int texW = cmd.texW, texH = cmd.texH;
    const Quad& q = cmd.q;
    const Quad& uv = cmd.uv;
    const Color4B m = cmd.m;
    const BlendMode blend = cmd.blend;
    if (!surface_ || clip_.w <= 0 || clip_.h <= 0)
        return;
    // Edges from the top-left corner: p = P0 + s * e1 + t * e2, with s, t in [0, 1].
    const float e1x = q[1].x - q[0].x, e1y = q[1].y - q[0].y;
    const float e2x = q[3].x - q[0].x, e2y = q[3].y - q[0].y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f)
        return;
    // s and t as linear functions of the pixel centre.
    const float sdx = e2y / det, sdy = -e2x / det;
    const float tdx = -e1y / det, tdy = e1x / det;
    const float s00 = -(q[0].x * sdx + q[0].y * sdy), t00 = -(q[0].x * tdx + q[0].y * tdy);

    const auto [minX, minY, maxX, maxY] = bounds(q);
    const int y0 = std::max(clip_.y, int(std::floor(minY))),
              y1 = std::min(clip_.y + clip_.h, int(std::ceil(maxY)));
    const int cx0 = std::max(clip_.x, int(std::floor(minX))),
              cx1 = std::min(clip_.x + clip_.w, int(std::ceil(maxX)));
    if (y0 >= y1 || cx0 >= cx1)
        return;

    // Texture coordinates from (s, t): uv = U0 + s * (U1 - U0) + t * (U3 - U0).
    const float ua = uv[1].x - uv[0].x, va = uv[1].y - uv[0].y, ub = uv[3].x - uv[0].x,
                vb = uv[3].y - uv[0].y;
    int uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    if (tex) {
        const auto [lo, vlo, hi, vhi] = bounds(uv);
        // Samples stay inside the region, so a frame never shows its neighbours in the sheet.
        uMin = std::clamp(int(std::lround(lo)), 0, texW - 1);
        uMax = std::clamp(int(std::lround(hi)) - 1, uMin, texW - 1);
        vMin = std::clamp(int(std::lround(vlo)), 0, texH - 1);
        vMax = std::clamp(int(std::lround(vhi)) - 1, vMin, texH - 1);
    }
    const bool tinted = m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255;
    const uint32_t fr = m.r, fg = m.g, fb = m.b, fa = m.a;
    // The fill colour, premultiplied.
    const uint32_t cr = mul255(fr, fa), cg = mul255(fg, fa), cb = mul255(fb, fa);
    const bool additive = blend == BlendMode::Additive;
    const float eps = 1e-4f;
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        // The x range of this row where 0 <= s < 1 and 0 <= t < 1.
        float xa = float(cx0), xb = float(cx1);
        auto limit = [&](float base, float dx) {
            if (std::fabs(dx) < 1e-9f) {
                if (base < -eps || base >= 1.f - eps)
                    xb = xa - 1;
                return;
            }
            float a = (0.f - base) / dx - 0.5f, b = (1.f - base) / dx - 0.5f;
            if (a > b)
                std::swap(a, b);
            xa = std::max(xa, a);
            xb = std::min(xb, b);
        };
        limit(s00 + sdy * py, sdx);
        limit(t00 + tdy * py, tdx);
        const int ix0 = std::max(cx0, int(std::ceil(xa - eps))),
                  ix1 = std::min(cx1, int(std::ceil(xb - eps)));
        if (ix0 >= ix1)
            continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                size_t(y) * surface_->pitch);
        if (!tex) {
            if (!additive && fa == 255) {
                std::fill(row + ix0, row + ix1, 0xFF000000u | (fr << 16) | (fg << 8) | fb);
            } else {
                for (int x = ix0; x < ix1; ++x)
                    row[x] = additive ? add(row[x], cr, cg, cb) : over(row[x], cr, cg, cb, fa);
            }
            continue;
        }
        const float s = s00 + sdx * (ix0 + 0.5f) + sdy * py, t = t00 + tdx * (ix0 + 0.5f) + tdy * py;
        // Texel steps in 16.16 fixed point.
        const float u = uv[0].x + s * ua + t * ub, v = uv[0].y + s * va + t * vb;
        const float du = sdx * ua + tdx * ub, dv = sdx * va + tdx * vb;
        int32_t fu = int32_t(u * 65536.f), fv = int32_t(v * 65536.f);
        const int32_t fdu = int32_t(du * 65536.f), fdv = int32_t(dv * 65536.f);
        if (fdv == 0 && !tinted && !additive) {
            // Upright and untinted: one texel row, the common case.
            const uint32_t* src = tex + size_t(std::clamp(fv >> 16, vMin, vMax)) * texW;
            for (int x = ix0; x < ix1; ++x, fu += fdu) {
                const uint32_t c = src[std::clamp(fu >> 16, uMin, uMax)];
                const uint32_t a = c >> 24;
                if (a == 255) {
                    row[x] = c;
                } else if (a != 0) {
                    row[x] = over(row[x], (c >> 16) & 255, (c >> 8) & 255, c & 255, a);
                }
            }
            continue;
        }
        for (int x = ix0; x < ix1; ++x, fu += fdu, fv += fdv) {
            const uint32_t c =
                tex[size_t(std::clamp(fv >> 16, vMin, vMax)) * texW + std::clamp(fu >> 16, uMin, uMax)];
            uint32_t a = c >> 24;
            if (a == 0)
                continue;
            uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            if (tinted) {
                // Premultiplied channels scale by tint and opacity together.
                r = mul255(mul255(r, fr), fa);
                g = mul255(mul255(g, fg), fa);
                b = mul255(mul255(b, fb), fa);
                a = mul255(a, fa);
            }
            row[x] = additive ? add(row[x], r, g, b) : over(row[x], r, g, b, a);
        }
    }
}

SDL_Texture* Canvas::upload(const std::shared_ptr<const Texture>& texture) {
    auto it = uploads_.find(texture->getId());
    if (it != uploads_.end())
        return it->second.texture;
    const Image& img = texture->getImage();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.getWidth(), img.getHeight());
    if (!t) {
        engine::log("Canvas: cannot upload a %dx%d texture: %s", img.getWidth(), img.getHeight(),
                    SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.getData(), img.getWidth() * 4);
    uploads_[texture->getId()] = Upload{t, texture};
    return t;
}

void Canvas::drawTexture(const std::shared_ptr<const Texture>& texture, const Quad& q, const Quad& uv,
                         Color4B m, BlendMode blend) {
    if (!texture || m.a == 0)
        return;
    ++drawCalls_;
    const auto& px = premultiplied(texture);
    commands_.push_back(
        Command{px.data(), texture->getPixelsWide(), texture->getPixelsHigh(), q, uv, m, blend, clip_});
}

void Canvas::fillQuad(const Quad& q, Color4B c, BlendMode blend) {
    if (c.a == 0)
        return;
    ++drawCalls_;
    commands_.push_back(Command{nullptr, 0, 0, q, q, c, blend, clip_});
}

void Canvas::drawTriangles(const std::shared_ptr<const Texture>& texture, const std::vector<Vec2>& points,
                           const std::vector<Vec2>& uvs, Color4B m, BlendMode blend) {
    if (!renderer_ || !texture || m.a == 0 || points.size() < 3 || uvs.size() != points.size())
        return;
    flushQuads();
    SDL_Texture* t = upload(texture);
    if (!t)
        return;
    ++drawCalls_;
    SDL_SetTextureBlendMode(t, toSdl(blend));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    SDL_Color c{m.r, m.g, m.b, m.a};
    std::vector<SDL_Vertex> v(points.size() - points.size() % 3);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = SDL_Vertex{{points[i].x, points[i].y}, c, {uvs[i].x / tw, uvs[i].y / th}};
    // One call per triangle: SDL's software path would read a pair that forms a rectangle as a
    // plain copy and lose a quarter-turned texture mapping.
    for (size_t i = 0; i + 2 < v.size(); i += 3) SDL_RenderGeometry(renderer_, t, &v[i], 3, nullptr, 0);
    sdlPending_ = true;
}

void Canvas::setClip(const std::optional<SDL_Rect>& clip) {
    SDL_Rect full{0, 0, width_, height_};
    if (!clip) {
        clip_ = full;
    } else {
        SDL_Rect r = *clip;
        if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &full, &clip_))
            clip_ = SDL_Rect{0, 0, 0, 0};
    }
    if (!renderer_)
        return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clip_.w > 0 && clip_.h > 0) {
        SDL_RenderSetClipRect(renderer_, &clip_);
    } else {
        SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    }
}

void Canvas::collectGarbage() {
    flushQuads();
    for (auto it = pixels_.begin(); it != pixels_.end();) {
        it = it->second.source.expired() ? pixels_.erase(it) : std::next(it);
    }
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
    if (!surface_)
        return img;
    flushQuads();
    flushSdl();
    if (!img.initWithColor(width_, height_, Color4B::transparent()))
        return img;
    SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, img.getData(), width_ * 4);
    return img;
}

}  // namespace engine
