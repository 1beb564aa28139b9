#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A picture cut into nine by its cap insets: when the node is sized, the corners keep their size,
// the edges stretch along their side and the centre fills the rest. The insets rectangle is in the
// picture's pixels from its top-left corner: x and y are the left and top cap widths, width and
// height the size of the stretchable centre. Empty insets cut the picture in thirds.
class NineSlice : public Node {
  public:
    // From an image file, optionally a region of it.
    static std::shared_ptr<NineSlice> create(const std::string& file, const Rect& rect = Rect::zero(),
                                             const Rect& capInsets = Rect::zero());
    static std::shared_ptr<NineSlice> createWithSpriteFrameName(const std::string& frameName,
                                                                const Rect& capInsets = Rect::zero());
    static std::shared_ptr<NineSlice> createWithSpriteFrame(const SpriteFramePtr& frame,
                                                            const Rect& capInsets = Rect::zero());

    virtual bool initWithSpriteFrame(const SpriteFramePtr& frame, const Rect& capInsets);

    void setCapInsets(const Rect& insets) { insets_ = insets; }
    const Rect& getCapInsets() const { return insets_; }
    // The size the picture is stretched to (the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return frame_->getRect().size; }
    void setSpriteFrame(const SpriteFramePtr& frame);

    void draw(DrawContext& ctx, const AffineTransform& world) override;

    // Whether the drawn picture covers the point (node space) with at least `minAlpha`: the shape a
    // finger hits. A point outside the node's box is never covered; a slice without a picture covers
    // its whole box.
    bool coversPoint(const Vec2& local, uint8_t minAlpha = 128) const;

  private:
    // The caps in picture pixels (left, right, top, bottom) as drawn at the node's size.
    struct Caps {
        float xs[4], ys[4], ss[4], ts[4];
    };
    Caps caps() const;

    SpriteFramePtr frame_;
    Rect insets_;
};

}  // namespace engine
