#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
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

    // Finishes the frame's drawing (reading the pixels does this too).
    void finish() {
        flushQuads();
        flushSdl();
    }
    // Drops uploads of textures that no longer exist.
    void collectGarbage();
    Image snapshot() const;
    // The frame as an SDL surface (ARGB8888), for blitting to a window.
    SDL_Surface* getSurface() const;
    int getDrawCalls() const { return drawCalls_; }
    // Threads that share a large frame (by default the machine's cores up to 4, or
    // COINWICK_RENDER_THREADS); 1 draws on the calling thread only.
    void setThreads(int n) { threads_ = std::clamp(n, 1, 16); }
    int getThreads() const { return threads_; }
    void resetDrawCalls() { drawCalls_ = 0; }

  private:
    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);
    void flushSdl() const;
    // Draws the queued quads (before anything reads or draws the pixels another way).
    void flushQuads() const;
    // The texture's pixels as premultiplied ARGB words, made once per texture.
    const std::vector<uint32_t>& premultiplied(const std::shared_ptr<const Texture>& texture);
    // A quad waiting to be rasterised; the frame's quads are drawn together, in order, by a few
    // threads that each own a band of rows.
    struct Command {
        const uint32_t* tex = nullptr;  // null fills with the colour
        int texW = 0, texH = 0;
        Quad q, uv;
        Color4B m;
        BlendMode blend = BlendMode::Normal;
        SDL_Rect clip;
    };
    void rasterQuad(const Command& c, const SDL_Rect& clip);
    void runBand(int band, int bands);
    void workerLoop(int index);
    void stopWorkers();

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
    mutable std::vector<Command> commands_;
    // Band workers (started on the first large frame).
    std::vector<std::thread> workers_;
    std::mutex workMutex_;
    std::condition_variable workStart_, workDone_;
    uint64_t workGeneration_ = 0;
    int workBands_ = 1, workPending_ = 0;
    bool workStop_ = false;
    SDL_Rect clip_;
    std::unordered_map<uint64_t, Upload> uploads_;
    int drawCalls_ = 0;
    int threads_ = 1;
};

}  // namespace engine
