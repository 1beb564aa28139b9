#pragma once
#include <memory>
#include <string>

#include "ui/overlays/forms/SliderFormOverlayBox.h"

// A child's withdrawal from savings as a plain form: "Save", the amount on a slider up to the
// available balance, "On What Day?" and "Withdraw it!". With a day picked it calls its owner back.
class SavingsOverlayBox : public SliderFormOverlayBox {
  public:
    // `prefix` names the amount's background: prefix + "BG.png".
    static std::shared_ptr<SavingsOverlayBox> create(double balance, const engine::Size& size,
                                                     Callback callback, const std::string& prefix);
    using OverlayBox::init;
    virtual bool init(double balance, const engine::Size& size, Callback callback, const std::string& prefix);

    void submitMenuCallback(engine::Node* sender);
    // No amount and no day; the day picker grey with its prompt again.
    void setFormsDefault();
    std::string getNoteSelected() const { return "Transfer"; }
};
