#include "engine/base/Random.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The script may be drawn from on a worker too (the shell's ranged draw), so it takes a lock.
struct Script {
    std::mutex mutex;
    std::atomic<bool> active{false};  // read without the lock on every draw
    std::deque<int> draws;
    Random::FailureHandler onFailure;
};

Script& script() {
    static Script s;
    return s;
}

void report(const Random::FailureHandler& handler, const std::string& message) {
    if (handler) {
        handler(message);
        return;
    }
    log("Random: %s", message.c_str());
    std::abort();
}

}  // namespace

int Random::nextInt(int lo, int hi) {
    if (auto scripted = scriptedDraw(lo, hi))
        return *scripted;
    if (hi <= lo)
        return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen_);
}

double Random::nextDouble() {
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(gen_);
}

Random& Random::shared() {
    static Random r;
    return r;
}

uint64_t Random::systemSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

void Random::setScript(std::vector<int> draws) {
    std::lock_guard<std::mutex> lock(script().mutex);
    script().draws.assign(draws.begin(), draws.end());
    script().active = true;
}

void Random::clearScript() {
    std::lock_guard<std::mutex> lock(script().mutex);
    script().active = false;
    script().draws.clear();
}

bool Random::hasScript() {
    std::lock_guard<std::mutex> lock(script().mutex);
    return script().active;
}

size_t Random::scriptRemaining() {
    std::lock_guard<std::mutex> lock(script().mutex);
    return script().draws.size();
}

void Random::setScriptFailureHandler(FailureHandler handler) {
    std::lock_guard<std::mutex> lock(script().mutex);
    script().onFailure = std::move(handler);
}

std::optional<int> Random::scriptedDraw(int lo, int hi) {
    if (!script().active.load(std::memory_order_acquire))
        return std::nullopt;
    const int top = std::max(lo, hi);
    FailureHandler handler;
    std::string message;
    int value = lo;
    {
        std::lock_guard<std::mutex> lock(script().mutex);
        if (!script().active)
            return std::nullopt;
        if (script().draws.empty()) {
            message = "the scripted draws ran out (asked for one in [" + std::to_string(lo) + ", " +
                      std::to_string(top) + "])";
        } else {
            value = script().draws.front();
            script().draws.pop_front();
            if (value < lo || value > top)
                message = "the scripted draw " + std::to_string(value) + " lies outside the asked range [" +
                          std::to_string(lo) + ", " + std::to_string(top) + "]";
        }
        handler = script().onFailure;
    }
    // Reported outside the lock: a handler may clear the script.
    if (!message.empty()) {
        report(handler, message);
        value = std::clamp(value, lo, top);
    }
    return value;
}

}  // namespace engine
