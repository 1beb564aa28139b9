/*
 * Builds the button from up to three picture children, in slots 0 normal, 1 pressed and 2
 * disabled, and a title label made when first needed. Loading and sizing go through
 * `layoutImages`, which fits the pictures to the button, while the press hooks go through
 * `showState`, which leaves at most one picture visible. The title's font, size and colour are
 * also kept in fields, so they can be set before the label exists.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<Button> Button::create() {
    return createNode<Button>();
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = create();
    if (b)
        b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    load(0, normal, type);
    load(1, pressed, type);
    load(2, disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    load(0, name, type);
}
void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    load(1, name, type);
}
void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    load(2, name, type);
}

// Replaces one slot's picture. An empty name just clears the slot; the name and type are stored
// even if no node results, because `setScale9Enabled` loads again from them.
void Button::load(int slot, const std::string& name, TextureResType type) {
    Image& img = images_[slot];
    if (img.node)
        removeChild(img.node.get(), true);
    img.node = nullptr;
    img.name = name;
    img.type = type;
    if (!name.empty()) {
        if (scale9_) {
            img.node = type == TextureResType::PLIST ? NineSlice::createWithSpriteFrameName(name, capInsets_)
                                                     : NineSlice::create(name, Rect::zero(), capInsets_);
        } else {
            img.node = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name)
                                                     : Sprite::create(name);
        }
    }
    if (img.node)
        addChild(img.node, -1);
    // Only the normal picture sets the button's size, and only until a caller sets one. The call
    // goes to `Node` directly because the button's own `setContentSize` would mark the size as set
    // by a caller.
    if (slot == 0 && img.node && !sizeSet_)
        Node::setContentSize(img.node->getContentSize());
    layoutImages();
    // The new node has not been through `showState` yet, so the hook for the present state is run
    // again. Disabled is tested first and wins over highlighted.
    if (!isEnabled())
        onPressStateChangedToDisabled();
    else if (isHighlighted())
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Button::setScale9Enabled(bool enabled) {
    if (scale9_ == enabled)
        return;
    scale9_ = enabled;
    // Plain and nine-slice pictures are different node types, so all three are rebuilt from their
    // stored names.
    for (int i = 0; i < 3; ++i) load(i, images_[i].name, images_[i].type);
}

void Button::setCapInsets(const Rect& insets) {
    // Stored for nine-slices made later as well; plain sprites are passed over by the cast.
    capInsets_ = insets;
    for (auto& img : images_)
        if (auto* n = dynamic_cast<NineSlice*>(img.node.get()))
            n->setCapInsets(insets);
}

void Button::setContentSize(const Size& size) {
    sizeSet_ = true;
    Node::setContentSize(size);
    layoutImages();
}

void Button::layoutImages() {
    const Size& size = getContentSize();
    for (auto& img : images_) {
        if (!img.node)
            continue;
        img.node->setPosition(size.width / 2, size.height / 2);
        if (auto* n = dynamic_cast<NineSlice*>(img.node.get())) {
            n->setPreferredSize(size);
        } else {
            // A 100 by 40 picture in a 200 by 60 button is scaled by 2 and 1.5. A picture with no
            // width or height keeps scale 1 on that axis, which avoids dividing by zero.
            const Size& own = img.node->getContentSize();
            img.node->setScale(own.width > 0 ? size.width / own.width : 1.f,
                               own.height > 0 ? size.height / own.height : 1.f);
        }
    }
    if (title_)
        title_->setPosition(size.width / 2, size.height / 2);
}

void Button::showState(int slot) {
    // A slot without a picture falls back to the normal one; if that is missing too, nothing is
    // shown.
    if (!images_[slot].node)
        slot = 0;
    shown_ = slot;
    for (int i = 0; i < 3; ++i)
        if (images_[i].node)
            images_[i].node->setVisible(i == slot);
}

void Button::onPressStateChangedToNormal() {
    showState(0);
    if (pressedAction_)
        layoutImages();
}

void Button::onPressStateChangedToPressed() {
    showState(1);
    if (pressedAction_ && !images_[1].node && images_[0].node) {
        // No pressed picture: grow the normal one instead.
        Node* n = images_[0].node.get();
        // Multiplies the present scale so that the stretch from `layoutImages` is kept: with a
        // zoom of 0.1, scales 2 and 1.5 become 2.2 and 1.65.
        n->setScale(n->getScaleX() * (1.f + zoomScale_), n->getScaleY() * (1.f + zoomScale_));
        if (title_)
            title_->setScale(1.f + zoomScale_);
    }
}

void Button::onPressStateChangedToDisabled() {
    showState(2);
    if (title_)
        title_->setScale(1.f);
}

void Button::setTitleText(const std::string& text) {
    if (!title_) {
        // No label is made for an empty text. Once there is one, an empty text blanks it and the
        // label stays for the next title.
        if (text.empty())
            return;
        title_ = Label::createWithTTF(text, titleFont_, titleFontSize_);
        if (!title_)
            return;
        title_->setAnchorPoint(Vec2::anchorMiddle());
        title_->setTextColor(Color4B(titleColor_));
        addChild(title_, 1);
        layoutImages();
        return;
    }
    title_->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    if (title_)
        title_->setFontName(font);
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_)
        title_->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return titleFontSize_;
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_)
        title_->setTextColor(Color4B(color));
}

}  // namespace engine
