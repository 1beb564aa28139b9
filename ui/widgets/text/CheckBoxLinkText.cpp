/*
 * Builds a check bubble and a line of text side by side, with two separate touch paths. The bubble
 * is a menu item that flips itself and runs the callback, while taps on the text go through
 * handleTouchBegan and handleTouchEnded, which both test the label's box and the refusal rules.
 * create runs init first and hooks up touches only on a box it got.
 */
#include "ui/widgets/text/CheckBoxLinkText.h"

#include "engine/input/Touch.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"

using namespace engine;

std::shared_ptr<CheckBoxLinkText> CheckBoxLinkText::create(const Size& size, const std::string& text,
                                                           Callback callback, const std::string& link) {
    auto box = createNode<CheckBoxLinkText>(size, text, std::move(callback), link);
    if (box)
        box->addEvents();
    return box;
}

bool CheckBoxLinkText::init(const Size& size, const std::string& text, Callback callback,
                            const std::string& link) {
    if (!Node::init())
        return false;
    const float w = size.width, h = size.height;
    setContentSize(size);
    text_ = text;
    callback_ = std::move(callback);
    link_ = link;

    auto empty = MenuItemImage::create("SelectorBubbleEmpty.png", "", nullptr);
    auto full = MenuItemImage::create("SelectorBubbleFull.png", "", nullptr);
    toggle_ = MenuItemToggle::createWithCallback(callback_, {empty, full});
    if (!toggle_)
        return false;
    const float bubbleH = toggle_->getContentSize().height;
    // A picture without height would divide by zero.
    if (bubbleH > 0)
        toggle_->setScale(h / bubbleH);
    menu_ = Menu::create({toggle_});
    menu_->setPosition(-0.5f * w + 0.5f * h, 0);
    addChild(menu_, 1);

    // The text gets what a strip of 1.15 h at the left leaves over. With w 300 and h 40 the menu
    // stands at -130, boxWidth is 254 and the label's centre is 23, so the text runs from -104 to
    // 150.
    const float boxWidth = w - 1.15f * h;
    label_ =
        Label::createWithTTF(text_, "Archer-Semibold.otf", 0.3f * h, Size(boxWidth, 0), TextHAlignment::LEFT);
    if (!label_)
        return false;
    label_->setTextColor(Color4B::white());
    label_->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 3);
    label_->setPosition(0.5f * w - 0.5f * boxWidth, 0);
    addChild(label_, 1);
    return true;
}

bool CheckBoxLinkText::isChecked() const {
    // Index 1 is the full bubble, second in the list given to the toggle; without a toggle the
    // answer is false.
    return toggle_ && toggle_->getSelectedIndex() == 1;
}

ButtonBase::RefusalRules CheckBoxLinkText::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool CheckBoxLinkText::onLabel(const Touch& touch) const {
    return hits(label_->getBoundingBox(), convertTouchToNodeSpace(touch));
}

bool CheckBoxLinkText::handleTouchBegan(Touch* touch, Event*) {
    return !refusesTouch(*touch) && onLabel(*touch);
}

void CheckBoxLinkText::handleTouchEnded(Touch* touch, Event*) {
    if (onLabel(*touch) && !refusesTouch(*touch))
        Browser::shared()->openUrl(link_);
}
