#pragma once
#include <memory>
#include <string>

#include "ui/overlays/forms/MoneyFormOverlayBox.h"

// The child's plain money forms (savings and spending): a title over a teal rule, the amount on a
// slider up to an available balance, the pickers and a send button. They queue nothing: a complete
// form calls its owner back with itself, and the owner reads the amount, the date and the note.
class SliderFormOverlayBox : public MoneyFormOverlayBox {
  public:
    static constexpr const char* kDatePrompt = "On What Day?";

    // Runs every frame while open: the amount follows the entry, the send button the amount.
    void update(float dt) override;
    // The new upper limit of the amount.
    void updatePlayerInfo(double balance);
    double getAmount();
    // The picked date in display form, empty while none.
    std::string getDateSelected() const;
    double getAvailableBalance() const { return balance_; }

  protected:
    // The base with the size and its touch handling, the callback and balance kept, and the form's top:
    // `title` at (0, 0.425 h) over a teal rule, the teal bottom border and the amount "moneyBox"
    // (0.4 w by 0.1 h at (0, 0.3 h)) on a slider from 0 to `balance`.
    bool initSliderForm(double balance, const engine::Size& size, Callback callback, const std::string& title,
                        const std::string& picture);
    // The pickers and the button built: everything hidden until the panel opens, the updater on.
    bool finishSliderForm();
    double formAmount() const override { return amount_; }
    // Plays the click; false while a picker is open (the press is ignored).
    bool acceptPress();
    void callBack();
    // The amount back to 0 in the panel and the entry.
    void resetAmount();

    double balance_ = 0;
    double amount_ = 0;
    Callback callback_;
};
