/*
 * Builds one table row from a record and turns touches on it into calls that receive the row. init
 * lays out labels and buttons around the row's centre, create then adds the touch listener, and
 * onEnter adds it again if it is no longer registered. Name taps arrive through onTouchBegan,
 * button presses through menuActionCallback. setEnabled governs both paths.
 */
#include "ui/widgets/lists/DynamicListItem.h"

#include "core/NodeTools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/buttons/SingleTouchButton.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

std::shared_ptr<DynamicListItem> DynamicListItem::create(const DynamicListData& data, const Size& size,
                                                         Callback nameTapCallback) {
    auto row = createNode<DynamicListItem>(data, size, std::move(nameTapCallback));
    if (row)
        row->addEvents();
    return row;
}

std::string DynamicListItem::truncateToNumChars(const std::string& text, size_t numChars) {
    // With numChars 7, a 9-byte text stays whole and a 10-byte "Maximilian" becomes "Maximil...",
    // so the result is never longer than the input.
    if (text.size() < numChars + 3)
        return text;
    return ListTools::cutBytes(text, numChars) + "...";
}

bool DynamicListItem::init(const DynamicListData& data, const Size& size, Callback nameTapCallback) {
    if (!Node::init())
        return false;
    setContentSize(size);
    // The record keeps the full firstText; just the label is shortened, so a filter on getListData
    // still compares whole names.
    listData_ = data;
    firstAction_ = data.firstAction;
    secondAction_ = data.secondAction;
    nameTapCallback_ = std::move(nameTapCallback);
    const float W = size.width, H = size.height;

    const std::string texts[3] = {truncateToNumChars(data.firstText, 7), data.secondText, data.thirdText};
    for (int i = 0; i < 3; ++i) {
        auto label = ListTools::shadowedLabel(texts[i], kFont, 0.5f * H, Size(0.25f * W, 0.5f * H),
                                              i == 0 ? TextHAlignment::LEFT : TextHAlignment::CENTER,
                                              TextVAlignment::CENTER);
        if (!label)
            return false;
        // A row's text stays on its row: wrapped in its column, then smaller, then cut short.
        label->setDimensions(0.25f * W, H);
        label->setFitToBox(0.3f * H);
        // Coordinates run from the row's centre: for W = 400 the three column centres fall at
        // -150, -50 and 50.
        label->setPosition(-W / 2 + 0.125f * W + 0.25f * W * float(i), 0);
        addChild(label, 1);
        textLabels_.push_back(label.get());
    }

    auto action = [this](Node* sender) { menuActionCallback(sender); };
    // A screen's row buttons may come from its loaded sprite sheets; other names are picture files.
    auto button = [&](const std::string& image, const std::string& pressed) {
        if (SpriteFrameCache::getInstance().hasSpriteFrame(image))
            return SingleTouchButton::createWithSpriteFrame(image, pressed, action);
        return SingleTouchButton::create(image, pressed, action);
    };
    firstButton_ = button(data.firstButtonImage, data.firstButtonPressedImage);
    secondButton_ = button(data.secondButtonImage, data.secondButtonPressedImage);
    if (!firstButton_ || !secondButton_)
        return false;
    // For W = 400 and H = 40 the buttons are centred at 140 and 180, side by side up to the right
    // edge.
    firstButton_->setButtonSize({H, H});
    firstButton_->setPosition(W / 2 - 1.5f * H, 0);
    firstButton_->setTag(1);
    addChild(firstButton_, 1);
    secondButton_->setButtonSize({H, H});
    secondButton_->setPosition(W / 2 - 0.5f * H, 0);
    secondButton_->setTag(2);
    addChild(secondButton_, 1);
    return true;
}

void DynamicListItem::addEvents() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void DynamicListItem::onEnter() {
    if (listener_ && !listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    Node::onEnter();
}

bool DynamicListItem::onTouchBegan(Touch* touch, Event*) {
    // A row half scrolled out of the window is still enabled, so the touched point itself must
    // also be tested against the clipping.
    if (!enabled_ || !NodeTools::isVisible(this) || ListTools::clippedAway(*this, *touch))
        return false;
    const Size& s = getContentSize();
    const Rect firstColumn(-s.width / 2, -s.height / 2, 0.25f * s.width, s.height);
    if (!firstColumn.containsPoint(convertTouchToNodeSpace(*touch)))
        return false;
    // The callback may remove this row from its list; the extra reference keeps the row alive
    // until the method returns.
    auto hold = self();
    if (nameTapCallback_)
        nameTapCallback_(this);
    return true;
}

void DynamicListItem::menuActionCallback(Node* sender) {
    if (!sender)
        return;
    // An action such as delete can drop the list's reference to the row while the row's own
    // function object is still running, hence the hold.
    auto hold = self();
    if (sender->getTag() == 1 && firstAction_)
        firstAction_(this);
    else if (sender->getTag() == 2 && secondAction_)
        secondAction_(this);
}

// Needs both buttons, which a successful init guarantees.
void DynamicListItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    firstButton_->setButtonEnabled(enabled);
    secondButton_->setButtonEnabled(enabled);
}
