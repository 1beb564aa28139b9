/*
 * Wraps a label in a widget and keeps the widget exactly as large as the label. The setters that
 * can alter the text's measurements pass the change to the label and then call fit. The label is
 * made in initWithText, which must succeed before the other methods are used.
 */
#include "engine/widgets/Text.h"

#include "engine/scene/Label.h"

namespace engine {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto t = std::make_shared<Text>();
    if (!t->init() || !t->initWithText(text, fontName, fontSize))
        return nullptr;
    return t;
}

bool Text::initWithText(const std::string& text, const std::string& fontName, float fontSize) {
    label_ = Label::createWithTTF(text, fontName, fontSize);
    if (!label_)
        return false;
    // With its anchor at the lower-left corner, the label placed at zero fills the widget's box.
    label_->setAnchorPoint(Vec2::zero());
    addChild(label_);
    fit();
    return true;
}

void Text::fit() {
    setContentSize(label_->getContentSize());
    label_->setPosition(Vec2::zero());
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fit();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& font) {
    label_->setFontName(font);
    fit();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fit();
}

float Text::getFontSize() const {
    return label_->getFontSize();
}
void Text::setTextColor(const Color4B& color) {
    // Colour does not alter the measurements, so no fit is needed.
    label_->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    fit();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    fit();
}

}  // namespace engine
