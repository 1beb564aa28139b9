/*
 * Wraps the ordinary node visit in a clip pushed on the renderer. A hidden or disabled node, or a
 * context that is not a Renderer, gets the plain visit without a clip.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/scene/Renderer.h"

namespace engine {

std::shared_ptr<ClippingRectangleNode> ClippingRectangleNode::create() {
    return createNode<ClippingRectangleNode>();
}

std::shared_ptr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto n = create();
    if (n)
        n->setClippingRegion(clippingRegion);
    return n;
}

Rect ClippingRectangleNode::getClippingRegion() const {
    if (region_)
        return *region_;
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height);
}

void ClippingRectangleNode::visit(DrawContext& ctx, const AffineTransform& parentToWorld) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!isVisible() || !enabled_ || !r) {
        Node::visit(ctx, parentToWorld);
        return;
    }
    // The region is in this node's own space, so its transform is applied on top of the parent's.
    r->pushClip(parentToWorld * getNodeToParentTransform(), getClippingRegion());
    Node::visit(ctx, parentToWorld);
    r->popClip();
}

}  // namespace engine
