#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// A count of reward points beside a coin; at or above GlobalConfigs::MAX_POINTS a pulsing "MAX".
// It aligns left or right, resizes, takes a colour or a glow, can be made touchable and can save
// its count as the current player's points.
//
// A second form, create(interest, total), is the bank stop's fixed two-line display: the total
// beside a bank icon and, above it, the interest earned beside a coin. It shares nothing else.
class SnoutlyPointsLabel : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kMax = "MAX";
    static constexpr engine::Color4B kMaxColor{250, 175, 64, 255};
    static constexpr int kPulseTag = 7;

    static std::shared_ptr<SnoutlyPointsLabel> create(int points);
    static std::shared_ptr<SnoutlyPointsLabel> create(int interest, int total);
    using Node::init;
    virtual bool init(int points);
    virtual bool init(int interest, int total);
    virtual void showMaxPoints();

    void setSnoutlyPoints(int points);
    int getSnoutlyPoints() const { return points_; }
    void setSPSize(const engine::Size& size);
    void setFontColor(const engine::Color3B& color);
    void alignLeft();
    void alignRight();
    const std::string& getAlignment() const { return alignment_; }

    void enableGlow();
    void enableAchievementGlow(const engine::Color4B& color);
    void disableGlow();

    // Turns touch on with this callback (a second call replaces it; one listener stays).
    void enableTouchWithFunction(Callback callback);
    void disableTouch();
    bool getTouchEnabled() const { return touchEnabled_; }

    void saveSnoutlyPoints();

    engine::Label* getCountLabel() const { return count_.get(); }
    engine::Label* getGlowCopy() const { return glowCopy_.get(); }
    engine::Sprite* getCoin() const { return coin_.get(); }

  private:
    bool onTouchBegan(engine::Touch* touch);
    void placeMaxCopy();
    float boxWidth() const;

    bool touchEnabled_ = false;
    int points_ = 0;
    std::shared_ptr<engine::Label> count_;
    std::shared_ptr<engine::Label> glowCopy_;
    std::shared_ptr<engine::Sprite> coin_;
    std::string alignment_ = "RIGHT";
    Callback callback_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
