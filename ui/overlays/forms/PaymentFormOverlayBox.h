#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/overlays/forms/MoneyFormOverlayBox.h"

// The parent's payment forms (recurring payment, deposit): the amount in quick amounts up to 1000,
// "What for?", a date and a frequency, stacked one button height apart under the amount, and a send
// button. They keep the amount ("%.2f"), the note, the display date and the frequency word as texts.
class PaymentFormOverlayBox : public MoneyFormOverlayBox {
  public:
    static constexpr const char* kNotePrompt = "What for?";
    static inline const std::vector<std::string> kNotes{"Allowance", "Present", "Reward", "Job", "Other"};

    // The text as given, unless the amount box had to clamp it: then the box's amount ("%.2f").
    void setAmount(const std::string& text);
    void setNote(const std::string& text);
    // A display date ("January 05, 2017").
    void setDate(const std::string& text);
    void setFrequency(const std::string& text);
    std::string getAmount() const { return amount_; }
    std::string getNote() const { return note_; }
    std::string getDate() const { return date_; }
    std::string getFrequency() const { return frequency_; }

    MoneyEditBox* getAmountBox() const { return moneyBox_.get(); }
    GenericPickerButton* getFrequencyPicker() const { return freqPicker_.get(); }

    // A frequency word in days: "7" for "Weekly", "30" for "Monthly", "1" for anything else.
    static std::string periodFor(const std::string& frequency);

  protected:
    struct Layout {
        float boxY;  // the amount's centre, as a fraction of the panel's height
        std::string datePrompt;
        std::vector<std::string> frequencies;
        std::string sendText;
    };
    // The amount "amountBox" (0.4 w by 0.1 h, "SendBG.png") at (0, boxY h), the three pickers and the
    // send button (0.7 w by 0.13 h, blue) below it, all hidden.
    bool buildPaymentForm(const engine::Size& size, const Layout& layout, Callback send);
    // The texts from the widgets: the amount "%.2f", the picks as they are.
    void readForm();
    // Empty texts, the amount at its minimum, no picks and these prompts.
    void clearForm(const std::string& datePrompt, const std::string& frequencyPrompt);

    std::string amount_;
    std::string note_;
    std::string date_;
    std::string frequency_;
    std::shared_ptr<GenericPickerButton> freqPicker_;
};
