/*
 * Assembles a still of the track: backdrop at -1, building strips at 1, track sets at 2, both
 * meters at 6. The level and the buildings are created inside withFixedDraws, which puts a
 * scripted run of numbers in place for the build and takes it away afterwards. A piece that can't
 * be created is left out and the rest of the page still comes back.
 */
#include "host/headless/pages/DashTrackGallery.h"

#include <random>
#include <vector>

#include "core/UITools.h"
#include "engine/base/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DataStorage.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SideBuildings.h"
#include "games/dash/SnoutlyPointsMeter.h"

using namespace engine;

void DashTrackGallery::withFixedDraws(unsigned seed, const std::function<void()>& build) {
    // Going on would replace the caller's script and clear it at the end, so the build runs on it
    // as it stands and the seed is ignored.
    if (Random::hasScript()) {
        build();
        return;
    }
    // Values of 0 to 100; one outside a draw's range is taken as the range's nearest end, quietly.
    std::mt19937 generator(seed);
    std::vector<int> draws(4000);
    for (int& d : draws) d = std::uniform_int_distribution<int>(0, 100)(generator);
    Random::setScriptFailureHandler([](const std::string&) {});
    Random::setScript(std::move(draws));
    build();
    Random::clearScript();
    Random::setScriptFailureHandler({});
}

std::shared_ptr<Scene> DashTrackGallery::createScene(const Size& window) {
    Director::getInstance()->setWinSize(window);
    const float W = window.width, H = window.height;
    const Size box = UITools::getScaleScreen();
    auto scene = Scene::create("Dash Track Gallery");
    scene->addChild(ColorLayer::create(Color4B(92, 96, 104, 255), W, H), -1);

    withFixedDraws(46, [&] {
        if (auto level = LevelGenerator::create(kLevel)) {
            // As the lap scene has them a moment into the run: the first set on screen, the next two above.
            for (int i = 0; i < 3; ++i) {
                // Set i stands i window heights up: at 0, 960 and 1920 for a window 960 high.
                auto set = level->getNextSet();
                set->setPosition(0, float(i) * H);
                scene->addChild(set, 2);
            }
        }
        if (auto buildings = SideBuildings::create(3, box.width))
            scene->addChild(buildings, 1);
    });
    if (auto runner = DDSnoutly::create()) {
        scene->addChild(runner, DDSnoutly::kGroundZ);
        runner->startRunning();
    }
    if (auto progress =
            ProgressMeter::create("DDProgressMeterBG.png", "DDProgressMeterFill.png",
                                  "DDProgressMeterFrame.png", "DDProgressMeterSnoutlyMarker.png")) {
        progress->setPosition((DataStorage::getJoystickControls() ? 0.1f : 0.9f) * W, 0.5f * box.height);
        // With kProgress at 5 this passes 5 * 0.05 = 0.25.
        progress->setPercentage(kProgress * 0.05f);
        scene->addChild(progress, 6);
    }
    if (auto points = SnoutlyPointsMeter::create(kPoints, {0.75f * box.width, 0.08f * box.height})) {
        points->setPosition(0.5f * W, H - 0.08f * box.height);
        scene->addChild(points, 6);
    }
    return scene;
}
