#pragma once
#include "ui/widgets/touch/KeptListener.h"

// The touch plumbing of rows and cards in a list: the kept listener lets the touches it hears pass
// on, so the list behind scrolls with the same finger.
class PassingListener : public KeptListener {
  public:
    // Makes the listener on the first call; every call registers it again when it was dropped.
    void attachOnce(engine::Node* owner, Began began, Handler moved, Handler ended, Handler cancelled = {});
};
