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

// An RGBA picture drawn by SDL's software renderer; needs no display. Coordinates are pixels with
// y downwards. Textures are uploaded on first use and dropped once their Texture is gone.
class Canvas {
public:
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    using Quad = std::array<Vec2, 4>;

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    void clear(Color4B color);
    // Draws the texture region `uv` (texture pixels, same corner order) onto the quad, modulated by
    // the colour (rgb tint, a opacity).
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
    SDL_Surface* getSurface() const { return surface_; }
    int getDrawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);

    struct Upload {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> source;
    };
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, Upload> uploads_;
    int drawCalls_ = 0;
};

}  // namespace engine
