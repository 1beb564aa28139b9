/*
 * Builds the password panel and runs its check. The edit box's events copy the typed text into
 * entered_, and submitCallback digests that copy, not the box's own text, before emptying both and
 * comparing. The result shows in the prompt; a match also calls the success callback, and
 * submitCallback itself leaves the panel out. accepted_ belongs to one opening: a match sets it,
 * and the next slideOut from the closed state drops it together with any leftover entry and the
 * old prompt.
 */
#include "ui/overlays/panels/PassConfOverlayBox.h"

#include "api/LoginData.h"
#include "core/MD5.h"
#include "core/TouchTarget.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<PassConfOverlayBox> PassConfOverlayBox::create(const Size& size, Callback onSuccess,
                                                               Callback onForgot) {
    auto box = std::make_shared<PassConfOverlayBox>();
    if (!box->init(size, std::move(onSuccess), std::move(onForgot)))
        return nullptr;
    box->addEvents();
    return box;
}

bool PassConfOverlayBox::init(const Size& size, Callback onSuccess, Callback onForgot) {
    if (!OverlayBox::init(size))
        return false;
    onSuccess_ = std::move(onSuccess);
    onForgot_ = std::move(onForgot);
    entered_.clear();
    setContentSize(size);

    const float w = size.width, h = size.height;
    const float u = 0.03f * h, g = 1.35f * u;
    const float boxH = 0.12f * h;
    const Color3B sky = DataManager::getInstance()->getSkyColor();
    const Color4B brand(sky, 255);

    prompt_ = Label::createWithTTF(kPrompt, "Archer-Semibold.otf", 1.25f * u);
    prompt_->setTextColor(Color4B::white());
    prompt_->setPosition(0, 0.4f * h);
    addChild(prompt_, 2);

    // With g = 0.0405 h the bar's lower edge falls at 0.3495 h. The band starts on the bar's upper
    // edge, 0.3595 h, and is 2 g tall, so it ends at 0.4405 h with the prompt in its middle.
    const float sepY = 0.4f * h - g - 0.01f * h;
    // The prompt stands on a near-black band: the rejection's red reads on nothing lighter.
    createBorderWithSizeAt(Size(0.9f * w, 0.4f * h + g - sepY - 0.01f * h),
                           Vec2(-0.45f * w, sepY + 0.01f * h), kPromptBand);
    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, sepY), brand);

    // Cut to a whole number: h = 640 gives boxH = 76.8 and a font size of 23, not 23.04.
    const float fontSize = static_cast<float>(static_cast<int>(0.3f * boxH));
    auto box =
        EditBox::create(Size(0.8f * w, boxH), NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    box->setFont("fonts/Archer-Semibold.ttf", fontSize);
    box->setPlaceholderFont("fonts/Roboto-Regular.ttf", fontSize);
    box->setFontColor(Color3B::white());
    box->setPlaceholderFontColor(Color3B::white());
    box->setPlaceHolder("Password");
    box->setText("");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setTextHorizontalAlignment(TextHAlignment::CENTER);
    box->setReturnType(EditBox::KeyboardReturnType::GO);
    box->setDelegate(this);
    box->setPosition(0, sepY - boxH - g);
    addChild(box, 1, "editBox");
    editBox_ = box;

    auto linkLabel = Label::createWithTTF("Forgot password?", "Archer-Semibold.otf", 0.75f * 0.3f * boxH);
    linkLabel->setTextColor(Color4B::white());
    auto link = MenuItemLabel::create(linkLabel, [this](Node* sender) { menuForgotCallback(sender); });
    // A line of small text is shorter than a finger: the link takes touches on a finger's height, set
    // between the field and the button so that its touches are its own.
    link->setMinimumSize(Size(TouchTarget::kMinSide, TouchTarget::kMinSide));
    // Read after setMinimumSize, because the places of the link and of the button under it are
    // worked out from the enlarged touch area.
    const Size linkSize = link->getContentSize();
    const float gap = 0.25f * g;
    link->setPosition(0.4f * w - 0.5f * linkSize.width,
                      box->getPositionY() - 0.5f * boxH - gap - 0.5f * linkSize.height);
    forgotLink_ = link;
    auto menu = Menu::create({link});
    menu->setPosition(0, 0);
    addChild(menu, 1);

    confirm_ = GenericButton::create("Confirm", sky, [this](Node* sender) { submitCallback(sender); });
    confirm_->setButtonSize(Size(0.8f * w, boxH));
    confirm_->setDarken(true);
    confirm_->setPosition(0, link->getPositionY() - 0.5f * linkSize.height - gap - 0.5f * boxH);
    addChild(confirm_, 1);

    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, 0.02f * h - 0.5f * h), brand);

    // The panel is placed closed, so what was just added must not show before the first opening.
    hideChildren();
    return true;
}

EditBox* PassConfOverlayBox::getEditBox() const {
    return editBox_.get();
}

void PassConfOverlayBox::closeByBackKey() {
    clearEntry();
    slideIn();
}

// Both copies go together: submitCallback reads entered_, so emptying only the box would leave the
// old password ready for the next tap on "Confirm".
void PassConfOverlayBox::clearEntry() {
    entered_.clear();
    if (auto* box = getEditBox())
        box->setText("");
}

void PassConfOverlayBox::showPrompt(const std::string& text, const Color3B& color) {
    prompt_->setString(text);
    prompt_->setTextColor(Color4B(color, 255));
}

void PassConfOverlayBox::slideOut() {
    // Only a closed, resting panel starts afresh. A repeated call while it is out or moving must
    // not wipe a half-typed password or, by resetting accepted_, let the success callback run
    // twice in one opening.
    if (!getIsOut() && !getIsSliding()) {
        accepted_ = false;
        clearEntry();
        showPrompt(kPrompt, Color3B::white());
    }
    OverlayBox::slideOut();
}

// The base version is not called: its filter could drop characters, and the digest would then no
// longer match.
void PassConfOverlayBox::editBoxEditingDidEnd(EditBox* editBox) {
    if (editBox)
        entered_ = editBox->getText();
}

void PassConfOverlayBox::editBoxTextChanged(EditBox* editBox, const std::string&) {
    if (editBox)
        entered_ = editBox->getText();
}

void PassConfOverlayBox::editBoxReturn(EditBox* editBox) {
    OverlayBox::editBoxReturn(editBox);
    if (editBox)
        entered_ = editBox->getText();
    submitCallback(this);
}

void PassConfOverlayBox::submitCallback(Node*) {
    // Ending the edit and the "Confirm" tap both submit; one opening lets the parent through once.
    if (accepted_)
        return;
    // Taken before clearEntry wipes the text it is made from.
    const std::string digest = md5(entered_);
    auto login = SceneManager::getCurrentLogin();
    // Without a login there is nothing to compare with: the gate stays shut.
    const bool accepted = login && digest == login->md5Password;
    clearEntry();
    if (!accepted) {
        showPrompt(kRejected, kRejectedColor);
        return;
    }
    // Set before the callback runs, so a submit arriving from inside it returns at the top.
    accepted_ = true;
    showPrompt(kAccepted, kAcceptedColor);
    // The callback may let go of the panel; this reference keeps it alive until the call returns.
    auto hold = self();
    if (onSuccess_)
        onSuccess_(this);
}

void PassConfOverlayBox::menuForgotCallback(Node*) {
    auto hold = self();
    SoundManager::playSound("menuclickv3.mp3");
    slideIn();
    if (onForgot_)
        onForgot_(this);
}
