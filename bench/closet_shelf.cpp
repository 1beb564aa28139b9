// One engine frame (tick and render) of the wardrobe shelf at 540x960: 40 owned cards in boxes on a
// two-row tile shelf, with a lifted, wiggling card held at the window's right edge so the shelf
// scrolls under it every 0.2 s. It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/kit/ClosetBox.h"
#include "games/kit/ClosetBoxItem.h"
#include "games/kit/ClosetText.h"
#include "games/kit/ScrollingNode.h"
#include "support/StageSize.h"
#include "support/TestEnvironment.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_ClosetShelfFrame(benchmark::State& state) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    env.files()->addSearchPath((exe.parent_path().parent_path() / "assets").string() + "/");
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    auto scene = engine::Scene::create();

    std::vector<std::string> names;
    for (const auto* table :
         {&ClosetText::legacyHats(), &ClosetText::legacyCoats(), &ClosetText::legacyAccessories()})
        for (const auto& n : *table) names.push_back(n);
    for (int i = 0; names.size() < 40; ++i)
        names.push_back(std::to_string(100 + i));  // service ids without pictures: stand-ins

    const float T = 0.25f * UITools::getScaleScreen().width;
    auto shelf = ScrollingNode::create([](engine::Node*) {});
    shelf->setScrollerSize({0.1f * T + (0.5f * float(names.size()) + 5.f) * 1.1f * T, 2.3f * T});
    shelf->setTileSize({T, T});
    shelf->setPosition(0, 0.5f * kH);
    scene->addChild(shelf, 6);

    const float side = 0.17f * UITools::getScaleScreen().width;
    std::vector<std::shared_ptr<ClosetBox>> boxes;
    auto none = [](engine::Node*) {};
    for (size_t i = 0; i < names.size();) {
        ClosetBox::Cards cards;
        const size_t count = 1 + i % 3;
        for (size_t k = 0; k < count && i < names.size(); ++k, ++i) {
            closetItemInfo info;
            info.itemSource = (names[i][0] >= '0' && names[i][0] <= '9') ? 1 : 0;
            info.itemName = info.displayName = names[i];
            info.displayFileName = names[i] + "Display.png";
            cards.push_back(ClosetBoxItem::create(info, {side, side}));
        }
        const engine::Vec2 place = cards.size() == 3   ? shelf->getNextEmptyTripleTile()
                                   : cards.size() == 2 ? shelf->getNextEmptyDoubleTile()
                                                       : shelf->getNextEmptyTile();
        auto box = ClosetBox::create(cards, none, none, none);
        box->setPosition(place);
        shelf->getScrollNode()->addChild(box, 2);
        boxes.push_back(box);
    }
    ClosetBox* holder = boxes.front().get();
    ClosetBoxItem* lifted = holder->getItemsInBox().front().get();
    lifted->startWiggling();
    holder->setLocalZOrder(7);

    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 12 == 0) {
            // The card sits at 0.95 of the width; the shelf steps under it (back to the start at the end).
            lifted->setPosition(holder->convertToNodeSpace({0.95f * kW, 0.5f * kH + T}));
            if (shelf->getScrollNode()->getPositionX() <= shelf->getMinX() + 1.f)
                shelf->getScrollNode()->setPosition(0, 0);
            const float x = lifted->convertToWorldSpace({0, 0}).x;
            shelf->scrollByWithItem((x - 0.89f * kW) * 0.75f, 0.2f, lifted);
        }
        ++frame;
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_ClosetShelfFrame)->Unit(benchmark::kMillisecond);

}  // namespace
