/*
 * Forwards progress calls to functions installed at run time, held in one shared sink behind a
 * mutex.
 */
#include "api/RequestProgress.h"

#include <mutex>

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

RequestProgress::Sink& sink() {
    static RequestProgress::Sink s;
    return s;
}

}  // namespace

void RequestProgress::completeLoadBarTask() {
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        // Copied under the lock and called after its release, so a callback that itself calls
        // install or reports progress does not deadlock.
        fn = sink().completeLoadBarTask;
    }
    if (fn)
        fn();
}

void RequestProgress::setThinkerText(const std::string& text) {
    std::function<void(const std::string&)> fn;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        fn = sink().setThinkerText;
    }
    if (fn)
        fn(text);
}

void RequestProgress::install(Sink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    // Replaces both functions together; a call that has already copied the old one still runs it.
    sink() = std::move(s);
}
