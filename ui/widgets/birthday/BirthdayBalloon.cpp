/*
 * Shows a balloon sprite whose frames change in an endless loop, and plays a pop when a touch
 * lands on it. init shuffles the six colours into a frame order and starts the loop; create then
 * attaches the touch listener. The pop runs on the same sprite beside the colour loop and does not
 * remove it.
 */
#include "ui/widgets/birthday/BirthdayBalloon.h"

#include <string>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<BirthdayBalloon> BirthdayBalloon::create(float height) {
    auto balloon = createNode<BirthdayBalloon>(height);
    if (balloon)
        balloon->addEvents();
    return balloon;
}

BirthdayBalloon::~BirthdayBalloon() {
    // The sprite is null when init failed before making it.
    if (sprite_)
        sprite_->stopAllActions();
}

bool BirthdayBalloon::init(float height) {
    if (!Node::init())
        return false;
    height_ = height;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

    std::vector<int> left = {0, 1, 2, 3, 4, 5};
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        // Each pick is erased from the remaining colours, so none repeats. Index 2 of
        // {0,1,2,3,4,5} gives colour 2; index 2 again, now of {0,1,3,4,5}, gives colour 3. The
        // last colour needs no random number.
        size_t pick = 0;
        if (left.size() > 1)
            pick = size_t(SceneManager::getRandomIntInRange(0, int(left.size()) - 1));
        order_.push_back(left[pick]);
        frames.push_back("Balloon" + std::to_string(left[pick]) + ".png");
        left.erase(left.begin() + long(pick));
    }
    // With all six frames present a full round takes 6 * 0.45 = 2.7 seconds.
    colourCycle_ = Animation::createWithFrameNames(frames, kFrameSeconds);

    sprite_ = NodeTools::frameOrEmpty("Balloon0.png");
    NodeTools::scaleToHeight(*sprite_, height);
    sprite_->setPosition(0, 0);
    addChild(sprite_, 1);
    // Without frames there is nothing to cycle (and an empty cycle would take no time at all).
    if (!colourCycle_->getFrames().empty())
        sprite_->runAction(RepeatForever::create(Animate::create(colourCycle_)));
    return true;
}

void BirthdayBalloon::addEvents() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [](Touch*, Event*) {};
    listener->onTouchEnded = [](Touch*, Event*) {};
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

bool BirthdayBalloon::onTouchBegan(Touch* touch) {
    // A balloon the greeting has not shown yet is not there to be touched; a popped one (faded,
    // still shown) keeps taking touches on its stretched box.
    if (!touch || !isVisibleInTree())
        return false;
    // The sprite's bounding box is in its parent's space, which is this node, so the touch is
    // converted to the same space.
    if (!sprite_->getBoundingBox().containsPoint(convertTouchToNodeSpace(*touch)))
        return false;
    playExplodeBalloon();
    return true;
}

void BirthdayBalloon::playExplodeBalloon(float) {
    // Both actions run together for 0.2 seconds. ScaleBy multiplies the scale the sprite has at
    // that moment, so a second pop after the first has ended goes from a quarter of the width to a
    // sixteenth.
    sprite_->runAction(Spawn::create(ScaleBy::create(0.2f, 0.25f, 3.f), FadeOut::create(0.2f)));
}
