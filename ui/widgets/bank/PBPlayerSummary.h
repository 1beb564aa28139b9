#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/PassingListener.h"

class PlayerData;

namespace engine {
class ColorLayer;
class Event;
class Label;
class Touch;
}  // namespace engine

// The summary card of one child on the parent's bank page: a dark strip of columns, "Goal" and
// "Balance" of the child's savings and, while bank linking is in use (sync on and the link's
// credential fields loaded), a third column with the linked account ("No Account" over "Linked"
// when there is none). The card's origin is its lower-left corner.
//
// Only the third column answers taps: a touch begun and ended in it calls the callback with the card.
// The card never swallows a touch, so a list under it still scrolls.
class PBPlayerSummary : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kFont = "Roboto-Regular.ttf";
    static constexpr engine::Color4B kBackground{88, 89, 91, 255};
    static constexpr float kDividerWidth = 1.25f;
    static constexpr float kShrinkStep = 0.95f;

    static std::shared_ptr<PBPlayerSummary> create(const engine::Size& size,
                                                   std::shared_ptr<PlayerData> player, Callback callback);
    using Node::init;
    virtual bool init(const engine::Size& size, std::shared_ptr<PlayerData> player, Callback callback);
    // A new column of the size with the caption over the value; the value shrinks until it fits.
    virtual std::shared_ptr<engine::Node> getNode(const engine::Size& columnSize, const std::string& caption,
                                                  const std::string& value);
    // A new divider in the text colour, as high as the card.
    virtual std::shared_ptr<engine::ColorLayer> getDivider();
    virtual void addEvents();
    void onEnter() override;

    // The texts of the three possible columns, in order: "Goal", "Balance", the linked account.
    struct Column {
        std::string caption;
        std::string value;
    };
    static std::vector<Column> columnsFor(const PlayerData* player);
    // 3 while bank linking is in use, else 2.
    static int columnCount();

    const std::shared_ptr<PlayerData>& getPlayer() const { return player_; }
    const std::vector<std::shared_ptr<engine::Node>>& getColumns() const { return columns_; }
    const std::vector<std::shared_ptr<engine::ColorLayer>>& getDividers() const { return dividers_; }
    engine::ColorLayer* getBackground() const { return background_.get(); }
    float getCaptionFontSize() const { return captionFontSize_; }
    float getValueFontSize() const { return valueFontSize_; }

  protected:
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  private:
    bool inLinkColumn(const engine::Touch& touch) const;

    std::shared_ptr<PlayerData> player_;
    float captionFontSize_ = 0.f;
    float valueFontSize_ = 0.f;
    std::string fontFile_ = kFont;
    engine::Color4B textColor_ = engine::Color4B::white();
    engine::Vec2 captionPosition_;
    engine::Vec2 valuePosition_;
    Callback callback_;
    std::shared_ptr<engine::ColorLayer> background_;
    std::vector<std::shared_ptr<engine::Node>> columns_;
    std::vector<std::shared_ptr<engine::ColorLayer>> dividers_;
    PassingListener listener_;
};
