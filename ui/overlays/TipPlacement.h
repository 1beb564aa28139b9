#pragma once
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "ui/overlays/TipPopUpBox.h"

namespace engine {
class Node;
}

// Where a tip bubble goes beside the control it explains, and in which of its shapes: on a side of the
// control's box where the bubble stays inside the window and does not cover the control, covering none
// of the screen's other controls, meters and texts where a side and shape allow it, else as little of
// them as can be; the first shape and the side asked for first among equals. Along its side the body slides
// to stay in the window while the pointer keeps pointing at the control's edge.
class TipPlacement {
  public:
    struct Choice {
        TPUB_Orientation orientation = TPUB_ABOVE;
        engine::Vec2 origin;    // the pointer's tip, in window points
        float bodyShift = 0.f;  // the body's slide along its side from centred on the pointer
        engine::Rect body;      // the bubble's body in window points
        bool clear = false;     // neither the control nor the window's edge is crossed
        size_t shape = 0;       // which of the body sizes offered was chosen
    };

    // `side`: the body's square side; `pointer`: from the pointer's tip to the body; `slideLimit`: how
    // far the body may slide from centred before the pointer would leave its edge.
    static Choice choose(const engine::Rect& target, const engine::Size& window,
                         const std::vector<engine::Rect>& controls, TPUB_Orientation preferred, float side,
                         float pointer, float slideLimit);
    // The same among several body sizes; along its side a body may slide `slideShare` of its length.
    static Choice choose(const engine::Rect& target, const engine::Size& window,
                         const std::vector<engine::Rect>& controls, TPUB_Orientation preferred,
                         const std::vector<engine::Size>& bodies, float pointer, float slideShare);
    // The same within `area` of the window (the screen above its frame's bottom bar): the body stays
    // inside it; the pointer only inside the window.
    static Choice choose(const engine::Rect& target, const engine::Rect& area,
                         const std::vector<engine::Rect>& controls, TPUB_Orientation preferred,
                         const std::vector<engine::Size>& bodies, float pointer, float slideShare);

    // A node's drawn box in window points: what its visible pictures, texts and colour layers cover (a
    // button lays itself out around its position, not up and right of it), else its content box.
    static engine::Rect windowBox(const engine::Node& node);
    // The visible controls, meters and texts under `root` a bubble should leave uncovered (as much of
    // them as a scrolled list shows), leaving out `target`, its ancestors and what lies under it, and
    // whatever lies under `skip` (the bubbles themselves).
    static std::vector<engine::Rect> controlsUnder(const engine::Node& root, const engine::Node* target,
                                                   const engine::Node* skip);
};
