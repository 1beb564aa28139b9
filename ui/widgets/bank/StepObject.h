#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/widgets/bank/StepData.h"

// One page of a wizard. It keeps its own copy of the page record, so entered values change here and
// never in the caller's record, and while started it tests every frame whether all of them are filled
// in, calling the page callback only when that answer changes.
class StepObject : public engine::Node {
  public:
    static std::shared_ptr<StepObject> create(const StepData& data);
    using Node::init;
    virtual bool init(const StepData& data);
    virtual void startUpdate();
    virtual void stopUpdate();
    // Sets the value of a key the page has; any other key is ignored.
    virtual void insertStrForKey(const std::string& key, const std::string& value);
    // The keys in ascending byte order.
    virtual std::vector<std::string> getParamKeys() const;
    virtual StepData getStepData() const;
    virtual bool isStepDone() const;

    void update(float dt) override;

  private:
    StepData data_;
    bool done_ = false;
};
