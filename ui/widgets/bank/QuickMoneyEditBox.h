#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/text/MoneyEditBox.h"

class QuickButton;
class RepeaterButton;

// The amount field of the child's deposit and withdrawal steps: the money box with a row of four
// "+$N" push buttons under it in place of the text items, and a hidden minus/plus pair that steps the
// amount by quarters. Typing, the limits, the caption and the slider behave as in the money box.
class QuickMoneyEditBox : public MoneyEditBox {
  public:
    static std::shared_ptr<QuickMoneyEditBox> create(const engine::Size& size,
                                                     const std::string& backgroundPicture);
    bool init(const engine::Size& size, const std::string& backgroundPicture) override;

    // Plus raises the amount to the next quarter above it, minus lowers it to the quarter below,
    // each stopping at its limit; the buttons are told apart by their names.
    void controlButtonCallback(engine::Node* sender);

    const std::vector<std::shared_ptr<QuickButton>>& getQuickButtons() const { return quickButtons_; }
    RepeaterButton* getPlusButton() const { return plusButton_.get(); }
    RepeaterButton* getMinusButton() const { return minusButton_.get(); }

    static constexpr const char* kQuickFrame = "BankQuickAmountsUnselected.png";
    static constexpr const char* kQuickSelectedFrame = "BankQuickAmountsSelected.png";

  protected:
    void setQuickAmountsVisible(bool visible) override;
    void setQuickAmountsEnabled(bool enabled) override;

  private:
    std::vector<std::shared_ptr<QuickButton>> quickButtons_;
    std::shared_ptr<RepeaterButton> plusButton_;
    std::shared_ptr<RepeaterButton> minusButton_;
};
