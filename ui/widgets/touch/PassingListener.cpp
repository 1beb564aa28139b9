/*
 * Makes a non-swallowing listener on the first call; later calls ignore their handlers and only
 * reattach the kept one.
 */
#include "ui/widgets/touch/PassingListener.h"

using namespace engine;

void PassingListener::attachOnce(Node* owner, Began began, Handler moved, Handler ended, Handler cancelled) {
    if (isAttached())
        reattach(owner);
    else
        make(owner, false, std::move(began), std::move(moved), std::move(ended), std::move(cancelled));
}
