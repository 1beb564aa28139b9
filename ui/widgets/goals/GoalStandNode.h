#pragma once
#include <memory>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class MoneyEditBox;

// The goal stand of the savings goal screen: a base plate along the bottom of its area, a pole, and
// a money box at the top that shows the goal (0 to 10000 dollars). Its origin is the centre of its
// area. The money box is rebuilt on every layout, so the owner sets the size before the amount. It
// takes no touches: the screen tests them against getMoneyBoxRect.
class GoalStandNode : public engine::Node {
  public:
    static constexpr const char* kBaseFrame = "Goal_StandBase.png";
    static constexpr const char* kPoleFrame = "Goal_Stand.png";
    static constexpr const char* kMoneyBoxPicture = "Goal_MoneyBoxBG.png";
    static constexpr double kMaxAmount = 10000.0;

    static std::shared_ptr<GoalStandNode> create();
    bool init() override;
    void setContentSize(const engine::Size& size) override;

    virtual void updateView(float dt = 0.f);
    virtual void setAmount(float dollars);
    // The base plate's upper edge in the parent's space.
    virtual float getTopOfScale();
    // The money box's area in the stand's own space.
    virtual engine::Rect getMoneyBoxRect();

    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    engine::Sprite* getBase() const { return base_.get(); }
    engine::Sprite* getPole() const { return pole_.get(); }

  private:
    std::shared_ptr<engine::Sprite> base_;
    std::shared_ptr<engine::Sprite> pole_;
    std::shared_ptr<MoneyEditBox> moneyBox_;
};
