#pragma once
#include <functional>

#include "data/WorkerLauncher.h"

// The data manager's worker while a gallery page shows: a page only draws widgets, so whatever its
// widgets queue is never run and nothing reaches any service.
class GalleryWorkerLauncher : public WorkerLauncher {
  public:
    void launch(std::function<void()> work) override;
};
