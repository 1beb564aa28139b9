#pragma once
// The test kit's one way into the scene manager's seams: putting its flags, titles, back queue and
// builders back to their start values between cases. Nothing in the product calls these.
#include "shell/SceneManager.h"

class SceneManagerTestPeer {
  public:
    // Every flag, the titles, the back queue and the builders at their start values; the switches stay
    // installed.
    static void reset() { SceneManager::resetForTests(); }
};
