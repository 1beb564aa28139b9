/*
 * Adds a category picker, a day picker and a send button to the shared slider form. A press is
 * passed to the owner only when both pickers are filled, and the owner then reads the category
 * here and the amount and day from the base.
 */
#include "ui/overlays/forms/SpendingOverlayBox.h"

#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace engine;

std::shared_ptr<SpendingOverlayBox> SpendingOverlayBox::create(double balance, const Size& size,
                                                               Callback callback) {
    return createNode<SpendingOverlayBox>(balance, size, std::move(callback));
}

bool SpendingOverlayBox::init(double balance, const Size& s, Callback callback) {
    if (!initSliderForm(balance, s, std::move(callback), "Spend", "SpendBG.png"))
        return false;
    const Size B(0.7f * s.width, 0.13f * s.height);
    // One step is 1.1 button heights, or 0.143 h. From the category at 0.07 h the day comes to
    // -0.073 h and the button to -0.216 h.
    const float step = 0.6f * B.height + 0.5f * B.height;
    const float noteY = 0.3f * s.height - 0.1f * s.height - B.height;
    notePicker_ =
        addPicker("noteLabelButton", kNotePrompt, "list",
                  {"Presents", "Toys", "Treats", "Activities", "Clothes", "Savings", "Giving", "Other"},
                  kTeal, B, noteY, 2);
    datePicker_ = addPicker("dateLabelButton", kDatePrompt, "pastdate", {}, kTeal, B, noteY - step, 2);
    submitButton_ = addSendButton("Spend it!", kTeal, B, noteY - 2 * step, 2,
                                  [this](Node* sender) { submitMenuCallback(sender); });
    // finishSliderForm does not know about the category picker, so it is checked here first.
    return notePicker_ && finishSliderForm();
}

void SpendingOverlayBox::submitMenuCallback(Node*) {
    if (!acceptPress())
        return;
    // Both pickers are tested before returning, so the user sees everything that is missing after
    // one press.
    const bool noDate = markIfEmpty(datePicker_.get(), kMissingRed);
    const bool noNote = markIfEmpty(notePicker_.get(), kMissingRed);
    if (noDate || noNote)
        return;
    callBack();
}

void SpendingOverlayBox::setFormsDefault() {
    for (auto* picker : {notePicker_.get(), datePicker_.get()}) picker->setButtonColor(kDefaultGrey);
    resetPicker(datePicker_.get(), kDatePrompt);
    resetPicker(notePicker_.get(), kNotePrompt);
    resetAmount();
}

std::string SpendingOverlayBox::getNoteSelected() const {
    return notePicker_->getSelectedOption();
}
