#include "ui/dialogs/ConfirmationDialog.h"

#include "core/LabelTools.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Archer-Semibold.otf";
constexpr Color3B kRejectColor{170, 60, 70};
constexpr Color3B kConfirmColor{100, 160, 67};
}  // namespace

std::shared_ptr<ConfirmationDialog> ConfirmationDialog::create(const ConfirmationData& data) {
    auto dialog = createNode<ConfirmationDialog>(data);
    return dialog;
}

bool ConfirmationDialog::init(const ConfirmationData& data) {
    if (!BlankPopUpBox::init())
        return false;
    data_ = data;
    updateView();
    return true;
}

Size ConfirmationDialog::budgetButtonSize() const {
    const Size w = Director::getInstance()->getWinSize();
    return Size(0.8f * getBGGraySize().width, 0.08f * w.height);
}

float ConfirmationDialog::underlineHeight() const {
    return 0.005f * Director::getInstance()->getWinSize().height;
}

float ConfirmationDialog::rejectButtonY() {
    return 0.6f * budgetButtonSize().height;
}

float ConfirmationDialog::calculateBodyHeight() {
    const float winH = Director::getInstance()->getWinSize().height;
    return getBGGraySize().height - 0.05f * winH - underlineHeight() -
           (1.6f * budgetButtonSize().height + ConfirmationDialog::rejectButtonY());
}

float ConfirmationDialog::getTopOfConfirmBtn() {
    if (!confirmButton_)
        return 0.f;
    return confirmButton_->getPositionY() + 0.5f * confirmButton_->getContentSize().height;
}

void ConfirmationDialog::updateView() {
    BlankPopUpBox::updateView();
    const Size s = UITools::getScaleScreen();
    const Size g = getBGGraySize();
    Size u(0.75f * g.width, underlineHeight());
    const Size bs(0.8f * g.width, 0.08f * s.height);
    const float f = 0.04f * s.height * fontScale_;
    const float bodyWidth = 0.98f * g.width;
    const float bodyHeight = calculateBodyHeight();
    const Color3B accent(data_.color.r, data_.color.g, data_.color.b);

    if (!titleLabel_) {
        titleLabel_ = Label::createWithTTF(data_.title, kFont, f);
        titleLabel_->setTextColor(Color4B::white());
        bgGray_->addChild(titleLabel_, 3);
    }
    titleLabel_->setFontSize(f);
    titleLabel_->setString(data_.title);
    const float titleH = titleLabel_->getContentSize().height;
    titleLabel_->setPosition(0.5f * g.width, g.height - 0.75f * titleH);

    if (!underline_) {
        underline_ = ColorLayer::create(data_.color, u.width, u.height);
        bgGray_->addChild(underline_, 3);
        // The first build draws the line exactly as wide as the heading.
        u.width = titleLabel_->getContentSize().width;
    }
    underline_->setContentSize(u);
    underline_->setPosition(titleLabel_->getPositionX() - 0.5f * u.width,
                            titleLabel_->getPositionY() - (0.5f * titleH + 1.2f * u.height));
    underline_->setColor(accent);
    underline_->setOpacity(data_.color.a);

    if (!messageLabel_) {
        messageLabel_ = Label::createWithTTF(data_.message, kFont, 0.7f * f);
        messageLabel_->setAlignment(TextHAlignment::CENTER);
        messageLabel_->setTextColor(Color4B::white());
        bgGray_->addChild(messageLabel_, 3);
    }
    messageLabel_->setFontSize(0.7f * f);
    messageLabel_->setDimensions(bodyWidth, 0);
    messageLabel_->setString(data_.message);

    if (!rejectButton_) {
        rejectButton_ =
            GenericButton::create(data_.rejectText, kRejectColor, [this](Node* sender) { popOut(sender); });
        rejectButton_->setTag(kRejectTag);
        bgGray_->addChild(rejectButton_, 3);
        confirmButton_ =
            GenericButton::create(data_.confirmText, kConfirmColor, [this](Node* sender) { popOut(sender); });
        confirmButton_->setTag(kConfirmTag);
        bgGray_->addChild(confirmButton_, 3);
    }
    for (GenericButton* button : {rejectButton_.get(), confirmButton_.get()}) button->setButtonSize(bs);
    rejectButton_->setText(data_.rejectText);
    confirmButton_->setText(data_.confirmText);
    rejectButton_->setPosition(titleLabel_->getPositionX(), rejectButtonY());
    confirmButton_->setPosition(rejectButton_->getPositionX(),
                                rejectButton_->getPositionY() + 1.2f * bs.height);

    setVisible(false);

    if (messageLabel_->getContentSize().height > bodyHeight) {
        const Size candidate(bgWhiteSize_.width, bgWhiteSize_.height + 0.025f * s.height);
        if (candidate.height < 0.8f * s.height) {
            setBGWhiteSize(candidate);
            return;
        }
        // Without a floor a message that never fits would shrink the type for ever.
        if (fontScale_ - fontScaleStep_ >= kMinFontScale - 1e-4f) {
            fontScale_ -= fontScaleStep_;
            updateView();
            return;
        }
        log("ConfirmationDialog: the message does not fit even at the smallest type");
    }
    messageLabel_->setDimensions(bodyWidth, 0);
    messageLabel_->setVerticalAlignment(TextVAlignment::CENTER);
    const float messageH = messageLabel_->getContentSize().height;
    messageLabel_->setPosition(underline_->getPositionX() + 0.5f * u.width,
                               underline_->getPositionY() - 0.5f * messageH - 0.15f * titleH);
    // Last: a new width limit or alignment lays the letters out again in the label's own colour.
    colourHighlights();
}

void ConfirmationDialog::colourHighlights() {
    const Color3B accent(data_.color.r, data_.color.g, data_.color.b);
    for (const std::string& phrase : data_.highlights) {
        if (phrase.empty())
            continue;
        const size_t at = data_.message.find(phrase);
        if (at == std::string::npos)
            continue;
        // find counts bytes, the label counts letters.
        LabelTools::labelColorCharacters(messageLabel_.get(), int(StringTools::utf8Length(data_.message, at)),
                                         int(StringTools::utf8Length(phrase)), accent);
    }
}

void ConfirmationDialog::popIn(Node* sender) {
    answered_ = false;
    BlankPopUpBox::popIn(sender);
}

void ConfirmationDialog::popOut(Node* sender) {
    if (answered_)
        return;
    answered_ = true;
    BlankPopUpBox::popOut(sender);
    const bool confirm = sender && sender->getTag() == kConfirmTag;
    auto callback = confirm ? data_.confirmCallback : data_.rejectCallback;
    if (!callback) {
        log("ConfirmationDialog: no %s callback; the tap does nothing", confirm ? "confirm" : "reject");
        return;
    }
    auto hold = self();
    callback(this);
}
