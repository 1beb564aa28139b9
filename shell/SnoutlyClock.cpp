/*
 * Draws a clock from four sprites and turns its hands by counting ticks, not by reading the time.
 * While the update is scheduled, frame times add up to the tick interval; a tick moves the minute
 * hand one step, and every sixtieth also moves the hour hand. Stopping only ends the updates, so a
 * restart goes on from the same counts.
 */
#include "shell/SnoutlyClock.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<SnoutlyClock> SnoutlyClock::create(float interval) {
    return createNode<SnoutlyClock>(interval);
}

bool SnoutlyClock::init(float interval) {
    if (!Node::init())
        return false;
    tickInterval_ = interval;
    // The sheet must be loaded before its frames are looked up by name below.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("CWClockSS.plist");
    clockBackground_ = NodeTools::frameOrEmpty("CW_ClockBG.png");
    clockBackground_->setColor(Color3B(27, 187, 194));
    addChild(clockBackground_, 0);
    clockFace_ = NodeTools::frameOrEmpty("CW_ClockFace.png");
    clockFace_->setColor(Color3B::white());
    addChild(clockFace_, 3);
    minuteHand_ = NodeTools::frameOrEmpty("CW_MinuteHand.png");
    minuteHand_->setColor(Color3B::white());
    minuteHand_->setRotation(kStartRotation);
    // The pivot lies near one end of the hand, so it swings around the clock's centre.
    minuteHand_->setAnchorPoint({0.1f, 0.5f});
    addChild(minuteHand_, 1);
    hourHand_ = NodeTools::frameOrEmpty("CW_HourHand.png");
    hourHand_->setColor(Color3B::white());
    hourHand_->setRotation(minuteHand_->getRotation());
    hourHand_->setAnchorPoint(minuteHand_->getAnchorPoint());
    addChild(hourHand_, 2);
    for (auto* sprite : {clockBackground_.get(), clockFace_.get(), minuteHand_.get(), hourHand_.get()})
        sprite->setPosition(0, 0);
    setContentSize(clockBackground_->getContentSize());
    return true;
}

void SnoutlyClock::update(float dt) {
    elapsed_ += dt;
    // A long frame gives one tick, not several.
    if (elapsed_ >= tickInterval_) {
        tickMinute();
        elapsed_ = 0.f;
    }
}

void SnoutlyClock::startAnimation() {
    scheduleUpdate();
}

void SnoutlyClock::stopAnimation() {
    unscheduleUpdate();
}

// The target counts from the hand's start, so a turn still running when the next one starts never
// makes the hand drift.
void SnoutlyClock::turnHand(Sprite& hand, float target) {
    // A turn takes a quarter of the interval, 0.25 s for 1 s, and at least 0.01 s, so a zero
    // interval still gives a valid duration.
    const float seconds = std::max(0.01f, 0.25f * tickInterval_);
    hand.stopAllActions();
    hand.runAction(RotateTo::create(seconds, target));
}

void SnoutlyClock::tickMinute() {
    ++minuteCount_;
    turnHand(*minuteHand_, kStartRotation + minuteStep_ * float(minuteCount_));
    if (minuteCount_ % 60 == 0)
        tickHour();
}

void SnoutlyClock::tickHour() {
    ++hourCount_;
    turnHand(*hourHand_, kStartRotation + hourStep_ * float(hourCount_));
}
