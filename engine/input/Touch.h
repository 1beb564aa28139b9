#pragma once
#include "engine/base/Vec2.h"

namespace engine {

// One finger. Locations are window points with the origin at the lower-left.
class Touch {
  public:
    Touch() = default;
    Touch(int id, const Vec2& location) { setTouchInfo(id, location); }

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // The location with the origin at the window's upper-left.
    Vec2 getLocationInView(float windowHeight) const { return {location_.x, windowHeight - location_.y}; }

    // The first call sets the start location; later ones move the touch.
    void setTouchInfo(int id, const Vec2& location) {
        id_ = id;
        previous_ = started_ ? location_ : location;
        location_ = location;
        if (!started_)
            start_ = location;
        started_ = true;
    }

  private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
