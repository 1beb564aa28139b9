/*
 * Lays texts out as equal columns in one row and, once touch is switched on, reports a tap that
 * both starts and ends inside the row. init fixes the labels and the final row height, which the
 * hit test then uses. setTouchEnabled attaches the listener on first use, and onEnter reattaches
 * it when the row enters a scene.
 */
#include "ui/widgets/lists/HistoryLineItem.h"

#include <algorithm>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Text.h"

using namespace engine;

std::shared_ptr<HistoryLineItem> HistoryLineItem::create(const std::vector<std::string>& texts,
                                                         const std::string& fontFile, const Size& rowSize) {
    return createNode<HistoryLineItem>(texts, fontFile, rowSize);
}

bool HistoryLineItem::init(const std::vector<std::string>& texts, const std::string& fontFile,
                           const Size& rowSize) {
    if (!Node::init())
        return false;
    setContentSize(rowSize);
    fontFile_ = fontFile;
    texts_ = texts;
    const size_t n = texts.size();
    // An empty list gives a valid blank row of the requested size and avoids a division by zero.
    if (n == 0)
        return true;
    const float column = rowSize.width / float(n);
    // Starts at the requested height, so short texts never shrink the row.
    float tallest = rowSize.height;
    for (size_t i = 0; i < n; ++i) {
        TextHAlignment align = TextHAlignment::CENTER;
        if (i == 0)
            align = TextHAlignment::LEFT;
        else if (i + 1 == n)
            align = TextHAlignment::RIGHT;
        auto label = Label::createWithTTF(texts[i], fontFile, 0.85f * rowSize.height, Size(column, 0), align,
                                          TextVAlignment::TOP);
        if (!label)
            return false;
        label->setTextColor(Color4B::white());
        // For a 300-wide row with 3 texts, the columns are 100 wide and centred at -100, 0 and
        // 100.
        label->setPosition(-0.5f * rowSize.width + 0.5f * column + float(i) * column, 0);
        addChild(label, 1);
        labels_.push_back(label);
        tallest = std::max(tallest, label->getContentSize().height);
    }
    setContentSize({rowSize.width, tallest});
    return true;
}

void HistoryLineItem::setTouchEnabled(bool enabled, Callback callback) {
    // Tests the old flag and callback, so it must come before the two assignments.
    if (!touchEnabled_ && !callback_)
        addEvents();
    callback_ = std::move(callback);
    touchEnabled_ = enabled;
}

void HistoryLineItem::addEvents() {
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
    // A row the history panel has hidden must not open anything.
    listener_.setIgnoreWhenHidden(true);
}

void HistoryLineItem::onEnter() {
    listener_.reattach(this);
    Node::onEnter();
}

bool HistoryLineItem::inRow(Touch& touch) const {
    const Size& s = getContentSize();
    return Rect(-0.5f * s.width, -0.5f * s.height, s.width, s.height)
        .containsPoint(convertTouchToNodeSpace(touch));
}

bool HistoryLineItem::onTouchBegan(Touch* touch, Event*) {
    // A disabled row declines the touch, leaving it to whatever else listens.
    return touchEnabled_ && inRow(*touch);
}

void HistoryLineItem::onTouchEnded(Touch* touch, Event*) {
    if (!inRow(*touch) || !callback_)
        return;
    auto hold = self();
    // The callback may call setTouchEnabled and replace callback_, or drop the row; the local copy
    // and the hold keep both alive during the call.
    auto call = callback_;
    call(this);
}

std::string HistoryLineItem::getItemByIndex(int index) const {
    if (index < 0 || size_t(index) >= texts_.size())
        return {};
    return texts_[size_t(index)];
}

std::shared_ptr<Text> HistoryLineItem::getItemWidgetByIndex(int index) const {
    if (index < 0 || size_t(index) >= texts_.size())
        return nullptr;
    // Each call makes a new widget that is not added to the row, sized by the row's current
    // height, including growth from wrapped text.
    auto text = Text::create(texts_[size_t(index)], fontFile_, getContentSize().height);
    if (text)
        text->setTextColor(Color4B::white());
    return text;
}
