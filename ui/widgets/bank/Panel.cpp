/*
 * Shows a caption and a value as two labels that are created on the first layout and then reused.
 * Each size change goes through setContentSize into updatePanel, which recomputes fonts and
 * positions from the new size.
 */
#include "ui/widgets/bank/Panel.h"

#include "engine/scene/Label.h"

using namespace engine;

std::shared_ptr<Panel> Panel::create(const PanelData& data) {
    return createNode<Panel>(data);
}

bool Panel::init(const PanelData& data) {
    if (!Node::init())
        return false;
    headerText_ = data.header;
    valueText_ = data.value;
    color_ = data.color;
    // This call makes the labels, so the texts and the colour have to be stored before it.
    setContentSize({60, 120});
    return true;
}

void Panel::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updatePanel();
}

void Panel::updatePanel() {
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float headerSize = 0.15f * h;
    const float valueSize = 0.21f * h;

    if (!header_) {
        header_ = Label::createWithTTF(headerText_, kHeaderFont, headerSize);
        if (!header_)
            return;
        header_->setTextColor(Color4B(kTextColor.r, kTextColor.g, kTextColor.b, 255));
        addChild(header_);
    }
    // The scale goes back to 1 before each fit; otherwise a label shrunk for a narrow panel would
    // stay small in a wider one.
    header_->setScale(1);
    header_->setFontSize(headerSize);
    header_->setAnchorPoint({0.5f, 0.5f});
    header_->setPosition(0, 0.5f * h - valueSize - 0.5f * headerSize);
    // A long header ("Linked Account") stays inside its column, as the value does.
    header_->scaleDownToWidth(0.9f * w);

    if (!value_) {
        value_ = Label::createWithTTF(valueText_, kValueFont, valueSize);
        if (!value_)
            return;
        addChild(value_);
    }
    value_->setScale(1);
    value_->setFontSize(valueSize);
    value_->setTextColor(Color4B(color_.r, color_.g, color_.b, 255));
    value_->setAnchorPoint({0.5f, 0.5f});
    // At height 120 the value's type is 25.2 high and centred at -22.2, while the 18-high header
    // is centred at 25.8.
    value_->setPosition(0, 1.5f * valueSize - 0.5f * h);
    value_->scaleDownToWidth(0.9f * w);
}
