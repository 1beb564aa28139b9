/*
 * Draws a transaction as child nodes and turns a tap on the note button into a callback. init and
 * setTransData each store a record and call update, which removes the children and builds new
 * ones, so node pointers taken before a redraw no longer belong to the row. The static text and
 * size functions feed both the drawing and textSpecs, which keeps texts prepared ahead equal to
 * those drawn. create attaches the touch listener once init has succeeded.
 */
#include "ui/widgets/bank/TransLineItem.h"

#include <cstdlib>

#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "engine/base/Rect.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

const Color4B kText4B(TransLineItem::kTextColor.r, TransLineItem::kTextColor.g, TransLineItem::kTextColor.b,
                      255);

// A text that is not a number reads as 0.
double amountOf(const std::string& text) {
    // strtod reads the longest number at the start: "12.50 USD" gives 12.5, while "$5" leaves end
    // at begin and gives 0.
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin ? 0.0 : value;
}

}  // namespace

std::shared_ptr<TransLineItem> TransLineItem::create(const Size& size, std::shared_ptr<TransactionData> data,
                                                     Callback callback) {
    auto row = createNode<TransLineItem>(size, std::move(data), std::move(callback));
    if (row)
        row->addEvents();
    return row;
}

bool TransLineItem::init(const Size& size, std::shared_ptr<TransactionData> data, Callback callback) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    // A null record is replaced by an empty one here and refused in setTransData, so data_ is
    // never null when update dereferences it. Size and record must both be set before update runs,
    // since it reads them.
    data_ = data ? std::move(data) : std::make_shared<TransactionData>();
    callback_ = std::move(callback);
    update(0);
    return true;
}

std::string TransLineItem::dateText(const TransactionData& data) {
    return DateManager::formatDateDoWMonthDayYear(data.date);
}

std::string TransLineItem::amountText(const TransactionData& data) {
    return StringTools::formatDollarAmt(data.amount);
}

std::string TransLineItem::noteText(const TransactionData& data) {
    if (!data.note.empty())
        return StringTools::truncateStringAfter(data.note, kNoteLength);
    // Only an amount above 0 gives "Deposit"; "0.00" or a text that is no number gives
    // "Withdrawal".
    return amountOf(data.amount) > 0 ? "Deposit" : "Withdrawal";
}

float TransLineItem::noteFontSize(const Size& size) {
    // The 0.4 is the button's share of the row height and must match getButton: a row 100 high has
    // a button 40 high and note text of size 26.
    return 0.65f * 0.4f * size.height;
}

std::vector<Label::TextSpec> TransLineItem::textSpecs(const Size& size, const TransactionData& data) {
    // Each text, font and size must stay the same as those update and getButton pass to
    // createWithTTF, or the prepared layouts would not fit the labels drawn.
    return {{dateText(data), kFont, fontSizeFor(size)},
            {amountText(data), kFont, amountSizeFor(size)},
            {noteText(data), kFont, noteFontSize(size)}};
}

Color3B TransLineItem::getColorForAmt(bool negative) {
    return negative ? Color3B(170, 60, 70) : Color3B(100, 160, 67);
}

void TransLineItem::setTransData(std::shared_ptr<TransactionData> data) {
    if (!data)
        return;
    data_ = std::move(data);
    update(0);
}

void TransLineItem::update(float /*dt*/) {
    removeAllChildrenWithCleanup(true);
    const float w = getContentSize().width;
    const float h = getContentSize().height;

    button_ = getButton();
    const Size b = button_->getContentSize();
    // Children are placed around the row's centre. In a row 200 wide the button is 70 wide and its
    // centre lies at -94 + 35 = -59, so its left edge is at -94, which is -0.47 of the width.
    button_->setPosition(-0.47f * w + b.width / 2, 0.4f * b.height);

    auto date = Label::createWithTTF(dateText(*data_), kFont, getFontSize());
    if (date) {
        date->setTextColor(kText4B);
        date->setAnchorPoint({0, 0.5f});
        // The date starts at the same x as the note text: in a row 200 wide that is -94 + 3.5 =
        // -90.5 here, and -59 - 31.5 = -90.5 for the note label inside the button.
        date->setPosition(-0.47f * w + 0.05f * b.width, getVPadding() + 0.1f * h - 0.5f * h);
        date->setName("dateLabel");
        addChild(date);
    }

    // Set at each redraw, so getTransType answers for the record on show.
    withdrawal_ = StringTools::isNegative(data_->amount);
    auto amount = Label::createWithTTF(amountText(*data_), kFont, getAmountSize());
    if (amount) {
        const Color3B c = getColorForAmt(withdrawal_);
        amount->setTextColor(Color4B(c.r, c.g, c.b, 255));
        amount->setAnchorPoint({1, 0.5f});
        amount->setPosition(0.47f * w, 0);
        amount->setName("amountLabel");
        addChild(amount);
    }
}

std::shared_ptr<Node> TransLineItem::getButton() {
    const float bw = 0.35f * getContentSize().width;
    const float bh = 0.4f * getContentSize().height;
    // Its children sit around its origin, so its position is its centre.
    auto button = Node::create();
    button->setContentSize({bw, bh});
    button->setName("noteButton");
    addChild(button);

    const std::string text = noteText(*data_);
    // Only an un-noted transaction looks like a button to press.
    const bool pressable = text == "Deposit" || text == "Withdrawal";

    auto border = NodeTools::frameOrEmpty(kBorder);
    NodeTools::stretchTo(*border, bw, bh);
    border->setPosition(0, 0);
    border->setVisible(pressable);
    border->setName("border");
    button->addChild(border, 0);

    if (auto label = Label::createWithTTF(text, kFont, noteFontSize(getContentSize()))) {
        label->setTextColor(kText4B);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(-0.45f * bw, 0);
        label->setName("noteLabel");
        button->addChild(label, 2);
    }

    auto arrow = NodeTools::frameOrEmpty(kArrow);
    NodeTools::scaleToHeight(*arrow, 0.35f * bh);
    arrow->setAnchorPoint({1, 0.5f});
    arrow->setPosition(0.48f * bw, 0);
    arrow->setColor(kTextColor);
    arrow->setVisible(pressable);
    arrow->setName("arrow");
    button->addChild(arrow, 1);
    return button;
}

void TransLineItem::addEvents() {
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
}

void TransLineItem::onEnter() {
    listener_.reattach(this);
    Node::onEnter();
}

bool TransLineItem::onButton(Touch& touch) const {
    if (!button_)
        return false;
    const Size& s = button_->getContentSize();
    const Vec2& p = button_->getPosition();
    // The button's position is its centre, so half its size is taken off to get the lower-left
    // corner. Rectangle and touch point are both in the row's own space.
    return Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height)
        .containsPoint(convertTouchToNodeSpace(touch));
}

bool TransLineItem::onTouchBegan(Touch* touch, Event*) {
    return NodeTools::isVisible(this) && onButton(*touch);
}

void TransLineItem::onTouchEnded(Touch* touch, Event*) {
    // The release is tested again, so a finger that slides off the button before lifting does not
    // count as a tap.
    if (!onButton(*touch) || !callback_)
        return;
    // The callback may drop the row or change what it holds; this reference and the copied
    // function keep both alive until the call returns.
    auto hold = self();
    auto call = callback_;
    call(this);
}
