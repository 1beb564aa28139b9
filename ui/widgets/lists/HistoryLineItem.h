#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Text;
class Touch;
}  // namespace engine

// One row of a text table: equal-width columns side by side, the first left-aligned, the last
// right-aligned and the ones between centred (a single text is left-aligned). Texts wrap in their
// column, and a wrapped text makes the row taller. The row is placed by its centre. It takes no
// touches until setTouchEnabled gives it a callback; then it swallows the touches it takes.
class HistoryLineItem : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<HistoryLineItem> create(const std::vector<std::string>& texts,
                                                   const std::string& fontFile, const engine::Size& rowSize);
    using Node::init;
    virtual bool init(const std::vector<std::string>& texts, const std::string& fontFile,
                      const engine::Size& rowSize);

    void setTouchEnabled(bool enabled, Callback callback);
    bool getTouchEnabled() const { return touchEnabled_; }
    void addEvents();
    void onEnter() override;

    // Index within the column count; an index outside it gives an empty text / null.
    std::string getItemByIndex(int index) const;
    std::shared_ptr<engine::Text> getItemWidgetByIndex(int index) const;
    const std::vector<std::shared_ptr<engine::Label>>& getLabels() const { return labels_; }

  private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool inRow(engine::Touch& touch) const;

    std::string fontFile_;
    std::vector<std::string> texts_;
    Callback callback_;
    bool touchEnabled_ = false;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    SwallowingListener listener_;
};
