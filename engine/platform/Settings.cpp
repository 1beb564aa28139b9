/*
 * Holds the process-wide settings store in a mutex-guarded slot that shared() fills on demand and
 * install() swaps.
 */
#include "engine/platform/Settings.h"

#include <mutex>

#include "engine/platform/Files.h"
#include "engine/platform/SqliteSettings.h"

namespace engine {
namespace {

// Function-local statics are built on first call, so other static initialisers can use them.
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Settings>& sharedSlot() {
    static std::shared_ptr<Settings> slot;
    return slot;
}

}  // namespace

std::shared_ptr<Settings> Settings::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    // Checked under the lock, so racing first callers get one store.
    if (!slot)
        slot = std::make_shared<SqliteSettings>(Files::shared()->writablePath() + "settings.db");
    return slot;
}

std::shared_ptr<Settings> Settings::install(std::shared_ptr<Settings> store) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto previous = std::move(sharedSlot());
    sharedSlot() = std::move(store);
    return previous;
}

}  // namespace engine
