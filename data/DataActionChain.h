#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "data/DataQueueItem.h"

// Data actions that belong together and must not run on past a failure (money leaving one account
// before it arrives in another): the owner queues them one at a time, the next only after the one
// before it has succeeded, and drops the rest when one fails.
class DataActionChain {
  public:
    // Replaces whatever was still waiting.
    void set(std::vector<DataQueueItem> items);
    // Queues the next action with the data manager; false when none is left.
    bool queueNext();
    void clear() { pending_.clear(); }
    bool empty() const { return pending_.empty(); }
    size_t size() const { return pending_.size(); }

  private:
    std::deque<DataQueueItem> pending_;
};
