#pragma once
// The test kit's one way into the data manager's seams: which manager is the instance, the sign-in a
// re-login queues, and the pause before an account-link poll. Nothing in the product calls these.
#include <functional>
#include <memory>
#include <utility>

#include "data/DataManager.h"

class DataManagerTestPeer {
  public:
    // Installs `manager` as the instance; none drops the one held (each case starts on a fresh one).
    static void install(std::shared_ptr<DataManager> manager) {
        DataManager::setInstance(std::move(manager));
    }
    static void setSignInAction(DataManager& manager, DataAction action) {
        manager.setSignInAction(std::move(action));
    }
    // The worker's pause before a poll that waits on the service (tests count, never sleep).
    static void setLinkPollPause(DataManager& manager, std::function<void()> pause) {
        manager.setLinkPollPause(std::move(pause));
    }
};
