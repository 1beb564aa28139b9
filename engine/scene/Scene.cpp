/*
 * Gives a new scene the window's size and makes its position ignore the anchor point.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

bool Scene::init() {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::anchorMiddle());
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
