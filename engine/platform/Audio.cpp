/*
 * Keeps the process-wide audio engine in one mutex-guarded slot, filled on first request and
 * replaceable, with ownership shared between the slot and its callers.
 */
#include "engine/platform/Audio.h"

#include <mutex>

#include "engine/platform/SdlAudio.h"

namespace engine {
namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Audio>& sharedSlot() {
    static std::shared_ptr<Audio> slot;
    return slot;
}

}  // namespace

std::shared_ptr<Audio> Audio::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    // Empty before the first call and again after install(nullptr); either way a new SdlAudio is
    // made.
    if (!slot)
        slot = std::make_shared<SdlAudio>();
    return slot;
}

std::shared_ptr<Audio> Audio::install(std::shared_ptr<Audio> audio) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto previous = std::move(sharedSlot());
    sharedSlot() = std::move(audio);
    return previous;
}

}  // namespace engine
