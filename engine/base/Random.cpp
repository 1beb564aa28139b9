#include "engine/base/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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

// The process seed and what is derived from it. Guarded by its mutex; the ranged draw's source too.
struct Seeds {
    std::mutex mutex;
    std::optional<uint64_t> process;
    uint64_t derived = 0;  // seeds handed out since it was set
    std::string device = "/dev/urandom";
    bool fallbackLogged = false;
    uint64_t fallbackCounter = 0;
    bool environmentRead = false;
};

Seeds& seeds() {
    static Seeds s;
    return s;
}

// One step of splitmix64: neighbouring inputs give unrelated seeds.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The environment's seed, once per process, before anything is seeded from it.
void readEnvironmentLocked(Seeds& s) {
    if (s.environmentRead)
        return;
    s.environmentRead = true;
    const char* text = std::getenv("COINWICK_SEED");
    if (!text || !*text)
        return;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end && *end == '\0') {
        s.process = value;
        log("Random: seeded from COINWICK_SEED=%llu", value);
    } else {
        log("Random: COINWICK_SEED=%s is not a whole number; not used", text);
    }
}

uint64_t systemSeedLocked(Seeds& s) {
    try {
        std::random_device rd(s.device);
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    } catch (const std::exception&) {
        // A missing or unreadable device must not end the app: the clock and a counter still differ from
        // call to call.
        if (!s.fallbackLogged) {
            s.fallbackLogged = true;
            log("Random: the random device %s cannot be opened; seeding from the clock", s.device.c_str());
        }
        const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return mix(ticks ^ mix(++s.fallbackCounter));
    }
}

uint64_t nextDerivedLocked(Seeds& s) {
    return mix(*s.process ^ mix(++s.derived));
}

uint64_t newSeedLocked(Seeds& s) {
    readEnvironmentLocked(s);
    return s.process ? nextDerivedLocked(s) : systemSeedLocked(s);
}

// Seeded from the process seed's first derived values, in a fixed order, when one is set.
std::mt19937_64& rangedSource() {
    static std::mt19937_64 source = [] {
        std::lock_guard<std::mutex> lock(seeds().mutex);
        return std::mt19937_64(newSeedLocked(seeds()));
    }();
    return source;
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

int Random::rangedDraw(int lo, int hi) {
    if (auto scripted = scriptedDraw(lo, hi))
        return *scripted;
    if (hi <= lo)
        return lo;
    std::mt19937_64& source = rangedSource();
    std::lock_guard<std::mutex> lock(seeds().mutex);
    return std::uniform_int_distribution<int>(lo, hi)(source);
}

void Random::setProcessSeed(uint64_t seed) {
    // The sources made at first use are made now, so they take their seeds before these are reset.
    Random& engineSource = shared();
    std::mt19937_64& ranged = rangedSource();
    std::lock_guard<std::mutex> lock(seeds().mutex);
    Seeds& s = seeds();
    s.environmentRead = true;
    s.process = seed;
    s.derived = 0;
    engineSource.seed(nextDerivedLocked(s));
    ranged.seed(nextDerivedLocked(s));
}

void Random::clearProcessSeed() {
    std::lock_guard<std::mutex> lock(seeds().mutex);
    seeds().environmentRead = true;
    seeds().process.reset();
}

std::optional<uint64_t> Random::processSeed() {
    std::lock_guard<std::mutex> lock(seeds().mutex);
    readEnvironmentLocked(seeds());
    return seeds().process;
}

uint64_t Random::newSeed() {
    std::lock_guard<std::mutex> lock(seeds().mutex);
    return newSeedLocked(seeds());
}

uint64_t Random::seedFromTime(uint64_t clockValue) {
    std::lock_guard<std::mutex> lock(seeds().mutex);
    readEnvironmentLocked(seeds());
    return seeds().process ? nextDerivedLocked(seeds()) : clockValue;
}

uint64_t Random::systemSeed() {
    std::lock_guard<std::mutex> lock(seeds().mutex);
    return systemSeedLocked(seeds());
}

void Random::setDeviceForTests(const std::string& device) {
    std::lock_guard<std::mutex> lock(seeds().mutex);
    seeds().device = device.empty() ? "/dev/urandom" : device;
    seeds().fallbackLogged = false;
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
