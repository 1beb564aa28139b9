/*
 * Declares actions that take a node's position, scale, rotation, opacity, colour or visibility
 * from its state at the start to an end state over a set time, or just wait. A run begins with
 * startWithTarget(), goes on with update(t) as progress grows, and closes with update(1) and
 * stop(). The containers Sequence, Spawn and Repeat may go straight from the start to update(1),
 * so that call alone has to produce the end state. Values captured at the start live in the action
 * object, so one object serves one run at a time and parallel runs need clones.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"

namespace engine {

// The timed property actions. They set their node through its virtual setters; the "To" forms end
// exactly on the given value. "By" forms are relative to the value when the action starts, and a
// move-by adds to changes other actions make to the position meanwhile.

class MoveBy : public ActionInterval {
  public:
    MoveBy(float duration, const Vec2& delta);
    static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta) {
        return std::make_shared<MoveBy>(duration, delta);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // Adding to movement from elsewhere takes more than a start value: the last position written
    // is needed too, to tell outside changes from the action's own. If the action last wrote x =
    // 40 and the node now stands at 45, the 5 came from elsewhere and is kept.
    Vec2 delta_, start_, previous_;
};

class MoveTo : public ActionInterval {
  public:
    MoveTo(float duration, const Vec2& position);
    static std::shared_ptr<MoveTo> create(float duration, const Vec2& position) {
        return std::make_shared<MoveTo>(duration, position);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // No last written position is kept here, unlike in MoveBy: the goal is absolute, so there is
    // nothing to add outside movement to.
    Vec2 end_, start_;
};

// Moves by `delta` while hopping `jumps` times to `height` above the straight line.
class JumpBy : public ActionInterval {
  public:
    JumpBy(float duration, const Vec2& delta, float height, int jumps);
    static std::shared_ptr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps) {
        return std::make_shared<JumpBy>(duration, delta, height, jumps);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    // Protected because JumpTo builds on the same hop state.
    Vec2 delta_, start_, previous_;
    float height_;
    int jumps_;
};

// Jumps to a fixed position. The distance depends on where the node stands at the start: from x =
// 30 to a goal of 100 it is 70. It can't be known at construction, which is why the goal is held
// separately in end_.
class JumpTo : public JumpBy {
  public:
    JumpTo(float duration, const Vec2& position, float height, int jumps);
    static std::shared_ptr<JumpTo> create(float duration, const Vec2& position, float height, int jumps) {
        return std::make_shared<JumpTo>(duration, position, height, jumps);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 end_;
};

// Changes the scale to absolute factors, with x and y independent. ScaleBy inherits update(), so
// the start and end fields must be right for both classes once startWithTarget() has run.
class ScaleTo : public ActionInterval {
  public:
    // One factor stands for both axes: ScaleTo(1, 2) runs as ScaleTo(1, 2, 2).
    ScaleTo(float duration, float scale) : ScaleTo(duration, scale, scale) {}
    ScaleTo(float duration, float sx, float sy);
    static std::shared_ptr<ScaleTo> create(float duration, float scale) {
        return std::make_shared<ScaleTo>(duration, scale);
    }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy) {
        return std::make_shared<ScaleTo>(duration, sx, sy);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
  public:
    ScaleBy(float duration, float scale) : ScaleBy(duration, scale, scale) {}
    ScaleBy(float duration, float sx, float sy);
    static std::shared_ptr<ScaleBy> create(float duration, float scale) {
        return std::make_shared<ScaleBy>(duration, scale);
    }
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy) {
        return std::make_shared<ScaleBy>(duration, sx, sy);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

  private:
    // Kept apart from endX_ and endY_, because the end depends on the scale found at the start of
    // a run. A factor of 1.5 on a scale of 2 ends at 3, and a second run from there ends at 4.5.
    float byX_, byY_;
};

// Turns to the given angle (degrees, clockwise) the direct way, ending exactly on it.
class RotateTo : public ActionInterval {
  public:
    RotateTo(float duration, float degrees);
    static std::shared_ptr<RotateTo> create(float duration, float degrees) {
        return std::make_shared<RotateTo>(duration, degrees);
    }
    std::shared_ptr<Action> clone() const override;
    // The direct way depends on the angle at the start: from 350 to 10 degrees it is 20 forward,
    // not 340 back.
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_, start_ = 0.f;
};

// Turns by an angle counted from the rotation at the start. Repeating 90 degrees four times
// therefore makes a full turn, while a repeated RotateTo stays on its goal.
class RotateBy : public ActionInterval {
  public:
    RotateBy(float duration, float degrees);
    static std::shared_ptr<RotateBy> create(float duration, float degrees) {
        return std::make_shared<RotateBy>(duration, degrees);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_, start_ = 0.f;
};

// Changes the opacity to a value from 0 (transparent) to 255 (opaque). The parameter is a uint8_t,
// so a larger int wraps on the way in: 300 arrives as 44.
class FadeTo : public ActionInterval {
  public:
    FadeTo(float duration, uint8_t opacity);
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity) {
        return std::make_shared<FadeTo>(duration, opacity);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    uint8_t end_, start_ = 255;
};

// Fades to full opacity / to transparent.
struct FadeIn {
    // The result is a plain FadeTo that starts from the node's current opacity, so a node already
    // at 255 shows no fade unless it is made transparent first.
    static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

// Changes the colour to an absolute one. The three-channel constructor packs its arguments into a
// Color3B and delegates, so setup has a single path.
class TintTo : public ActionInterval {
  public:
    TintTo(float duration, const Color3B& color);
    TintTo(float duration, uint8_t r, uint8_t g, uint8_t b) : TintTo(duration, Color3B{r, g, b}) {}
    static std::shared_ptr<TintTo> create(float duration, const Color3B& color) {
        return std::make_shared<TintTo>(duration, color);
    }
    static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return std::make_shared<TintTo>(duration, r, g, b);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B end_, start_;
};

// Adds signed amounts to each channel, clamped to 0..255.
class TintBy : public ActionInterval {
  public:
    // The amounts are int16_t because a full swing of a channel needs -255 to 255. Clamping means
    // that a tint and its opposite need not cancel: 200 plus 100 ends at 255, and minus 100 then
    // gives 155.
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db);
    static std::shared_ptr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db) {
        return std::make_shared<TintBy>(duration, dr, dg, db);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    int16_t dr_, dg_, db_;
    Color3B start_;
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    explicit DelayTime(float duration) { setDuration(duration); }
    static std::shared_ptr<DelayTime> create(float duration) { return std::make_shared<DelayTime>(duration); }
    std::shared_ptr<Action> clone() const override;
    // The node is left alone; the wait comes from the duration, which Sequence uses to place the
    // next child.
    void update(float) override {}
};

// Toggles visibility `times` times over the duration, then restores the visibility it started with.
class Blink : public ActionInterval {
  public:
    Blink(float duration, int times);
    static std::shared_ptr<Blink> create(float duration, int times) {
        return std::make_shared<Blink>(duration, times);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    // Containers call stop() after a completed run and also when a run is cut short, so visibility
    // can be put back here in both cases.
    void stop() override;
    void update(float t) override;

  private:
    int times_;
    bool originalVisible_ = true;
};

}  // namespace engine
