#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Normal, Additive };

// An RGBA picture drawn without any display: an SDL surface with SDL's software renderer for
// triangle fans, and a scan-line rasteriser of our own for the quads that make up nearly every frame
// (upright or turned, nearest texel, tint, straight-alpha or additive blending), which is several
// times faster than SDL's generic triangle path. Coordinates are pixels with y downwards.
class Canvas {
public:
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    using Quad = std::array<Vec2, 4>;

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return surface_ != nullptr; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    void clear(Color4B color);
    // Draws the texture region `uv` (texture pixels, same corner order) onto the quad, modulated by
    // the colour (rgb tint, a opacity). The quad must be an affine image of a rectangle.
    void drawTexture(const std::shared_ptr<const Texture>& texture, const Quad& quad, const Quad& uv,
                     Color4B modulate, BlendMode blend);
    void fillQuad(const Quad& quad, Color4B color, BlendMode blend);
    // Triangles (three points each) with texture pixels per point.
    void drawTriangles(const std::shared_ptr<const Texture>& texture, const std::vector<Vec2>& points,
                       const std::vector<Vec2>& uvs, Color4B modulate, BlendMode blend);
    // Limits drawing to a pixel rectangle; nullopt draws everywhere again.
    void setClip(const std::optional<SDL_Rect>& clip);

    // Drops uploads of textures that no longer exist.
    void collectGarbage();
    Image snapshot() const;
    // The frame as an SDL surface (ARGB8888), for blitting to a window.
    SDL_Surface* getSurface() const;
    int getDrawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);
    void flushSdl() const;
    // The texture's pixels as premultiplied ARGB words, made once per texture.
    const std::vector<uint32_t>& premultiplied(const std::shared_ptr<const Texture>& texture);
    // Our own rasteriser: `tex` null fills with the colour.
    void rasterQuad(const uint32_t* tex, int texW, int texH, const Quad& q, const Quad& uv, Color4B m, BlendMode blend);

    struct Upload {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> source;
    };
    struct Pixels {
        std::vector<uint32_t> argb;
        std::weak_ptr<const Texture> source;
    };
    std::unordered_map<uint64_t, Pixels> pixels_;
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    mutable bool sdlPending_ = false;  // SDL draws queued that are not yet on the surface
    SDL_Rect clip_;
    std::unordered_map<uint64_t, Upload> uploads_;
    int drawCalls_ = 0;
};

}  // namespace engine
