#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <future>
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
// The quads of a frame are queued and drawn together by a few threads, each owning every n-th strip
// of 16 rows, so a busy part of the screen is shared by all of them. Quads are read straight from
// the textures' own pixels (no copy per texture), and what a later opaque full-window quad covers
// is not drawn at all.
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
    // A texture still being made on a worker, `texW` x `texH` pixels; the canvas waits for it only
    // when it draws the frame's quads. A null result draws nothing.
    using PendingTexture = std::shared_future<std::shared_ptr<const Texture>>;
    void drawTexture(const PendingTexture& texture, int texW, int texH, const Quad& quad, const Quad& uv,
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
    // A quad waiting to be rasterised; the frame's quads are drawn together, in order, by a few
    // threads that each own strips of rows.
    struct Command {
        std::shared_ptr<const Texture> texture;  // null fills with the colour (unless pending)
        PendingTexture pending;                  // set while a worker makes the texture
        const uint32_t* tex = nullptr;           // the texture's RGBA words, set when drawn
        int texW = 0, texH = 0;
        Quad q, uv;
        Color4B m;
        BlendMode blend = BlendMode::Normal;
        SDL_Rect clip;
    };
    // True when the command paints every pixel of the canvas whatever was there.
    bool coversCanvas(const Command& c);
    // True when the command paints every pixel of its clip whatever was there.
    bool coversClip(const Command& c);
    bool isOpaque(const std::shared_ptr<const Texture>& texture);
    void rasterQuad(const Command& c, const SDL_Rect& clip, int band, int bands) const;
    // Clears the band's strips when a clear is pending, then draws the queued quads in them.
    void runBand(int band, int bands) const;
    void workerLoop(int index);
    void stopWorkers();

    struct Upload {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> source;
    };
    struct Opacity {
        bool opaque = false;
        std::weak_ptr<const Texture> source;
    };
    std::unordered_map<uint64_t, Opacity> opacity_;
    mutable size_t firstCommand_ = 0;  // commands before it are hidden by an opaque full-window one
    // A clear not yet written: the frame's quads write it with their own rows, and not at all under an
    // opaque full-window quad.
    mutable std::optional<uint32_t> clearPending_;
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
