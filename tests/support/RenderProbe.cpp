/*
 * Draws a node tree and keeps a snapshot of the frame, which at() and count() then read. They see
 * the last render() call, so a changed scene must be rendered again first.
 */
#include "support/RenderProbe.h"

#include <cmath>
#include <cstdlib>

namespace testkit {

RenderProbe::RenderProbe(int width, int height, engine::Color4B clear)
    : renderer_(width, height), height_(height) {
    renderer_.setClearColor(clear);
}

const engine::Image& RenderProbe::render(engine::Node& root) {
    renderer_.render(root);
    image_ = renderer_.snapshot();
    return image_;
}

// Image rows run down while scene y runs up: with a height of 100, y = 10.5 reads row 89.
engine::Color4B RenderProbe::at(float x, float y) const {
    return image_.getPixel(int(std::floor(x)), int(std::floor(float(height_) - y)));
}

int RenderProbe::count(engine::Color4B c, int tolerance) const {
    int n = 0;
    for (int y = 0; y < image_.getHeight(); ++y)
        for (int x = 0; x < image_.getWidth(); ++x) n += near(image_.getPixel(x, y), c, tolerance);
    return n;
}

engine::TexturePtr RenderProbe::solid(int w, int h, engine::Color4B c) {
    engine::Image img;
    img.initWithColor(w, h, c);
    return engine::Texture::create(std::move(img));
}

engine::TexturePtr RenderProbe::quarters(int w, int h, engine::Color4B tl, engine::Color4B tr,
                                         engine::Color4B bl, engine::Color4B br) {
    engine::Image img;
    img.initWithColor(w, h, tl);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With an odd size the right and bottom parts get the extra pixel: for w = 5, columns
            // 0 and 1 are left, 2 to 4 right.
            bool right = x >= w / 2, bottom = y >= h / 2;
            img.setPixel(x, y, bottom ? (right ? br : bl) : (right ? tr : tl));
        }
    return engine::Texture::create(std::move(img));
}

// The tolerance is inclusive and alpha counts like the colours.
bool near(engine::Color4B a, engine::Color4B b, int t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t &&
           std::abs(a.a - b.a) <= t;
}

}  // namespace testkit
