#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// The jelly game's first-visit lesson: a hand carries a sample penny to the 1-cent bucket and a
// sample quarter to the 25-cent one, then shows one real coin of the game the way to its bucket
// again and again. Its only touch is the okay button, which hands the overlay to the close
// callback; the game removes it.
class CFGellyTutorialOverlay : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;

    // `demoPoints`: [0] the 1-cent bucket, [1] the 25-cent bucket.
    static std::shared_ptr<CFGellyTutorialOverlay> create(const engine::Vec2& coinPoint,
                                                          const engine::Vec2& bucketPoint,
                                                          const std::vector<engine::Vec2>& demoPoints,
                                                          Callback onClose);
    using Node::init;
    virtual bool init(const engine::Vec2& coinPoint, const engine::Vec2& bucketPoint,
                      const std::vector<engine::Vec2>& demoPoints, Callback onClose);

    void generateCoins();
    void generateHand();
    void generateArrow();
    void generateButton();
    void animateCoins();
    void coin1VisibilityAnimation(float dt = 0);
    void coin2VisibilityAnimation(float dt = 0);
    void animateHand();
    void animateHand2(float dt = 0);
    void starVisiblilityAnimation(float dt = 0);
    void animateArrow1(float dt = 0);
    void animateArrow2(float dt = 0);
    void animateArrow3(float dt = 0);
    void removeOverlay(engine::Node* sender);

    engine::Node* getButton() const { return button_; }
    // The point the arrow's lower right corner (its tip's side) stands on.
    engine::Vec2 getArrowPoint() const;

  private:
    engine::Vec2 demoPoint(size_t i) const;
    // Stands the arrow's lower right corner on `point`. The arrow draws centred on its origin, so the
    // corner is placed by offsetting the origin rather than by the anchor.
    void placeArrow(const engine::Vec2& point);

    engine::Size win_;
    engine::Size design_;
    engine::Vec2 coinPoint_;
    engine::Vec2 bucketPoint_;
    std::vector<engine::Vec2> demoPoints_;
    Callback onClose_;
    bool starShown_ = false;
    engine::Node* button_ = nullptr;
};
