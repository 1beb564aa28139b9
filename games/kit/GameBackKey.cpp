/*
 * Creates a keyboard listener, moves the callback into its key-release slot and registers it
 * against the screen's node.
 */
#include "games/kit/GameBackKey.h"

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

void GameBackKey::listen(engine::Node& screen, Released released) {
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = std::move(released);
    screen.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, &screen);
}
