#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class DDSnoutly;
namespace engine {
class Event;
class Touch;
}  // namespace engine

// The runner's touch control: the first finger steers the runner sideways within the lane band, a
// further finger jumps, and the steering finger swiped up a fifth of the screen dashes. Touches are
// remembered by id only; nothing reacts while the run stands still. Engine thread only.
class TouchTracking : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr int kMoveTag = 777;

    static std::shared_ptr<TouchTracking> create(const std::shared_ptr<DDSnoutly>& runner,
                                                 Callback dashCallback, Callback jumpCallback);
    using engine::Node::init;
    virtual bool init(const std::shared_ptr<DDSnoutly>& runner, Callback dashCallback, Callback jumpCallback);

    void clearTouches();
    void setIgnoreRegion(const engine::Rect& region) { ignoreRegion_ = region; }
    // Window points that belong to the screen's own buttons (asked when a touch begins or moves).
    void setIgnoreTest(std::function<bool(const engine::Vec2&)> test) { ignoreTest_ = std::move(test); }
    const engine::Rect& getIgnoreRegion() const { return ignoreRegion_; }

    // The lane band's ends and the clamp of a finger's x into it.
    float laneLeft() const;
    float laneRight() const;
    float laneClamp(float x) const;

    std::optional<int> getSteeringTouch() const { return steering_; }
    std::optional<int> getSecondTouch() const { return second_; }

  private:
    void touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);
    void touchesEnded(const std::vector<engine::Touch*>& touches);
    bool ignored(const engine::Vec2& at) const;

    engine::Size winSize_;
    Callback dashCallback_;
    Callback jumpCallback_;
    std::optional<int> steering_;
    std::optional<int> second_;
    std::optional<int> outside_;
    engine::Vec2 touchStart_;
    std::shared_ptr<DDSnoutly> runner_;
    engine::Rect ignoreRegion_;
    std::function<bool(const engine::Vec2&)> ignoreTest_;
};
