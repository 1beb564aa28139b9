/*
 * Fills the gaps in a screen's set of handlers, then binds one touch listener and one key listener
 * to the owning node.
 */
#include "games/arcade/ArcadeScreen.h"

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "games/kit/GameBackKey.h"

using namespace engine;

void ArcadeScreen::addEvents(Node& owner, Handlers handlers) {
    auto touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    auto nothing = [](Touch*, Event*) {};
    // A missing began handler refuses the touch, so this listener neither swallows it nor gets its
    // later moves and end.
    touch->onTouchBegan = handlers.began ? handlers.began : [](Touch*, Event*) { return false; };
    touch->onTouchMoved = handlers.moved ? handlers.moved : nothing;
    touch->onTouchEnded = handlers.ended ? handlers.ended : nothing;
    touch->onTouchCancelled = handlers.cancelled ? handlers.cancelled : nothing;
    owner.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, &owner);
    GameBackKey::listen(owner, std::move(handlers.keyReleased));
}
