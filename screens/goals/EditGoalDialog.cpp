/*
 * Adds one editable money field to the confirmation dialog. The number in amount_ links the parts:
 * init fills it, updateView prints it into the field, and editBoxTextChanged reads the changed
 * text back into it. The owner's callback can therefore take the current amount from getAmount
 * without touching the field.
 */
#include "screens/goals/EditGoalDialog.h"

#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "engine/scene/ColorLayer.h"

using namespace engine;

std::shared_ptr<EditGoalDialog> EditGoalDialog::create(Callback onSave, float amount) {
    return createNode<EditGoalDialog>(std::move(onSave), amount);
}

bool EditGoalDialog::init(Callback onSave, float amount) {
    ConfirmationData data;
    data.title = amount > 0 ? "Edit Savings Goal" : "Set Savings Goal";
    data.message = "How much would you like to save in " + DateManager::getCurrentYear();
    data.confirmText = "Save";
    data.confirmCallback = std::move(onSave);
    data.rejectText = "Cancel";
    data.rejectCallback = [this](Node* sender) { rejectCB(sender); };
    data.color = Color4B(0, 140, 163, 255);
    // Set before the base init, so that an updateView run from inside it already has the amount,
    // and set again afterwards, so that the last updateView shows the given value whatever
    // happened in between.
    amount_ = amount;
    if (!ConfirmationDialog::init(data))
        return false;
    amount_ = amount;
    updateView();
    return true;
}

void EditGoalDialog::updateView() {
    ConfirmationDialog::updateView();
    if (!bgGray_)
        return;
    const Size G = getBGGraySize();
    const Size field(0.77f * G.width, 0.13f * G.height);
    // The field is made anew on each call. The old one loses its delegate first, so that its
    // removal cannot call back into the dialog; typed text survives through amount_.
    if (editBox_) {
        editBox_->setDelegate(nullptr);
        editBox_->removeFromParentAndCleanup(true);
        editBox_ = nullptr;
    }
    editBox_ = EditBox::create(field, kFieldPicture, EditBox::TextureResType::LOCAL);
    if (!editBox_)
        return;
    editBox_->setName(kFieldName);
    editBox_->setDelegate(this);
    // Cut to a whole size: a field 52 high gives 31.2, so 31.
    const float fontSize = float(int(field.height * 0.6f));
    editBox_->setFont(kFieldFont, fontSize);
    editBox_->setPlaceholderFont(kFieldFont, fontSize);
    editBox_->setFontColor(Color3B(88, 89, 91));
    editBox_->setPlaceholderFontColor(Color3B(225, 225, 225));
    editBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    // Decimal rather than digits only, so the cents of the amount shown can be kept and typed.
    editBox_->setInputMode(EditBox::InputMode::DECIMAL);
    editBox_->setText(MoneyText::dollars(double(amount_)));
    editBox_->setPlaceHolder("Goal Amount");
    editBox_->setPosition(0.5f * G.width, getTopOfConfirmBtn() + field.height * 0.65f);
    bgGray_->addChild(editBox_, 10);
}

void EditGoalDialog::editBoxTextChanged(EditBox*, const std::string& text) {
    amount_ = float(StringTools::readMoneyText(text));
}

// Cancel does not restore the earlier amount: amount_ keeps what was typed.
void EditGoalDialog::rejectCB(Node*) {}
