#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "ui/widgets/lists/DynamicListData.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;
}  // namespace engine

class SingleTouchButton;

// One row of an action list: three text columns a quarter of the row wide each and, in the last
// quarter, two square picture buttons (tags 1 and 2) that run the record's two actions with the
// row. A touch that begins on the first column calls the name-tap callback at once and is kept (the
// list does not scroll with it); touches elsewhere go to the buttons and the scroll view.
class DynamicListItem : public engine::Node {
  public:
    // Called with the row.
    using Callback = std::function<void(DynamicListItem*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";

    static std::shared_ptr<DynamicListItem> create(const DynamicListData& data, const engine::Size& size,
                                                   Callback nameTapCallback);
    using Node::init;
    virtual bool init(const DynamicListData& data, const engine::Size& size, Callback nameTapCallback);
    void addEvents();
    void onEnter() override;

    void menuActionCallback(engine::Node* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    DynamicListData getListData() const { return listData_; }

    // numChars + 3 bytes or more become the first numChars bytes (never half a character) and "...".
    static std::string truncateToNumChars(const std::string& text, size_t numChars);

    const std::vector<engine::Label*>& getTextLabels() const { return textLabels_; }
    SingleTouchButton* getFirstButton() const { return firstButton_.get(); }
    SingleTouchButton* getSecondButton() const { return secondButton_.get(); }

  private:
    bool enabled_ = true;
    DynamicListData listData_;
    Callback firstAction_;
    Callback secondAction_;
    Callback nameTapCallback_;
    std::vector<engine::Label*> textLabels_;  // children
    std::shared_ptr<SingleTouchButton> firstButton_;
    std::shared_ptr<SingleTouchButton> secondButton_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
