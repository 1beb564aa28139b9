/*
 * Gets the layer from the engine's createNode, as a shared pointer.
 */
#include "data/ThinkerStandIn.h"

std::shared_ptr<ThinkerStandIn> ThinkerStandIn::create() {
    return engine::createNode<ThinkerStandIn>();
}
