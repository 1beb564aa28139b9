/*
 * Lays out a square card whose header and amount are stacked downwards from the top edge, in front
 * of a white panel that starts hidden. Both labels take their text, font and size from the helper
 * that a caller can also use for layout ahead of time, so the two agree. Setting a text stores it,
 * passes it to its label and restacks the lines, because a header of another height moves the
 * amount. The setters use the labels unchecked, so init() must have succeeded first.
 */
#include "ui/widgets/cards/SyncWindow.h"

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

std::shared_ptr<SyncWindow> SyncWindow::create(const std::string& header, const std::string& date,
                                               const std::string& amount, const std::string& note) {
    return createNode<SyncWindow>(header, date, amount, note);
}

std::vector<Label::TextSpec> SyncWindow::texts(const std::string& header, const std::string& amount) {
    const float s = UITools::getScaleScreen().width;
    // init() picks the first two entries by index, so header and amount must keep this order.
    return {{header, kFont, 0.15f * s, Size(s, 0), TextHAlignment::CENTER},
            {amount, kFont, 0.15f * s, Size(s, 0), TextHAlignment::CENTER},
            {"", kFont, 0.15f * s}};
}

bool SyncWindow::init(const std::string& header, const std::string& date, const std::string& amount,
                      const std::string& note) {
    if (!Node::init())
        return false;
    header_ = header;
    date_ = date;
    amount_ = amount;
    note_ = note;
    const float s = UITools::getScaleScreen().width;
    setContentSize({s, s});

    const auto laid = texts(header, amount);
    headerLabel_ = ListTools::shadowedLabel(laid[0].text, laid[0].fontName, laid[0].fontSize,
                                            laid[0].dimensions, laid[0].hAlignment);
    amountLabel_ = Label::createWithTTF(laid[1].text, laid[1].fontName, laid[1].fontSize, laid[1].dimensions,
                                        laid[1].hAlignment);
    if (!headerLabel_ || !amountLabel_)
        return false;
    amountLabel_->setTextColor(Color4B::white());
    amountLabel_->enableOutline(Color4B(0, 0, 0, 255), 1);
    headerLabel_->setAnchorPoint({0.5f, 1.f});
    amountLabel_->setAnchorPoint({0.5f, 1.f});
    headerLabel_->setPosition(0, s / 2);
    amountLabel_->setPosition(0, s / 2 - headerLabel_->getContentSize().height - 0.1f * s);
    addChild(headerLabel_, 1);
    addChild(amountLabel_, 1);

    // The panel is 1.15 s wide and shifted left by half of that, which centres it on the origin:
    // for s = 200 it spans -115 to 115. Order 0 keeps it behind the labels at 1.
    backingPanel_ = ColorLayer::create(Color4B::white(), 1.15f * s, s);
    backingPanel_->setPosition(-0.575f * s, -s / 2);
    backingPanel_->setVisible(false);
    addChild(backingPanel_, 0);
    return true;
}

void SyncWindow::setHeader(const std::string& text) {
    header_ = text;
    headerLabel_->setString(text);
    updateLabelPositions();
}

void SyncWindow::setAmount(const std::string& text) {
    amount_ = text;
    amountLabel_->setString(text);
    updateLabelPositions();
}

void SyncWindow::setMatchColor(const Color3B& colour) {
    headerLabel_->setTextColor(Color4B(colour, 255));
}

Color3B SyncWindow::getMatchColor() const {
    return backingPanel_ ? backingPanel_->getColor() : Color3B::white();
}

void SyncWindow::updateLabelPositions() {
    const float top = getContentSize().height / 2;
    headerLabel_->setPosition(0, top);
    amountLabel_->setPosition(0, top - headerLabel_->getContentSize().height - amountLabel_->getFontSize());
}

void SyncWindow::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Children receive the value itself, which replaces any opacity set on them separately.
    for (const auto& child : getChildren()) child->setOpacity(opacity);
}
