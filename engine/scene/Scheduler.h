#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Runs per-node callbacks on engine time. Every keyed schedule has a due time; the schedules that fall
// due within one tick run in due order, and those due at the same time in the order they were made.
// A node's schedules wait (their time does not run) while the node is outside the running scene or
// paused. Callbacks may unschedule anything, including themselves, or remove their node.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` `repeat + 1` times, the first after `delay` seconds, then every `interval`
    // (0: every frame). A key already scheduled on the target is replaced.
    void schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAllForTarget(const Node* target, bool includeUpdate);

    // The target's virtual update(dt), every frame before the keyed schedules, in scheduling order.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Paused targets keep their schedules; the time left to each is kept until they resume.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Advances engine time by dt seconds and runs what fell due.
    void update(float dt);
    // Engine time in seconds: the sum of every dt so far.
    double getTime() const { return double(nowUs_) / 1e6; }
    // Drops every schedule (the engine is being reset).
    void clear();

    size_t getScheduledCount() const;

    struct Timer;
    struct Target;
    struct UpdateEntry;
    struct HeapItem {
        int64_t due;
        uint64_t seq;
        uint64_t generation;
        std::shared_ptr<Timer> timer;
    };

  private:
    Target& targetFor(Node* target);
    Target* findTarget(const Node* target);
    const Target* findTarget(const Node* target) const;
    void killTimer(Timer& t);
    void dropTargetIfEmpty(const Node* target);
    void arm(const std::shared_ptr<Timer>& t, int64_t due);
    void pushHeap(HeapItem item);
    HeapItem popHeap();
    void runTimer(const std::shared_ptr<Timer>& t, int64_t due);
    int64_t currentTime() const { return inTick_ ? tickEnd_ : nowUs_; }

    std::unordered_map<const Node*, std::unique_ptr<Target>> targets_;
    std::vector<HeapItem> heap_;
    std::vector<HeapItem> pending_;  // armed during a tick: eligible from the next one
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    size_t liveTimers_ = 0;
    uint64_t nextSeq_ = 1;
    int64_t nowUs_ = 0;
    double nowSeconds_ = 0.0;
    float tickDt_ = 0.f;
    int64_t tickEnd_ = 0;
    bool inTick_ = false;
    bool updatesDirty_ = false;
};

}  // namespace engine
