// Cost of one engine tick (scheduler + actions, no drawing) for a large scene and a typical screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// `nodes` nodes in groups of 100 under the scene; `actions` of them run a looping eased move-and-fade,
// and `schedules` of them have a schedule (half per-frame, half every 0.1 s).
void buildScene(int nodes, int actions, int schedules, int& ticks) {
    Director* d = Director::getInstance();
    d->reset();
    auto scene = Scene::create("bench");
    d->runWithScene(scene);
    std::shared_ptr<Node> group;
    for (int i = 0; i < nodes; ++i) {
        if (i % 100 == 0) {
            group = Node::create();
            scene->addChild(group);
        }
        auto n = Node::create();
        n->setContentSize({10, 10});
        n->setPosition(float(i % 97), float(i % 89));
        group->addChild(n, i % 3);
        if (i < actions) {
            n->runAction(RepeatForever::create(Sequence::create(
                EaseInOut::create(Spawn::create(MoveBy::create(0.5f, {20, 0}), FadeTo::create(0.5f, 100)),
                                  2.f),
                MoveBy::create(0.5f, {-20, 0}), FadeTo::create(0.1f, 255))));
        }
        if (i < schedules) {
            Node* raw = n.get();
            n->schedule(
                [&ticks, raw](float) {
                    ++ticks;
                    raw->setRotation(raw->getRotation() + 1.f);
                },
                i % 2 ? 0.1f : 0.f, "bench");
        }
    }
}

void tickScene(benchmark::State& state, int nodes, int actions, int schedules) {
    int ticks = 0;
    buildScene(nodes, actions, schedules, ticks);
    Director* d = Director::getInstance();
    for (auto _ : state) d->tick(1.f / 60.f);
    state.counters["callbacks/tick"] = benchmark::Counter(double(ticks) / double(state.iterations()));
    d->reset();
}

void BM_Tick_5000Nodes_1000Actions_1000Schedules(benchmark::State& state) {
    tickScene(state, 5000, 1000, 1000);
}
void BM_Tick_TypicalScreen_300Nodes_50Actions(benchmark::State& state) {
    tickScene(state, 300, 50, 20);
}

// Building and tearing down a typical screen: create, enter, replace (exit, clean-up, release).
void BM_ReplaceTypicalScreen(benchmark::State& state) {
    int ticks = 0;
    for (auto _ : state) buildScene(300, 50, 20, ticks);
    Director::getInstance()->reset();
}

}  // namespace

BENCHMARK(BM_Tick_5000Nodes_1000Actions_1000Schedules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick_TypicalScreen_300Nodes_50Actions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceTypicalScreen)->Unit(benchmark::kMicrosecond);
