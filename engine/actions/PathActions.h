#pragma once
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"

namespace engine {

// A cubic Bézier from the start position through two control points to the end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Points relative to the start; other changes to the position meanwhile add in.
class BezierBy : public ActionInterval {
  public:
    BezierBy(float duration, const BezierConfig& config);
    static std::shared_ptr<BezierBy> create(float duration, const BezierConfig& config) {
        return std::make_shared<BezierBy>(duration, config);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    BezierConfig config_;
    Vec2 start_, previous_;
};

// Points in the parent's coordinates; ends exactly on the end position.
class BezierTo : public ActionInterval {
  public:
    BezierTo(float duration, const BezierConfig& config);
    static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& config) {
        return std::make_shared<BezierTo>(duration, config);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    BezierConfig config_;
    Vec2 start_;
};

// A cardinal spline through the points in the parent's coordinates, each segment taking an equal
// share of the time. Tension 0 is a Catmull-Rom curve, 1 straight segments.
class CardinalSplineTo : public ActionInterval {
  public:
    CardinalSplineTo(float duration, std::vector<Vec2> points, float tension);
    static std::shared_ptr<CardinalSplineTo> create(float duration, std::vector<Vec2> points, float tension) {
        return std::make_shared<CardinalSplineTo>(duration, std::move(points), tension);
    }
    std::shared_ptr<Action> clone() const override;
    void update(float t) override;
    const std::vector<Vec2>& getPoints() const { return points_; }

  protected:
    // The point on the curve at progress t, in the points' own coordinates.
    Vec2 pointAt(float t) const;
    virtual void place(const Vec2& p);

    std::vector<Vec2> points_;
    float tension_;
};

// The same spline with points relative to the start position.
class CardinalSplineBy : public CardinalSplineTo {
  public:
    CardinalSplineBy(float duration, std::vector<Vec2> points, float tension)
        : CardinalSplineTo(duration, std::move(points), tension) {}
    static std::shared_ptr<CardinalSplineBy> create(float duration, std::vector<Vec2> points, float tension) {
        return std::make_shared<CardinalSplineBy>(duration, std::move(points), tension);
    }
    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    void place(const Vec2& p) override;

  private:
    Vec2 origin_;
};

// Cardinal point on the segment p1..p2 with neighbours p0 and p3.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

}  // namespace engine
