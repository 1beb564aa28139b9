// A clear is written with the frame's quads (by the threads that draw them) or not at all under an
// opaque full-window quad: whatever follows it, nothing of the frame before shows through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

using engine::BlendMode;
using engine::Canvas;
using engine::Color4B;
using engine::Vec2;

namespace {

constexpr int kW = 300, kH = 400;  // tall enough for the frame's rows to be shared among threads
const Color4B kBefore(255, 0, 255, 255), kClear(20, 40, 200, 255);

Canvas::Quad box(float x, float y, float w, float h) {
    return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

void smallQuads(Canvas& c, int count) {
    for (int i = 0; i < count; ++i)
        c.fillQuad(box(float(10 + 25 * i % 260), float(10 + 37 * i % 360), 20, 15),
                   Color4B(uint8_t(30 * i), 200, 90, uint8_t(i % 2 ? 255 : 120)), BlendMode::Normal);
}

engine::TexturePtr plainPicture(int w, int h, Color4B color) {
    engine::Image img;
    img.initWithColor(w, h, color);
    return engine::Texture::create(std::move(img));
}

struct ClearCase {
    std::string name;
    std::function<void(Canvas&)> afterClear;
    bool clearShows;  // whether the clear's colour is left in the far corner
};

std::vector<uint8_t> pixels(const Canvas& c) {
    engine::Image img = c.snapshot();
    return std::vector<uint8_t>(img.getData(), img.getData() + img.getDataLen());
}

}  // namespace

TEST(CanvasClear, NothingOfTheFrameBeforeShowsWhateverFollowsTheClear) {
    const std::vector<ClearCase> cases = {
        {"a clear alone", [](Canvas&) {}, true},
        {"a few small quads, drawn on one thread", [](Canvas& c) { smallQuads(c, 3); }, true},
        {"many small quads, shared among threads", [](Canvas& c) { smallQuads(c, 40); }, true},
        {"a half-clear quad over the whole window",
         [](Canvas& c) {
             c.fillQuad(box(-1, -1, kW + 2, kH + 2), Color4B(0, 255, 0, 100), BlendMode::Normal);
             smallQuads(c, 10);
         },
         false},
        {"an opaque picture over the whole window, then quads",
         [](Canvas& c) {
             smallQuads(c, 5);
             c.drawTexture(plainPicture(8, 8, Color4B(90, 90, 10, 255)), box(0, 0, kW, kH), box(0, 0, 8, 8),
                           Color4B(255, 255, 255, 255), BlendMode::Normal);
             smallQuads(c, 12);
         },
         false},
        {"a picture with holes over the whole window",
         [](Canvas& c) {
             c.drawTexture(plainPicture(8, 8, Color4B(90, 90, 10, 0)), box(0, 0, kW, kH), box(0, 0, 8, 8),
                           Color4B(255, 255, 255, 255), BlendMode::Normal);
             smallQuads(c, 12);
         },
         true},
        {"triangles drawn by SDL after the clear",
         [](Canvas& c) {
             c.drawTriangles(plainPicture(4, 4, Color4B(250, 250, 250, 255)),
                             {Vec2{10, 10}, Vec2{100, 10}, Vec2{10, 100}},
                             {Vec2{0, 0}, Vec2{4, 0}, Vec2{0, 4}}, Color4B(255, 255, 255, 255),
                             BlendMode::Normal);
             smallQuads(c, 10);
         },
         true},
        {"quads, then a second clear",
         [](Canvas& c) {
             smallQuads(c, 20);
             c.clear(kClear);
             smallQuads(c, 2);
         },
         true},
    };
    for (const ClearCase& test : cases) {
        std::vector<uint8_t> first;
        for (int threads : {1, 4}) {
            SCOPED_TRACE(test.name + ", " + std::to_string(threads) + " threads");
            // The same frame on a canvas that drew another before it and on a fresh one: a pixel the
            // clear missed keeps the frame before's colour on the one and the fresh surface's on the other.
            Canvas used(kW, kH), fresh(kW, kH);
            used.setThreads(threads);
            fresh.setThreads(threads);
            used.fillQuad(box(-1, -1, kW + 2, kH + 2), kBefore, BlendMode::Normal);
            smallQuads(used, 30);
            used.finish();
            for (Canvas* c : {&used, &fresh}) {
                c->clear(kClear);
                test.afterClear(*c);
            }
            const std::vector<uint8_t> drawn = pixels(used);
            EXPECT_EQ(drawn, pixels(fresh));
            if (first.empty())
                first = drawn;
            else
                EXPECT_EQ(drawn, first) << "the thread count changed the picture";
            // The far corner holds no quad of the frame.
            const size_t corner = (size_t(kH - 1) * kW + (kW - 1)) * 4;
            const std::vector<uint8_t> clearRgba{kClear.r, kClear.g, kClear.b, kClear.a};
            EXPECT_EQ(std::vector<uint8_t>(drawn.begin() + corner, drawn.begin() + corner + 4) == clearRgba,
                      test.clearShows);
        }
    }
}
