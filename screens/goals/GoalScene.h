#pragma once
#include <memory>

#include "shell/frame/StyleNode.h"

class AccountData;
class ControlButtonSet;
class EditGoalDialog;
class GoalSnoutly;
class GoalStandNode;
class InfoPopUpBox;

namespace engine {
class Scene;
}

// The savings goal screen: the goal stand with the goal in its money box, the goal mascot on it
// filled with the year's savings, one "New"/"Edit" button, and the goal year in the context bar. The
// money box opens the goal dialog, the mascot the goal details. Saving queues one update-account
// action; the view is rebuilt from the account the service returns.
class GoalScene : public StyleNode {
  public:
    static constexpr const char* kSheet = "GoalsSpriteSheet.plist";
    static constexpr const char* kTooLowMessage = "Goal amount must be greater than $10.00";
    static constexpr float kMinimumGoal = 10.0f;
    static constexpr int kPopUpZOrder = 5;
    static constexpr int kButtonsZOrder = 4;

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<GoalScene> create();
    ~GoalScene() override;

    using StyleNode::init;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void successResponse() override;

    virtual void updateView(float dt = 0.f);
    virtual void updateContextBar();
    virtual void updateGoalStand();
    virtual void updateGoalPig();
    virtual void updateEditGoalBox();
    virtual void updateControlButtons();
    virtual void updateGoalInfoBox();
    virtual void editGoalCallback(engine::Node* sender);
    virtual void submitEditCallback(engine::Node* sender);

    // The account the goal is read from: the linked one for a player with a sync name.
    static std::shared_ptr<AccountData> goalAccount();
    // The account the goal is saved to: the linked one only while bank sync is on.
    static std::shared_ptr<AccountData> switchAwareGoalAccount();
    // The fill of the mascot, 0 to 100 (negative savings give a negative value).
    static float fillPercentFor(const AccountData* account);
    // The details' percent text, "%d%%", the value kept inside the int range.
    static std::string percentTextFor(const AccountData* account);

    GoalSnoutly* getGoalPig() const { return goalPig_.get(); }
    GoalStandNode* getGoalStand() const { return goalStand_.get(); }
    EditGoalDialog* getEditGoalBox() const { return editGoalBox_.get(); }
    ControlButtonSet* getControlButtons() const { return controlButtons_.get(); }
    InfoPopUpBox* getGoalInfoBox() const { return goalInfoBox_.get(); }

  private:
    bool inPig(const engine::Touch& touch) const;
    bool inMoneyBox(const engine::Touch& touch) const;

    bool frameTookTouch_ = false;

    std::shared_ptr<GoalSnoutly> goalPig_;
    std::shared_ptr<GoalStandNode> goalStand_;
    std::shared_ptr<EditGoalDialog> editGoalBox_;
    std::shared_ptr<ControlButtonSet> controlButtons_;
    std::shared_ptr<InfoPopUpBox> goalInfoBox_;
};
