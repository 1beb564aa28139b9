#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/DataActionChain.h"
#include "ui/overlays/forms/PaymentFormOverlayBox.h"

class PageSelector;

// The parent's form for sending money to one child, or to every child at once ("All Kids"), once or
// as a repeating payment: a child selector, the amount and the pickers "What for?", "Date?" and
// "Frequency?". Sending tells each child of the income and, for a repeating payment, sets it up; the
// panel waits for each save before it sends the next, stops at the first failure with its message in
// the panel's banner, and closes on success.
class ParentDepositOverlayBox : public PaymentFormOverlayBox {
  public:
    static constexpr const char* kPollKey = "submitCheckDone";
    static constexpr const char* kAllKids = "All Kids";
    static constexpr const char* kSwipeSound = "menuswipe.mp3";
    static inline const engine::Color3B kSuccessGreen{0, 120, 70};

    static std::shared_ptr<ParentDepositOverlayBox> create(const engine::Size& size,
                                                           const std::string& selected,
                                                           const std::vector<std::string>& children);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, const std::string& selected,
                      const std::vector<std::string>& children);

    void selectPlayer(const std::string& name);
    std::string getSelectedPlayer() const { return selectedPlayer_; }
    bool isSending() const { return sending_; }
    void clearAllFields();

    void pageSelectorCallback(engine::Node* sender);
    void submitDepositCallback(engine::Node* sender);
    void submitCheckDone(float dt);

    PageSelector* getChildSelector() const { return childSelector_.get(); }

  protected:
    void submitSucceeded() override;
    void submitFailed() override;

  private:
    bool sending_ = false;
    std::string selectedPlayer_;
    std::vector<std::string> children_;
    DataActionChain chain_;
    std::shared_ptr<PageSelector> childSelector_;
};
