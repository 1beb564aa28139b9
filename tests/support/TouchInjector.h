#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Event.h"

namespace engine {
class Node;
}

namespace testkit {

class FrameDriver;

// Feeds touches and keys to the director's dispatcher as the host would. Locations are window
// points (origin lower-left); each touch id remembers where it last was.
class TouchInjector {
  public:
    // Returns whether a one-by-one listener claimed the touch.
    bool begin(const engine::Vec2& at, int id = 0);
    // One began event carrying several new touches, in the order given (id, location).
    void beginTogether(const std::vector<std::pair<int, engine::Vec2>>& touches);
    void move(const engine::Vec2& to, int id = 0);
    void end(int id = 0);
    void end(const engine::Vec2& at, int id = 0);
    void cancel(int id = 0);
    // A began and an ended at one point; returns whether the touch was claimed.
    bool tap(const engine::Vec2& at, int id = 0);
    // A press held for `seconds` of engine time, then released.
    bool hold(const engine::Vec2& at, FrameDriver& driver, double seconds, int id = 0);
    // From the touch's current place to `to` in `steps` moves, one frame apart when a driver is given.
    void drag(const engine::Vec2& to, int steps, FrameDriver* driver = nullptr, int id = 0);

    void press(engine::KeyCode key);
    void release(engine::KeyCode key);
    // Press then release.
    void key(engine::KeyCode key);
    void backKey() { key(engine::KeyCode::BACK); }

    // The window point at the centre of a node's content.
    static engine::Vec2 centreOf(const engine::Node& node);

  private:
    std::map<int, engine::Vec2> last_;
};

}  // namespace testkit
