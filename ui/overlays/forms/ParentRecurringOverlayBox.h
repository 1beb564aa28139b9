#pragma once
#include <memory>
#include <string>

#include "ui/overlays/forms/PaymentFormOverlayBox.h"

// The parent's form for one recurring payment of a child: the amount, what it is for, the start date
// and the frequency. Mode "new" adds a payment to the child's Spending account, mode "edit" changes
// the payment `recurID`. It queues its own save, waits for the data manager and, once saved, plays
// the coins, closes and calls its owner back with itself; a failed save shows its message in the
// panel's banner and keeps the values.
class ParentRecurringOverlayBox : public PaymentFormOverlayBox {
  public:
    static constexpr const char* kPollKey = "submitCheck";
    static inline const engine::Color3B kMissing{224, 32, 39};

    static std::shared_ptr<ParentRecurringOverlayBox> create(const engine::Size& size,
                                                             const std::string& player, Callback callback);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, const std::string& player, Callback callback);

    void submitDepositCallback(engine::Node* sender);
    void submitCheck(float dt);

    // "new" labels the button "Start it!", "edit" "Save it!".
    void setMode(const std::string& text);
    void setRecurID(const std::string& text) { recurID_ = text; }
    void selectPlayer(const std::string& text);
    void clearAllFields();

    std::string getSelectedPlayer() const { return selectedPlayer_; }
    std::string getMode() const { return mode_; }
    std::string getRecurID() const { return recurID_; }
    bool isSubmitting() const { return submitting_; }

  protected:
    void submitSucceeded() override;
    void submitFailed() override;

  private:
    bool submitting_ = false;
    std::string mode_ = "new";
    std::string recurID_ = "none";
    Callback callback_;
    std::string selectedPlayer_;
};
