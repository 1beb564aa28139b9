#pragma once
#include <memory>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testkit {

// Drives the director frame by frame on a test clock. While alive, the monotonic clock reads the
// driver's time (starting at 1000 s), so code that measures time sees engine time. Construction and
// destruction reset the director, so each test starts from a fresh engine.
class FrameDriver {
  public:
    explicit FrameDriver(float frameSeconds = 1.f / 60.f);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // Runs a new empty scene (named `name`) and returns it.
    std::shared_ptr<engine::Scene> runEmptyScene(const std::string& name = "test");

    // One tick of the given length (default: one frame).
    void frame();
    void frame(float dt);
    void frames(int n);
    // Whole frames until at least `seconds` have passed; the last frame is shortened so the total is
    // exact. Returns the number of frames run.
    int seconds(double seconds);
    // Ticks until `done()` or `maxSeconds` of engine time; returns whether done() became true.
    template <class Pred>
    bool until(Pred done, double maxSeconds = 10.0) {
        double end = now_ + maxSeconds;
        while (!done()) {
            if (now_ >= end - 1e-9)
                return false;
            frame();
        }
        return true;
    }

    float frameSeconds() const { return frameSeconds_; }
    // Test-clock time in seconds.
    double now() const { return now_; }
    engine::Director& director() { return *engine::Director::getInstance(); }

  private:
    float frameSeconds_;
    double now_ = 1000.0;
};

}  // namespace testkit
