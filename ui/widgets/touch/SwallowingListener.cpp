/*
 * Makes the kept listener a swallowing one: attach builds a new listener on each call, while
 * attachOnce keeps the first along with its handlers.
 */
#include "ui/widgets/touch/SwallowingListener.h"

using namespace engine;

void SwallowingListener::attach(Node* owner, Began began, Handler moved, Handler ended, Handler cancelled) {
    make(owner, true, std::move(began), std::move(moved), std::move(ended), std::move(cancelled));
}

void SwallowingListener::attachOnce(Node* owner, Began began, Handler ended, Handler cancelled) {
    if (isAttached()) {
        reattach(owner);
        return;
    }
    // Pop-ups attached this way ignore finger movement.
    attach(
        owner, std::move(began), [](Touch*, Event*) {}, std::move(ended), std::move(cancelled));
}
