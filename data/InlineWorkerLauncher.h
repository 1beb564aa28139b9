#pragma once
#include "data/WorkerLauncher.h"

// Runs the action on the caller's thread before launch returns (tests without threads).
class InlineWorkerLauncher : public WorkerLauncher {
  public:
    void launch(std::function<void()> work) override {
        if (work)
            work();
    }
};
