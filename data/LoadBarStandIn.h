#pragma once
#include <memory>

#include "engine/scene/Node.h"

// Stands in for the load-progress bar until the shell's own arrives: a task count and the tasks done.
class LoadBarStandIn : public engine::Node {
  public:
    static std::shared_ptr<LoadBarStandIn> create();

    void setNumTasks(int count) {
        numTasks_ = count < 1 ? 1 : count;
        completed_ = 0;
    }
    void completeTask() {
        if (completed_ < numTasks_)
            ++completed_;
    }
    int getNumTasks() const { return numTasks_; }
    int getCompletedTasks() const { return completed_; }

  private:
    int numTasks_ = 1;
    int completed_ = 0;
};
