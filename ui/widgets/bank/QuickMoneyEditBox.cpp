/*
 * Extends the money box with a row of buttons that add fixed dollar amounts and a plus and minus
 * pair that steps by quarters. The base init must run first, because the layout here adjusts its
 * caption, removes its text menu and places the row relative to its slider. The steppers start
 * hidden and share one callback, which tells them apart by node name, changes the amount within
 * its limits and then refreshes the display.
 */
#include "ui/widgets/bank/QuickMoneyEditBox.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/Slider.h"
#include "ui/widgets/buttons/QuickButton.h"
#include "ui/widgets/buttons/RepeaterButton.h"

using namespace engine;

std::shared_ptr<QuickMoneyEditBox> QuickMoneyEditBox::create(const Size& size,
                                                             const std::string& backgroundPicture) {
    return createNode<QuickMoneyEditBox>(size, backgroundPicture);
}

bool QuickMoneyEditBox::init(const Size& size, const std::string& backgroundPicture) {
    if (!MoneyEditBox::init(size, backgroundPicture))
        return false;
    const float w = size.width, h = size.height;

    // The push buttons stand in for the text items of the money box.
    if (quickMenu_) {
        // The child is removed while the pointer still holds it; resetting first would leave
        // nothing to pass.
        removeChild(quickMenu_.get());
        quickMenu_.reset();
    }

    // A slightly larger caption, closer to the box.
    caption_->setFontSize(0.6f * 0.65f * h);
    caption_->setPosition(0, 0.65f * h + caption_->getContentSize().height / 2);
    fitCaptionBand();

    auto stepper = [this](const char* name, const char* image, const char* selected, float x) {
        auto button =
            RepeaterButton::create(image, selected, [this](Node* sender) { controlButtonCallback(sender); });
        if (!button)
            return button;
        // controlButtonCallback compares this name, so a changed name here makes the button do
        // nothing.
        button->setName(name);
        button->setVisible(false);
        button->setPosition(x, 0);
        addChild(button, 2);
        return button;
    };
    // For a box 400 wide and 100 high the steppers sit at 300 and -300, one box height beyond its
    // edges.
    plusButton_ = stepper("plusButton", "PlusButtonUnselected.png", "PlusButtonSelected.png", 0.5f * w + h);
    minusButton_ =
        stepper("minusButton", "MinusButtonUnselected.png", "MinusButtonSelected.png", -0.5f * w - h);
    // A failed button comes back null from the lambda and fails the whole init before its size is
    // set.
    if (!plusButton_ || !minusButton_)
        return false;
    plusButton_->setButtonSize(Size(h, h));
    minusButton_->setButtonSize(Size(h, h));

    const float side = 1.15f * h;
    const float spacing = 1.2f * side;
    const float y = slider_->getPositionY() - 0.45f * side;
    const int dollars[] = {1, 5, 10, 20};
    for (int i = 0; i < 4; ++i) {
        auto button = QuickButton::create("+$" + std::to_string(dollars[i]), kQuickFrame, kQuickSelectedFrame,
                                          [this](Node* sender) { addMoneyChunk(sender); });
        if (!button)
            return false;
        // The tag carries the dollars with the button that is passed to addMoneyChunk.
        button->setTag(dollars[i]);
        button->setContentSize(Size(side, side));
        // The factors -1.5, -0.5, 0.5 and 1.5 centre the four buttons on the box. For h = 100 the
        // side is 115 and the spacing 138, leaving gaps of 23.
        button->setPosition((i - 1.5f) * spacing, y);
        addChild(button, 2);
        quickButtons_.push_back(button);
    }

    setContentSize(Size(1.2f * w + side, h + 0.1f * w + side));
    return true;
}

void QuickMoneyEditBox::setQuickAmountsVisible(bool visible) {
    for (auto& button : quickButtons_) button->setVisible(visible);
    // No operation shows the steppers; leaving the buttons mode hides them with the row.
    if (!visible) {
        plusButton_->setVisible(false);
        minusButton_->setVisible(false);
    }
}

// Affects the dollar buttons alone; the steppers keep their state.
void QuickMoneyEditBox::setQuickAmountsEnabled(bool enabled) {
    for (auto& button : quickButtons_) button->setEnabled(enabled);
}

void QuickMoneyEditBox::controlButtonCallback(Node* sender) {
    if (!sender)
        return;
    // Thousandths of a dollar, so a quarter step is a whole number.
    constexpr long long kQuarter = 250;
    if (sender->getName() == "plusButton") {
        long long t = static_cast<long long>(amount_ * 1000 + kQuarter);
        // Adds a quarter and then rounds up to a whole one: 1.25 becomes 1.50, and 1.10 gives
        // 1350, which is raised to 1500, also 1.50.
        if (t % kQuarter != 0)
            t += kQuarter - t % kQuarter;
        amount_ = static_cast<double>(t) / 1000.0;
        if (amount_ > max_)
            amount_ = max_;
    } else if (sender->getName() == "minusButton") {
        long long t = static_cast<long long>(amount_ * 1000 - kQuarter);
        // Rounds down after subtracting: 1.10 gives 850 and then 750, so 0.75. Below zero the
        // remainder is negative too, so 0.10 gives -150 and ends at 0.
        t -= t % kQuarter;
        amount_ = static_cast<double>(t) / 1000.0;
        // The limits are applied after the rounding, so a limit that is no whole quarter can
        // itself become the amount.
        if (amount_ < min_)
            amount_ = min_;
    } else {
        // An unknown sender changes nothing and skips the refresh.
        return;
    }
    showAmount();
}
