/*
 * Lays out a row of buttons from stored records and finds them again by caption. Creation keeps
 * the records and runs updateButtons, which drops the old buttons, derives size and spacing from
 * the window and the screen scale, and builds the row anew. The caption ink is stored and put on
 * again by a rebuild; a disabled state is not, so it has to be set again afterwards.
 */
#include "ui/widgets/buttons/ControlButtonSet.h"

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/LabeledButton.h"

using namespace engine;

std::shared_ptr<ControlButtonSet> ControlButtonSet::create(const std::vector<ControlButtonData>& items) {
    return createNode<ControlButtonSet>(items);
}

bool ControlButtonSet::init(const std::vector<ControlButtonData>& items) {
    if (!Node::init())
        return false;
    items_ = items;
    updateButtons(0.f);
    return true;
}

void ControlButtonSet::updateButtons(float) {
    for (auto& button : buttons_) button->removeFromParentAndCleanup(true);
    buttons_.clear();

    const Size w = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    const size_t n = items_.size();
    // Also keeps the division by 2 * n below from meeting a zero.
    if (n == 0)
        return;
    const Size size(w.width / float(2 * n), 0.85f * 0.15f * s.height);

    float start = 0.f, step = 0.f;
    const std::string& first = items_.front().label;
    // In a window 1000 wide, a pair led by "Back" or "Prev" stands at -300 and 300. Three buttons
    // get step 250 and stand at -250, 0 and 250. A lone button is centred unless it is "Back",
    // which keeps its place at -300.
    if (n == 2 && (first == "Back" || first == "Prev")) {
        start = -0.3f * w.width;
        step = 0.6f * w.width;
    } else if (n >= 2) {
        step = w.width / float(n + 1);
        start = -0.5f * w.width + step;
    } else if (first == "Back") {
        start = -0.3f * w.width;
    }
    // With s.height 1000 the strip runs from -75 to 75 and a button is 127.5 high, so its centre
    // is at -11.25.
    const float y = -0.075f * s.height + 0.5f * size.height;

    for (size_t i = 0; i < n; ++i) {
        const ControlButtonData& item = items_[i];
        std::shared_ptr<LabeledButton> button;
        if (item.color.r == 0 && item.color.g == 0 && item.color.b == 0)
            button = LabeledButton::createWithSpriteFrame(item.label, item.image, item.selectedImage,
                                                          item.callback);
        else
            button = ColorLabeledButton::createWithSpriteFrame(item.label, item.image, item.selectedImage,
                                                               item.color, item.callback);
        // Positions follow i, so a skipped record leaves a gap, and indexes in buttons_ may no
        // longer match items_.
        if (!button)
            continue;
        button->setButtonSize(size);
        button->setPosition(start + step * float(i), y);
        if (inked_) {
            button->setLabelColor(ink_);
            if (Label* caption = button->getLabel())
                caption->disableShadow();
        }
        addChild(button);
        buttons_.push_back(button);
    }
}

void ControlButtonSet::setCaptionInk(const Color4B& ink) {
    inked_ = true;
    ink_ = ink;
    for (auto& button : buttons_) {
        button->setLabelColor(ink);
        if (Label* caption = button->getLabel())
            caption->disableShadow();
    }
}

// With duplicate labels the first in row order is found.
LabeledButton* ControlButtonSet::getButtonByLabel(const std::string& label) {
    for (auto& button : buttons_)
        if (button->getLabelText() == label)
            return button.get();
    return nullptr;
}

void ControlButtonSet::disableButton(const std::string& label) {
    if (LabeledButton* button = getButtonByLabel(label)) {
        button->setButtonEnabled(false);
        button->setButtonOpacity(kDisabledOpacity);
    }
}

void ControlButtonSet::enableButton(const std::string& label) {
    if (LabeledButton* button = getButtonByLabel(label)) {
        button->setButtonEnabled(true);
        button->setButtonOpacity(255);
    }
}
