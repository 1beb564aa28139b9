// One frame (tick and render) of the runner's bank stop at 540x960 with the deposit panel in, while
// the slider is dragged (each frame a new percent, with the slip, the projection and the meter
// rewritten) over a signed slip. It must stay well inside 16.7 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/dash/DepositSlip.h"
#include "games/dash/SliderControl.h"
#include "games/dash/WinScene.h"
#include "host/headless/pages/DashStopGallery.h"
#include "support/StageSize.h"
#include "ui/widgets/touch/SVPen.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_DashBankFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    auto scene = DashStopGallery::createBankScene(engine::Size(kW, kH));
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    // The panel is in.
    for (int i = 0; i < 100; ++i) director->tick(dt);
    WinScene* bank = DashStopGallery::bankOf(*scene);
    SliderControl* panel = bank ? bank->getSliderControl() : nullptr;
    if (!panel) {
        state.SkipWithError("the bank stop has no deposit panel");
        return;
    }
    // A signature of sixty finger points across the pad.
    if (auto* pad = dynamic_cast<SVPen*>(panel->getSlip()->getChildByName(DepositSlip::kSignature))) {
        const engine::Vec2 centre = pad->convertToWorldSpace(engine::Vec2());
        engine::Touch finger;
        for (int i = 0; i < 60; ++i) {
            const float t = float(i) / 59.f;
            finger.setTouchInfo(0, centre + engine::Vec2((t - 0.5f) * 200.f, 20.f * std::sin(12.f * t)));
            pad->handleUserTouch(&finger);
        }
    }
    engine::Slider* slider = panel->getSlider();
    int percent = 0;
    for (auto _ : state) {
        percent = (percent + 7) % 101;
        slider->setPercent(percent);
        panel->sliderEvent(slider, engine::Slider::EventType::ON_PERCENTAGE_CHANGED);
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_DashBankFrame)->Unit(benchmark::kMillisecond);

}  // namespace
