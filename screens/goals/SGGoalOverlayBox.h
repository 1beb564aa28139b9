#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;
class MoneyEditBox;

// The panel for a savings or giving goal: "<kind> Goal", a prompt, a money box on "<kind>BG.png"
// and "Set it!", which stays dimmed while the amount is 0. A valid submit plays the click and hands
// the panel to the callback; the creator reads the values and closes it.
class SGGoalOverlayBox : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kSubmitName = "overlaySubmitButton";
    static constexpr const char* kMoneyBoxName = "moneyBox";
    static constexpr const char* kSavePrompt =
        "Set an amount that you want to have in your savings account by the end of the year!";
    static constexpr const char* kGivePrompt =
        "Set an amount that you want to have donated by the end of the year!";

    static std::shared_ptr<SGGoalOverlayBox> create(const std::string& kind, const engine::Size& size,
                                                    Callback callback);
    using OverlayBox::init;
    virtual bool init(const std::string& kind, const engine::Size& size, Callback callback);

    double getAmount();
    const std::string& getNoteSelected() const { return kind_; }
    void setAmount(double amount);
    virtual void submitMenuCallback(engine::Node* sender);
    void update(float dt) override;

    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }

  private:
    std::string kind_;
    double amount_ = 0;
    Callback callback_;
    std::shared_ptr<MoneyEditBox> moneyBox_;
    std::shared_ptr<GenericButton> submitButton_;
};
