/*
 * Queues requests for a picture of the screen and serves them once a frame has been drawn.
 * Requests wait in a list guarded by one mutex; the next frameDrawn takes the whole list, fetches
 * the frame once, saves it under each requested name and reports each result through its callback.
 */
#include "engine/render/ScreenCapture.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

struct Pending {
    std::string name;
    ScreenCapture::Callback callback;
};

std::mutex& pendingMutex() {
    static std::mutex m;
    return m;
}
std::vector<Pending>& pending() {
    static std::vector<Pending> p;
    return p;
}

}  // namespace

void ScreenCapture::captureNextFrame(const std::string& fileName, Callback callback) {
    std::lock_guard<std::mutex> lock(pendingMutex());
    pending().push_back({fileName, std::move(callback)});
}

bool ScreenCapture::hasPending() {
    std::lock_guard<std::mutex> lock(pendingMutex());
    return !pending().empty();
}

void ScreenCapture::frameDrawn(const Image& frame) {
    frameDrawn([&frame] { return frame; });
}

void ScreenCapture::frameDrawn(const std::function<Image()>& takeFrame) {
    std::vector<Pending> batch;
    {
        std::lock_guard<std::mutex> lock(pendingMutex());
        // Taking the list out under the lock lets saving and callbacks run unlocked, so a callback
        // may call captureNextFrame; that request then waits for the next frame.
        batch.swap(pending());
    }
    if (batch.empty())
        return;
    Image frame = takeFrame();
    for (auto& p : batch) {
        std::string path = Files::safeJoin(Files::shared()->writablePath(), p.name);
        bool ok = !path.empty() && frame.saveToFile(path);
        if (!ok)
            engine::log("ScreenCapture: could not save \"%s\"", p.name.c_str());
        if (p.callback)
            p.callback(ok, ok ? path : std::string());
    }
}

void ScreenCapture::clearPending() {
    std::lock_guard<std::mutex> lock(pendingMutex());
    pending().clear();
}

}  // namespace engine
