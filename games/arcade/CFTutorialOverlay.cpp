/*
 * Builds the whole lesson inside init and then lets timers run it: one restarts the hand's trip,
 * another flips the star, which travels the same path. Children are found by name when a timer
 * fires, so a picture that failed to load is simply skipped. The okay button ends the lesson
 * through removeOverlay.
 */
#include "games/arcade/CFTutorialOverlay.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "games/kit/MagicArrow.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

std::shared_ptr<CFTutorialOverlay> CFTutorialOverlay::create(const Vec2& target, const Vec2& arrowPoint,
                                                             Callback onClose) {
    return createNode<CFTutorialOverlay>(target, arrowPoint, std::move(onClose));
}

bool CFTutorialOverlay::init(const Vec2& target, const Vec2& arrowPoint, Callback onClose) {
    if (!Node::init())
        return false;
    // The generate calls below read these fields, and animateHand already runs from within
    // generateHand, so sizes, target and callback are stored first.
    win_ = Director::getInstance()->getWinSize();
    design_ = Size(0.5625f * win_.height, win_.height);
    target_ = target;
    arrowPoint_ = arrowPoint;
    onClose_ = std::move(onClose);
    generateArrow();
    generateHand();
    generateButton();
    return true;
}

void CFTutorialOverlay::generateArrow() {
    auto arrow = MagicArrow::create("RIGHT", true, Color3B(255, 58, 78));
    if (!arrow)
        return;
    arrow->setArrowSize(Size(0.2f * design_.width, 0.1f * design_.height));
    // Taking off half the drawn width puts the right edge of a centred arrow at arrowPoint.x: a
    // 100 wide arrow aimed at 360 is placed at 310.
    const float half = arrow->getContentSize().width * arrow->getScaleX() / 2;
    arrow->setPosition(arrowPoint_.x - half, arrowPoint_.y);
    arrow->setName("arrow");
    addChild(arrow, 1);
}

void CFTutorialOverlay::generateHand() {
    const Vec2 start(win_.width / 2, 0.6f * win_.height);
    if (auto hand = Sprite::create("Hand.png")) {
        hand->setAnchorPoint(Vec2(0, 1));
        if (hand->getContentSize().width > 0)
            NodeTools::scaleToWidth(*hand, 0.1f * win_.width);
        hand->setPosition(start);
        hand->setName("hand");
        addChild(hand, 3);
    }
    if (auto star = Sprite::create("TouchStar.png")) {
        if (star->getContentSize().width > 0)
            NodeTools::scaleToWidth(*star, 0.05f * win_.width);
        star->setPosition(start);
        star->setVisible(false);
        star->setName("star");
        addChild(star, 2);
    }
    // The first trip starts at once; the timer only supplies the repeats.
    animateHand();
    schedule([this](float dt) { animateHand(dt); }, 5.0f, kHandKey);
    schedule([this](float dt) { starVisiblilityAnimation(dt); }, 2.5f, kStarKey);
}

void CFTutorialOverlay::generateButton() {
    auto button = SingleTouchButton::create("DDOkayButtonUnselected.png", "DDOkayButtonSelected.png",
                                            [this](Node* sender) { removeOverlay(sender); });
    if (!button)
        return;
    button->setPosition(win_.width / 2, 0.4f * win_.height);
    button->setButtonSize(Size(0.25f * design_.width, 0.25f * design_.width));
    button_ = button.get();
    addChild(button, 2);
}

void CFTutorialOverlay::animateHand(float) {
    const Vec2 start(win_.width / 2, 0.6f * win_.height);
    // Both nodes get the same moves, so the star stays at the hand's upper left corner. The last
    // move ends after 4.75 s, so the trip started at 5 s overlaps only the old one's closing wait
    // and no two moves compete.
    for (const char* name : {"hand", "star"}) {
        if (auto* node = getChildByName(name))
            node->runAction(Sequence::create(DelayTime::create(0.25f), MoveTo::create(2.0f, target_),
                                             DelayTime::create(0.5f), MoveTo::create(2.0f, start),
                                             DelayTime::create(0.5f)));
    }
}

// Flipped every 2.5 s: shown while the hand rests at the target (2.25 to 2.75 s), hidden again at
// 5 s as the next trip begins.
void CFTutorialOverlay::starVisiblilityAnimation(float) {
    starShown_ = !starShown_;
    if (auto* star = getChildByName("star"))
        star->setVisible(starShown_);
}

void CFTutorialOverlay::animateArrow(float) {
    auto* arrow = getChildByName("arrow");
    if (!arrow)
        return;
    const float half = arrow->getContentSize().width * arrow->getScaleX() / 2;
    arrow->runAction(
        Sequence::create(MoveBy::create(1.0f, Vec2(half, 0)), MoveBy::create(1.0f, Vec2(-half, 0))));
}

void CFTutorialOverlay::removeOverlay(Node*) {
    // The callback may take the overlay out of its parent and drop the last owner; this reference
    // keeps it alive for the setVisible call below.
    auto keep = self();
    if (onClose_)
        onClose_(this);
    setVisible(false);
}
