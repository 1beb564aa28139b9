/*
 * Turns a manager operation or any callable into one stored function; a null operation leaves it
 * empty, so running the action does nothing and its bool test is false.
 */
#include "data/DataQueueItem.h"

#include "data/DataManager.h"

DataAction::DataAction(std::string name, Operation operation) : name_(std::move(name)) {
    if (operation) {
        function_ = [operation](DataManager& manager, std::vector<std::string> params) {
            (manager.*operation)(std::move(params));
        };
    }
}

DataAction::DataAction(std::string name, Function function)
    : name_(std::move(name)), function_(std::move(function)) {}

void DataAction::operator()(DataManager& manager, std::vector<std::string> params) const {
    if (function_)
        function_(manager, std::move(params));
}
