/*
 * Passes an overlay's showing state on to SceneManager, identified by its address.
 */
#include "shell/BusyOverlayNode.h"

#include "shell/SceneManager.h"

void noteBusyOverlayShowing(const void* overlay, bool showing) {
    SceneManager::noteBusyOverlay(overlay, showing);
}
