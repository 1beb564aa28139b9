#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/widgets/bank/StepData.h"
#include "ui/widgets/bank/StepObject.h"

// Runs a short wizard: one hidden StepObject per page, a position from -1 (before the first page) to
// the page count (finished). It shows and hides the callers' page containers but neither owns nor lays
// them out; hiding the controller itself leaves them as they were.
class StepController : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<StepController> create(const std::vector<StepData>& steps, Callback callback);
    using Node::init;
    virtual bool init(const std::vector<StepData>& steps, Callback callback);
    virtual void updateSteps(const std::vector<StepData>& steps);
    virtual void nextStep(engine::Node* sender);
    virtual void prevStep(engine::Node* sender);
    virtual void showCurrentStep();
    // The page at the position; null before the first and after the last page.
    virtual StepObject* getCurrentStep() const;
    virtual bool isOnLastStep() const;
    virtual bool isOnFirstStep() const;
    virtual int getTotalSteps() const;
    virtual int getCurrentStepPos() const;

  private:
    std::vector<std::shared_ptr<StepObject>> steps_;
    int position_ = -1;
    Callback callback_;
};
