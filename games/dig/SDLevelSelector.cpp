/*
 * Builds ten level buttons once, then tints and locks the same ones again for whichever world is
 * chosen; presses go straight to the creator's callback.
 */
#include "games/dig/SDLevelSelector.h"

#include "engine/scene/Director.h"
#include "games/dig/SDLevelSelectorButton.h"

using namespace engine;

std::shared_ptr<SDLevelSelector> SDLevelSelector::create(const Size& buttonSize, Callback callback) {
    return createNode<SDLevelSelector>(buttonSize, std::move(callback));
}

bool SDLevelSelector::init(const Size& size, Callback callback) {
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    const float a = size.width;
    const float b = size.height;
    for (int i = 0; i < 10; ++i) {
        auto button = SDLevelSelectorButton::create(i + 1, callback);
        if (!button)
            return false;
        button->setButtonSize(size);
        button->setTag(i + 1);
        button->setVisible(true);
        // Buttons 9 and 10 take columns 1 and 2, so the last row sits centred under the four above
        // it.
        const int column = i <= 3 ? i : (i <= 7 ? i - 4 : i - 7);
        // A row spans 4.45 widths and is centred: width 100 in a 545 window leaves 50 each side,
        // with the first centre at 100.
        button->setPosition(0.5f * a + (win.width - (a + 3 * 1.15f * a)) / 2 + 1.15f * a * column,
                            0.6f * win.height - 1.25f * b * static_cast<float>(i / 4));
        addChild(button, 1);
        buttons_.push_back(button);
    }
    return true;
}

void SDLevelSelector::setWorldSelected(int world, int openCount) {
    static const Color3B colours[] = {{85, 174, 30}, {244, 219, 157}, {52, 89, 110}, {198, 31, 33}};
    const Color3B colour = colours[(world >= 1 && world <= 4 ? world : 1) - 1];
    for (auto& button : buttons_) {
        button->setButtonColor(colour);
        button->setVisible(true);
        // With an open count of 4, tags 1 to 4 stay open; zero or less locks all ten.
        button->setLocked(openCount < button->getTag());
    }
}
