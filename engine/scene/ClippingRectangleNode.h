#pragma once
#include <memory>
#include <optional>

#include "engine/scene/Node.h"

namespace engine {

// Draws its children only inside a rectangle: the clipping region when one is set, else its own
// content box. The rectangle is in the node's coordinates; under rotation the screen-aligned box
// around it clips.
class ClippingRectangleNode : public Node {
  public:
    static std::shared_ptr<ClippingRectangleNode> create();
    static std::shared_ptr<ClippingRectangleNode> create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    // Clips to the content box again.
    void clearClippingRegion() { region_.reset(); }
    Rect getClippingRegion() const;
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(DrawContext& ctx, const AffineTransform& parentToWorld) override;

  private:
    std::optional<Rect> region_;
    bool enabled_ = true;
};

}  // namespace engine
