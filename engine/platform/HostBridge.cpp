/*
 * Keeps the one installed bridge in a mutex-guarded slot, which is null until install() fills it.
 */
#include "engine/platform/HostBridge.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& bridgeMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<HostBridge>& bridgeSlot() {
    static std::shared_ptr<HostBridge> slot;
    return slot;
}

}  // namespace

std::shared_ptr<HostBridge> HostBridge::shared() {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    return bridgeSlot();
}

std::shared_ptr<HostBridge> HostBridge::install(std::shared_ptr<HostBridge> bridge) {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    auto previous = std::move(bridgeSlot());
    // The move above left the slot null, so this assignment destroys no bridge while the lock is
    // held.
    bridgeSlot() = std::move(bridge);
    return previous;
}

}  // namespace engine
