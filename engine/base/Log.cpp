/*
 * Formats log lines, masks them and hands them to a single sink. log() builds the text and passes
 * it to logText(), which runs the redactors and then the sink, or writes to stderr when none is
 * set. One mutex guards the sink, the redactors and their ids.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    std::vector<std::pair<int, LogRedactor>> redactors;
    int nextId = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

// The caller must hold s.mutex. Each redactor gets the text as the earlier ones left it.
std::string redactLocked(LogState& s, std::string text) {
    for (auto& [id, r] : s.redactors) r(text);
    return text;
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Measured on a copy, because a va_list cannot be read twice. For "%d" with 42, n is 2 and the
    // second call gets 3 bytes, the last for the terminator.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        line.resize(static_cast<size_t>(n));
        std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    }
    va_end(args);
    logText(line);
}

void logText(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string out = redactLocked(s, line);
    // The lock is still held, so lines do not interleave; a sink or redactor that logs would
    // deadlock.
    if (s.sink) {
        s.sink(out);
    } else {
        std::fprintf(stderr, "%s\n", out.c_str());
    }
}

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

int addLogRedactor(LogRedactor redactor) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids are not reused, so removing a stale one does nothing.
    int id = s.nextId++;
    s.redactors.emplace_back(id, std::move(redactor));
    return id;
}

void removeLogRedactor(int id) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.redactors, [id](const auto& p) { return p.first == id; });
}

std::string redact(std::string text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return redactLocked(s, std::move(text));
}

}  // namespace engine
