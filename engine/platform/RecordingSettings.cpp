/*
 * Keeps a log of writes and flushes under the inherited mutex_; readers get a copy, so later
 * writes cannot disturb it.
 */
#include "engine/platform/RecordingSettings.h"

namespace engine {

bool RecordingSettings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back("flush");
    ++flushes_;
    return true;
}

std::vector<std::string> RecordingSettings::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

int RecordingSettings::flushCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flushes_;
}

void RecordingSettings::clearEvents() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    flushes_ = 0;
}

// Takes no lock itself, so mutex_ must already be held. Setting "volume" to "3" records "set
// volume=3".
void RecordingSettings::changed(const std::string& key, const std::optional<std::string>& value) {
    events_.push_back(value ? "set " + key + "=" + *value : "remove " + key);
}

}  // namespace engine
