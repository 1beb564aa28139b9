#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine
class ClosetBoxItem;

// A small shelf of one to three cards on the wardrobe's tile shelf. It turns touches into a tap on a
// card, the drop of a card lifted by a long press, and a periodic signal while a lifted card is
// dragged near a window edge; and it saves its own content as the player's "Box<n>" closet row.
class ClosetBox : public engine::Node {
  public:
    // The tap and drop callbacks receive the box, the scroll callback the card held at the edge.
    using Callback = std::function<void(ClosetBox*)>;
    using CardCallback = std::function<void(ClosetBoxItem*)>;
    using Cards = std::vector<std::shared_ptr<ClosetBoxItem>>;
    static constexpr int kMaxItems = 3;
    static constexpr double kHoldSeconds = 0.8;
    static constexpr float kEdgeSeconds = 0.2f;

    // All three callbacks must be set.
    static std::shared_ptr<ClosetBox> create(const Cards& cards, Callback tap, Callback drop,
                                             CardCallback scroll);
    using Node::init;
    virtual bool init(const Cards& cards, Callback tap, Callback drop, CardCallback scroll);

    // Whose closet rows are saved: the current player's name, or in the parent section the login's
    // user id; empty when there is neither.
    static std::string savePlayer();
    // The side of a box (one card wide): a quarter of the design box's width.
    static float side();

    void updateContainerBox(float dt = 0.f);
    bool dropInItem(const std::shared_ptr<ClosetBoxItem>& card);
    void dropOutItem(ClosetBoxItem* card);
    bool isItemInBox(const ClosetBoxItem* card, const engine::Vec2& worldPoint) const;
    void updateBoxData(float dt = 0.f);
    void updateBoxDelayed(float dt = 0.f);
    void checkMgrState(float dt);
    void setItemWornByName(const std::string& name, bool worn);

    ClosetBoxItem* getSelectedItem() const { return selectedItem_; }
    void setSelectedItem(ClosetBoxItem* card) { selectedItem_ = card; }
    std::string getSelectedItemName() const;
    bool getSelectedItemWorn() const;
    engine::Vec2 getGlobalPointForSelected() const;
    int getNumItems() const { return int(items_.size()); }
    Cards getItemsInBox() const { return items_; }
    void setBoxID(int id) { boxID_ = id; }
    int getBoxID() const { return boxID_; }
    void setStartingZOrder(int z) { startingZOrder_ = z; }
    int getStartingZOrder() const { return startingZOrder_; }
    void lockItems(float dt);
    void unlockItems(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool isHeld() const { return held_; }
    engine::ColorLayer* getContainer() const { return container_.get(); }
    // The card whose name is given, or null.
    ClosetBoxItem* findItem(const std::string& name) const;

  private:
    void holdCheck(float dt);
    void lift();
    void endTouch();

    int boxID_ = -1;
    int startingZOrder_ = 0;
    Cards items_;
    ClosetBoxItem* selectedItem_ = nullptr;
    double holdStart_ = 0.0;
    double scrollStart_ = 0.0;
    Callback tapCallback_, dropCallback_;
    CardCallback scrollCallback_;
    bool held_ = false;
    std::shared_ptr<engine::ColorLayer> container_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
