#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "screens/goals/GoalSummData.h"
#include "ui/overlays/panels/OverlayBox.h"

namespace engine {
class Label;
}

// A parent's view of one child's goals: "<name> Goals" over three sections, "Saving", "Spending" and
// "Giving", each with its trophy, balance and goal from records 0, 1 and 2 of the list. With fewer
// than three records only the title shows.
class ParentGoalSummaryOverlayBox : public OverlayBox {
  public:
    static constexpr const char* kSheet = "GoalsSpriteSheet.plist";
    static constexpr const char* kTitleFont = "Archer-Bold-Pro.otf";
    static constexpr const char* kFont = "Archer-Semibold.otf";

    static std::shared_ptr<ParentGoalSummaryOverlayBox> create(const engine::Size& size,
                                                               const std::string& playerName,
                                                               const std::vector<GoalSummData>& goals);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, const std::string& playerName,
                      const std::vector<GoalSummData>& goals);

    // Three or more records replace the list and the six labels; a shorter list is ignored.
    void setGoalData(const std::vector<GoalSummData>& goals);
    void setPlayerName(const std::string& name);
    std::vector<GoalSummData> getGoalData() const { return goals_; }
    const std::string& getPlayerName() const { return playerName_; }

    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getBalanceLabel(size_t section) const;
    engine::Label* getGoalLabel(size_t section) const;

  private:
    void writeSections();

    std::vector<GoalSummData> goals_;
    std::string playerName_;
    std::shared_ptr<engine::Label> titleLabel_;
    std::array<std::shared_ptr<engine::Label>, 3> balanceLabels_;
    std::array<std::shared_ptr<engine::Label>, 3> goalLabels_;
};
