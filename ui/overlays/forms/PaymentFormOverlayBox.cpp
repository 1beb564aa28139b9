/*
 * Holds what the parent's payment forms share: the stacked widgets and the four texts that mirror
 * them. The setters write a text and its widget together, while readForm goes the other way and
 * overwrites the texts from the widgets. A form therefore calls readForm before it checks or sends
 * anything, and a value put only into a text would be lost there.
 */
#include "ui/overlays/forms/PaymentFormOverlayBox.h"

#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "ui/overlays/transactions/SbSTransactionOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::string PaymentFormOverlayBox::periodFor(const std::string& word) {
    if (word == "Weekly")
        return "7";
    if (word == "Monthly")
        return "30";
    return "1";
}

bool PaymentFormOverlayBox::buildPaymentForm(const Size& s, const Layout& layout, Callback send) {
    const float h = s.height;
    moneyBox_ = addMoneyBox("amountBox", Size(0.4f * s.width, 0.1f * h), "SendBG.png", layout.boxY * h, 1);
    if (!moneyBox_)
        return false;
    moneyBox_->enableButtons();
    moneyBox_->setMinAndMax(0, 1000);

    const Size B(0.7f * s.width, 0.13f * h);
    // Each centre is one button height (0.13 h) below the last. For a box at 0.2 h the note comes
    // to 0.2 h - 0.1 h - 0.091 h = 0.009 h, the date to -0.121 h, the frequency to -0.251 h and
    // the button to -0.381 h.
    float y = moneyBox_->getPositionY() - 0.1f * h - 0.7f * B.height;
    notePicker_ = addPicker("noteLabelButton", kNotePrompt, "list", kNotes, kBlue, B, y, 2);
    y -= B.height;
    datePicker_ = addPicker("dateLabelButton", layout.datePrompt, "pastdate", {}, kBlue, B, y, 2);
    y -= B.height;
    freqPicker_ = addPicker("freqLabelButton", "Frequency?", "list", layout.frequencies, kBlue, B, y, 2);
    y -= B.height;
    submitButton_ = addSendButton(layout.sendText, kBlue, B, y, 2, std::move(send));
    return notePicker_ && datePicker_ && freqPicker_ && submitButton_;
}

void PaymentFormOverlayBox::setAmount(const std::string& text) {
    amount_ = text;
    const double value = StringTools::readMoneyText(text);
    moneyBox_->setAmount(value);
    // "1500" is clamped to 1000, so the text becomes "1000.00". "12.5" fits and stays as typed
    // until readForm rewrites it as "12.50".
    if (moneyBox_->getAmount() != value)
        amount_ = MoneyText::dollars(moneyBox_->getAmount());
}

void PaymentFormOverlayBox::setNote(const std::string& text) {
    note_ = text;
    notePicker_->setSelectedOption(text);
}

void PaymentFormOverlayBox::setDate(const std::string& text) {
    date_ = text;
    datePicker_->setSelectedOption(text);
}

void PaymentFormOverlayBox::setFrequency(const std::string& text) {
    frequency_ = text;
    freqPicker_->setSelectedOption(text);
}

void PaymentFormOverlayBox::readForm() {
    amount_ = MoneyText::dollars(moneyBox_->getAmount());
    date_ = datePicker_->getSelectedOption();
    note_ = notePicker_->getSelectedOption();
    frequency_ = freqPicker_->getSelectedOption();
}

void PaymentFormOverlayBox::clearForm(const std::string& datePrompt, const std::string& frequencyPrompt) {
    amount_.clear();
    note_.clear();
    date_.clear();
    frequency_.clear();
    // The minimum is 0 as built, which readForm turns into "0.00", the amount both forms refuse to
    // send.
    moneyBox_->setAmount(moneyBox_->getMin());
    resetPicker(notePicker_.get(), kNotePrompt);
    resetPicker(datePicker_.get(), datePrompt);
    resetPicker(freqPicker_.get(), frequencyPrompt);
}
