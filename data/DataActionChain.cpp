/*
 * Hands a stored sequence of actions to the DataManager singleton, one per call, oldest first.
 */
#include "data/DataActionChain.h"

#include <utility>

#include "data/DataManager.h"

void DataActionChain::set(std::vector<DataQueueItem> items) {
    pending_.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

bool DataActionChain::queueNext() {
    if (pending_.empty())
        return false;
    DataQueueItem next = std::move(pending_.front());
    // The front item is now moved-from; left in place, the next call would queue it.
    pending_.pop_front();
    DataManager::getInstance()->queueDataAction(std::move(next));
    return true;
}
