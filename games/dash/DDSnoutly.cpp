/*
 * Draws the runner as two sprites, a figure and its dark shadow, and drives them with stored
 * animations and named one-shot timers. A jump, dash, hit or mud call starts its effects at once,
 * sets flags and schedules the callbacks that later clear them, so the flags follow the timers and
 * not the end of an action. The timer delays therefore have to stay in step with the action
 * lengths written here. The run cycle is stopped while a jump or hit frame shows, and landing or
 * the end of a hit starts it again.
 */
#include "games/dash/DDSnoutly.h"

#include <string>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

namespace {

constexpr const char* kStandFrame = "DDTrackSnoutly0.png";
constexpr const char* kJumpFrame = "DDTrackSnoutly5.png";
constexpr const char* kHitFrame = "DDTrackSnoutlyHit.png";
constexpr const char* kCloudFrame = "DDCloud.png";
const engine::Color3B kMudBrown{160, 82, 45};

// Ten frames at 0.05 s make a loop of half a second, with frame 5 held for 0.2 s of it. The tag
// lets the cycle be found and stopped without touching the node's other actions.
std::shared_ptr<engine::Action> makeRunCycle(int tag) {
    std::vector<std::string> names;
    for (int n : {4, 5, 5, 5, 5, 4, 3, 2, 1, 0})
        names.push_back("DDTrackSnoutly" + std::to_string(n) + ".png");
    auto cycle = engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFrameNames(names, 0.05f)));
    cycle->setTag(tag);
    return cycle;
}

// A cloud that grows to `scale` while drifting by `first`, then fades while drifting by `second`.
void puffCloud(engine::Node& parent, const engine::Vec2& at, float scale, const engine::Color3B& color,
               float startFraction, const engine::Vec2& first, const engine::Vec2& second) {
    auto cloud = engine::Sprite::createWithSpriteFrameName(kCloudFrame);
    if (!cloud)
        return;
    cloud->setScale(startFraction * scale);
    cloud->setColor(color);
    cloud->setPosition(at);
    parent.addChild(cloud, DDSnoutly::kGroundZ);
    // Growing and fading take half a second each, and RemoveSelf then takes the cloud off the
    // parent. Without it, invisible clouds would pile up with each landing and mud tick.
    cloud->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5f, scale), engine::MoveBy::create(0.5f, first)),
        engine::Spawn::create(engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, second)),
        engine::RemoveSelf::create()));
}

}  // namespace

std::shared_ptr<DDSnoutly> DDSnoutly::create() {
    return engine::createNode<DDSnoutly>();
}

bool DDSnoutly::init() {
    if (!Node::init())
        return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    batch_ = engine::Node::create();
    addChild(batch_, 2);
    auto& cache = engine::SpriteFrameCache::getInstance();
    // The sheets are loaded before the sprites are made, because the sprites are looked up by
    // frame name.
    cache.addSpriteFramesWithFile(kSheet);
    cache.addSpriteFramesWithFile(kRunnerSheet);

    sprite_ = engine::Sprite::createWithSpriteFrameName(kStandFrame);
    shadow_ = engine::Sprite::createWithSpriteFrameName(kStandFrame);
    // Failing here lets the other methods use both sprites without null checks.
    if (!sprite_ || !shadow_)
        return false;
    const float width = runnerWidth();
    NodeTools::scaleToWidth(*sprite_, width);
    sprite_->setName("Snoutly");
    sprite_->setPosition(0.5f * winSize_.width, 0.25f * winSize_.height);
    // The node takes the drawn size of the scaled sprite, so offsets given as fractions of it, as
    // in cloudStart, match what is on screen.
    setContentSize({sprite_->getContentSize().width * sprite_->getScaleX(),
                    sprite_->getContentSize().height * sprite_->getScaleY()});

    runCycle_ = makeRunCycle(kRunTag);
    shadowRunCycle_ = makeRunCycle(kShadowRunTag);
    wobble_ = wobbleSteps(1);
    shadowWobble_ = wobbleSteps(1);
    // Five wobbles of 0.3 s and the closing pause of 0.5 s last 2.0 s, the same as kDashSeconds. A
    // single wobble lasts 0.3 s, the same as kHitInvulnerableSeconds.
    dashWobble_ = wobbleSteps(5);
    shadowDashWobble_ = wobbleSteps(5);

    batch_->addChild(sprite_, 1);
    NodeTools::scaleToWidth(*shadow_, 0.95f * width);
    shadow_->setColor(engine::Color3B::black());
    shadow_->setOpacity(100);
    shadow_->setName("pigShadow");
    shadow_->setPosition(sprite_->getPositionX() + 0.01f * width,
                         sprite_->getPositionY() - 0.01f * getContentSize().height);
    batch_->addChild(shadow_, 0);
    return true;
}

// Depends on the height alone: at a window height of 1920 the column is 1080 wide and the runner
// 140.4.
float DDSnoutly::runnerWidth() const {
    return 0.13f * 0.5625f * winSize_.height;
}

DDSnoutly::Steps DDSnoutly::wobbleSteps(int times) {
    Steps steps;
    for (int i = 0; i < times; ++i) {
        steps.push_back(engine::RotateTo::create(0.05f, 15.f));
        steps.push_back(engine::RotateTo::create(0.1f, -15.f));
        steps.push_back(engine::RotateTo::create(0.1f, 15.f));
        steps.push_back(engine::RotateTo::create(0.05f, 0.f));
    }
    if (times > 1)
        steps.push_back(engine::DelayTime::create(0.5f));
    return steps;
}

// The stored steps serve as templates. Each run gets its own copies, so the same list can be
// played again on the next hit or dash.
void DDSnoutly::runSteps(engine::Node& target, const Steps& steps) {
    engine::Sequence::Actions copies;
    for (const auto& step : steps) copies.push_back(step->cloneFinite());
    target.runAction(engine::Sequence::create(std::move(copies)));
}

void DDSnoutly::showFrame(const char* frameName) {
    sprite_->setSpriteFrame(std::string(frameName));
    shadow_->setSpriteFrame(std::string(frameName));
}

bool DDSnoutly::getStatus(int index) const {
    switch (index) {
        case kInTheAir:
            return inTheAir_;
        case kCanJump:
            return canJump_;
        case kInvulnerable:
            return invulnerable_;
        case kHit:
            return hit_;
        default:
            return false;
    }
}

// The tag checks make a repeated call harmless: a cycle that is already running is neither added
// twice nor restarted.
void DDSnoutly::startRunning(float) {
    if (!sprite_->getActionByTag(kRunTag))
        sprite_->runAction(runCycle_);
    if (!shadow_->getActionByTag(kShadowRunTag))
        shadow_->runAction(shadowRunCycle_);
}

void DDSnoutly::stopRunning(float) {
    sprite_->stopActionByTag(kRunTag);
    shadow_->stopActionByTag(kShadowRunTag);
    showFrame(kStandFrame);
}

void DDSnoutly::jumpSnoutly() {
    // Refuses a second jump before landing as well as a jump in mud. It also keeps two jumps from
    // stacking their moves and scales.
    if (!canJump_)
        return;
    SoundManager::playSound("Jump.wav");
    sprite_->stopActionByTag(kRunTag);
    shadow_->stopActionByTag(kShadowRunTag);
    showFrame(kJumpFrame);
    canJump_ = false;
    setLocalZOrder(kAirZ);

    // The resting scale is read before the growth begins. The three ScaleBy steps multiply to
    // about 1.226, and ScaleTo then brings back exactly the starting values.
    const float sx = sprite_->getScaleX(), sy = sprite_->getScaleY();
    sprite_->runAction(engine::Sequence::create(
        engine::ScaleBy::create(0.15f, 1.2f), engine::ScaleBy::create(0.15f, 1.05f),
        engine::ScaleBy::create(0.15f, 0.973f), engine::ScaleTo::create(0.15f, sx, sy)));
    const float h = sprite_->getContentSize().height * sy;
    // The moves add up to zero: up 0.75h, 0.25h and 0.2h, then down 0.2h and h, in 0.6 s. Being
    // relative, they return the sprite to its height even if the holder shifts it meanwhile. The
    // shadow gets no move and stays on the ground.
    sprite_->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.075f, {0, 0.75f * h}), engine::MoveBy::create(0.075f, {0, 0.25f * h}),
        engine::MoveBy::create(0.15f, {0, h / 5}), engine::MoveBy::create(0.15f, {0, -h / 5}),
        engine::MoveBy::create(0.15f, {0, -h})));

    // In time order: in the air at 0.0075 s, sound at 0.51 s, out of the air at 0.5775 s, landing
    // at 0.61 s. Landing comes just after the 0.6 s of movement, so the dust rises from the ground
    // position.
    scheduleOnce([this](float dt) { trueIsUp(dt); }, kJumpUpDelay, "jumpUp");
    scheduleOnce([this](float dt) { falseIsUp(dt); }, kJumpDownDelay, "jumpDown");
    scheduleOnce([this](float dt) { landingSound(dt); }, kLandingSoundDelay, "landingSound");
    scheduleOnce([this](float dt) { landSnoutly(dt); }, kLandDelay, "landSnoutly");
}

void DDSnoutly::trueIsUp(float) {
    inTheAir_ = true;
}
void DDSnoutly::falseIsUp(float) {
    inTheAir_ = false;
}
void DDSnoutly::landingSound(float) {
    SoundManager::playSound("stamp.mp3");
}

void DDSnoutly::landSnoutly(float dt) {
    inTheAir_ = false;
    canJump_ = true;
    setLocalZOrder(kGroundZ);
    makeClouds(dt);
    startRunning(dt);
}

engine::Vec2 DDSnoutly::cloudStart(float dx, float dy) const {
    return {sprite_->getPositionX() + dx * getContentSize().width,
            sprite_->getPositionY() + dy * getContentSize().height};
}

void DDSnoutly::makeClouds(float) {
    auto* parent = getParent();
    auto frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kCloudFrame);
    if (!parent || !frame || frame->getOriginalSize().width <= 0)
        return;
    // Makes a full-grown cloud 0.4 of the runner's drawn width. With a runner 140 wide and a cloud
    // frame of 100, c is 0.56 and the cloud starts at 0.14. The width check above guards this
    // division.
    const float c =
        sprite_->getContentSize().width * sprite_->getScaleX() * 0.4f / frame->getOriginalSize().width;
    const float dx = 0.2f * getContentSize().width;
    const float dy = -0.4f * sprite_->getContentSize().height;
    const auto white = engine::Color3B::white();
    puffCloud(*parent, cloudStart(-0.2f, -0.5f), c, white, 0.25f, {-dx, dy}, {-dx, dy});
    puffCloud(*parent, cloudStart(0.2f, -0.5f), c, white, 0.25f, {dx, dy}, {dx, dy});
}

void DDSnoutly::dashSnoutly() {
    SoundManager::playSound("Wahoo.wav");
    invulnerable_ = true;
    runSteps(*sprite_, dashWobble_);
    runSteps(*shadow_, shadowDashWobble_);
    scheduleOnce([this](float dt) { falseInvulnerable(dt); }, kDashSeconds, "falseInvulnerable");
}

void DDSnoutly::falseInvulnerable(float) {
    invulnerable_ = false;
}

void DDSnoutly::startHit(float) {
    SoundManager::playSound("Oof.wav");
    hit_ = true;
    // The run cycle has to stop before the hit frame is shown, or its next tick would replace that
    // frame.
    sprite_->stopActionByTag(kRunTag);
    shadow_->stopActionByTag(kShadowRunTag);
    invulnerable_ = true;
    showFrame(kHitFrame);
    runSteps(*sprite_, wobble_);
    runSteps(*shadow_, shadowWobble_);
    // The hit frame goes after 0.2 s, but invulnerability lasts until 0.3 s, which leaves a short
    // grace once running resumes.
    scheduleOnce([this](float dt) { stopHit(dt); }, kHitSeconds, "stopHit");
    scheduleOnce([this](float dt) { falseInvulnerable(dt); }, kHitInvulnerableSeconds, "falseInvulnerable");
}

void DDSnoutly::stopHit(float dt) {
    hit_ = false;
    showFrame(kStandFrame);
    startRunning(dt);
}

void DDSnoutly::preventJump() {
    canJump_ = false;
    schedule([this](float dt) { makeMudClouds(dt); }, kMudCloudInterval, "makeMudClouds");
    // Dropping the pending timer restarts the full wait: calls at 0 s and 2 s put the release at 5
    // s, not 3 s.
    unschedule("trueCanJump");
    scheduleOnce([this](float dt) { trueCanJump(dt); }, kMudSeconds, "trueCanJump");
}

void DDSnoutly::trueCanJump(float) {
    if (hit_ || inTheAir_)
        return;
    unschedule("makeMudClouds");
    canJump_ = true;
}

void DDSnoutly::makeMudClouds(float) {
    SoundManager::playSound("MudPit.mp3");
    auto* parent = getParent();
    auto frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kCloudFrame);
    if (!parent || !frame || frame->getOriginalSize().width <= 0)
        return;
    const float w = getContentSize().width, h = getContentSize().height;
    const float x = sprite_->getPositionX(), y = sprite_->getPositionY();
    // The clouds start anywhere in a box of 0.8 by 0.8 of the runner's size around the sprite. The
    // bounds are cut to whole numbers for the integer random call.
    const int x0 = int(x - 0.4f * w), x1 = int(x + 0.4f * w);
    const int y0 = int(y - 0.4f * h), y1 = int(y + 0.4f * h);
    const float u =
        sprite_->getContentSize().width * sprite_->getScaleX() * 0.5f / frame->getOriginalSize().width;
    const float dx = 0.2f * w, dy = 0.2f * sprite_->getContentSize().height;
    for (int cloud = 0; cloud < 2; ++cloud) {
        const int px = SceneManager::getRandomIntInRange(x0, x1);
        const int py = SceneManager::getRandomIntInRange(y0, y1);
        const engine::Vec2 at{float(px), float(py)};
        // The first cloud drifts up and to the left throughout, while the second goes right,
        // rising as it grows and sinking as it fades.
        if (cloud == 0)
            puffCloud(*parent, at, u, kMudBrown, 0.5f, {-dx, dy}, {-dx, dy});
        else
            puffCloud(*parent, at, u, kMudBrown, 0.5f, {dx, dy}, {dx, -dy});
    }
}
