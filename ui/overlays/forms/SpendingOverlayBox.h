#pragma once
#include <memory>
#include <string>

#include "ui/overlays/forms/SliderFormOverlayBox.h"

// What a child spent, as a plain form: "Spend", the amount on a slider up to the available balance,
// "What did you buy?", "On What Day?" and "Spend it!". With both picked it calls its owner back.
class SpendingOverlayBox : public SliderFormOverlayBox {
  public:
    static constexpr const char* kNotePrompt = "What did you buy?";

    static std::shared_ptr<SpendingOverlayBox> create(double balance, const engine::Size& size,
                                                      Callback callback);
    using OverlayBox::init;
    virtual bool init(double balance, const engine::Size& size, Callback callback);

    void submitMenuCallback(engine::Node* sender);
    // No amount, no picks; both pickers grey with their prompts again.
    void setFormsDefault();
    // The picked category, empty while none.
    std::string getNoteSelected() const;
};
