#pragma once
#include <memory>

#include "ui/widgets/link/ALNode.h"
#include "ui/widgets/touch/PassingListener.h"

class ALAccountData;
namespace engine {
class NineSlice;
class Touch;
class Event;
}  // namespace engine

// One row of the found accounts: the account's name, its number (or type) and its balance on a
// button-like plate, drawn centred on the row's position. A tap calls back with the row.
class ALAccountListItem : public ALNode {
  public:
    // Receives the row itself.
    using Callback = std::function<void(ALAccountListItem*)>;
    static std::shared_ptr<ALAccountListItem> create(const engine::Size& size,
                                                     std::shared_ptr<ALAccountData> account,
                                                     Callback callback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, std::shared_ptr<ALAccountData> account, Callback callback);
    virtual void updateView();
    virtual void addEvents();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual std::shared_ptr<ALAccountData> getData() const { return account_; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void setBGColor(const engine::Color3B& color);
    virtual void setFontColor(const engine::Color4B& color);
    // Takes no touches while off; nothing changes on screen.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

    void onEnter() override;

    const engine::Color3B& getBGColor() const { return bgColor_; }
    const engine::Color4B& getFontColor() const { return fontColor_; }
    engine::Label* getNameLabel() const { return nameLabel_.get(); }
    engine::Label* getBalanceLabel() const { return balanceLabel_.get(); }
    engine::Label* getIdentifierLabel() const { return idLabel_.get(); }

  private:
    bool inTouchArea(const engine::Touch& touch) const;

    bool enabled_ = true;
    std::shared_ptr<ALAccountData> account_;
    Callback callback_;
    engine::Color3B bgColor_ = engine::Color3B::white();
    engine::Color4B fontColor_{88, 89, 91, 255};
    std::shared_ptr<engine::NineSlice> background_;
    std::shared_ptr<engine::NineSlice> border_;
    std::shared_ptr<engine::ColorLayer> touchArea_;
    std::shared_ptr<engine::Label> nameLabel_;
    std::shared_ptr<engine::Label> balanceLabel_;
    std::shared_ptr<engine::Label> idLabel_;
    PassingListener listener_;
};
