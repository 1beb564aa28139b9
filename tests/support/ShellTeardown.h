#pragma once
// What every shell-level fixture undoes after a test: the director's scene, the data manager and its
// installed busy indicators, the tip and achievement singletons, and the shell's and sound's state.
#include "data/DataManager.h"
#include "screens/goals/AchievementManager.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/FrameDriver.h"
#include "support/SceneManagerTestPeer.h"
#include "ui/overlays/TipManager.h"

namespace testkit {

inline void releaseShell(FrameDriver& driver) {
    driver.director().reset();
    DataManagerTestPeer::install(nullptr);
    DataManager::setBusyLayerFactory({});
    DataManager::setBankWaitFactory({});
    TipManager::destroyInstanceForTests();
    AchievementManager::destroyInstanceForTests();
    SceneManagerTestPeer::reset();
    SoundManager::resetForTests();
}

}  // namespace testkit
