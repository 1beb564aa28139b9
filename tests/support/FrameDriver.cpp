#include "support/FrameDriver.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/widgets/VideoPlayer.h"

namespace testkit {

FrameDriver::FrameDriver(float frameSeconds) : frameSeconds_(frameSeconds > 0.f ? frameSeconds : 1.f / 60.f) {
    engine::Director::getInstance()->reset();
    engine::Clock::setMonotonicSource([this] { return now_; });
    // Engine time is not the wall's: videos wait for their decoder so each tick shows its own frame.
    engine::VideoPlayer::setFrameExact(true);
    // Nor are the workers': a switch happens at the moment it is asked for, its pictures decoded by
    // the screen that needs them, so each frame shows what it would with no wait at all.
    engine::PicturePreloader::setReadyAtOnce(true);
}

FrameDriver::~FrameDriver() {
    engine::Director::getInstance()->reset();
    engine::Clock::setMonotonicSource(nullptr);
    engine::VideoPlayer::setFrameExact(false);
    engine::PicturePreloader::setReadyAtOnce(false);
}

std::shared_ptr<engine::Scene> FrameDriver::runEmptyScene(const std::string& name) {
    auto scene = engine::Scene::create(name);
    director().runWithScene(scene);
    return scene;
}

void FrameDriver::frame() {
    frame(frameSeconds_);
}

void FrameDriver::frame(float dt) {
    now_ += dt;
    director().tick(dt);
}

void FrameDriver::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

int FrameDriver::seconds(double seconds) {
    int n = 0;
    double left = seconds;
    while (left > 1e-9) {
        float dt = left < frameSeconds_ + 1e-9 ? float(left) : frameSeconds_;
        frame(dt);
        left -= dt;
        ++n;
    }
    return n;
}

}  // namespace testkit
