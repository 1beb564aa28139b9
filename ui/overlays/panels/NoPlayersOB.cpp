/*
 * Shows a fixed header, a message that depends on the kind of account, and a button leading to
 * another screen. init builds the panel from the same constants and size helpers that textSpecs
 * uses to describe its texts in advance, so the two have to be changed together. The button's
 * position follows from the measured height of the message, which is therefore created first.
 */
#include "ui/overlays/panels/NoPlayersOB.h"

#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"

using namespace engine;

std::shared_ptr<NoPlayersOB> NoPlayersOB::create(const Size& size, const Color3B& color) {
    auto box = std::make_shared<NoPlayersOB>();
    if (!box->init(size, color))
        return nullptr;
    box->addEvents();
    return box;
}

std::string NoPlayersOB::messageFor(bool creditUnion) {
    const std::string section = creditUnion ? "Accounts" : "Bank";
    return "The " + section +
           " and Chores sections allow you to interact with your kids' accounts. Everything from managing "
           "their accounts to assigning and approving chores is available in those sections. However, you DO "
           "need to have at least one kid account to use those sections.\n\nIf you want to create one now "
           "click below!";
}

namespace {
constexpr const char* kHeader = "Oops! Not yet!";
constexpr const char* kMessageFont = "Archer-Semibold.otf";
constexpr const char* kNewPlayer = "New Player";
constexpr const char* kNewPlayerIcon = "PlusIconUnselected.png";

float messageFontSize(const Size& size) {
    // All sizes below the header scale from this: with h = 600 the text is 24 and the button 3.5 *
    // 24 = 84 high.
    return 0.04f * size.height;
}

// The New Player button's height.
float buttonHeight(const Size& size) {
    return 3.5f * messageFontSize(size);
}
}  // namespace

std::vector<Label::TextSpec> NoPlayersOB::textSpecs(const Size& size) {
    const std::string header = kHeader;
    // The header is listed twice because the base class creates it from headerTextSpec and then
    // sets the size that fits its length. These entries must match what init creates in text,
    // font, size and width, or the work done ahead is of no use to the panel.
    std::vector<Label::TextSpec> texts{
        headerTextSpec(header, size),
        {header, kHeaderFont, headerFontSizeFor(header.size(), size.height)},
        {messageFor(SceneManager::getIsCreditUnion()), kMessageFont, messageFontSize(size),
         Size(0.9f * size.width, 0), TextHAlignment::CENTER}};
    for (auto& caption :
         LabeledButton::captionSpecs(kNewPlayer, ButtonImage(kNewPlayerIcon, false), buttonHeight(size)))
        texts.push_back(std::move(caption));
    return texts;
}

bool NoPlayersOB::init(const Size& size, const Color3B& color) {
    if (!OverlayBox::init(size))
        return false;
    panelColor_ = color;
    const float w = size.width, h = size.height;
    const float f = messageFontSize(size);

    createHeaderLabelWithBorder(kHeader, color);
    createBottomBorder(Color4B(color, 255));

    message_ = Label::createWithTTF(messageFor(SceneManager::getIsCreditUnion()), kMessageFont, f,
                                    Size(0.9f * w, 0), TextHAlignment::CENTER);
    message_->setTextColor(Color4B::white());
    message_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    // Anchored at its top edge, the message grows downwards from 0.35 h however many lines it
    // wraps to.
    message_->setAnchorPoint({0.5f, 1.f});
    message_->setPosition(0, 0.35f * h);
    addChild(message_, 0);

    button_ = ColorLabeledButton::create(kNewPlayer, kNewPlayerIcon, "PlusIconSelected.png", color,
                                         [this](Node* sender) { menuNewPlayerCallback(sender); });
    // Without a button the panel still opens and shows its message.
    if (button_) {
        button_->setButtonSize(Size(2.5f * f, buttonHeight(size)));
        button_->setIconYOffset(-0.015f * 2.5f * f);
        // The message's position is its top, so subtracting its height gives its lower edge; 0.55
        // of the button's height then separates that from the button's position, 46.2 with h =
        // 600.
        button_->setPosition(0,
                             message_->getPositionY() - message_->getContentSize().height - 0.55f * 3.5f * f);
        addChild(button_, 0);
    }

    hideChildren();
    return true;
}

void NoPlayersOB::menuNewPlayerCallback(Node*) {
    if (pressed_)
        return;
    // Set before the switch and not cleared in this class, so one panel starts the other screen at
    // most once.
    pressed_ = true;
    SceneManager::runNewAccount();
}
