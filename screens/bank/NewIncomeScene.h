#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/DataModel.h"
#include "shell/frame/StyleNode.h"

class NotificationData;
class GenericButton;
class TriSlider;

namespace engine {
class Scene;
}

// Lets a child split the income that has come in among "Save", "Spend" and "Give". "Bank it!"
// deposits the Spend share at once and asks the parent for the Save and Give shares, then marks the
// income approved and goes to the bank. Only income the child has not split yet ("New") is offered.
class NewIncomeScene : public StyleNode {
  public:
    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<NewIncomeScene> create();
    bool init() override;
    void update(float dt) override;
    void successResponse() override;
    void errorResponse() override;

    // The current player's notifications of type "Income" whose status is "New", in list order.
    static RecordList<NotificationData> getIncomeNotifications();
    // The notifications' amounts in whole cents, each rounded to the nearest cent.
    static int64_t totalCentsOf(const RecordList<NotificationData>& notifications);
    double getTotalNewIncome() const;

    void bankItCallback(engine::Node* sender);
    void updateIncomeNotifications();
    void goToBankOnDelay(float dt);
    void bankItAfterDelay(float) {}

    bool getBanked() const { return banked_; }
    TriSlider* getSlider() const { return slider_.get(); }
    const RecordList<NotificationData>& getKeptNotifications() const { return incomeNotifications_; }

    static constexpr const char* kTitle = "New Income";
    static constexpr const char* kButtonName = "bankIt";

  private:
    bool banked_ = false;
    RecordList<NotificationData> incomeNotifications_;
    std::shared_ptr<TriSlider> slider_;
    std::shared_ptr<GenericButton> bankItButton_;
};
