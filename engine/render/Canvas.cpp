/*
 * Draws coloured and textured quads into an in-memory surface. Draw calls queue commands that
 * carry the clip in force at that moment, and flushQuads later resolves pending textures, trims
 * what opaque quads hide and has runBand rasterise the rest by row strips, on several threads for
 * a large frame. Triangles go through SDL's renderer onto the same surface, so whichever path has
 * work outstanding is flushed before the other writes pixels; that keeps drawing order. Reading
 * the surface flushes both. Opacity results and SDL uploads are cached by texture id until
 * collectGarbage finds their textures gone.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Blend.h"

namespace engine {
namespace {

using blend::mul255;

// Any mode other than Additive maps to ordinary alpha blending.
SDL_BlendMode toSdl(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The box around a quad: min x, min y, max x, max y.
std::array<float, 4> bounds(const Canvas::Quad& q) {
    // Starting from the first corner rather than from zero keeps the box right for quads wholly at
    // positive or negative coordinates.
    std::array<float, 4> b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (const Vec2& p : q) {
        b[0] = std::min(b[0], p.x);
        b[1] = std::min(b[1], p.y);
        b[2] = std::max(b[2], p.x);
        b[3] = std::max(b[3], p.y);
    }
    return b;
}

// Rows are shared among threads in strips of this many.
constexpr int kStrip = 16;

// What is left of `r` outside `cover` when that is one rectangle (empty when `cover` holds it all);
// otherwise `r` itself.
SDL_Rect outside(const SDL_Rect& r, const SDL_Rect& cover) {
    // The remainder is one rectangle when the cover spans r fully on one axis and reaches past one
    // of its ends on the other. With r at x 0 to 100 and a cover of full height at x 0 to 40, the
    // result starts at 40 and is 60 wide. A cover over just a corner or the middle leaves r
    // unchanged, which costs extra drawing but loses no pixels.
    const int rx1 = r.x + r.w, ry1 = r.y + r.h, cx1 = cover.x + cover.w, cy1 = cover.y + cover.h;
    const bool spansY = cover.y <= r.y && cy1 >= ry1, spansX = cover.x <= r.x && cx1 >= rx1;
    SDL_Rect out = r;
    if (spansX && spansY) {
        out.w = out.h = 0;
    } else if (spansY && cover.x <= r.x && cx1 > r.x) {
        out.x = cx1;
        out.w = rx1 - cx1;
    } else if (spansY && cx1 >= rx1 && cover.x < rx1) {
        out.w = cover.x - r.x;
    } else if (spansX && cover.y <= r.y && cy1 > r.y) {
        out.y = cy1;
        out.h = ry1 - cy1;
    } else if (spansX && cy1 >= ry1 && cover.y < ry1) {
        out.h = cover.y - r.y;
    }
    return out;
}

}  // namespace

// Sizes below 1 become 1, so a request for 0 by -5 makes a 1 by 1 canvas.
Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    // Worked out once per process, so later canvases start with the same count even if the
    // environment changes.
    static const int kThreads = [] {
        if (const char* env = std::getenv("COINWICK_RENDER_THREADS"); env && *env) {
            // atoi gives 0 for text that is not a number, which the clamp turns into one thread.
            return std::clamp(std::atoi(env), 1, 16);
        }
        // hardware_concurrency may return 0 when the count is unknown; the lower bound makes that
        // 1.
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
    // Without a renderer drawTriangles does nothing, but quads still work because they write to
    // the surface directly.
    if (!renderer_)
        engine::log("Canvas: no software renderer: %s", SDL_GetError());
}

Canvas::~Canvas() {
    // Order matters: the threads use this object's members, the SDL textures belong to the
    // renderer, and the renderer draws into the surface, so each goes before what it depends on.
    // Quads still queued are dropped undrawn.
    stopWorkers();
    for (auto& [id, u] : uploads_) SDL_DestroyTexture(u.texture);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

// SDL may batch render calls, so its triangles can still be waiting when this class is about to
// touch the pixels itself. The flag skips the flush when no triangles were submitted since the
// last one.
void Canvas::flushSdl() const {
    if (sdlPending_ && renderer_)
        SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void Canvas::runBand(int band, int bands) const {
    // The clear uses the same strip ownership as rasterQuad, so the thread that clears a row is
    // the one that draws on it. That puts the clear beneath the quads without any waiting between
    // threads. Of 4 bands, band 1 takes strips 1, 5, 9 and so on, which are rows 16 to 31, 80 to
    // 95 and 144 to 159.
    if (clearPending_) {
        const uint32_t px = *clearPending_;
        for (int strip = band; strip * kStrip < height_; strip += bands) {
            const int to = std::min(height_, (strip + 1) * kStrip);
            for (int y = strip * kStrip; y < to; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                        size_t(y) * surface_->pitch);
                std::fill(row, row + width_, px);
            }
        }
    }
    // Each band walks the whole list in queue order, so overlapping quads blend in the same order
    // in every strip.
    for (size_t i = firstCommand_; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.m.a != 0)
            rasterQuad(c, c.clip, band, bands);
    }
}

void Canvas::workerLoop(int index) {
    uint64_t seen = 0;
    for (;;) {
        int bands;
        {
            std::unique_lock<std::mutex> lock(workMutex_);
            // Comparing generations tells a new frame from one this worker has already drawn, so a
            // spurious wake-up sends it back to waiting.
            workStart_.wait(lock, [&] { return workStop_ || workGeneration_ != seen; });
            if (workStop_)
                return;
            seen = workGeneration_;
            bands = workBands_;
        }
        // Band 0 belongs to the thread that called flushQuads, hence the offset of one. The lock
        // is not held while drawing, so the bands run side by side.
        runBand(index + 1, bands);
        std::lock_guard<std::mutex> lock(workMutex_);
        if (--workPending_ == 0)
            workDone_.notify_one();
    }
}

void Canvas::stopWorkers() {
    {
        // Setting the flag under the mutex closes the gap between a worker testing it and going to
        // sleep, where the notification would otherwise be lost and join would hang. Nothing
        // resets the flag, so this is for destruction.
        std::lock_guard<std::mutex> lock(workMutex_);
        workStop_ = true;
    }
    workStart_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
}

void Canvas::flushQuads() const {
    // With no quads a pending clear still has to reach the surface, and the calling thread writes
    // all of it as the single band.
    if (commands_.empty()) {
        if (clearPending_ && surface_)
            runBand(0, 1);
        clearPending_.reset();
        return;
    }
    // Triangles submitted before these quads must be on the surface first, or they would end up on
    // top.
    flushSdl();
    // Flushing is reached from const readers such as snapshot, yet it fills the opacity cache and
    // may start threads.
    auto* self = const_cast<Canvas*>(this);
    // Textures made on workers are waited for now, as late as possible; then the last quad that
    // paints the whole window hides everything queued before it.
    firstCommand_ = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        Command& c = commands_[i];
        if (c.pending.valid()) {
            // get() blocks until the worker has delivered. The real texture's size then replaces
            // the one given at queue time, because it sets the row stride and the sampling limits.
            c.texture = c.pending.get();
            c.pending = PendingTexture();
            if (!c.texture) {
                c.m.a = 0;  // nothing to draw
                continue;
            }
            c.texW = c.texture->getPixelsWide();
            c.texH = c.texture->getPixelsHigh();
        }
        if (c.texture)
            c.tex = reinterpret_cast<const uint32_t*>(c.texture->getImage().getData());
        // The loop runs on after a match, so the last covering quad wins. A pending clear is
        // dropped too, since that quad overwrites all of it.
        if (self->coversCanvas(c)) {
            firstCommand_ = i;
            clearPending_.reset();  // painted over whole
        }
    }
    // A quad that paints the whole of its clip opaquely hides what came before it there too: an earlier
    // quad keeps the part of its clip outside it. The screen under a page turn is drawn only where the
    // page has turned.
    SDL_Rect covers[8];
    int coverCount = 0;
    // Walking from the last quad to the first means that covers holds just rectangles painted
    // later than the current quad. Past eight covers further ones are not recorded, so some hidden
    // pixels are drawn and then painted over.
    for (size_t i = commands_.size(); i-- > firstCommand_;) {
        Command& c = commands_[i];
        if (c.m.a == 0 || c.clip.w <= 0 || c.clip.h <= 0)
            continue;
        const bool covering = coverCount < 8 && self->coversClip(c);
        // The clip is saved before trimming, because the full rectangle hides earlier quads:
        // whatever is trimmed off here is already hidden by a later cover.
        const SDL_Rect own = c.clip;
        for (int k = 0; k < coverCount && c.clip.w > 0 && c.clip.h > 0; ++k)
            c.clip = outside(c.clip, covers[k]);
        if (covering)
            covers[coverCount++] = own;
    }
    // Small pictures (tests, icons) are drawn on this thread; a screen is shared by several.
    const int bands = height_ >= 256 && commands_.size() - firstCommand_ >= 8 ? threads_ : 1;
    if (bands == 1) {
        runBand(0, 1);
    } else {
        if (int(self->workers_.size()) < bands - 1) {
            for (int i = int(self->workers_.size()); i < bands - 1; ++i)
                self->workers_.emplace_back([self, i] { self->workerLoop(i); });
        }
        {
            // The band count, the pending count and the generation change under one lock, so a
            // worker that sees the new generation also sees the counts that go with it.
            std::lock_guard<std::mutex> lock(self->workMutex_);
            self->workBands_ = bands;
            self->workPending_ = bands - 1;
            ++self->workGeneration_;
        }
        self->workStart_.notify_all();
        runBand(0, bands);
        // Workers read commands_ and write pixels without a lock, so the queue must not be cleared
        // until they have reported back.
        std::unique_lock<std::mutex> lock(self->workMutex_);
        self->workDone_.wait(lock, [self] { return self->workPending_ == 0; });
    }
    commands_.clear();
    firstCommand_ = 0;
    clearPending_.reset();
}

bool Canvas::coversCanvas(const Command& c) {
    if (c.clip.x != 0 || c.clip.y != 0 || c.clip.w != width_ || c.clip.h != height_)
        return false;
    return coversClip(c);
}

bool Canvas::coversClip(const Command& c) {
    // Additive blending or any transparency lets the old pixels show through, so neither can hide
    // anything.
    if (c.blend != BlendMode::Normal || c.m.a != 255)
        return false;
    // An upright rectangle reaching past every edge of the clip: each pixel centre is inside it.
    const Quad& q = c.q;
    // Corners may be mirrored, hence the min and max below. For a clip from x 0 to 100, a quad
    // from -5 to 100 passes and one from 0.5 to 100 fails.
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[3].x || q[1].x != q[2].x)
        return false;
    if (std::min(q[0].x, q[1].x) > float(c.clip.x) || std::max(q[0].x, q[1].x) < float(c.clip.x + c.clip.w) ||
        std::min(q[0].y, q[3].y) > float(c.clip.y) || std::max(q[0].y, q[3].y) < float(c.clip.y + c.clip.h))
        return false;
    if (!c.texture)
        return true;
    // A tint keeps an opaque texel opaque.
    return c.tex && isOpaque(c.texture);
}

bool Canvas::isOpaque(const std::shared_ptr<const Texture>& texture) {
    // The alpha bytes are scanned once per texture id and the answer is kept, so it relies on the
    // pixels staying as they were. The scan stops at the first texel whose alpha is below 255.
    auto it = opacity_.find(texture->getId());
    if (it != opacity_.end())
        return it->second.opaque;
    const Image& img = texture->getImage();
    const uint8_t* p = img.getData();
    bool opaque = true;
    for (size_t i = 3; i < img.getDataLen() && opaque; i += 4) opaque = p[i] == 255;
    opacity_.emplace(texture->getId(), Opacity{opaque, texture});
    return opaque;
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
    // Written with the frame's quads, by the threads that draw them (see runBand).
    clearPending_ = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

void Canvas::rasterQuad(const Command& cmd, const SDL_Rect& clip, int band, int bands) const {
    const uint32_t* tex = cmd.tex;
    const int texW = cmd.texW, texH = cmd.texH;
    const Quad& q = cmd.q;
    const Quad& uv = cmd.uv;
    if (!surface_ || clip.w <= 0 || clip.h <= 0)
        return;
    // Edges from the top-left corner: p = P0 + s * e1 + t * e2, with s, t in [0, 1].
    const float e1x = q[1].x - q[0].x, e1y = q[1].y - q[0].y;
    const float e2x = q[3].x - q[0].x, e2y = q[3].y - q[0].y;
    const float det = e1x * e2y - e1y * e2x;
    // A quad squashed to a line or a point has no inverse mapping and covers no pixels.
    if (std::fabs(det) < 1e-6f)
        return;
    // s and t as linear functions of the pixel centre.
    const float sdx = e2y / det, sdy = -e2x / det;
    const float tdx = -e1y / det, tdy = e1x / det;
    const float s00 = -(q[0].x * sdx + q[0].y * sdy), t00 = -(q[0].x * tdx + q[0].y * tdy);

    const auto [minX, minY, maxX, maxY] = bounds(q);
    const int y0 = std::max(clip.y, int(std::floor(minY))),
              y1 = std::min(clip.y + clip.h, int(std::ceil(maxY)));
    const int cx0 = std::max(clip.x, int(std::floor(minX))),
              cx1 = std::min(clip.x + clip.w, int(std::ceil(maxX)));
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
        // The far edge is exclusive: a region from 32 to 64 samples columns 32 to 63. Taking
        // bounds first makes this work for mirrored regions too.
        uMax = std::clamp(int(std::lround(hi)) - 1, uMin, texW - 1);
        vMin = std::clamp(int(std::lround(vlo)), 0, texH - 1);
        vMax = std::clamp(int(std::lround(vhi)) - 1, vMin, texH - 1);
    }
    const blend::Modulate mod{cmd.m.r, cmd.m.g, cmd.m.b, cmd.m.a, cmd.blend == BlendMode::Additive};
    const bool tinted = mod.tinted();
    // The fill colour, premultiplied.
    const uint32_t cr = mul255(mod.r, mod.a), cg = mul255(mod.g, mod.a), cb = mul255(mod.b, mod.a);
    // Packed as ARGB to match the surface. At full opacity the colour needs no premultiplying.
    const uint32_t opaqueFill = 0xFF000000u | (mod.r << 16) | (mod.g << 8) | mod.b;
    const float eps = 1e-4f;
    auto drawRow = [&](int y) {
        const float py = y + 0.5f;
        // The x range of this row where 0 <= s < 1 and 0 <= t < 1.
        float xa = float(cx0), xb = float(cx1);
        // Narrows the row's span to where base + dx * (x + 0.5) lies between 0 and 1. With s00 =
        // -0.5 and a step of 0.05 the limits are 9.5 and 29.5, which round up to 10 and 30, so
        // pixels 10 to 29 are drawn and a quad starting at 30 meets it without overlap.
        auto limit = [&](float base, float dx) {
            // The coordinate is constant along the row, so the row is wholly in or out. Setting xb
            // below xa empties it, and a later call cannot undo that because it can only shrink
            // the span.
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
            return;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                size_t(y) * surface_->pitch);
        if (!tex) {
            if (!mod.additive && mod.a == 255) {
                std::fill(row + ix0, row + ix1, opaqueFill);
            } else {
                blend::fillSpan(row + ix0, ix1 - ix0, cr, cg, cb, mod.a, mod.additive);
            }
            return;
        }
        // Evaluated at the centre of the first pixel drawn, so a clipped span starts at the right
        // texel.
        const float s = s00 + sdx * (ix0 + 0.5f) + sdy * py, t = t00 + tdx * (ix0 + 0.5f) + tdy * py;
        // Texel steps in 16.16 fixed point.
        const float u = uv[0].x + s * ua + t * ub, v = uv[0].y + s * va + t * vb;
        const float du = sdx * ua + tdx * ub, dv = sdx * va + tdx * vb;
        // The upper 16 bits hold the texel index: 12.5 becomes 819200, and shifting right by 16
        // gives 12.
        int32_t fu = int32_t(u * 65536.f), fv = int32_t(v * 65536.f);
        const int32_t fdu = int32_t(du * 65536.f), fdv = int32_t(dv * 65536.f);
        // Texels are gathered four at a time and blended together.
        int x = ix0;
        if (fdv == 0) {
            // Upright: one texel row, the common case.
            const uint32_t* src = tex + size_t(std::clamp(fv >> 16, vMin, vMax)) * texW;
            auto texel = [&] {
                const uint32_t c = src[std::clamp(fu >> 16, uMin, uMax)];
                fu += fdu;
                return c;
            };
            if (!tinted && !mod.additive) {
                for (; x + 4 <= ix1; x += 4) {
                    // Each texel() call advances fu, so the calls are separate initialisers, which
                    // run left to right. As function arguments their order would be unspecified
                    // and the pixels could be swapped.
                    const uint32_t c0 = texel(), c1 = texel(), c2 = texel(), c3 = texel();
                    blend::plain4(row + x, c0, c1, c2, c3);
                }
                for (; x < ix1; ++x) blend::plain1(row[x], texel());
            } else {
                for (; x + 4 <= ix1; x += 4) {
                    const uint32_t c0 = texel(), c1 = texel(), c2 = texel(), c3 = texel();
                    blend::tinted4(row + x, c0, c1, c2, c3, mod);
                }
                for (; x < ix1; ++x) blend::tinted1(row[x], texel(), mod);
            }
            return;
        }
        auto texel = [&] {
            const uint32_t c =
                tex[size_t(std::clamp(fv >> 16, vMin, vMax)) * texW + std::clamp(fu >> 16, uMin, uMax)];
            fu += fdu;
            fv += fdv;
            return c;
        };
        // Turned quads use the modulating blend even when there is no tint, so one loop serves all
        // modes.
        for (; x + 4 <= ix1; x += 4) {
            const uint32_t c0 = texel(), c1 = texel(), c2 = texel(), c3 = texel();
            blend::tinted4(row + x, c0, c1, c2, c3, mod);
        }
        for (; x < ix1; ++x) blend::tinted1(row[x], texel(), mod);
    };
    // This thread's strips: every `bands`-th one, counting from the band's own.
    int strip = y0 / kStrip;
    // Moves forward to the first strip at or after y0 that this band owns. With y0 = 40 the strip
    // is 2; band 1 of 4 adds 3 and starts at strip 5. The extra + bands is needed because % can
    // give a negative result in C++.
    strip += ((band - strip % bands) % bands + bands) % bands;
    for (; strip * kStrip < y1; strip += bands) {
        const int from = std::max(y0, strip * kStrip), to = std::min(y1, (strip + 1) * kStrip);
        for (int y = from; y < to; ++y) drawRow(y);
    }
}

SDL_Texture* Canvas::upload(const std::shared_ptr<const Texture>& texture) {
    // The pixels are copied to SDL once per texture id and reused. A failed upload is not cached,
    // so the next draw tries again.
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
    // The weak reference does not keep the texture alive; it lets collectGarbage see when the SDL
    // copy can go.
    uploads_[texture->getId()] = Upload{t, texture};
    return t;
}

void Canvas::drawTexture(const std::shared_ptr<const Texture>& texture, const Quad& q, const Quad& uv,
                         Color4B m, BlendMode blend) {
    if (!texture || m.a == 0)
        return;
    // Counts quads as they are queued, so ones later found hidden are included.
    ++drawCalls_;
    // The command shares ownership of the texture, so the caller may release it before the flush.
    // The pixel pointer stays null until flushQuads sets it.
    commands_.push_back(Command{texture, PendingTexture(), nullptr, texture->getPixelsWide(),
                                texture->getPixelsHigh(), q, uv, m, blend, clip_});
}

void Canvas::drawTexture(const PendingTexture& texture, int texW, int texH, const Quad& q, const Quad& uv,
                         Color4B m, BlendMode blend) {
    if (!texture.valid() || m.a == 0 || texW <= 0 || texH <= 0)
        return;
    ++drawCalls_;
    commands_.push_back(Command{nullptr, texture, nullptr, texW, texH, q, uv, m, blend, clip_});
}

void Canvas::fillQuad(const Quad& q, Color4B c, BlendMode blend) {
    if (c.a == 0)
        return;
    ++drawCalls_;
    // The quad is passed again as uv just to fill the field; with no texture no texels are read.
    commands_.push_back(Command{nullptr, PendingTexture(), nullptr, 0, 0, q, q, c, blend, clip_});
}

void Canvas::drawTriangles(const std::shared_ptr<const Texture>& texture, const std::vector<Vec2>& points,
                           const std::vector<Vec2>& uvs, Color4B m, BlendMode blend) {
    if (!renderer_ || !texture || m.a == 0 || points.size() < 3 || uvs.size() != points.size())
        return;
    // Quads queued earlier must be on the surface before SDL draws over them.
    flushQuads();
    SDL_Texture* t = upload(texture);
    if (!t)
        return;
    ++drawCalls_;
    SDL_SetTextureBlendMode(t, toSdl(blend));
    // Tint and opacity travel in the vertex colours, so the texture's own modulation is kept
    // neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    SDL_Color c{m.r, m.g, m.b, m.a};
    // Points left over after the last full triangle are ignored: 7 points give 6 vertices.
    std::vector<SDL_Vertex> v(points.size() - points.size() % 3);
    // SDL wants texture coordinates from 0 to 1, so pixel 32 of a 128-wide texture becomes 0.25.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = SDL_Vertex{{points[i].x, points[i].y}, c, {uvs[i].x / tw, uvs[i].y / th}};
    // One call per triangle: SDL's software path would read a pair that forms a rectangle as a
    // plain copy and lose a quarter-turned texture mapping.
    for (size_t i = 0; i + 2 < v.size(); i += 3) SDL_RenderGeometry(renderer_, t, &v[i], 3, nullptr, 0);
    sdlPending_ = true;
}

// Quads already queued keep the clip they were queued with. The rectangle is cut to the canvas, so
// one at x = -5 that is 20 wide becomes 0 to 15; an empty or fully outside one makes later quads
// draw nothing.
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
        // SDL is given a one-pixel clip outside the surface, so triangles drawn under an empty
        // clip leave no mark.
        SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    }
}

void Canvas::collectGarbage() {
    // Queued commands hold references to their textures; drawing them first releases those, so
    // textures nobody else owns count as expired below.
    flushQuads();
    for (auto it = opacity_.begin(); it != opacity_.end();) {
        it = it->second.source.expired() ? opacity_.erase(it) : std::next(it);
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
    // The image comes back empty when there is no surface, and also when its own pixels cannot be
    // allocated.
    if (!surface_)
        return img;
    flushQuads();
    flushSdl();
    if (!img.initWithColor(width_, height_, Color4B::transparent()))
        return img;
    // Converts from the surface's ARGB layout and row pitch to tightly packed RGBA bytes.
    SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, img.getData(), width_ * 4);
    return img;
}

}  // namespace engine
