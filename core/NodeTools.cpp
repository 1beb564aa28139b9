/*
 * Answers visibility for a node that may be null, makes sprites with an empty fallback, and sizes
 * nodes by setting their scale from the content size.
 */
#include "core/NodeTools.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;

bool NodeTools::isVisible(const engine::Node* node) {
    return node && node->isVisibleInTree();
}

std::shared_ptr<Sprite> NodeTools::pictureOrEmpty(const std::string& file) {
    auto sprite = Sprite::create(file);
    return sprite ? sprite : Sprite::create();
}

std::shared_ptr<Sprite> NodeTools::frameOrEmpty(const std::string& frameName) {
    auto sprite = Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : Sprite::create();
}

void NodeTools::stretchTo(engine::Node& node, float width, float height) {
    const engine::Size size = node.getContentSize();
    // One zero side is enough to take the other branch, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0) {
        node.setScaleX(width / size.width);
        node.setScaleY(height / size.height);
    } else {
        node.setContentSize({width, height});
    }
}

void NodeTools::scaleToWidth(engine::Node& node, float width) {
    const float w = node.getContentSize().width;
    // The scale is replaced, not multiplied: content 50 wide asked to be 100 gets 2 whatever its
    // scale was, so repeating the call changes nothing.
    if (w > 0)
        node.setScale(width / w);
}

void NodeTools::scaleToHeight(engine::Node& node, float height) {
    const float h = node.getContentSize().height;
    if (h > 0)
        node.setScale(height / h);
}
