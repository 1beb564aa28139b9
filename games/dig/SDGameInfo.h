#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class SnoutlyPointsLabel;
namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

// The dig level's meter above the surface: "Level x-y", the money left as a bar and in dollars, and
// the player's reward points. Children are drawn around the meter's origin.
class SDGameInfo : public engine::Node {
  public:
    static std::shared_ptr<SDGameInfo> create(int level, int balance, const std::string& meterPicture);
    using Node::init;
    virtual bool init(int level, int balance, const std::string& meterPicture);

    void setInfoSize(const engine::Size& size);
    static std::string getLevelFormattedString(int level);
    static std::string getCashFormattedString(int cents);
    static std::string getStringForNum(double number);
    void setBalance(int cents);
    void setLevel(int level);
    int getLevel() const { return level_; }
    int getBalance() const { return balance_; }
    int getStartingBalance() const { return startingBalance_; }

    engine::Label* getBalanceLabel() const { return balanceLabel_.get(); }
    engine::Label* getLevelLabel() const { return levelLabel_.get(); }
    SnoutlyPointsLabel* getPointsLabel() const { return points_.get(); }
    engine::ProgressTimer* getBar() const { return bar_.get(); }

  private:
    int level_ = 0;
    int startingBalance_ = 0;
    int balance_ = 0;
    std::shared_ptr<engine::Label> balanceLabel_;
    std::shared_ptr<engine::Label> levelLabel_;
    std::shared_ptr<SnoutlyPointsLabel> points_;
    std::shared_ptr<engine::ProgressTimer> bar_;
};
