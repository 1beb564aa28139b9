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

void NodeTools::stretchTo(Sprite& sprite, float width, float height) {
    const engine::Size size = sprite.getContentSize();
    if (size.width > 0 && size.height > 0) {
        sprite.setScaleX(width / size.width);
        sprite.setScaleY(height / size.height);
    } else {
        sprite.setContentSize({width, height});
    }
}

void NodeTools::scaleToWidth(Sprite& sprite, float width) {
    const float w = sprite.getContentSize().width;
    if (w > 0)
        sprite.setScale(width / w);
}

void NodeTools::scaleToHeight(Sprite& sprite, float height) {
    const float h = sprite.getContentSize().height;
    if (h > 0)
        sprite.setScale(height / h);
}
