/*
 * Builds a solid rectangle node and draws it through the Renderer. The shorter create calls fill
 * in a transparent colour or the window size and end in initWithColor, which stores the colour and
 * size in the node's own properties.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

std::shared_ptr<ColorLayer> ColorLayer::create() {
    return create(Color4B::transparent());
}

std::shared_ptr<ColorLayer> ColorLayer::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

std::shared_ptr<ColorLayer> ColorLayer::create(const Color4B& color, float width, float height) {
    auto layer = std::make_shared<ColorLayer>();
    if (!layer->initWithColor(color, width, height))
        return nullptr;
    return layer;
}

bool ColorLayer::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B::transparent(), win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    // The colour is split: 50% alpha becomes node opacity, and draw joins the displayed values
    // again, so later colour or opacity changes show without touching this class.
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r)
        return;
    const Size& s = getContentSize();
    r->drawRect(world, Rect(0, 0, s.width, s.height), Color4B(getDisplayedColor(), getDisplayedOpacity()),
                blend_);
}

}  // namespace engine
