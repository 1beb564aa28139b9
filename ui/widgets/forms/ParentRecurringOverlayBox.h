#pragma once
#include <memory>
#include <string>

#include "ui/widgets/forms/MoneyFormOverlayBox.h"

// The parent's form for one recurring payment of a child: the amount, what it is for, the start date
// and the frequency. Mode "new" adds a payment to the child's Spending account, mode "edit" changes
// the payment `recurID`. It queues its own save, waits for the data manager and, once saved, plays
// the coins, closes and calls its owner back with itself; a failed save shows its message in the
// panel's banner and keeps the values.
class ParentRecurringOverlayBox : public MoneyFormOverlayBox {
  public:
    static constexpr const char* kPollKey = "submitCheck";
    static inline const engine::Color3B kMissing{224, 32, 39};

    static std::shared_ptr<ParentRecurringOverlayBox> create(const engine::Size& size,
                                                             const std::string& player, Callback callback);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, const std::string& player, Callback callback);

    void submitDepositCallback(engine::Node* sender);
    void submitCheck(float dt);

    // The amount text as given, unless the box had to clamp it: then the box's amount ("%.2f").
    void setAmount(const std::string& text);
    void setNote(const std::string& text);
    // A display date ("January 05, 2017").
    void setDate(const std::string& text);
    void setFrequency(const std::string& text);
    // "new" labels the button "Start it!", "edit" "Save it!".
    void setMode(const std::string& text);
    void setRecurID(const std::string& text) { recurID = text; }
    void selectPlayer(const std::string& text);
    void clearAllFields();

    std::string getAmount() const { return amount; }
    std::string getNote() const { return note; }
    std::string getDate() const { return date; }
    std::string getFrequency() const { return frequency; }
    std::string getSelectedPlayer() const { return selectedPlayer; }
    std::string getMode() const { return mode; }
    std::string getRecurID() const { return recurID; }
    bool isSubmitting() const { return submitting; }

    // The frequency word as the service counts it in days: "7", "30", else "1".
    static std::string frequencyCode(const std::string& word);

    MoneyEditBox* getAmountBox() const { return amountBox.get(); }
    GenericPickerButton* getNotePicker() const { return noteLabelButton.get(); }
    GenericPickerButton* getDatePicker() const { return dateLabelButton.get(); }
    GenericPickerButton* getFrequencyPicker() const { return freqLabelButton.get(); }
    GenericButton* getSubmitButton() const { return submitButton.get(); }

  protected:
    double formAmount() const override;
    GenericButton* sendButton() const override { return submitButton.get(); }
    void submitSucceeded() override;
    void submitFailed() override;

  private:
    bool submitting = false;
    std::string amount;
    std::string note;
    std::string date;
    std::string frequency;
    std::string mode = "new";
    std::string recurID = "none";
    Callback callback;
    std::string selectedPlayer;
    std::shared_ptr<MoneyEditBox> amountBox;
    std::shared_ptr<GenericPickerButton> noteLabelButton;
    std::shared_ptr<GenericPickerButton> dateLabelButton;
    std::shared_ptr<GenericPickerButton> freqLabelButton;
    std::shared_ptr<GenericButton> submitButton;
};
