#include "core/NodeTools.h"

#include "engine/scene/Node.h"

bool NodeTools::isVisible(const engine::Node* node) {
    return node && node->isVisibleInTree();
}
