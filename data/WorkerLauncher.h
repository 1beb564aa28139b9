#pragma once
#include <functional>

// Starts the worker that runs one data action. The data manager starts one at a time and never
// joins it in the normal flow; tests run the work inline or join it to observe the result.
class WorkerLauncher {
  public:
    virtual ~WorkerLauncher() = default;
    virtual void launch(std::function<void()> work) = 0;
    // Blocks until every worker launched so far has returned.
    virtual void joinAll() {}
};
