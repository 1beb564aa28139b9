/*
 * Walks up from a node's parent and reports the point hidden at the first ancestor that clips it
 * away; the node's own clip is not consulted.
 */
#include "engine/scene/ClippingArea.h"

#include "engine/scene/ClippingRectangleNode.h"

namespace engine {

bool ClippingArea::isPointVisibleThroughAncestors(const Node& node, const Vec2& worldPoint) {
    for (const Node* n = node.getParent(); n; n = n->getParent()) {
        if (auto* area = dynamic_cast<const ClippingArea*>(n)) {
            if (!area->clipsInWorldPoint(worldPoint))
                return false;
        } else if (auto* clip = dynamic_cast<const ClippingRectangleNode*>(n)) {
            // The region is in the clip node's coordinates, so the window point is converted
            // first.
            if (clip->isClippingEnabled() &&
                !clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(worldPoint)))
                return false;
        }
    }
    return true;
}

}  // namespace engine
