#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Canvas.h"
#include "engine/scene/DrawContext.h"

namespace engine {

class Director;
class Node;

// Draws a node tree into an RGBA canvas. Scene coordinates are points with y upwards; one point is
// `scale` pixels. Nodes call the drawing operations from their `draw` with their world transform.
class Renderer : public DrawContext {
  public:
    Renderer(int widthPoints, int heightPoints, float scale = 1.f);

    // Makes the director draw its running scene here after every tick (and detaches on destruction).
    void attachTo(Director& director);
    void detach();
    ~Renderer() override;

    // Clears to the clear colour, draws the tree, then serves pending screen captures.
    void render(Node& root);
    void setClearColor(Color4B c) { clearColor_ = c; }

    Canvas& getCanvas() { return canvas_; }
    Image snapshot() const { return canvas_.snapshot(); }
    float getScale() const { return scale_; }
    int getFramesDrawn() const { return frames_; }

    // --- For nodes --------------------------------------------------------------------------------
    // Draws the part `region` (fractions of the picture, y up) of a texture frame onto `local` (node
    // points). `frameRect` is the frame's rectangle in texture pixels; a rotated frame is stored a
    // quarter turn clockwise.
    struct Region {
        float s0 = 0.f, t0 = 0.f, s1 = 1.f, t1 = 1.f;
    };
    void drawTexture(const std::shared_ptr<const Texture>& texture, const Rect& frameRect, bool rotated,
                     const AffineTransform& world, const Rect& local, const Region& region, Color4B modulate,
                     BlendMode blend = BlendMode::Normal, bool flipX = false, bool flipY = false);
    // A fan of triangles around points[0], each point a fraction of the picture (y up) mapped both
    // onto `local` and into the frame.
    void drawTextureFan(const std::shared_ptr<const Texture>& texture, const Rect& frameRect, bool rotated,
                        const AffineTransform& world, const Rect& local, const std::vector<Vec2>& fan,
                        Color4B modulate, BlendMode blend = BlendMode::Normal);
    // A whole texture onto `local`.
    void drawTexture(const std::shared_ptr<const Texture>& texture, const AffineTransform& world,
                     const Rect& local, Color4B modulate, BlendMode blend = BlendMode::Normal);
    // A whole texture that a worker is still making, `pixels` in size; the frame waits for it only
    // when its quads are drawn.
    void drawTexture(const Canvas::PendingTexture& texture, Size pixels, const AffineTransform& world,
                     const Rect& local, Color4B modulate, BlendMode blend = BlendMode::Normal);
    void drawRect(const AffineTransform& world, const Rect& local, Color4B color,
                  BlendMode blend = BlendMode::Normal);

    // Clipping to the screen-aligned box around a node rectangle; nested clips intersect.
    void pushClip(const AffineTransform& world, const Rect& local);
    void popClip();

  private:
    Vec2 toPixels(const Vec2& scenePoint) const {
        return {scenePoint.x * scale_, (heightPoints_ - scenePoint.y) * scale_};
    }

    Canvas canvas_;
    float scale_;
    float heightPoints_;
    Color4B clearColor_ = Color4B::black();
    std::vector<SDL_Rect> clips_;
    Director* director_ = nullptr;
    int frames_ = 0;
};

}  // namespace engine
