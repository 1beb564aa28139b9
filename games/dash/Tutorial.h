#pragma once
#include <functional>
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class RepeaterButton;
namespace engine {
class Sprite;
}

// The dimmed overlay before a player's very first run: a runner hops between lanes and wiggles
// while a hand and two touch stars act out the controls on an 8.5 s loop, beside short texts and the
// pickups to collect. "Okay" hands control back. Engine thread only.
class Tutorial : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr float kCycleSeconds = 8.5f;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kMoveText =
        "Avoid losing Snoutly Points\nby dodging items with these actions:\n\nMove: Tap / Drag\nJump: Second "
        "Finger "
        "Tap\nDash: Swipe Up";
    static constexpr const char* kDashText = "Use dash charges\nto zip past items:";
    static constexpr const char* kCollectText = "Try and collect:";

    static std::shared_ptr<Tutorial> create(Callback callback);
    using engine::Node::init;
    virtual bool init(Callback callback);

    // "Okay": hands the tutorial itself to the callback.
    void startDash(engine::Node* sender);
    void movementSetup(float dt);
    void movementAnimation(float dt);
    void makeStar1Visible(float dt);
    void makeStar1Invisible(float dt);
    void makeStar2Tap(float dt);

    engine::Sprite* getRunner() const { return runner_.get(); }
    engine::Sprite* getHand() const { return hand_.get(); }
    engine::Sprite* getFirstStar() const { return firstStar_.get(); }
    engine::Sprite* getSecondStar() const { return secondStar_.get(); }
    RepeaterButton* getOkayButton() const { return okay_.get(); }

  private:
    void addTexts();

    engine::Size winSize_;
    engine::Size playSize_;
    Callback callback_;
    std::shared_ptr<engine::Sprite> runner_;
    std::shared_ptr<engine::Sprite> hand_;
    std::shared_ptr<engine::Sprite> firstStar_;
    std::shared_ptr<engine::Sprite> secondStar_;
    std::shared_ptr<RepeaterButton> okay_;
};
