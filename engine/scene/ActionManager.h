#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a tick, target by target in the order targets got their first
// action, and each target's actions in the order they were run. A target's actions advance only
// while it is in the running scene and not paused. Actions may stop any action or remove their
// node while they run.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(const std::shared_ptr<Action>& action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const { return running_; }

    void update(float dt);
    void clear();

  private:
    struct Target;
    void removeAt(Target& t, size_t index);
    void compact();

    std::unordered_map<const Node*, Target*> byNode_;
    std::vector<std::unique_ptr<Target>> targets_;
    size_t running_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
