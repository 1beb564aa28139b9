// Rendering a screen-like scene: about 300 sprites (a few turned) and 40 labels at 540x960.
// The time per iteration is the time of one frame; it must stay far inside 16.7 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/StageSize.h"

namespace {

// The stage size comes from a shared header, and it sets the window size, the background, the
// canvas and the random positions alike.
const int kW = bench::kStageW, kH = bench::kStageH;

// The labels are held here as well as in the scene, so a benchmark can change their text without
// searching the scene's children.
struct ScreenScene {
    std::shared_ptr<engine::Scene> scene;
    std::vector<std::shared_ptr<engine::Label>> labels;
};

ScreenScene buildScene(bool rotate) {
    engine::Director::getInstance()->setWinSize(engine::Size(kW, kH));
    ScreenScene s;
    s.scene = engine::Scene::create("Bench");
    s.scene->addChild(engine::ColorLayer::create(engine::Color4B(27, 187, 194, 255), kW, kH), -1);
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    frames.addSpriteFramesWithFile("LoadBarSS.plist");
    const char* names[] = {
        "HomeButtonUnselected.png", "BankButtonSelected.png", "ScapeCloud.png",
        "GreenCheckMark.png",       "LoadBarBG.png",          "ChoresButtonUnselected.png"};
    // The fixed seed repeats the same draws on each call. With rotate set, every tenth sprite
    // takes one more draw for its angle, which moves the sprites and labels after it, so the
    // turned and the upright scene also differ in layout.
    engine::Random rnd(42);
    for (int i = 0; i < 300; ++i) {
        auto sp = engine::Sprite::createWithSpriteFrameName(names[i % 6]);
        // A frame name that yields no sprite gets a plain one instead, which keeps the count at
        // 300.
        if (!sp)
            sp = engine::Sprite::create();
        sp->setPosition(float(rnd.nextInt(0, kW)), float(rnd.nextInt(0, kH)));
        sp->setScale(0.3f + 0.1f * float(rnd.nextInt(0, 5)));
        if (rotate && i % 10 == 0)
            sp->setRotation(float(rnd.nextInt(0, 359)));
        if (i % 7 == 0)
            sp->setOpacity(160);
        // Layers 0 to 4 lie between the background at -1 and the labels at 6. Names repeat every
        // six sprites and layers every five, so each layer mixes all six pictures: layer 0 takes
        // sprites 0, 5, 10, 15, 20 and 25, with names 0, 5, 4, 3, 2 and 1.
        s.scene->addChild(sp, i % 5);
    }
    const char* fonts[] = {"Archer-Semibold.otf", "fonts/Roboto-Regular.ttf", "Bryant-RegularAlt.ttf"};
    for (int i = 0; i < 40; ++i) {
        // Three fonts and four sizes (16, 20, 24, 28) make twelve pairings, and only the labels of
        // size 16 are given a width of 200.
        auto label = engine::Label::createWithTTF("Deposit $" + std::to_string(10 + i) + ".00 to savings",
                                                  fonts[i % 3], float(16 + i % 4 * 4),
                                                  i % 4 == 0 ? engine::Size(200, 0) : engine::Size::zero());
        label->setPosition(float(rnd.nextInt(60, kW - 60)), float(rnd.nextInt(20, kH - 20)));
        if (i % 3 == 0)
            label->enableShadow(engine::Color4B(88, 89, 91, 225), engine::Size(1, -1), 1);
        s.scene->addChild(label, 6);
        s.labels.push_back(label);
    }
    return s;
}

void BM_RenderScreen(benchmark::State& state) {
    ScreenScene s = buildScene(state.range(0) != 0);
    engine::Renderer renderer(kW, kH);
    renderer.render(*s.scene);  // uploads and label caches are warm from here on
    for (auto _ : state) {
        renderer.render(*s.scene);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = double(renderer.getCanvas().getDrawCalls());
}
BENCHMARK(BM_RenderScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same screen with every label's text changing each frame (a running counter): the worst case
// for the text cache.
void BM_RenderScreenChangingLabels(benchmark::State& state) {
    ScreenScene s = buildScene(true);
    engine::Renderer renderer(kW, kH);
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The forty labels share one text, drawn in twelve pairings of font and size; n grows each
        // frame, so no text returns within a run.
        for (auto& l : s.labels) l->setString("Balance $" + std::to_string(n) + ".00");
        renderer.render(*s.scene);
    }
}
BENCHMARK(BM_RenderScreenChangingLabels)->Unit(benchmark::kMillisecond);

}  // namespace
