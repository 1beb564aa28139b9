#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

class DynamicListItem;
class DynamicScrollView;
class GenericButton;

namespace engine {
class Label;
}

// "Transaction Details": one row of an action list (who, the amount, what: "Save", "Give",
// "Withdraw" or the thing bought) with a two-step decision: Approve or Decline first, then Yes or No
// under a sentence spelling out what follows. Yes hands the panel to the creator's callback, which
// reads the row and the choice and closes the panel; No closes it and keeps the choice.
class ActionDetailsOverlayBox : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<ActionDetailsOverlayBox> create(const engine::Size& size, DynamicListItem* item,
                                                           Callback callback);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, DynamicListItem* item, Callback callback);

    // Opens over the list (disabled while open) and, once the slide is over, enters the decline
    // question for "deny", the approve question for "approve", and the neutral state otherwise.
    void slideOutWithDisabledScrollInMode(const std::shared_ptr<DynamicScrollView>& list,
                                          const std::string& mode);
    void setItem(DynamicListItem* item);
    // The row shown; null once the row is gone.
    DynamicListItem* getItem() const;
    bool getApproved() const { return approved_; }
    bool getDenied() const { return denied_; }
    void resetState();
    std::string getStringFormattedFor(const std::string& key) const;

    void approveCallback(engine::Node* sender);
    void denyCallback(engine::Node* sender);
    void yesCallback(engine::Node* sender);
    void noCallback(engine::Node* sender);
    void approveOnDelay(float dt);
    void denyOnDelay(float dt);
    void resetOnDelay(float dt);

    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getWhoLabel() const { return whoLabel_.get(); }
    engine::Label* getWhatLabel() const { return whatLabel_.get(); }
    engine::Label* getAmountLabel() const { return amountLabel_.get(); }
    engine::Label* getPromptLabel() const { return promptLabel_.get(); }
    GenericButton* getApproveButton() const { return approveButton_.get(); }
    GenericButton* getDeclineButton() const { return declineButton_.get(); }
    GenericButton* getYesButton() const { return yesButton_.get(); }
    GenericButton* getNoButton() const { return noButton_.get(); }

    static constexpr const char* kModeKey = "modeOnDelay";

  private:
    void showQuestion(bool approve);
    std::string column(int which) const;
    std::string labelText(const engine::Label* label) const;

    bool approved_ = false;
    bool denied_ = false;
    std::weak_ptr<engine::Node> item_;  // the list owns its rows
    Callback callback_;
    std::shared_ptr<engine::Label> titleLabel_, whoLabel_, whatLabel_, amountLabel_, promptLabel_;
    std::shared_ptr<GenericButton> approveButton_, declineButton_, yesButton_, noButton_;
};
