/*
 * Puts the shell's picker, overlay and transition flags back to false through SceneManager's
 * static setters.
 */
#include "support/ShellFlags.h"

#include "shell/SceneManager.h"

namespace testkit {

void lowerShellFlags() {
    SceneManager::setPickerOpen(false);
    SceneManager::setOverlayOpen(false);
    SceneManager::setIsTransition(false);
}

}  // namespace testkit
