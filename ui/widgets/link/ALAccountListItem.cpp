/*
 * Draws one account as a row and reports a tap on it through a callback. init creates the plate,
 * border, labels and a transparent touch layer, and updateView then places, sizes and colours them
 * around the row's centre. The colour setters store their value and run updateView again, so they
 * need a row whose init has finished. Touches are tested against the transparent layer, and the
 * enabled flag, which the owner can switch, decides whether a new touch is taken.
 */
#include "ui/widgets/link/ALAccountListItem.h"

#include <algorithm>

#include "api/ALAccountData.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {
// Falls back to an empty slice when the frame cannot be made, so background_ and border_ are not
// null when updateView uses them.
std::shared_ptr<NineSlice> slice(const char* frame, const Rect& insets) {
    auto s = NineSlice::createWithSpriteFrameName(frame, insets);
    return s ? s : std::make_shared<NineSlice>();
}
}  // namespace

std::shared_ptr<ALAccountListItem> ALAccountListItem::create(const Size& size,
                                                             std::shared_ptr<ALAccountData> account,
                                                             Callback callback) {
    auto row = createNode<ALAccountListItem>(size, std::move(account), std::move(callback));
    if (row)
        row->addEvents();
    return row;
}

bool ALAccountListItem::init(const Size& size, std::shared_ptr<ALAccountData> account, Callback callback) {
    if (!ALNode::init(size))
        return false;
    // The sheet is loaded before the slices below, which look their frames up by name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    account_ = std::move(account);
    callback_ = std::move(callback);
    const float h = size.height;

    background_ = slice("ButtonNoInnerShadow.png", Rect(50, 50, 584, 114));
    addChild(background_, 0);
    border_ = slice("ButtonBorderNoShadow.png", Rect(36, 36, 579, 109));
    addChild(border_, 5);
    // Alpha 0 keeps this layer invisible; it serves as the hit area. The z orders put the plate at
    // 0, the labels at 1, this layer at 2 and the border on top at 5.
    touchArea_ = ColorLayer::create(Color4B(225, 225, 225, 0), size.width, size.height);
    addChild(touchArea_, 2);

    // A null account is allowed: the name and number are then empty and the balance is formatted
    // from an empty string.
    const std::string name = account_ ? account_->name : std::string();
    nameLabel_ = Label::createWithTTF(name, "Roboto-Regular.ttf", 0.22f * h);
    addChild(nameLabel_, 1);
    balanceLabel_ =
        Label::createWithTTF(StringTools::formatDollarAmt(account_ ? account_->balance : std::string()),
                             "Roboto-Regular.ttf", 0.254f * h);
    addChild(balanceLabel_, 1);
    idLabel_ = Label::createWithTTF(account_ ? account_->getIdentifierStr() : std::string(),
                                    "Roboto-Regular.ttf", 0.13f * h);
    addChild(idLabel_, 1);
    // This must come after the last child is created, since updateView uses them all without null
    // checks.
    updateView();
    return true;
}

void ALAccountListItem::updateView() {
    const Size size = getContentSize();
    // The origin is the row's centre, so the texts run from -m to m, which leaves 6 % of the width
    // free on either side.
    const float w = size.width, h = size.height, m = 0.44f * w;
    touchArea_->setContentSize(size);
    touchArea_->setPosition(-0.5f * w, -0.5f * h);
    nameLabel_->setAnchorPoint({0.f, 0.5f});
    nameLabel_->setPosition(-m, 0.15f * h);
    idLabel_->setAnchorPoint({0.f, 0.5f});
    idLabel_->setPosition(-m, -0.15f * h);
    balanceLabel_->setAnchorPoint({1.f, 0.5f});
    balanceLabel_->setPosition(m, 0);
    // The name is whole: a name too long for the room the balance leaves it is drawn smaller.
    const float balanceWidth = balanceLabel_->getContentSize().width * balanceLabel_->getScaleX();
    // The scale is reset first so that the fit starts from the full-size name and not from the
    // result of an earlier call.
    nameLabel_->setScale(1.f);
    // For a row 500 wide, m is 220; a balance 120 wide leaves the name 440 - 120 - 20 = 300. The
    // floor of 1 keeps the width positive when the balance takes all the room.
    nameLabel_->scaleDownToWidth(std::max(1.f, 2.f * m - balanceWidth - 0.04f * w));
    for (auto* l : {nameLabel_.get(), idLabel_.get(), balanceLabel_.get()}) l->setTextColor(fontColor_);
    background_->setAnchorPoint({0.5f, 0.5f});
    // The plate reaches beyond the row by 0.06h on each side: 6 units for a row 100 high. The
    // border keeps the row's exact size.
    background_->setPreferredSize(Size(w + 0.12f * h, h + 0.12f * h));
    background_->setPosition(0, 0);
    background_->setColor(bgColor_);
    border_->setAnchorPoint({0.5f, 0.5f});
    border_->setPreferredSize(size);
    border_->setPosition(0, 0);
}

void ALAccountListItem::setBGColor(const Color3B& color) {
    bgColor_ = color;
    updateView();
}

void ALAccountListItem::setFontColor(const Color4B& color) {
    fontColor_ = color;
    updateView();
}

void ALAccountListItem::addEvents() {
    // Not swallowed: a drag on a row scrolls the list.
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); }, nullptr,
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
}

// create has already attached the listener; this call serves a row that enters the scene again.
void ALAccountListItem::onEnter() {
    ALNode::onEnter();
    addEvents();
}

bool ALAccountListItem::inTouchArea(const Touch& touch) const {
    // Both the layer's box and the converted touch are in the row's own space, so the test holds
    // wherever the list has scrolled.
    return touchArea_->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

bool ALAccountListItem::onTouchBegan(Touch* touch, Event*) {
    // Visibility and the enabled flag are checked when the touch begins; the end of the touch
    // checks the place again.
    return touch && NodeTools::isVisible(this) && enabled_ && inTouchArea(*touch);
}

void ALAccountListItem::onTouchEnded(Touch* touch, Event*) {
    if (touch && inTouchArea(*touch) && callback_)
        callback_(this);
}
