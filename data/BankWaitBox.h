#pragma once

namespace engine {
class Node;
}

// What the data manager asks of the pop-up it shows instead of the busy layer while it waits on the
// bank: slide in and out, and say whether it shows. The manager keeps the pop-up's node as its own
// child, so it floats above every screen. The app installs the factory at start-up
// (DataManager::setBankWaitFactory); without one the manager shows no pop-up.
class BankWaitBox {
  public:
    virtual ~BankWaitBox() = default;
    virtual void popIn() = 0;
    virtual void popOut() = 0;
    // Shown and not on its way out.
    virtual bool isShowing() const = 0;
    virtual engine::Node& getNode() = 0;
};
