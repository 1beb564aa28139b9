/*
 * Builds the node through the engine's createNode and hands back shared ownership.
 */
#include "data/LoadBarStandIn.h"

std::shared_ptr<LoadBarStandIn> LoadBarStandIn::create() {
    return engine::createNode<LoadBarStandIn>();
}
