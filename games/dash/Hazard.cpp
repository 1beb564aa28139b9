/*
 * Builds an obstacle from its table entry and keeps it moving. setType reads the flags, creates
 * the picture and shadow, and then starts the flagged behaviours as actions and repeating timers.
 * Lane changes, drifting and rolling move the node itself, while bobbing and bouncing move the
 * sprite inside it and leave the shadow where it is. The collision box is worked out on demand
 * from those positions. For bouncing things and the jump rope, timers flip upperLevel_ alongside
 * the animation, so box and level have to be read together.
 */
#include "games/dash/Hazard.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DashTables.h"
#include "games/dash/DataStorage.h"
#include "shell/SoundManager.h"

namespace {

constexpr const char* kSheet = "DDSpriteSheet.plist";

// Converting reads: a missing or mistyped value reads as 0, false or "" (and is stored so).
int readInt(json::Object& entry, const char* key) {
    const double value = static_cast<json::Number&>(entry[key]).Value();
    // Converting an out-of-range double to int is undefined, so the value is clamped first: 3e9
    // becomes 2147483647, while 2.9 is simply cut to 2. NaN would slip through the clamp, hence
    // this separate check.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

bool readBool(json::Object& entry, const char* key) {
    return static_cast<json::Boolean&>(entry[key]).Value();
}

std::string readText(json::Object& entry, const char* key) {
    return static_cast<json::String&>(entry[key]).Value();
}

// Shows each numbered frame for 0.1 s and repeats forever, so numbers 0 to 3 make a 0.4 s loop.
// The format must hold exactly one %d, and names beyond 63 characters are cut.
std::shared_ptr<engine::Action> frameLoop(const std::string& format, const std::vector<int>& numbers) {
    std::vector<std::string> names;
    char name[64];
    for (int n : numbers) {
        std::snprintf(name, sizeof name, format.c_str(), n);
        names.emplace_back(name);
    }
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFrameNames(names, 0.1f)));
}

}  // namespace

std::shared_ptr<Hazard> Hazard::create() {
    return engine::createNode<Hazard>();
}

bool Hazard::init() {
    return Node::init();
}

json::Object Hazard::setType(const std::string& name) {
    winSize_ = engine::Director::getInstance()->getWinSize();
    frameCache_ = &engine::SpriteFrameCache::getInstance();
    // The sheet must be loaded before the sprites below are looked up by frame name.
    frameCache_->addSpriteFramesWithFile(kSheet);

    json::Object entry = DashTables::entry(DashTables::kHazards, name);
    id_ = readInt(entry, "ID");
    const std::string frame = readText(entry, "Sprite");
    damage_ = readInt(entry, "Damage");
    upperLevel_ = readBool(entry, "Upper Level");
    preventJump_ = readBool(entry, "Prevent Jump");
    midLane_ = readBool(entry, "Mid Lane");
    laneSwitch_ = readBool(entry, "Switch Lane");
    shoot_ = readBool(entry, "Shoot");
    moveAcross_ = readBool(entry, "Move Across");
    jump_ = readBool(entry, "Jump");

    // Typing a hazard a second time replaces its pictures. Resetting the pointers alone would
    // leave the old sprites attached as children.
    for (auto* old : {&sprite_, &shadow_}) {
        if (*old) {
            (*old)->removeFromParent();
            old->reset();
        }
    }
    if (!frame.empty())
        sprite_ = engine::Sprite::createWithSpriteFrameName(frame);
    // Without a picture the flags keep their values but no behaviour starts. That is why
    // startBobbing, startJumping and startJumpRope can use sprite_ unchecked.
    if (!sprite_)
        return entry;
    addChild(sprite_, 2);
    sizeSprite();
    // The node takes on the scaled size of its picture. This has to precede the shadow and the
    // bobbing, which both measure from it; the collision box does too.
    setContentSize({sprite_->getContentSize().width * sprite_->getScaleX(),
                    sprite_->getContentSize().height * sprite_->getScaleY()});
    if (id_ != 6 && id_ != 7 && id_ != kNoHitId && id_ != kJumpRopeId)
        addShadow();
    if (id_ == kRaisedId)
        startBobbing();

    if (laneSwitch_)
        startLaneSwitch();
    if (shoot_)
        startShooting();
    if (moveAcross_)
        startMovingAcross();
    if (jump_)
        id_ == kJumpRopeId ? startJumpRope() : startJumping();
    return entry;
}

void Hazard::sizeSprite() {
    const engine::Size frame = sprite_->getContentSize();
    if (id_ == kNoHitId || frame.width <= 0 || frame.height <= 0)
        return;
    // The rope is stretched in width only, to 40 % of the window, and keeps the height of its
    // frame.
    if (id_ == kJumpRopeId) {
        sprite_->setScaleX(0.4f * winSize_.width / frame.width);
        return;
    }
    // The play field is 9:16 of the window height, and the longer side of the picture gets 15 % of
    // its width. At height 1920 the field is 1080 wide, so a 324 x 200 frame is scaled by 0.5 to
    // 162 x 100. The narrow id is fitted by width alone, here to 108.
    const float play = 0.5625f * winSize_.height;
    float scale = 0.15f * play / std::max(frame.width, frame.height);
    if (id_ == kSmallId)
        scale *= 0.65f;
    else if (id_ == kNarrowId)
        scale = 0.1f * play / frame.width;
    sprite_->setScale(scale);
}

void Hazard::addShadow() {
    shadow_ = engine::Sprite::createWithSpriteFrameName("DDShadow.png");
    if (!shadow_ || shadow_->getContentSize().width <= 0) {
        shadow_.reset();
        return;
    }
    shadow_->setOpacity(100);
    NodeTools::scaleToWidth(*shadow_, getContentSize().width);
    // The shadow hangs on the hazard rather than on the sprite, so it stays down while the sprite
    // bobs or bounces above it.
    shadow_->setPosition(0, -0.48f * getContentSize().height);
    addChild(shadow_, 1);
}

void Hazard::startBobbing() {
    const float h = getContentSize().height;
    sprite_->setPosition(sprite_->getPositionX(), 0.02f * winSize_.height + 0.5f * h);
    // The two moves of 0.15 h cancel out, so the sprite doesn't creep however long the loop runs.
    // Each Spawn lasts as long as its 1 s move, with the tilt done after half of that; a full
    // cycle takes 2 s.
    sprite_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Spawn::create(engine::RotateTo::create(0.5f, -5.f),
                                                       engine::MoveBy::create(1.f, {0, 0.15f * h})),
                                 engine::Spawn::create(engine::RotateTo::create(0.5f, 5.f),
                                                       engine::MoveBy::create(1.f, {0, -0.15f * h})))));
}

// --- Lane switching ------------------------------------------------------------------------------

void Hazard::startLaneSwitch() {
    runAction(engine::RepeatForever::create(engine::MoveBy::create(1.f, {0, -0.07f * winSize_.height})));
    schedule([this](float dt) { triggerLaneSwitch(dt); }, 1.f, "triggerLaneSwitch");
    if (id_ == kChopperId)
        schedule([this](float dt) { playChopperSound(dt); }, 1.f, "playChopperSound");
    else
        schedule([this](float dt) { playEngineSound(dt); }, 1.f, "playEngineSound");
}

void Hazard::triggerLaneSwitch(float) {
    const float x = getPositionX();
    const float quarter = 0.25f * winSize_.width, half = 0.5f * winSize_.width,
                threeQuarters = 0.75f * winSize_.width;
    float to;
    // Positions are compared exactly, so a hazard standing anywhere else keeps its x. In a window
    // 1080 wide the stops are 270, 540 and 810: both outer ones lead to 540, and from there a roll
    // of 50 to 99 goes right and a lower one left. The move takes 0.5 s and is over before the
    // next call a second later.
    if (x == quarter || x == threeQuarters)
        to = half;
    else if (x == half)
        to = engine::Random::shared().nextInt(0, 99) >= 50 ? threeQuarters : quarter;
    else
        return;
    // A relative move, so the downward drift goes on while the lane changes.
    runAction(engine::MoveBy::create(0.5f, {to - x, 0}));
}

void Hazard::playChopperSound(float) {
    // Silent as long as the hazard is still above the top edge of the window.
    if (worldPosition().y < winSize_.height)
        SoundManager::playSound("HelicopterSound.mp3");
}

void Hazard::playEngineSound(float) {
    if (worldPosition().y < winSize_.height)
        SoundManager::playSound("CarEngine.mp3");
}

// --- Shooting ------------------------------------------------------------------------------------

void Hazard::startShooting() {
    runAction(engine::RepeatForever::create(engine::MoveBy::create(1.f, {0, 0.02f * winSize_.height})));
    schedule([this](float dt) { triggerShoot(dt); }, kShootInterval, "triggerShoot");
}

void Hazard::triggerShoot(float) {
    SoundManager::playSound("RobotLaser.mp3");
    if (sprite_)
        sprite_->setSpriteFrame(std::string("DDRobotFire.png"));
    // The firing picture lasts 1 s of the 2.7 s between shots. Scheduling the change back before
    // the laser is created restores the pose even when there is no laser frame.
    scheduleOnce([this](float dt) { firingSpriteChange(dt); }, 1.f, "firingSpriteChange");
    auto laser = engine::Sprite::createWithSpriteFrameName("DDRobotLazer0.png");
    if (!laser)
        return;
    // As a child of the robot the laser also follows the robot's own movement; its 500 units per
    // second downwards are relative to that.
    addChild(laser, 2);
    laser->runAction(frameLoop("DDRobotLazer%d.png", {0, 1, 2, 3}));
    laser->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.f, {0, -kLaserSpeed})));
    lazers_.push_back(laser);
}

void Hazard::firingSpriteChange(float) {
    if (sprite_)
        sprite_->setSpriteFrame(std::string("DDRobot.png"));
}

// Matches by pointer, and an unknown laser changes nothing. getLazers returns a copy, so a caller
// may loop over that copy while removing lasers here.
void Hazard::removeLazer(engine::Sprite* laser) {
    lazers_.erase(
        std::remove_if(lazers_.begin(), lazers_.end(), [&](const auto& l) { return l.get() == laser; }),
        lazers_.end());
}

// --- Moving across -------------------------------------------------------------------------------

void Hazard::startMovingAcross() {
    // The set places the hazard after typing it, so the first roll waits for the first frame in
    // the scene, when the hazard stands on its slot.
    scheduleOnce([this](float dt) { triggerMoveAcross(dt); }, 0.f, "firstMoveAcross");
    schedule([this](float dt) { triggerMoveAcross(dt); }, 2.f, "triggerMoveAcross");
}

void Hazard::triggerMoveAcross(float) {
    const float x = getPositionX();
    const float quarter = 0.25f * winSize_.width, threeQuarters = 0.75f * winSize_.width;
    // These defaults serve a hazard at neither outer stop: it rolls to the left one. From the
    // centre that is half the full crossing in half the time, so the speed stays the same. A
    // crossing takes 1.5 s and its spin 2 s, so both are finished when the 2 s timer fires again.
    float to = quarter, seconds = 0.75f, turn = -720.f, turnSeconds = 1.f;
    if (x == quarter) {
        to = threeQuarters;
        seconds = 1.5f;
        turn = 1440.f;
        turnSeconds = 2.f;
    } else if (x == threeQuarters) {
        seconds = 1.5f;
        turn = -1440.f;
        turnSeconds = 2.f;
    }
    // Sideways only: whatever else moves the hazard vertically goes on.
    runAction(engine::MoveBy::create(seconds, {to - x, 0}));
    if (sprite_)
        sprite_->runAction(engine::RotateBy::create(turnSeconds, turn));
}

// --- Bouncing and the jump rope -------------------------------------------------------------------

void Hazard::startJumping() {
    // Rolls up to 49 start the hazard in the air, which also overrides the level read from the
    // table. The sprite must be raised before the first triggerJump, whose raised variant begins
    // with the fall.
    if (DataStorage::getRandomIntInRange(0, 100) <= 49) {
        sprite_->setPosition(
            sprite_->getPositionX(),
            0.02f * winSize_.height + 0.5f * sprite_->getContentSize().height * sprite_->getScaleY());
        startsRaised_ = true;
        upperLevel_ = true;
    }
    triggerJump(0);
    schedule([this](float dt) { triggerJump(dt); }, 1.f, "triggerJump");
}

void Hazard::triggerJump(float) {
    if (!sprite_)
        return;
    // The landing widens the sprite to 1.5 times but leaves its vertical scale alone, so the Y
    // scale still gives the true size on every call. The next rise restores the width.
    const float s = sprite_->getScaleY();
    const float top = 0.02f * winSize_.height + 0.5f * sprite_->getContentSize().height * s;
    auto rise = engine::Spawn::create(engine::EaseOut::create(engine::MoveTo::create(0.5f, {0, top}), 2.f),
                                      engine::ScaleTo::create(0.5f, s));
    auto fall =
        engine::Spawn::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, {0, 0}), 2.f),
                              engine::EaseIn::create(engine::ScaleTo::create(0.5f, 1.5f * s, s), 2.f));
    // The sprite may be held past the hazard (a caller's copy), so the call checks the hazard lives.
    std::weak_ptr<engine::Node> alive = self();
    auto bounce = engine::CallFunc::create([this, alive] {
        if (alive.lock())
            playBounce();
    });
    // Both variants last 1 s, matching the timer that calls this again. The level changes halfway
    // through each 0.5 s leg: a raised start goes down at 0.25 s and up at 0.75 s, a grounded one
    // the other way round.
    if (startsRaised_) {
        sprite_->runAction(engine::Sequence::create(fall, bounce, rise));
        scheduleOnce([this](float dt) { setDown(dt); }, 0.25f, "setDown");
        scheduleOnce([this](float dt) { setUp(dt); }, 0.75f, "setUp");
    } else {
        sprite_->runAction(engine::Sequence::create(rise, fall, bounce));
        scheduleOnce([this](float dt) { setUp(dt); }, 0.25f, "setUp");
        scheduleOnce([this](float dt) { setDown(dt); }, 0.75f, "setDown");
    }
}

void Hazard::startJumpRope() {
    sprite_->runAction(frameLoop("DDJumpRope%d.png", {0, 1, 2, 3, 4, 3, 2, 1}));
    scheduleOnce([this](float dt) { setUp(dt); }, 0.4f, "setUp");
    // The eight rope frames at 0.1 s each take 0.8 s, so the level flips once per pass of the
    // animation. Changing the frame list or its speed means changing this interval too.
    schedule([this](float dt) { jumpRopeCallback(dt); }, 0.8f, "jumpRopeCallback");
}

void Hazard::setUp(float) {
    upperLevel_ = true;
}
void Hazard::setDown(float) {
    upperLevel_ = false;
}
void Hazard::jumpRopeCallback(float) {
    upperLevel_ = !upperLevel_;
}

void Hazard::playBounce() {
    const float y = worldPosition().y;
    if (y > 0 && y < winSize_.height)
        SoundManager::playSound("sproing.wav");
}

void Hazard::playMudSound() {
    SoundManager::playSound("MudPit.mp3");
}

// --- Collisions ----------------------------------------------------------------------------------

engine::Vec2 Hazard::worldPosition() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

engine::Rect Hazard::getCollisionRect() const {
    const engine::Size size = getContentSize();
    if (!sprite_)
        return {};
    // This box follows the sprite, bobbing included, and covers only the lower 40 % of the
    // picture: at height 100 it reaches from 50 below the centre to 10 below it.
    if (id_ == kRaisedId || id_ == kSmallId) {
        const engine::Vec2 at = convertToWorldSpace(sprite_->getPosition());
        const float w = sprite_->getContentSize().width * sprite_->getScaleX();
        const float h = sprite_->getContentSize().height * sprite_->getScaleY();
        return {at.x - 0.5f * size.width, at.y - 0.5f * size.height, w, 0.4f * h};
    }
    if (id_ == kJumpRopeId) {
        const engine::Vec2 at = worldPosition();
        return {at.x - 0.5f * size.width, at.y - 0.5f * size.height, size.width * getScaleX(),
                size.height * getScaleY()};
    }
    // Here the box follows the node, so a bounce of the sprite doesn't move it; only upperLevel_
    // tells of the bounce. The parent's y brings in the scrolling, and the top 15 % of the height
    // is left out.
    const float setY = getParent() ? getParent()->getPositionY() : 0.f;
    return {getPositionX() - 0.5f * size.width, getPositionY() + setY - 0.5f * size.height, size.width,
            0.85f * size.height};
}

bool Hazard::getCollision(const engine::Rect& rect) const {
    if (id_ < 0 || !sprite_ || !isVisible())
        return false;
    return getCollisionRect().intersectsRect(rect);
}
