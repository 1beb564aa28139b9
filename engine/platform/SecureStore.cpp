/*
 * Holds the process-wide secure store in one mutex-guarded slot, filled on first use or replaced
 * through install.
 */
#include "engine/platform/SecureStore.h"

#include <mutex>

#include "engine/platform/FileSecureStore.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<SecureStore>& sharedSlot() {
    static std::shared_ptr<SecureStore> slot;
    return slot;
}

}  // namespace

std::shared_ptr<SecureStore> SecureStore::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<FileSecureStore>(Files::shared()->writablePath() + "secure");
    // The returned copy shares ownership, so a caller's store outlives a later install.
    return slot;
}

std::shared_ptr<SecureStore> SecureStore::install(std::shared_ptr<SecureStore> store) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto previous = std::move(sharedSlot());
    // A null store empties the slot, and the next shared() builds the default again.
    sharedSlot() = std::move(store);
    return previous;
}

}  // namespace engine
