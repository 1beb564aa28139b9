// A quad that paints the whole of its clip opaquely hides what was queued before it there: drawn in one
// batch, a frame is the very picture it is when every quad is drawn on its own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

Canvas::Quad box(float x, float y, float w, float h) {
    return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

engine::TexturePtr plainPicture(int w, int h, Color4B color) {
    engine::Image img;
    img.initWithColor(w, h, color);
    return engine::Texture::create(std::move(img));
}

// A picture whose every other texel differs, so a sample taken from the wrong place shows.
engine::TexturePtr checkedPicture() {
    engine::Image img;
    img.initWithColor(8, 8, Color4B(10, 200, 30, 255));
    uint8_t* p = img.getData();
    for (int i = 0; i < 64; i += 2) p[i * 4] = 250;
    return engine::Texture::create(std::move(img));
}

// A picture with clear texels among opaque ones.
engine::TexturePtr checkedPictureWithHoles() {
    engine::Image img;
    img.initWithColor(8, 8, Color4B(90, 20, 10, 255));
    uint8_t* p = img.getData();
    for (int i = 1; i < 64; i += 3) p[i * 4 + 3] = 0;
    return engine::Texture::create(std::move(img));
}

// Draws on a canvas in one batch, or (the reference) each quad on its own.
struct Frame {
    Canvas& c;
    bool eachOnItsOwn;
    void fill(const Canvas::Quad& q, Color4B m, BlendMode blend = BlendMode::Normal) {
        c.fillQuad(q, m, blend);
        if (eachOnItsOwn)
            c.finish();
    }
    void picture(const engine::TexturePtr& t, const Canvas::Quad& q, Color4B m,
                 BlendMode blend = BlendMode::Normal) {
        c.drawTexture(t, q, box(0, 0, 8, 8), m, blend);
        if (eachOnItsOwn)
            c.finish();
    }
};

using Step = std::function<void(Frame&)>;

// The screen underneath: a background, cards and tilted pictures all over the window, some half clear.
void screenUnder(Frame& f) {
    f.fill(box(0, 0, kW, kH), Color4B(30, 60, 90, 255));
    const auto picture = checkedPicture();
    for (int i = 0; i < 24; ++i) {
        const float x = float(7 + 41 * i % 280), y = float(5 + 67 * i % 380);
        f.fill(box(x, y, 33, 21), Color4B(uint8_t(40 * i), 120, 200, uint8_t(i % 3 ? 255 : 140)));
        const Canvas::Quad tilted{Vec2{x + 3, y + 10}, Vec2{x + 30, y + 4}, Vec2{x + 36, y + 30},
                                  Vec2{x + 9, y + 36}};
        f.picture(picture, tilted, Color4B(255, 255, 255, 255),
                  i % 4 ? BlendMode::Normal : BlendMode::Additive);
    }
}

// The screen on top, drawn within `clip` over its own opaque background (or one of the given colour).
Step pageOver(SDL_Rect clip, Color4B background = Color4B(200, 180, 90, 255),
              std::optional<engine::TexturePtr> picture = std::nullopt) {
    return [=](Frame& f) {
        f.c.setClip(clip);
        if (picture)
            f.picture(*picture, box(-2, -2, kW + 4, kH + 4), background);
        else
            f.fill(box(0, 0, kW, kH), background);
        for (int i = 0; i < 6; ++i)
            f.fill(box(float(20 + 45 * i), float(30 + 50 * i), 40, 25), Color4B(0, 0, 0, 120));
        f.c.setClip(std::nullopt);
    };
}

struct CoverCase {
    std::string name;
    std::vector<Step> steps;
};

std::vector<uint8_t> draw(const std::vector<Step>& steps, int threads, bool eachOnItsOwn) {
    Canvas c(kW, kH);
    c.setThreads(threads);
    c.clear(Color4B(255, 0, 255, 255));
    Frame frame{c, eachOnItsOwn};
    for (const Step& step : steps) step(frame);
    engine::Image img = c.snapshot();
    return std::vector<uint8_t>(img.getData(), img.getData() + img.getDataLen());
}

}  // namespace

TEST(CanvasCover, AQuadCoveringItsClipHidesOnlyWhatItPaintsOver) {
    const Step under = screenUnder;
    const std::vector<CoverCase> cases = {
        {"a page over the left, as a page turn begins", {under, pageOver({0, 0, 287, kH})}},
        {"a page over the left, half turned", {under, pageOver({0, 0, 150, kH})}},
        {"a page over the right", {under, pageOver({120, 0, 180, kH})}},
        {"a page over the top", {under, pageOver({0, 0, kW, 133})}},
        {"a page over the bottom", {under, pageOver({0, 250, kW, 150})}},
        {"a page over the middle only (the rest is not one rectangle)", {under, pageOver({60, 70, 120, 90})}},
        {"two pages, left and right", {under, pageOver({0, 0, 100, kH}), pageOver({220, 0, 80, kH})}},
        {"a page, then more of the screen under it over the page", {under, pageOver({0, 0, 200, kH}), under}},
        {"a half-clear page", {under, pageOver({0, 0, 200, kH}, Color4B(200, 180, 90, 160))}},
        {"an opaque picture as the page",
         {under, pageOver({0, 0, 210, kH}, Color4B(255, 255, 255, 255),
                          plainPicture(8, 8, Color4B(90, 20, 10, 255)))}},
        {"a picture with holes as the page",
         {under, pageOver({0, 0, 210, kH}, Color4B(255, 255, 255, 255), checkedPictureWithHoles())}},
        {"a quad short of its clip's edge",
         {under,
          [](Frame& f) {
              f.c.setClip(SDL_Rect{0, 0, 200, kH});
              f.fill(box(0, 0, 199.5f, kH), Color4B(200, 180, 90, 255));
              f.c.setClip(std::nullopt);
          }}},
        {"an additive page",
         {under,
          [](Frame& f) {
              f.c.setClip(SDL_Rect{0, 0, 200, kH});
              f.fill(box(0, 0, kW, kH), Color4B(40, 40, 40, 255), BlendMode::Additive);
              f.c.setClip(std::nullopt);
          }}},
    };
    for (const CoverCase& test : cases) {
        for (int threads : {1, 4}) {
            SCOPED_TRACE(test.name + ", " + std::to_string(threads) + " threads");
            EXPECT_EQ(draw(test.steps, threads, false), draw(test.steps, threads, true));
        }
    }
}
