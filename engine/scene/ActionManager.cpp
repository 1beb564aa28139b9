/*
 * Keeps a live record for each node that has actions and steps those actions from update. byNode_
 * finds a record by node, while targets_ owns the records and fixes their order. Removing an
 * action only empties its slot and sets dirty_, so indexes stay valid while update is looping.
 * compact, called at the end of update, then drops the empty slots and the records left without
 * actions.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Target {
    Node* node = nullptr;
    std::weak_ptr<Node> keep;
    bool shared = false;
    bool dead = false;
    // Stopped actions leave a null slot until the next compaction.
    std::vector<std::shared_ptr<Action>> actions;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(const std::shared_ptr<Action>& action, Node* target) {
    if (!action || !target)
        return;
    auto it = byNode_.find(target);
    Target* t;
    if (it == byNode_.end()) {
        auto rec = std::make_unique<Target>();
        rec->node = target;
        rec->keep = target->weak_from_this();
        // weak_from_this is empty for a node that no shared_ptr owns. The flag lets update tell
        // such a node, which it steps without a hold, from a shared node that has been freed.
        rec->shared = !rec->keep.expired();
        t = rec.get();
        targets_.push_back(std::move(rec));
        byNode_.emplace(target, t);
    } else {
        t = it->second;
    }
    // The slot and count are set before startWithTarget, so code run by the start already finds
    // the action here.
    t->actions.push_back(action);
    ++running_;
    action->startWithTarget(target);
}

void ActionManager::removeAt(Target& t, size_t index) {
    // The slot is emptied before stop is called, so a removal made from within stop skips it and
    // running_ drops only once. The local pointer keeps the action alive until stop returns.
    std::shared_ptr<Action> a = std::move(t.actions[index]);
    t.actions[index] = nullptr;
    --running_;
    dirty_ = true;
    a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Node* target = action->getOriginalTarget();
    auto it = byNode_.find(target);
    if (it == byNode_.end())
        return;
    auto& acts = it->second->actions;
    for (size_t i = 0; i < acts.size(); ++i) {
        if (acts[i].get() == action) {
            removeAt(*it->second, i);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = byNode_.find(target);
    if (it == byNode_.end())
        return;
    auto& acts = it->second->actions;
    for (size_t i = 0; i < acts.size(); ++i) {
        if (acts[i] && acts[i]->getTag() == tag) {
            removeAt(*it->second, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    auto it = byNode_.find(target);
    if (it == byNode_.end())
        return;
    auto& acts = it->second->actions;
    for (size_t i = 0; i < acts.size(); ++i)
        if (acts[i] && acts[i]->getTag() == tag)
            removeAt(*it->second, i);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = byNode_.find(target);
    if (it == byNode_.end())
        return;
    Target* t = it->second;
    // Unlinked first, so that if stopping an action runs a new one on this node, addAction makes a
    // fresh record instead of filling the dead one.
    byNode_.erase(it);
    t->dead = true;
    dirty_ = true;
    for (size_t i = 0; i < t->actions.size(); ++i)
        if (t->actions[i])
            removeAt(*t, i);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byNode_.find(target);
    if (it == byNode_.end())
        return nullptr;
    for (const auto& a : it->second->actions)
        if (a && a->getTag() == tag)
            return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = byNode_.find(target);
    if (it == byNode_.end())
        return 0;
    size_t n = 0;
    for (const auto& a : it->second->actions)
        if (a)
            ++n;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Records added during the loop lie past n and wait for the next tick. They are held by
    // unique_ptr, so t stays valid when targets_ grows.
    size_t n = targets_.size();
    for (size_t i = 0; i < n; ++i) {
        Target* t = targets_[i].get();
        if (t->dead || !t->node->isRunning() || t->node->isPaused())
            continue;
        std::shared_ptr<Node> hold;
        if (t->shared) {
            hold = t->keep.lock();
            if (!hold)
                continue;
        }
        // Actions run during this tick start stepping at the next one.
        size_t m = t->actions.size();
        for (size_t j = 0; j < m && j < t->actions.size() && !t->dead; ++j) {
            std::shared_ptr<Action> a = t->actions[j];
            if (!a)
                continue;
            a->step(dt);
            // The step may already have removed this action, leaving its slot null, so the slot is
            // compared before removing.
            if (a->isDone() && j < t->actions.size() && t->actions[j] == a)
                removeAt(*t, j);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!dirty_)
        return;
    dirty_ = false;
    for (auto& t : targets_) {
        auto& acts = t->actions;
        acts.erase(std::remove(acts.begin(), acts.end(), nullptr), acts.end());
        // A dead record has already left byNode_, and its node may have a newer record there that
        // must not be erased.
        if (acts.empty() && !t->dead) {
            byNode_.erase(t->node);
            t->dead = true;
        }
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const auto& t) { return t->dead; }),
                   targets_.end());
}

void ActionManager::clear() {
    for (auto& t : targets_)
        for (size_t i = 0; i < t->actions.size(); ++i)
            if (t->actions[i])
                removeAt(*t, i);
    targets_.clear();
    byNode_.clear();
    running_ = 0;
    dirty_ = false;
}

}  // namespace engine
