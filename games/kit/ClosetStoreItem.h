#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/kit/StoreItemInfo.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A card of the clothing store: a frame with the item's picture, its name and a tilted price tag in
// points that turns into "SOLD" once the item is owned. A tap toggles the highlight and tells the
// store. Its origin is its centre; its content size is square.
class ClosetStoreItem : public engine::Node {
  public:
    // Receives the card itself.
    using Callback = std::function<void(ClosetStoreItem*)>;
    static constexpr const char* kSheet = "SCDisplaySpriteSheet.plist";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kContainer = "ClosetStoreItemContainer.png";
    static constexpr const char* kContainerHighlighted = "ClosetStoreItemContainerHighlighted.png";
    static constexpr const char* kSold = "SOLD";

    // A side of 0 takes the card's usual size (0.3 of the screen's scale width).
    static std::shared_ptr<ClosetStoreItem> create(const StoreItemInfo& info, Callback callback,
                                                   float side = 0.f);
    using Node::init;
    virtual bool init(const StoreItemInfo& info, Callback callback, float side = 0.f);

    // Lays the whole card out again for a side of `size` (the price text is kept).
    void setItemSize(const engine::Size& size);
    // The point, in window coordinates, lies on the card's frame.
    bool isItemTouched(const engine::Vec2& point) const;
    // Toggles the worn state with its highlight, then tells the store.
    void itemActivated(const engine::Vec2& point);
    void highlightItem();
    void unhighlightItem();

    void setItemPurchased(bool purchased);
    bool getItemPurchased() const { return purchased_; }
    // Shows the price again where "SOLD" stood (a purchase that did not go through).
    void showPriceTag();
    void setItemWorn(bool worn) { selected_ = worn; }
    bool getItemWorn() const { return selected_; }

    // A service item's id; a catalogue item's shown name without blanks and apostrophes.
    std::string getItemName() const;
    int getItemPrice() const { return info_.cost; }
    const std::string& getItemFileName() const { return info_.fileName; }
    const std::string& getItemType() const { return info_.itemType; }
    StoreItemInfo getStoreItemInfo() const { return info_; }
    void setItemInfo(const StoreItemInfo& record) { info_ = record; }

    engine::Sprite* getContainer() const { return container_.get(); }
    engine::Node* getPicture() const { return picture_.get(); }
    engine::Label* getNameLabel() const { return nameLabel_.get(); }
    engine::Label* getPriceLabel() const { return priceLabel_.get(); }
    engine::Sprite* getCoin() const { return coin_.get(); }
    engine::Node* getPriceHolder() const { return priceHolder_.get(); }
    bool isHighlighted() const { return highlighted_; }
    // The card shows a stand-in: its picture or frame was missing.
    bool isPlaceholder() const { return placeholder_; }

  private:
    void setContainerFile(const std::string& file);

    StoreItemInfo info_;
    bool purchased_ = false;
    bool selected_ = false;
    Callback callback_;
    std::shared_ptr<engine::Sprite> container_;
    std::shared_ptr<engine::Node> picture_;
    std::shared_ptr<engine::Label> nameLabel_;
    std::shared_ptr<engine::Node> priceHolder_;
    std::shared_ptr<engine::Sprite> priceTag_;
    std::shared_ptr<engine::Sprite> coin_;
    std::shared_ptr<engine::Label> priceLabel_;
    bool highlighted_ = false;
    bool placeholder_ = false;
    int nameSizing_ = 0;  // counts the sizings, so a worker's late answer for an old size is dropped
};
