/*
 * Collects log lines through a sink that takes a mutex, so a test can read while other threads
 * log.
 */
#include "support/LogCapture.h"

#include "engine/base/Log.h"

namespace testkit {

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string LogCapture::joined() const {
    std::string out;
    // lines() locks and returns a copy, so no lock may be held here: std::mutex is not recursive.
    for (const auto& l : lines()) out += l + "\n";
    return out;
}

bool LogCapture::contains(const std::string& needle) const {
    return joined().find(needle) != std::string::npos;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace testkit
