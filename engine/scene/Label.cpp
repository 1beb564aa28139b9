#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto label = std::make_shared<Label>();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, h, v)) return nullptr;
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::anchorMiddle());
    text_ = text;
    fontName_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
    return font_ != nullptr;
}

void Label::relayout() {
    font_ = FontCache::getInstance().getFont(fontName_, fontSize_);
    if (font_) {
        layout_.build(*font_, text_, dimensions_.width, dimensions_, hAlign_, vAlign_);
    } else {
        layout_ = TextLayout();
    }
    texture_.reset();
    shadowTexture_.reset();
    setContentSize({float(layout_.getWidth()), float(layout_.getHeight())});
    if (lettersActive_) makeLetters();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontFile) {
    if (fontFile == fontName_) return;
    fontName_ = fontFile;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    for (auto& l : letters_) {
        if (!l) continue;
        l->setColor(color.rgb());
        l->setOpacity(color.a);
    }
}

void Label::setDimensions(float width, float height) {
    Size d(std::max(0.f, width), std::max(0.f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    if (!shadow_ || blurRadius != shadowBlur_) shadowTexture_.reset();
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::clamp(blurRadius, 0, 32);
}

void Label::disableShadow() {
    shadow_ = false;
    shadowTexture_.reset();
}

void Label::makeLetters() {
    letters_.clear();
    const float h = getContentSize().height;
    for (const auto& L : layout_.letters()) {
        if (!L.drawn()) {
            letters_.push_back(nullptr);
            continue;
        }
        auto sprite = Sprite::createWithTexture(Texture::create(L.glyph->image));
        if (sprite) {
            sprite->setPosition(L.x + L.width * 0.5f, h - (L.y + L.height * 0.5f));
            sprite->setColor(textColor_.rgb());
            sprite->setOpacity(textColor_.a);
        }
        letters_.push_back(sprite);
    }
}

Sprite* Label::getLetter(int index) {
    if (index < 0 || index >= getStringLength()) return nullptr;
    if (!lettersActive_) {
        lettersActive_ = true;
        makeLetters();
    }
    return letters_[size_t(index)].get();
}

void Label::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r || layout_.getWidth() <= 0 || layout_.getHeight() <= 0) return;
    const Color3B tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    if (!texture_) texture_ = Texture::create(layout_.render());
    if (!texture_) return;
    const Size& cs = getContentSize();
    if (shadow_) {
        if (!shadowTexture_) shadowTexture_ = Texture::create(blurAlpha(texture_->getImage(), shadowBlur_));
        if (shadowTexture_) {
            float pad = float(shadowBlur_);
            Rect local(shadowOffset_.width - pad, shadowOffset_.height - pad, cs.width + 2 * pad, cs.height + 2 * pad);
            Color4B m(shadowColor_.r, shadowColor_.g, shadowColor_.b, uint8_t(shadowColor_.a * opacity / 255));
            r->drawTexture(shadowTexture_, world, local, m);
        }
    }
    auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); };
    if (!lettersActive_) {
        Color4B m(mul(textColor_.r, tint.r), mul(textColor_.g, tint.g), mul(textColor_.b, tint.b),
                  uint8_t(textColor_.a * opacity / 255));
        r->drawTexture(texture_, world, Rect(0, 0, cs.width, cs.height), m);
        return;
    }
    for (const auto& l : letters_) {
        if (!l || !l->isVisible() || !l->getTexture()) continue;
        const Color3B lc = l->getColor();
        Color4B m(mul(lc.r, tint.r), mul(lc.g, tint.g), mul(lc.b, tint.b), uint8_t(l->getOpacity() * opacity / 255));
        AffineTransform lw = world * l->getNodeToParentTransform();
        const Size& ls = l->getContentSize();
        r->drawTexture(l->getTexture(), lw, Rect(0, 0, ls.width, ls.height), m);
    }
}

}  // namespace engine
