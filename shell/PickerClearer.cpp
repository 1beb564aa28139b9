#include "shell/PickerClearer.h"

#include "shell/SceneManager.h"

std::shared_ptr<PickerClearer> PickerClearer::create() {
    return engine::createNode<PickerClearer>();
}

void PickerClearer::clearPickers(float) {
    SceneManager::setPickerOpen(false);
    SceneManager::setOverlayOpen(false);
    // Keeps itself alive until the removal is over.
    auto self = shared_from_this();
    removeFromParentAndCleanup(true);
}
