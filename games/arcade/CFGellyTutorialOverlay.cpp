/*
 * Plays a looping drag demonstration over the coin game and reports when the child taps the
 * button. init stores the points and builds coins, hand, star, arrow and button; the moving pieces
 * then run on separate timers that share no clock, only matching delays. For about the first 10 s
 * the hand drags two sample coins to two demo spots, then it loops between the real coin and the
 * real bucket. Pieces are found again by child name at each step, so one whose picture failed to
 * load is skipped while the rest goes on.
 */
#include "games/arcade/CFGellyTutorialOverlay.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "games/kit/MagicArrow.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

std::shared_ptr<CFGellyTutorialOverlay> CFGellyTutorialOverlay::create(const Vec2& coinPoint,
                                                                       const Vec2& bucketPoint,
                                                                       const std::vector<Vec2>& demoPoints,
                                                                       Callback onClose) {
    return createNode<CFGellyTutorialOverlay>(coinPoint, bucketPoint, demoPoints, std::move(onClose));
}

bool CFGellyTutorialOverlay::init(const Vec2& coinPoint, const Vec2& bucketPoint,
                                  const std::vector<Vec2>& demoPoints, Callback onClose) {
    if (!Node::init())
        return false;
    // The sizes and points have to be stored before the generate calls, which lay everything out
    // from them and start the animations at once. design_ is a 9:16 column as high as the window:
    // a height of 1600 gives a width of 900.
    win_ = Director::getInstance()->getWinSize();
    design_ = Size(0.5625f * win_.height, win_.height);
    coinPoint_ = coinPoint;
    bucketPoint_ = bucketPoint;
    demoPoints_ = demoPoints;
    onClose_ = std::move(onClose);
    generateCoins();
    generateHand();
    generateArrow();
    generateButton();
    return true;
}

Vec2 CFGellyTutorialOverlay::demoPoint(size_t i) const {
    // The creator passes both; a short list falls back to the real bucket rather than failing.
    return i < demoPoints_.size() ? demoPoints_[i] : bucketPoint_;
}

void CFGellyTutorialOverlay::generateCoins() {
    if (auto coin = Sprite::createWithSpriteFrameName("penny.png")) {
        // The penny is drawn at 85% of the quarter's width: with a design width of 800 they are
        // 136 and 160 wide.
        NodeTools::scaleToWidth(*coin, design_.width * 0.2f * 0.85f);
        coin->setPosition(design_.width * 0.35f, win_.height * 0.45f);
        coin->setName("coin1");
        addChild(coin, 1);
    }
    if (auto coin = Sprite::createWithSpriteFrameName("quarter.png")) {
        NodeTools::scaleToWidth(*coin, design_.width * 0.2f);
        coin->setPosition(design_.width * 0.65f, win_.height * 0.55f);
        coin->setName("coin2");
        addChild(coin, 1);
    }
    animateCoins();
}

void CFGellyTutorialOverlay::generateHand() {
    const Vec2 start(win_.width / 2, design_.height / 2);
    if (auto hand = Sprite::create("Hand.png")) {
        // Anchored at its top left corner, so that corner of the picture, not its middle, lands on
        // each point the hand moves to.
        hand->setAnchorPoint(Vec2(0, 1));
        NodeTools::scaleToWidth(*hand, win_.width * 0.1f);
        hand->setPosition(start);
        hand->setName("hand");
        addChild(hand, 3);
    }
    if (auto star = Sprite::create("TouchStar.png")) {
        NodeTools::scaleToWidth(*star, win_.width * 0.05f);
        star->setPosition(start);
        star->setVisible(false);
        star->setName("star");
        addChild(star, 2);
    }
    animateHand();
}

void CFGellyTutorialOverlay::generateArrow() {
    if (auto arrow = MagicArrow::create("RIGHT", true, Color3B(255, 58, 78))) {
        // Sized before placeArrow, which works out the offset from the arrow's content size and
        // scale.
        arrow->setArrowSize(Size(design_.width * 0.2f, design_.height * 0.1f));
        arrow->setName("arrow");
        addChild(arrow, 5);
        placeArrow(demoPoint(0));
    }
    scheduleOnce([this](float dt) { animateArrow1(dt); }, 0.25f, "animateArrow1");
}

void CFGellyTutorialOverlay::generateButton() {
    auto button = SingleTouchButton::create("DDOkayButtonUnselected.png", "DDOkayButtonSelected.png",
                                            [this](Node* sender) { removeOverlay(sender); });
    if (!button)
        return;
    // In the band above the mascot, who stands on the jelly's top in the middle of the window, with the
    // speech bubble's words along the bottom: there the button covers neither. Narrow enough to keep
    // clear of the points in the top right corner on a tall window too.
    const float side = std::min(design_.width * 0.25f, win_.width * 0.22f);
    button->setButtonSize(Size(side, side));
    button->setPosition(win_.width * 0.5f, win_.height * 0.98f - side / 2);
    button_ = button.get();
    addChild(button, 2);
}

// The delays follow the hand's sequence in animateHand. Coin 1 leaves at 2.75 s, when the hand has
// rested on it for 0.5 s, and arrives at 4.75 s; coin 2 does the same from 7.75 s to 9.75 s.
// Changing a time or target here without the other breaks the illusion of dragging.
void CFGellyTutorialOverlay::animateCoins() {
    const Vec2 A(win_.width * 0.2f, design_.height * 0.25f), B(win_.width * 0.8f, design_.height * 0.25f);
    if (auto* coin = getChildByName("coin1"))
        coin->runAction(Sequence::create(DelayTime::create(2.75f), MoveTo::create(2.0f, A)));
    if (auto* coin = getChildByName("coin2"))
        coin->runAction(Sequence::create(DelayTime::create(7.75f), MoveTo::create(2.0f, B)));
    scheduleOnce([this](float dt) { coin1VisibilityAnimation(dt); }, 5.0f, "coin1VisibilityAnimation");
}

void CFGellyTutorialOverlay::coin1VisibilityAnimation(float) {
    if (auto* coin = getChildByName("coin1"))
        coin->setVisible(false);
    // Counted from coin 1's hiding at 5 s, so coin 2 vanishes at about 10 s, a quarter second
    // after it arrives.
    scheduleOnce([this](float dt) { coin2VisibilityAnimation(dt); }, 5.0f, "coin2VisibilityAnimation");
}

void CFGellyTutorialOverlay::coin2VisibilityAnimation(float) {
    if (auto* coin = getChildByName("coin2"))
        coin->setVisible(false);
}

void CFGellyTutorialOverlay::animateHand() {
    const Vec2 A(win_.width * 0.2f, design_.height * 0.25f), B(win_.width * 0.8f, design_.height * 0.25f);
    // C1 and C2 repeat the coin positions set in generateCoins, and A and B the targets in
    // animateCoins; they must stay equal for the hand to meet the coins.
    const Vec2 C1(design_.width * 0.35f, win_.height * 0.45f), C2(design_.width * 0.65f, win_.height * 0.55f);
    for (const char* name : {"hand", "star"})
        if (auto* node = getChildByName(name))
            node->runAction(
                Sequence::create(DelayTime::create(0.25f), MoveTo::create(2.0f, C1), DelayTime::create(0.5f),
                                 MoveTo::create(2.0f, A), DelayTime::create(0.5f), MoveTo::create(2.0f, C2),
                                 DelayTime::create(0.5f), MoveTo::create(2.0f, B), DelayTime::create(0.5f)));
    // Flips at 2.5, 5, 7.5 and 10 s, close to the start and end of each drag. It keeps running in
    // the later loop, whose 5 s round takes exactly two flips, so the two stay in step.
    schedule([this](float dt) { starVisiblilityAnimation(dt); }, 2.5f, "starVisiblilityAnimation");
    // The sequence above adds up to 10.25 s (0.25 + 4 moves of 2 + 4 pauses of 0.5), so the
    // endless loop takes over just as it ends and the two don't compete for the position.
    scheduleOnce([this](float dt) { animateHand2(dt); }, 10.25f, "animateHand2");
}

void CFGellyTutorialOverlay::animateHand2(float) {
    for (const char* name : {"hand", "star"})
        if (auto* node = getChildByName(name))
            node->runAction(RepeatForever::create(
                Sequence::create(MoveTo::create(2.0f, coinPoint_), DelayTime::create(0.5f),
                                 MoveTo::create(2.0f, bucketPoint_), DelayTime::create(0.5f))));
}

void CFGellyTutorialOverlay::starVisiblilityAnimation(float) {
    starShown_ = !starShown_;
    if (auto* star = getChildByName("star"))
        star->setVisible(starShown_);
}

// Moves nothing itself, only adds 5 s to the first 0.25 s, so the arrow switches at 5.25 s, as the
// hand sets off for the second coin.
void CFGellyTutorialOverlay::animateArrow1(float) {
    scheduleOnce([this](float dt) { animateArrow2(dt); }, 5.0f, "animateArrow2");
}

void CFGellyTutorialOverlay::animateArrow2(float) {
    placeArrow(demoPoint(1));
    // The 5 s delay brings this to about 10.25 s, when the hand turns to the real coin and bucket.
    // The repeats set the same position again.
    schedule([this](float dt) { animateArrow3(dt); }, 2.0f, 150, 5.0f, "animateArrow3");
}

void CFGellyTutorialOverlay::animateArrow3(float) {
    placeArrow(bucketPoint_);
}

// Shifts the arrow left by half its scaled width and up by half its scaled height from the point.
// For a 100 by 40 arrow at scale 1, point (300, 200) gives position (250, 220). getArrowPoint
// undoes this sum, so change both together.
void CFGellyTutorialOverlay::placeArrow(const Vec2& point) {
    if (auto* arrow = getChildByName("arrow")) {
        const Size s = arrow->getContentSize();
        arrow->setPosition(point.x - s.width * arrow->getScaleX() / 2,
                           point.y + s.height * arrow->getScaleY() / 2);
    }
}

Vec2 CFGellyTutorialOverlay::getArrowPoint() const {
    auto* arrow = getChildByName("arrow");
    if (!arrow)
        return Vec2();
    const Size s = arrow->getContentSize();
    return Vec2(arrow->getPositionX() + s.width * arrow->getScaleX() / 2,
                arrow->getPositionY() - s.height * arrow->getScaleY() / 2);
}

void CFGellyTutorialOverlay::removeOverlay(Node*) {
    // Holds a reference for the length of the call, because the callback may drop the overlay, and
    // with it the onClose_ being run. Taking the overlay off the screen is left to that callback;
    // without one a tap changes nothing here.
    auto keep = self();
    if (onClose_)
        onClose_(this);
}
