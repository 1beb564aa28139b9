/*
 * Builds and places the common parts of a goal entry panel, with sizes taken as fractions of the
 * panel size and x = 0 as the middle. The parts are stacked downwards: addTitle returns the y of
 * its rule, addPrompt hangs the prompt below that, and addMoneyBox goes below the prompt, whose
 * position and height the caller passes on. The functions keep no state of their own.
 */
#include "screens/goals/GoalEntryKit.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace GoalEntryKit {

namespace {
constexpr const char* kFont = "Archer-Semibold.otf";
constexpr const char* kFallbackPicture = "SaveBG.png";
}  // namespace

float addTitle(OverlayBox& panel, const std::string& text, const Size& size) {
    // With H = 1000 the font is 40, the title sits at 420 and the rule at 420 - 20 - 10 = 390.
    // That y is returned even if the title could not be made, so the layout below still holds.
    const float W = size.width, H = size.height, f = 0.04f * H;
    auto title = Label::createWithTTF(text, kFont, f);
    const float titleY = 0.42f * H;
    if (title) {
        title->setTextColor(Color4B::white());
        title->setPosition(0, titleY);
        title->setName("titleLabel");
        panel.addChild(title, 1);
    }
    const float ruleY = titleY - 0.5f * f - 0.01f * H;
    panel.createBorderWithSizeAt(Size(0.9f * W, 0.01f * H), Vec2(-0.45f * W, ruleY),
                                 Color4B(250, 175, 64, 255));
    return ruleY;
}

std::shared_ptr<Label> addPrompt(OverlayBox& panel, const std::string& text, float width, float ruleY,
                                 float gap, const Size& size) {
    // Height 0 leaves the label free to grow with its wrapped lines; the position below uses that
    // final height, so a longer text moves further down.
    auto prompt =
        Label::createWithTTF(text, kFont, 0.04f * size.height, Size(width, 0), TextHAlignment::CENTER);
    if (!prompt)
        return nullptr;
    prompt->setTextColor(Color4B::white());
    prompt->setName("promptLabel");
    prompt->setPosition(0, ruleY - gap * prompt->getContentSize().height);
    panel.addChild(prompt);
    return prompt;
}

std::shared_ptr<MoneyEditBox> addMoneyBox(OverlayBox& panel, const std::string& picture, float promptY,
                                          float promptHeight, float promptGap, float boxGap,
                                          const Size& size) {
    const Size B(0.4f * size.width, 0.1f * size.height);
    auto box = MoneyEditBox::create(B, picture);
    if (!box) {
        // A kind without its own picture still gets its panel, on the savings picture.
        engine::log("Goal panel: no money box picture %s, using %s", picture.c_str(), kFallbackPicture);
        box = MoneyEditBox::create(B, kFallbackPicture);
    }
    if (!box)
        return nullptr;
    box->enableButtons();
    box->setAvailableTextVisible(false);
    box->setName("moneyBox");
    // For a panel 1000 high the box is 100 high: a prompt at 310, 80 high, with gaps 0.5 and 1
    // puts it at 310 - 40 - 100 = 170. It stays hidden until someone makes it visible.
    box->setPosition(0, promptY - promptGap * promptHeight - boxGap * B.height);
    box->setVisible(false);
    panel.addChild(box, 1);
    return box;
}

void dimSubmitFor(GenericButton* button, double amount) {
    if (!button)
        return;
    const bool enabled = amount != 0;
    button->setButtonEnabled(enabled);
    button->setButtonOpacity(enabled ? 255 : 155);
}

}  // namespace GoalEntryKit
