#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DataManager;

// The operation of a queued data action: a DataManager operation taking its parameter list by
// value, or any callable of the same shape (tests stand in for an action this way). The name is
// what the log shows of an item; parameters never reach the log.
class DataAction {
  public:
    using Operation = void (DataManager::*)(std::vector<std::string>);
    using Function = std::function<void(DataManager&, std::vector<std::string>)>;

    DataAction() = default;
    // A member operation; a virtual one dispatches to the override of the manager it runs on.
    DataAction(std::string name, Operation operation);
    DataAction(std::string name, Function function);

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(function_); }
    void operator()(DataManager& manager, std::vector<std::string> params) const;

  private:
    std::string name_;
    Function function_;
};

// DM_ACTION(loadHome) names the operation DataManager::loadHome under its own name.
#define DM_ACTION(operation) DataAction(#operation, &DataManager::operation)

// One queued data action: what to run, its parameters by position, and its priority
// (0 foreground, 1 foreground with the busy indicator, anything else background). The group ties
// the steps of one user operation together, so that when one step fails the screen can drop the
// operation's remaining steps and nothing else (empty: the item belongs to no group).
struct DataQueueItem {
    DataAction action;
    std::vector<std::string> params;
    int priority = 0;
    std::string group;
    // Sending it again has the same effect as sending it once (a value set outright, or a payment the
    // service books once per key): after a lost answer it is sent again, and until it is done it is
    // kept where an ended app finds it at its next sign-in.
    bool resendable = false;
    // Its entry in that record (0: none yet).
    uint64_t journalId = 0;
    // Sent before, its answer lost: an action that cannot be sent twice safely looks first.
    bool resent = false;

    DataQueueItem() = default;
    DataQueueItem(DataAction action, std::vector<std::string> params, int priority, std::string group = {})
        : action(std::move(action)), params(std::move(params)), priority(priority), group(std::move(group)) {}

    bool isBackground() const { return priority != 0 && priority != 1; }
    // The same item, marked as safe to send again.
    DataQueueItem& resendSafely() {
        resendable = true;
        return *this;
    }
};
