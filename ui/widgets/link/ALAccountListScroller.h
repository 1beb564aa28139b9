#pragma once
#include <memory>
#include <vector>

#include "ui/widgets/link/ALNode.h"

class ALAccountData;
class ALAccountListItem;
namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace engine

// The accounts the bank link found, one row each in a scrolling list, one of them chosen; under them
// the help link "Not seeing the account? Click here".
class ALAccountListScroller : public ALNode {
  public:
    static constexpr const char* kHelpText = "Not seeing the account? Click here";

    static std::shared_ptr<ALAccountListScroller> create(
        const engine::Size& size, const std::vector<std::shared_ptr<ALAccountData>>& accounts,
        Callback selectCallback, Callback helpCallback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, const std::vector<std::shared_ptr<ALAccountData>>& accounts,
                      Callback selectCallback, Callback helpCallback);
    virtual void selectCallback(ALAccountListItem* chosen);
    virtual void addEvents();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Rows half hidden by either edge of the view take no touches; the link hides the same way.
    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType type) override;

    void onEnter() override;

    std::shared_ptr<ALAccountData> getSelectedData() const { return selected_; }
    const std::vector<std::shared_ptr<ALAccountListItem>>& getRows() const { return rows_; }
    engine::Label* getHelpLabel() const { return help_.get(); }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }

  private:
    bool onHelp(const engine::Touch& touch) const;

    std::vector<std::shared_ptr<ALAccountData>> accounts_;
    Callback selectCallback_;
    Callback helpCallback_;
    std::vector<std::shared_ptr<ALAccountListItem>> rows_;
    std::shared_ptr<engine::Label> help_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    std::shared_ptr<ALAccountData> selected_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
