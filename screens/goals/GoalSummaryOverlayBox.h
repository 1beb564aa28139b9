#pragma once
#include <functional>
#include <memory>
#include <string>

#include "screens/goals/GoalDate.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

namespace engine {
class Label;
}

// The summary of one goal: its amount, the balance, what is left, the target date, the weeks left
// from today and what to save per week, between two "<kind>Trophy.png" trophies, with an "Edit"
// button that hands the panel to the callback.
class GoalSummaryOverlayBox : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kSheet = "GoalsSpriteSheet.plist";
    static constexpr const char* kFont = "Archer-Semibold.otf";

    static std::shared_ptr<GoalSummaryOverlayBox> create(const std::string& kind, double goalAmount,
                                                         double currentBalance, GoalDate targetDate,
                                                         const engine::Size& size, Callback callback);
    using OverlayBox::init;
    virtual bool init(const std::string& kind, double goalAmount, double currentBalance, GoalDate targetDate,
                      const engine::Size& size, Callback callback);

    double getGoalAmount() const { return goalAmount_; }
    double getCurrentBalance() const { return currentBalance_; }
    GoalDate getTargetDate() const { return targetDate_; }
    const std::string& getGType() const { return kind_; }
    double getAmountLeft() const { return goalAmount_ - currentBalance_; }
    // Whole weeks from today to the target date; 0 for a date already past or not on the calendar.
    int getNumWeeksLeft() const;
    static int weeksFromTodayTo(const GoalDate& target);

    void setGoalAmount(double amount);
    void setCurrentBalance(double balance);
    void setTargetDate(GoalDate date);
    virtual void editGoalCallback(engine::Node* sender);

    engine::Label* getGoalAmountLabel() const { return goalAmountLabel_.get(); }
    engine::Label* getBalanceLabel() const { return balanceLabel_.get(); }
    engine::Label* getLeftLabel() const { return leftLabel_.get(); }
    engine::Label* getTargetDateLabel() const { return targetDateLabel_.get(); }
    engine::Label* getWeeksLeftLabel() const { return weeksLeftLabel_.get(); }
    engine::Label* getPerWeekLabel() const { return perWeekLabel_.get(); }
    GenericButton* getEditButton() const { return editButton_.get(); }

  private:
    void writeGoalAmount();
    void writeBalance();
    void writeLeft();
    void writeTargetDate();
    void writeWeeksLeft();
    void writePerWeek();

    std::string kind_;
    double goalAmount_ = 0;
    double currentBalance_ = 0;
    GoalDate targetDate_;
    Callback callback_;
    std::shared_ptr<engine::Label> goalAmountLabel_;
    std::shared_ptr<engine::Label> balanceLabel_;
    std::shared_ptr<engine::Label> leftLabel_;
    std::shared_ptr<engine::Label> targetDateLabel_;
    std::shared_ptr<engine::Label> weeksLeftLabel_;
    std::shared_ptr<engine::Label> perWeekLabel_;
    std::shared_ptr<GenericButton> editButton_;
};
