#pragma once
#include "ui/widgets/touch/KeptListener.h"

// The touch plumbing of the pop-ups: the kept listener swallows the touches it claims.
class SwallowingListener : public KeptListener {
  public:
    void attach(engine::Node* owner, Began began, Handler moved = {}, Handler ended = {},
                Handler cancelled = {});
    // Binds the listener once and keeps it: later calls only register it again when it was dropped.
    void attachOnce(engine::Node* owner, Began began, Handler ended, Handler cancelled = {});
};
