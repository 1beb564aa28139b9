/*
 * Adds a day picker and a withdraw button to the shared slider form, between initSliderForm, which
 * makes the amount entry, and finishSliderForm, which checks and hides the parts. A press with a
 * day picked goes straight to the owner's callback.
 */
#include "ui/overlays/forms/SavingsOverlayBox.h"

#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace engine;

std::shared_ptr<SavingsOverlayBox> SavingsOverlayBox::create(double balance, const Size& size,
                                                             Callback callback, const std::string& prefix) {
    return createNode<SavingsOverlayBox>(balance, size, std::move(callback), prefix);
}

bool SavingsOverlayBox::init(double balance, const Size& s, Callback callback, const std::string& prefix) {
    if (!initSliderForm(balance, s, std::move(callback), "Save", prefix + "BG.png"))
        return false;
    const Size B(0.7f * s.width, 0.13f * s.height);
    // The day picker's centre is at 0.07 h; the button follows 1.1 button heights lower, at -0.073
    // h, which leaves a gap of 0.013 h.
    const float dateY = 0.3f * s.height - 0.1f * s.height - B.height;
    datePicker_ = addPicker("dateLabelButton", kDatePrompt, "pastdate", {}, kTeal, B, dateY, 2);
    submitButton_ = addSendButton("Withdraw it!", kTeal, B, dateY - 0.6f * B.height - 0.5f * B.height, 2,
                                  [this](Node* sender) { submitMenuCallback(sender); });
    return finishSliderForm();
}

void SavingsOverlayBox::submitMenuCallback(Node*) {
    // While another picker is open the test stops at acceptPress, so the day is not marked as
    // missing.
    if (!acceptPress() || markIfEmpty(datePicker_.get(), kMissingRed))
        return;
    callBack();
}

void SavingsOverlayBox::setFormsDefault() {
    resetAmount();
    resetPicker(datePicker_.get(), kDatePrompt);
    datePicker_->setButtonColor(kDefaultGrey);
}
