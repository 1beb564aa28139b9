#pragma once
#include "engine/base/Vec2.h"

namespace engine {

class Node;

// A node that shows its children only inside an area (a scroll view's view). Touch handling asks it
// so that a child scrolled out of sight cannot be touched.
class ClippingArea {
  public:
    virtual ~ClippingArea() = default;
    // Whether a window point lies inside the area shown.
    virtual bool clipsInWorldPoint(const Vec2& worldPoint) const = 0;

    // Whether a window point lies inside the shown area of every clipping ancestor of `node`
    // (clipping areas and enabled ClippingRectangleNodes).
    static bool isPointVisibleThroughAncestors(const Node& node, const Vec2& worldPoint);
};

}  // namespace engine
