/*
 * Times node callbacks in whole microseconds, using a heap of due times beside one record per node
 * that owns its timers. schedule and resumeTarget arm a timer, update pops what is due, and
 * runTimer calls it and arms it again. A heap entry is not searched for when its timer stops or
 * pauses; the timer's dead flag, paused flag or generation marks it stale and update skips it.
 * Work armed inside a tick waits in pending_ until that tick ends, and stopped per-frame entries
 * stay in updates_ until then too.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Frame times are sums of float steps; a schedule due within this margin of a tick's end runs in
// that tick rather than one frame late.
constexpr int64_t kToleranceUs = 100;

int64_t toUs(float seconds) {
    // Written as a negated comparison so NaN gives 0 too, like zero and negative times; 0.25
    // becomes 250000.
    if (!(seconds > 0.f))
        return 0;
    return std::llround(double(seconds) * 1e6);
}

// The standard heap functions keep the greatest item in front, so ordering by later due time puts
// the earliest there. At equal due times the lower seq wins.
bool heapAfter(const Scheduler::HeapItem& a, const Scheduler::HeapItem& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

// One keyed schedule. Its target's list and its heap items share it, so an item can outlive the
// schedule and still read dead and generation.
struct Scheduler::Timer {
    Node* owner = nullptr;
    std::weak_ptr<Node> keep;
    bool shared = false;
    std::string key;
    Callback callback;
    float interval = 0.f;
    float delay = 0.f;
    int64_t intervalUs = 0;
    unsigned repeatsLeft = 0;
    bool first = true;
    uint64_t seq = 0;
    // Raised on each arm, pause and kill; only the heap item carrying the current value may fire.
    uint64_t generation = 0;
    bool dead = false;
    bool paused = false;
    bool running = false;
    int64_t due = 0;
    int64_t remaining = 0;
};

struct Scheduler::UpdateEntry {
    Node* node = nullptr;
    std::weak_ptr<Node> keep;
    bool shared = false;
    bool dead = false;
    bool paused = false;
};

struct Scheduler::Target {
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// A first schedule creates the record, paused unless the node is running and not paused itself, so
// later pause and resume calls find a state that matches the node.
Scheduler::Target& Scheduler::targetFor(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end())
        return *it->second;
    auto rec = std::make_unique<Target>();
    rec->paused = !(target->isRunning() && !target->isPaused());
    Target& ref = *rec;
    targets_.emplace(target, std::move(rec));
    return ref;
}

Scheduler::Target* Scheduler::findTarget(const Node* target) {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second.get();
}

const Scheduler::Target* Scheduler::findTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second.get();
}

// Marks the timer without touching the target's list, which is left to the caller; the early
// return keeps liveTimers_ from being lowered twice.
void Scheduler::killTimer(Timer& t) {
    if (t.dead)
        return;
    t.dead = true;
    ++t.generation;
    --liveTimers_;
    // A running callback is released once it returns.
    if (!t.running)
        t.callback = nullptr;
}

void Scheduler::dropTargetIfEmpty(const Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second->timers.empty() && !it->second->update)
        targets_.erase(it);
}

void Scheduler::pushHeap(HeapItem item) {
    heap_.push_back(std::move(item));
    std::push_heap(heap_.begin(), heap_.end(), heapAfter);
}

Scheduler::HeapItem Scheduler::popHeap() {
    std::pop_heap(heap_.begin(), heap_.end(), heapAfter);
    HeapItem item = std::move(heap_.back());
    heap_.pop_back();
    return item;
}

void Scheduler::arm(const std::shared_ptr<Timer>& t, int64_t due) {
    t->due = due;
    // Any earlier heap item of this timer becomes stale here, so a timer has at most one item that
    // can fire.
    ++t->generation;
    HeapItem item{due, t->seq, t->generation, t};
    // Armed inside a tick: runs from the next tick on, so a zero delay cannot loop within one tick.
    if (inTick_)
        pending_.push_back(std::move(item));
    else
        pushHeap(std::move(item));
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    if (!target || !callback)
        return;
    Target& tg = targetFor(target);
    for (auto it = tg.timers.begin(); it != tg.timers.end(); ++it) {
        if ((*it)->key == key) {
            killTimer(**it);
            tg.timers.erase(it);
            break;
        }
    }
    auto t = std::make_shared<Timer>();
    t->owner = target;
    t->keep = target->weak_from_this();
    t->shared = !t->keep.expired();
    t->key = key;
    t->callback = std::move(callback);
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    t->intervalUs = toUs(interval);
    t->repeatsLeft = repeat;
    t->seq = nextSeq_++;
    tg.timers.push_back(t);
    ++liveTimers_;
    // Without a delay, a repeating schedule first runs one interval from now.
    int64_t first = t->delay > 0.f ? toUs(t->delay) : t->intervalUs;
    // A paused target gets no heap item; resumeTarget arms the timer with the full wait.
    if (tg.paused) {
        t->paused = true;
        t->remaining = first;
    } else {
        arm(t, currentTime() + first);
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    const Target* tg = findTarget(target);
    if (!tg)
        return false;
    for (const auto& t : tg->timers)
        if (t->key == key)
            return true;
    return false;
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    Target* tg = findTarget(target);
    if (!tg)
        return;
    for (auto it = tg->timers.begin(); it != tg->timers.end(); ++it) {
        if ((*it)->key == key) {
            killTimer(**it);
            tg->timers.erase(it);
            break;
        }
    }
    dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(const Node* target, bool includeUpdate) {
    Target* tg = findTarget(target);
    if (!tg)
        return;
    auto timers = std::move(tg->timers);
    tg->timers.clear();
    for (auto& t : timers) killTimer(*t);
    if (includeUpdate && tg->update) {
        tg->update->dead = true;
        tg->update.reset();
        updatesDirty_ = true;
    }
    dropTargetIfEmpty(target);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target)
        return;
    Target& tg = targetFor(target);
    if (tg.update)
        return;
    auto e = std::make_shared<UpdateEntry>();
    e->node = target;
    e->keep = target->weak_from_this();
    e->shared = !e->keep.expired();
    e->paused = tg.paused;
    updates_.push_back(e);
    tg.update = std::move(e);
}

void Scheduler::unscheduleUpdate(const Node* target) {
    Target* tg = findTarget(target);
    if (!tg || !tg->update)
        return;
    // The entry stays in updates_, since update may be walking that vector by index; it is erased
    // when the tick ends.
    tg->update->dead = true;
    tg->update.reset();
    updatesDirty_ = true;
    dropTargetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const Target* tg = findTarget(target);
    return tg && tg->update;
}

void Scheduler::pauseTarget(const Node* target) {
    Target* tg = findTarget(target);
    if (!tg || tg->paused)
        return;
    tg->paused = true;
    int64_t now = currentTime();
    for (auto& t : tg->timers) {
        if (t->dead || t->paused)
            continue;
        t->paused = true;
        // Due at 500000 and paused at 300000, the timer keeps 200000; resumed at 900000 it is due
        // at 1100000. One already overdue keeps 0.
        t->remaining = std::max<int64_t>(0, t->due - now);
        ++t->generation;
    }
    if (tg->update)
        tg->update->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    Target* tg = findTarget(target);
    if (!tg || !tg->paused)
        return;
    tg->paused = false;
    int64_t now = currentTime();
    // Resume in the order the schedules were made so equal due times keep that order.
    for (auto& t : tg->timers) {
        if (t->dead || !t->paused)
            continue;
        t->paused = false;
        arm(t, now + t->remaining);
    }
    if (tg->update)
        tg->update->paused = false;
}

void Scheduler::runTimer(const std::shared_ptr<Timer>& t, int64_t due) {
    std::shared_ptr<Node> hold;
    if (t->shared) {
        // The lock keeps the node alive through the callback, which may drop the last other
        // reference to it.
        hold = t->keep.lock();
        if (!hold)
            return;  // the node is being destroyed
    }
    // The first call after a delay gets that delay as its argument; other calls get the interval,
    // or the tick's dt when running every frame.
    float arg;
    if (t->first && t->delay > 0.f)
        arg = t->delay;
    else
        arg = t->intervalUs == 0 ? tickDt_ : t->interval;
    t->first = false;

    // While this is set killTimer leaves the callback in place, because destroying a std::function
    // during its own call would destroy its captures under it.
    t->running = true;
    bool last = t->repeatsLeft == 0;
    // Counted before the call: repeat 2 gives runs with 2, 1 and 0 left, three in all, and the run
    // that finds 0 is the last.
    if (!last && t->repeatsLeft != kRepeatForever)
        --t->repeatsLeft;
    if (last) {
        // Gone before its last call, so the callback may schedule the same key anew.
        if (Target* tg = findTarget(t->owner)) {
            auto it = std::find(tg->timers.begin(), tg->timers.end(), t);
            if (it != tg->timers.end())
                tg->timers.erase(it);
        }
        killTimer(*t);
        dropTargetIfEmpty(t->owner);
    } else if (t->intervalUs == 0) {
        arm(t, tickEnd_);  // every frame: once per tick
    } else {
        // Counted from the due time, not the tick's end, so lateness does not add up. With
        // interval 100000, due 100000 and a tick ending at 350000, the next due time is 200000; it
        // runs in the following tick, one call per tick until it has caught up.
        arm(t, due + t->intervalUs);
    }

    t->callback(arg);
    t->running = false;
    if (t->dead)
        t->callback = nullptr;
}

void Scheduler::update(float dt) {
    // NaN and negative steps count as 0, so time never goes back.
    if (!(dt > 0.f))
        dt = 0.f;
    tickDt_ = dt;
    nowSeconds_ += dt;
    tickEnd_ = std::llround(nowSeconds_ * 1e6);
    inTick_ = true;

    // The count is fixed first, so entries added by an update wait for the next tick. The copied
    // pointer keeps the entry valid if the vector grows.
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<UpdateEntry> e = updates_[i];
        if (e->dead || e->paused)
            continue;
        std::shared_ptr<Node> hold;
        if (e->shared) {
            hold = e->keep.lock();
            if (!hold)
                continue;
        }
        e->node->update(dt);
    }

    // Timers armed again go to pending_, so the heap only shrinks here and the loop ends.
    while (!heap_.empty() && heap_.front().due <= tickEnd_ + kToleranceUs) {
        HeapItem item = popHeap();
        Timer& t = *item.timer;
        if (t.dead || t.paused || item.generation != t.generation)
            continue;
        runTimer(item.timer, item.due);
    }

    inTick_ = false;
    // Until here getTime() reports the previous tick's end, while currentTime() already uses this
    // one's.
    nowUs_ = tickEnd_;
    for (auto& item : pending_) pushHeap(std::move(item));
    pending_.clear();
    if (updatesDirty_) {
        updates_.erase(
            std::remove_if(updates_.begin(), updates_.end(), [](const auto& e) { return e->dead; }),
            updates_.end());
        updatesDirty_ = false;
    }
    // Drop stale heap entries (unscheduled or paused timers) once they outnumber the live ones.
    if (heap_.size() > 64 && heap_.size() > 2 * liveTimers_) {
        heap_.erase(std::remove_if(heap_.begin(), heap_.end(),
                                   [](const HeapItem& h) {
                                       return h.timer->dead || h.timer->paused ||
                                              h.generation != h.timer->generation;
                                   }),
                    heap_.end());
        std::make_heap(heap_.begin(), heap_.end(), heapAfter);
    }
}

void Scheduler::clear() {
    for (auto& [node, tg] : targets_)
        for (auto& t : tg->timers) killTimer(*t);
    targets_.clear();
    heap_.clear();
    pending_.clear();
    updates_.clear();
    liveTimers_ = 0;
    nowUs_ = 0;
    nowSeconds_ = 0.0;
    tickEnd_ = 0;
    updatesDirty_ = false;
}

// Counts keyed timers, paused ones too, and update entries not yet marked dead.
size_t Scheduler::getScheduledCount() const {
    size_t n = liveTimers_;
    for (const auto& e : updates_)
        if (!e->dead)
            ++n;
    return n;
}

}  // namespace engine
