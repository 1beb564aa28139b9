#pragma once
#include <memory>
#include <string>

#include "engine/platform/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace testkit {

// Renders a node tree headlessly and reads pixels by scene coordinates (points, y up).
//   testkit::RenderProbe probe(100, 100);
//   probe.render(*scene);
//   EXPECT_EQ(probe.at(10, 10), engine::Color4B(255, 0, 0, 255));
class RenderProbe {
  public:
    RenderProbe(int width, int height, engine::Color4B clear = engine::Color4B::black());

    const engine::Image& render(engine::Node& root);
    // The pixel that covers the scene point.
    engine::Color4B at(float x, float y) const;
    const engine::Image& image() const { return image_; }
    engine::Renderer& renderer() { return renderer_; }
    // Number of pixels in the scene rectangle whose colour is within `tolerance` of `c` per channel.
    int count(engine::Color4B c, int tolerance = 0) const;
    // Writes the last frame as a PNG (to look at a failing test).
    bool save(const std::string& path) const { return image_.saveToFile(path); }

    // A texture of one colour, or of four coloured quarters (top-left, top-right, bottom-left,
    // bottom-right) to see orientation.
    static engine::TexturePtr solid(int w, int h, engine::Color4B c);
    static engine::TexturePtr quarters(int w, int h, engine::Color4B tl, engine::Color4B tr,
                                       engine::Color4B bl, engine::Color4B br);

  private:
    engine::Renderer renderer_;
    engine::Image image_;
    int height_;
};

// Channel-wise closeness, for blended pixels.
bool near(engine::Color4B a, engine::Color4B b, int tolerance);

}  // namespace testkit
