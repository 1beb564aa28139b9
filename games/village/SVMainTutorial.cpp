// The guided first purchase of a new village: a tapping hand shows each press that buys the mayor's
// house, following the plot menu's flags ten times a second, and leaves as soon as the player presses
// anything else.
#include "engine/actions/Actions.h"
#include "games/kit/GameTimers.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVMain.h"
#include "games/village/SVSiteMenu.h"

using namespace engine;

namespace {

constexpr float kPollSeconds = 0.1f;
constexpr float kMoveSeconds = 1.f;

}  // namespace

namespace {

SVSiteMenu* tutorialMenu(const SVMain& scene) {
    return dynamic_cast<SVSiteMenu*>(scene.getChildByName(SVMain::kImportantMenu));
}

// Stops the hand and moves it to tutorial point `index` (shifted by `shift`); a point the menu could not
// give leaves the hand where it stopped.
void moveHandToPoint(SVMain& scene, size_t index, const Vec2& shift) {
    auto* hand = scene.getChildByName<MagicHand>(SVMain::kMagicHand);
    auto* menu = tutorialMenu(scene);
    if (!hand || !menu)
        return;
    hand->stopTapping();
    hand->stopAllActions();
    const auto points = menu->getTutorialPoints();
    if (index >= points.size() || !points[index])
        return;
    hand->runAction(MoveTo::create(kMoveSeconds, scene.convertToNodeSpace(*points[index]) + shift));
}

// The hand taps again once it has arrived.
void tapAgain(SVMain& scene) {
    GameTimers::scheduleOnce(
        scene, [&scene](float dt) { scene.startTapping(dt); }, 1.25f, "startTapping");
}

}  // namespace

MagicHand* SVMain::getTutorialHand() const {
    return dynamic_cast<MagicHand*>(getChildByName(kMagicHand));
}

void SVMain::setUpTutorial() {
    tutorialOn_ = true;
    GameTimers::schedule(
        *this, [this](float dt) { checkOtherPressed(dt); }, kPollSeconds, "checkOtherPressed");
    auto hand = MagicHand::create();
    if (!hand)
        return;
    hand->setName(kMagicHand);
    hand->setPosition(0.5f * w_, 0.55f * h_);
    hand->setTapInterval(1);
    hand->setColor(Color3B(38, 169, 210));
    addChild(hand, 100);
}

void SVMain::moveHand1(float) {
    if (!tutorialOn_)
        return;
    moveHandToPoint(*this, 0, Vec2());
    GameTimers::schedule(
        *this, [this](float dt) { checkIndexPressed(dt); }, kPollSeconds, "checkIndexPressed");
    tapAgain(*this);
}

void SVMain::moveHand2(float) {
    if (!tutorialOn_)
        return;
    moveHandToPoint(*this, 1, Vec2());
    unschedule("checkIndexPressed");
    GameTimers::schedule(
        *this, [this](float dt) { checkBuyPressed(dt); }, kPollSeconds, "checkBuyPressed");
    tapAgain(*this);
}

void SVMain::moveHand3(float) {
    if (!tutorialOn_)
        return;
    auto* hand = getTutorialHand();
    moveHandToPoint(*this, 2, Vec2(hand ? -hand->getContentSize().width : 0.f, 0));
    unschedule("checkBuyPressed");
    GameTimers::schedule(
        *this, [this](float dt) { handWriting(dt); }, 2.f, "handWriting");
    GameTimers::schedule(
        *this, [this](float dt) { checkSigned(dt); }, kPollSeconds, "checkSigned");
}

void SVMain::moveHand4(float) {
    if (!tutorialOn_)
        return;
    unschedule("checkSigned");
    unschedule("handWriting");
    if (auto* hand = getTutorialHand()) {
        hand->stopAllActions();
        hand->invisStar();
        hand->resetHand();
    }
    moveHandToPoint(*this, 3, Vec2());
    tapAgain(*this);
}

void SVMain::checkIndexPressed(float) {
    if (auto* menu = tutorialMenu(*this); menu && menu->getIndexPressed())
        moveHand2(0);
}

void SVMain::checkBuyPressed(float) {
    if (auto* menu = tutorialMenu(*this); menu && menu->getBuyPressed())
        moveHand3(0);
}

void SVMain::checkSigned(float) {
    if (auto* menu = tutorialMenu(*this); menu && menu->getSigned())
        moveHand4(0);
}

void SVMain::checkOtherPressed(float) {
    if (auto* menu = tutorialMenu(*this); menu && menu->getOtherPressed())
        tutorialAbandoned_ = true;
    if (!tutorialAbandoned_)
        return;
    if (auto* hand = getTutorialHand())
        hand->removeFromParent();
    tutorialOn_ = false;
    for (const char* key :
         {"checkIndexPressed", "checkBuyPressed", "checkSigned", "checkOtherPressed", "stopTouch"})
        unschedule(key);
}

// The signature mimed beside the pad: a press, a zig-zag while moving right, and back.
void SVMain::handWriting(float) {
    if (!tutorialOn_)
        return;
    auto* hand = getTutorialHand();
    if (!hand)
        return;
    hand->setTouchDown();
    const float width = hand->getContentSize().width;
    // Fixed distances in points: the scribble is the same on every screen.
    auto zigzag = Sequence::create(MoveBy::create(0.25f, Vec2(0, 20)), MoveBy::create(0.25f, Vec2(0, -40)),
                                   MoveBy::create(0.25f, Vec2(0, 40)), MoveBy::create(0.25f, Vec2(0, -40)),
                                   MoveBy::create(0.25f, Vec2(0, 40)), MoveBy::create(0.25f, Vec2(0, -20)));
    hand->runAction(Sequence::create(Spawn::create(MoveBy::create(1.5f, Vec2(2 * width, 0)), zigzag),
                                     MoveBy::create(0.4f, Vec2(-2 * width, 0))));
    GameTimers::scheduleOnce(
        *this, [this](float dt) { stopTouch(dt); }, 1.5f, "stopTouch");
}

void SVMain::startTapping(float) {
    if (auto* hand = getTutorialHand())
        hand->setTapInterval(1);
}

void SVMain::stopTouch(float) {
    if (auto* hand = getTutorialHand())
        hand->setTouchUp();
}
