#pragma once
#include <memory>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

// A plain coloured rectangle placed by its lower-left corner. The colour's alpha is the node's
// opacity; the size is the window's unless given.
class ColorLayer : public Node {
  public:
    static std::shared_ptr<ColorLayer> create();
    static std::shared_ptr<ColorLayer> create(const Color4B& color);
    static std::shared_ptr<ColorLayer> create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(DrawContext& ctx, const AffineTransform& world) override;

  private:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
