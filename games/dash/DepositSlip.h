#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class SVPen;
namespace engine {
class Label;
}

// The paper deposit slip of the bank stop: today's date, the amount on its cash, subtotal and total
// lines, and a signature pad named "Signature". Engine thread only.
class DepositSlip : public engine::Node {
  public:
    static constexpr const char* kSignature = "Signature";
    static constexpr const char* kCaptions = "Cash >\nChecks >\n\n\nSubtotal >\nTOTAL >";

    static std::shared_ptr<DepositSlip> create();
    bool init() override;

    void setAmount(int amount);
    int getAmount() const { return amount_; }
    bool getIsSigned() const;
    // The signature pad (null when it could not be made).
    SVPen* getSignaturePad() const { return signature_.get(); }

    // "Date: MM/DD/YYYY" of a local calendar day.
    static std::string dateText(int year, int month, int day);
    static std::string amountsText(int amount);

    engine::Label* getAmountsLabel() const { return amountsLabel_.get(); }
    engine::Label* getCaptionsLabel() const { return captionsLabel_.get(); }
    engine::Label* getDateLabel() const { return dateLabel_.get(); }

  private:
    engine::Size winSize_;
    std::shared_ptr<engine::Label> amountsLabel_;
    int amount_ = 0;
    std::shared_ptr<engine::Label> captionsLabel_;
    std::shared_ptr<engine::Label> dateLabel_;
    std::shared_ptr<SVPen> signature_;
};
