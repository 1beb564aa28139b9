#pragma once
#include "engine/scene/Node.h"

// What the data manager asks of the pop-up it shows instead of the busy layer while it waits on the
// bank: slide in and out. Whether it shows is its visibility. The shell installs the factory at
// start-up (DataManager::setBankWaitFactory); without one the manager shows no pop-up.
class BankWaitBox : public engine::Node {
  public:
    virtual void popIn() = 0;
    virtual void popOut() = 0;
    // Shown and not on its way out.
    virtual bool isShowing() const { return isVisible(); }
};
