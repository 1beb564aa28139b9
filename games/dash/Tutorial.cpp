/*
 * Plays a looping demonstration of the controls over a dimmed window until the button is pressed.
 * init creates the sprites and texts and ends with movementSetup, which plays the first cycle at
 * once and schedules the repeats. In a cycle, movementAnimation starts separate timelines for
 * runner, hand and stars; nothing but their durations keeps them in step, so a change to one step
 * usually has to be matched in the others and must still fit into kCycleSeconds.
 */
#include "games/dash/Tutorial.h"

#include <optional>
#include <vector>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashLabels.h"
#include "games/dash/PowerUp.h"
#include "ui/widgets/buttons/RepeaterButton.h"

using namespace engine;

namespace {

// One step of a demonstration: a straight move to `to` in `seconds`, or a wait without a point.
struct Step {
    float seconds;
    std::optional<Vec2> to;
};

// Moves go to absolute points, so a step that names the point already reached acts as a wait. The
// hand's path uses this to hold still while the runner hops.
std::shared_ptr<Sequence> sequenceOf(const std::vector<Step>& steps) {
    Sequence::Actions actions;
    for (const auto& step : steps) {
        if (step.to)
            actions.push_back(MoveTo::create(step.seconds, *step.to));
        else
            actions.push_back(DelayTime::create(step.seconds));
    }
    return Sequence::create(std::move(actions));
}

}  // namespace

std::shared_ptr<Tutorial> Tutorial::create(Callback callback) {
    return createNode<Tutorial>(std::move(callback));
}

bool Tutorial::init(Callback callback) {
    if (!Node::init())
        return false;
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(DDSnoutly::kSheet);
    frames.addSpriteFramesWithFile(DDSnoutly::kRunnerSheet);
    callback_ = std::move(callback);
    winSize_ = Director::getInstance()->getWinSize();
    const float W = winSize_.width, H = winSize_.height;
    // The play area is a 9:16 column as high as the window: a window of 768 by 1024 gives 576 by
    // 1024, with a margin of 96 on either side.
    playSize_ = Size(0.5625f * H, H);
    const float P = playSize_.width;
    const float a = (W - P) / 2;

    addChild(ColorLayer::create(Color4B(0, 0, 0, 155), W, H), 0);
    setContentSize(winSize_);

    runner_ = NodeTools::frameOrEmpty("DDTrackSnoutly0.png");
    NodeTools::scaleToWidth(*runner_, 0.13f * P);
    runner_->setPosition(0.5f * W, 0.25f * H);
    addChild(runner_, 1);

    hand_ = NodeTools::frameOrEmpty("DD2FHand.png");
    hand_->setPosition(a + 0.5f * P, 0.15f * H);
    NodeTools::scaleToWidth(*hand_, 0.1f * W);
    // The hand hangs from its upper left corner, so the points of its path are where that corner
    // goes.
    hand_->setAnchorPoint({0, 1});
    hand_->setVisible(false);
    addChild(hand_, 3);

    // Both stars start hidden; the timed calls of movementAnimation show them.
    for (auto* star : {&firstStar_, &secondStar_}) {
        *star = NodeTools::frameOrEmpty("DDTouchStar.png");
        NodeTools::scaleToWidth(**star, 0.05f * W);
        (*star)->setVisible(false);
        addChild(*star, 2);
    }

    okay_ = RepeaterButton::createWithSpriteFrame("DDOkayButtonUnselected.png", "DDOkayButtonSelected.png",
                                                  [this](Node* sender) { startDash(sender); });
    if (okay_) {
        okay_->setPosition(0.5f * W, 0.4f * H);
        okay_->setButtonSize(Size(0.25f * P, 0.25f * P));
        addChild(okay_, 4);
    }
    addTexts();
    // Comes last because the animation uses the runner, hand and stars without checking them.
    movementSetup(0);
    return true;
}

void Tutorial::addTexts() {
    const float W = winSize_.width, H = winSize_.height, P = playSize_.width;
    // A window exactly 768 wide still gets the smaller font.
    const float font = W > 768 ? 50.f : 25.f;
    // The position is that of the box's middle. For the dash text, 0.275 P is half the box width,
    // which puts its right edge at 0.8 W.
    struct Text {
        const char* text;
        Size box;
        TextHAlignment align;
        Vec2 at;
    };
    // The controls' text stands above the "Okay" button rather than behind it; the dash text moves up a
    // little to make room. Every text keeps clear of the progress meter standing at the track's side
    // (on the right, or on the left with the joystick): a line too wide for its box is drawn smaller
    // rather than wrapping.
    const Text texts[] = {
        {kMoveText, Size(0.7f * P, 0.2f * H), TextHAlignment::CENTER, {0.5f * W, 0.585f * H}},
        {kDashText, Size(0.55f * P, 0.1f * H), TextHAlignment::RIGHT, {0.8f * W - 0.275f * P, 0.74f * H}},
        {kCollectText, Size(0.9f * P, 0.2f * H), TextHAlignment::CENTER, {0.5f * W, 0.85f * H}},
    };
    for (const auto& t : texts) {
        auto label = Label::createWithTTF(t.text, kFont, font, t.box, t.align, TextVAlignment::CENTER);
        if (!label)
            continue;
        // Runs after the label has its text and box, since the fitting depends on both.
        DashLabels::fitToBox(*label, false);
        label->setTextColor(Color4B(255, 255, 255, 255));
        label->setPosition(t.at);
        addChild(label, 2);
    }
    if (auto coin = Sprite::createWithSpriteFrameName("DDSnoutlyCoin0.png")) {
        NodeTools::scaleToWidth(*coin, 0.05f * P);
        coin->setPosition(0.4f * W, 0.8f * H);
        coin->runAction(PowerUp::spinAction());
        addChild(coin, 2);
    }
    if (auto orb = Sprite::createWithSpriteFrameName("DDDashOrb.png")) {
        NodeTools::scaleToWidth(*orb, 0.1f * P);
        orb->setPosition(0.6f * W, 0.8f * H);
        orb->runAction(PowerUp::turnAction());
        addChild(orb, 2);
    }
}

void Tutorial::startDash(Node*) {
    // The callback removes this overlay; it lives to the end of the call.
    auto hold = self();
    if (callback_)
        callback_(this);
}

void Tutorial::movementSetup(float) {
    const float H = winSize_.height, P = playSize_.width;
    hand_->setPosition(0.75f * P, 0.15f * H);
    hand_->setVisible(true);
    firstStar_->setPosition(hand_->getPosition());
    // Called directly so that the demonstration does not wait 8.5 s for the first scheduled run.
    movementAnimation(0);
    schedule([this](float dt) { movementAnimation(dt); }, kCycleSeconds, "movementAnimation");
}

void Tutorial::movementAnimation(float) {
    const float W = winSize_.width, H = winSize_.height, P = playSize_.width;
    const float a = (W - P) / 2;
    // Left, middle and right lane. With a window 768 wide and P at 576 they are at 240, 384 and
    // 528; the middle is also where init puts the runner.
    const float L = a + 0.25f * P, M = a + 0.5f * P, R = a + 0.75f * P;
    const float o = 0.75f * firstStar_->getContentSize().width * firstStar_->getScaleX();

    // The first star appears at 0.55 s, just after the hand has reached the right lane at 0.5 s,
    // and goes at 7.0 s, just after the upward swipe has ended at 6.95 s. Its trip back to the
    // start of the path is therefore not seen.
    scheduleOnce([this](float dt) { makeStar1Visible(dt); }, 0.55f, "makeStar1Visible");
    scheduleOnce([this](float dt) { makeStar1Invisible(dt); }, 7.0f, "makeStar1Invisible");
    scheduleOnce([this](float dt) { makeStar2Tap(dt); }, 1.05f, "makeStar2Tap");

    // The hops begin at 1.15, 3.05 and 4.95 s. Up to the last wait the steps add up to 6.45 s,
    // which is when the hand begins its upward swipe.
    const std::vector<Step> runner = {
        {0.5f, {}},
        {0.5f, Vec2(R, 0.25f * H)},
        {0.15f, {}},
        {0.25f, Vec2(R, 0.30f * H)},
        {0.25f, Vec2(R, 0.25f * H)},
        {0.25f, {}},
        {1.f, Vec2(L, 0.25f * H)},
        {0.15f, {}},
        {0.25f, Vec2(L, 0.30f * H)},
        {0.25f, Vec2(L, 0.25f * H)},
        {0.25f, {}},
        {1.f, Vec2(R, 0.25f * H)},
        {0.15f, {}},
        {0.25f, Vec2(R, 0.30f * H)},
        {0.25f, Vec2(R, 0.25f * H)},
        {0.25f, {}},
        {0.5f, Vec2(M, 0.25f * H)},
        {0.25f, {}},
    };
    Sequence::Actions runnerSteps = {sequenceOf(runner)};
    // A wiggle lasts 0.3 s, so five take 1.5 s and stand for the dash during the swipe. The runner
    // finishes at 7.95 s, upright and in the middle lane, which leaves 0.55 s before the next
    // cycle starts from the same pose.
    for (int i = 0; i < 5; ++i) {
        runnerSteps.push_back(RotateTo::create(0.05f, 15.f));
        runnerSteps.push_back(RotateTo::create(0.1f, -15.f));
        runnerSteps.push_back(RotateTo::create(0.1f, 15.f));
        runnerSteps.push_back(RotateTo::create(0.05f, 0.f));
    }
    runner_->runAction(Sequence::create(std::move(runnerSteps)));

    // The hand's path; the stars follow its first steps, a little below it and to its right.
    const std::vector<Step> hand = {
        {0.5f, Vec2(R, 0.15f * H)}, {0.65f, {}}, {0.5f, Vec2(R, 0.15f * H)}, {0.25f, {}},
        {1.f, Vec2(L, 0.15f * H)},  {0.15f, {}}, {0.5f, Vec2(L, 0.15f * H)}, {0.25f, {}},
        {1.f, Vec2(R, 0.15f * H)},  {0.15f, {}}, {0.5f, Vec2(R, 0.15f * H)}, {0.25f, {}},
        {0.5f, Vec2(M, 0.15f * H)}, {0.25f, {}}, {0.5f, Vec2(M, 0.45f * H)}, {0.5f, Vec2(M, 0.15f * H)},
    };
    hand_->runAction(sequenceOf(hand));
    // Leaves out the hand's last step, the way back down, so the star stays at the top of the
    // swipe until it is hidden.
    std::vector<Step> first(hand.begin(), hand.begin() + 15);
    for (auto& step : first)
        if (step.to)
            step.to->y -= o / 2;
    firstStar_->runAction(sequenceOf(first));
    // Stops one step earlier still: the final rise is added after the shift, so this star ends at
    // the hand's x instead of beside it.
    std::vector<Step> second(hand.begin(), hand.begin() + 14);
    for (auto& step : second)
        if (step.to)
            step.to->x += o;
    second.push_back({0.5f, Vec2(M, 0.45f * H)});
    secondStar_->runAction(sequenceOf(second));
}

void Tutorial::makeStar1Visible(float) {
    firstStar_->setVisible(true);
}

void Tutorial::makeStar1Invisible(float) {
    firstStar_->setVisible(false);
}

void Tutorial::makeStar2Tap(float) {
    // The size is read from the first star because the second is left at scale 0 by the previous
    // cycle.
    const float full = firstStar_->getScaleX();
    secondStar_->setScale(0);
    secondStar_->setVisible(true);
    // Counted from the cycle's start, the star reaches full size at 1.15, 2.9 and 4.8 s, each time
    // at the start of a hop or shortly before it.
    secondStar_->runAction(
        Sequence::create(ScaleTo::create(0.1f, full), DelayTime::create(0.3f), ScaleTo::create(0.1f, 0.f),
                         DelayTime::create(1.25f), ScaleTo::create(0.1f, full), DelayTime::create(0.3f),
                         ScaleTo::create(0.1f, 0.f), DelayTime::create(1.4f), ScaleTo::create(0.1f, full),
                         DelayTime::create(0.3f), ScaleTo::create(0.1f, 0.f)));
}
