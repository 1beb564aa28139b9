#pragma once
#include <memory>
#include <string>

#include "engine/widgets/CheckBox.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

namespace engine {
class Label;
class Menu;
class MenuItemLabel;
}  // namespace engine

// Which offer the report panel makes.
enum ChoresSubMode : int { CSM_UNSUBSCRIBE = 0, CSM_SUBSCRIBE = 1 };

// The slide-in panel "Chore PDF Delivery" on which a parent orders or stops the weekly chore report
// e-mail, and from which a subscribed parent opens this week's report. The button sends the new
// subscription flag only while the box is ticked; after success the panel offers the opposite and
// closes, after a failure it shows the message and keeps its offer.
class ChoresSubscriptionOB : public OverlayBox {
  public:
    static std::shared_ptr<ChoresSubscriptionOB> create(const engine::Size& size, bool subscribed);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, bool subscribed);

    void setSubMode(int mode);
    int getSubMode() const { return mode_; }

    // The box keeps its own ticked state; the panel reads it at submit.
    virtual void toggleSubscription(engine::Node* sender, engine::CheckBox::EventType type);
    virtual void submitSelection(engine::Node* sender);
    virtual void checkSelectionState(float dt);
    virtual void submitSelectionAfterDelay(float dt);
    virtual void menuURLtoPDFCallback(engine::Node* sender);
    void showChildren(float dt) override;

    // The report's address for a login's key: the key is form-encoded, so no character of it can
    // change what the address asks for.
    static std::string reportAddress(const std::string& hashkey);

    engine::Label* getDescriptionLabel() const { return description_.get(); }
    engine::Label* getBoxLabel() const { return boxLabel_.get(); }
    engine::Menu* getLinkMenu() const { return linkMenu_.get(); }
    engine::MenuItemLabel* getLinkItem() const { return linkItem_.get(); }
    engine::CheckBox* getCheckBox() const { return checkBox_.get(); }
    GenericButton* getButton() const { return button_.get(); }

    static constexpr const char* kPollKey = "checkSelectionState";
    static constexpr const char* kSubscribePrefix = "ChoresCheckBox";
    static constexpr const char* kSubscribeDescription =
        "By touching below and selecting this option, you will be able to view a printable PDF on your phone "
        "and "
        "have it emailed to you each Sunday that details all of your children\u2019s chores for the coming "
        "week.";
    static constexpr const char* kSubscribeBoxLabel =
        "Yes! Send me weekly emails with a printable chore PDF.";
    static constexpr const char* kSubscribeButton = "Send it!";
    static constexpr const char* kUnsubscribePrefix = "ChoresXBox";
    static constexpr const char* kUnsubscribeDescription =
        "Unsubscribe\nBy touching below and selecting this option, you will no longer receive a PDF emailed "
        "to "
        "you.";
    static constexpr const char* kUnsubscribeBoxLabel = "I no longer want weekly emails!";
    static constexpr const char* kUnsubscribeButton = "Unsubscribe";
    static constexpr const char* kLinkText = "Click here to see this week's printable PDF!";

  private:
    void setBoxImages(const std::string& prefix);
    static bool loginHasKey();

    int mode_ = CSM_SUBSCRIBE;
    std::shared_ptr<engine::Label> description_;
    std::shared_ptr<engine::Label> boxLabel_;
    std::shared_ptr<engine::Menu> linkMenu_;
    std::shared_ptr<engine::MenuItemLabel> linkItem_;
    std::shared_ptr<engine::CheckBox> checkBox_;
    std::shared_ptr<GenericButton> button_;
};
