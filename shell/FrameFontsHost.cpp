/*
 * Keeps one replaceable list function behind a mutex and runs it on request.
 */
#include "shell/FrameFontsHost.h"

#include <mutex>
#include <utility>

namespace {

std::mutex mutex;
FrameFontsHost::List& installed() {
    static FrameFontsHost::List list;
    return list;
}

}  // namespace

void FrameFontsHost::install(List list) {
    std::lock_guard<std::mutex> lock(mutex);
    installed() = std::move(list);
}

std::vector<engine::Label::TextSpec> FrameFontsHost::texts(bool framed) {
    List list;
    {
        // Only the copy is made under the lock; the call below runs without it, so a list function
        // may itself call install.
        std::lock_guard<std::mutex> lock(mutex);
        list = installed();
    }
    return list ? list(framed) : std::vector<engine::Label::TextSpec>{};
}
