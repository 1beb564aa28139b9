// The lap scene's two actions, the jump and the dash, the dash-charge meter and the glow that marks
// the dash button while all five charges are full.
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

namespace {
constexpr const char* kChargeFull = "DDDashChargeFull.png";
constexpr const char* kChargeEmpty = "DDDashChargeEmpty.png";
}  // namespace

// Follows the stored mode and not whichever pointer is set, so the mode has to be stored before
// this is asked for a new button.
Node* DashScene::currentDashButton() const {
    if (DataStorage::getJoystickControls())
        return stickDashButton_.get();
    return touchDashButton_.get();
}

// The glow is looked up by name and not kept in a member, because it removes itself after its fade
// and a kept pointer would outlive it.
Sprite* DashScene::getGlow() const {
    return getChildByName<Sprite>(kGlowName);
}

void DashScene::generateDashMeter(float) {
    const float W = winSize_.width, H = winSize_.height;
    const float x = (DataStorage::getJoystickControls() ? 0.9f : 0.1f) * W;
    dashMeter_ = Node::create();
    dashMeter_->setName("dashMeter");
    const int charges = DataStorage::getDashes();
    // Icon i is full when i is below the number of charges: with 3 charges, icons 0, 1 and 2 are
    // full. The tag set below is the same index, which setIconFrame uses to find the icon again.
    for (int i = 0; i < DataStorage::kMaxDashes; ++i) {
        auto icon = Sprite::createWithSpriteFrameName(kChargeEmpty);
        if (!icon)
            icon = Sprite::create();
        if (i < charges)
            icon->setSpriteFrame(std::string(kChargeFull));
        icon->setTag(i);
        const float h = icon->getContentSize().height;
        // Makes the icon a twentieth of the window high: with H = 1000, a picture 100 high gets
        // scale 0.5. An empty sprite has no height to divide by.
        if (h > 0)
            icon->setScale(0.05f * H / h);
        icon->setPosition(x, 0.3f * H + float(i) * 0.1f * H);
        dashMeter_->addChild(icon);
    }
    if (charges == DataStorage::kMaxDashes)
        addDashButtonGlow(currentDashButton());
}

void DashScene::setIconFrame(int tag, bool full) {
    if (!dashMeter_)
        return;
    if (auto* icon = dashMeter_->getChildByTag<Sprite>(tag))
        icon->setSpriteFrame(std::string(full ? kChargeFull : kChargeEmpty));
}

void DashScene::jumpTapped(Node*) {
    if (!DataStorage::getGameRunning() || !runner_)
        return;
    const double now = Clock::monotonicSeconds();
    if (now - lastJumpTime_ < kJumpGateSeconds)
        return;
    if (!runner_->getStatus(DDSnoutly::kCanJump))
        return;
    // The time is noted only for a jump that goes ahead, so refused taps do not prolong the wait.
    // After a jump at 10.0 s a tap at 10.5 is refused, and one at 10.7 passes the 0.65 s gate.
    lastJumpTime_ = now;
    runner_->jumpSnoutly();
}

void DashScene::dashTapped(Node*) {
    if (!DataStorage::getGameRunning() || dashCooldown_ || !runner_)
        return;
    // The cooldown starts before the charges are checked, so a tap that cannot dash also blocks
    // the next half second.
    dashCooldown_ = true;
    scheduleOnce([this](float dt) { takeDashOffCooldown(dt); }, kDashCooldownSeconds, "takeDashOffCooldown");
    const int charges = DataStorage::getDashes();
    if (charges < 1 || runner_->getStatus(DDSnoutly::kInvulnerable))
        return;
    SoundManager::playSound("CarEngine.mp3");
    if (charges == DataStorage::kMaxDashes)
        removeDashButtonGlow(0);
    DataStorage::setDashes(charges - 1);
    // The count is already lowered, so it equals the index of the icon just spent: going from 5 to
    // 4 empties icon 4.
    setIconFrame(DataStorage::getDashes(), false);
    runner_->dashSnoutly();
    DataStorage::setSpeed(2.0f);
    runner_->setLocalZOrder(DDSnoutly::kAirZ);
    // From a full meter the old glow has just begun its 0.2 s fade, so this call puts the new one
    // off to 0.21 s. The removal at 0.4 s then ends the short flash that marks the dash.
    addDashButtonGlow(currentDashButton());
    scheduleOnce([this](float dt) { removeDashButtonGlow(dt); }, 0.4f, "removeDashButtonGLow");
    scheduleOnce([this](float dt) { setSpeedNormal(dt); }, kDashSpeedSeconds, "setSpeedNorma");
    scheduleOnce([this](float dt) { switchLow(dt); }, kDashHighSeconds, "switchLow");
}

void DashScene::plusDashes(int count) {
    SoundManager::playSound("drip.wav");
    if (DataStorage::getDashes() >= DataStorage::kMaxDashes || count == 0)
        return;
    // Stops at the maximum: 3 charges added to 4 give 5. Each step raises the count first, so the
    // icon to fill is the count less one.
    for (int i = 0; i < count && DataStorage::getDashes() < DataStorage::kMaxDashes; ++i) {
        DataStorage::setDashes(DataStorage::getDashes() + 1);
        setIconFrame(DataStorage::getDashes() - 1, true);
        if (DataStorage::getDashes() == DataStorage::kMaxDashes)
            addDashButtonGlow(currentDashButton());
    }
}

void DashScene::addDashButtonGlow(Node* button) {
    if (!button)
        return;
    if (auto* glow = getGlow()) {
        // A glow that is not fading is kept and only moved. A fading one is about to remove
        // itself, so a new one is asked for 0.21 s later, just after the 0.2 s fade.
        if (!glow->getActionByTag(kGlowFadeTag))
            glow->setPosition(button->getPosition());
        else
            scheduleOnce([this](float dt) { addDashButtonGlowDelayed(dt); }, 0.21f,
                         "addDashButtonGlowDelayed");
        return;
    }
    auto glow = Sprite::createWithSpriteFrameName("DDDashOrb.png");
    if (!glow || glow->getContentSize().width <= 0)
        return;
    glow->setColor(Color3B(246, 146, 30));
    glow->setPosition(button->getPosition());
    // Sizes the orb to 1.65 times the button as drawn: a button 100 wide at scale 0.8 with an orb
    // 66 wide gives 80 * 1.65 / 66 = 2.
    const float scale =
        button->getContentSize().width * button->getScaleX() * 1.65f / glow->getContentSize().width;
    glow->setScale(scale);
    glow->setName(kGlowName);
    glow->setAdditiveBlending(true);
    addChild(glow, kGlowZ);
    glow->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.9f, scale), ScaleTo::create(0.9f, 0.75f * scale))));
    glow->runAction(RepeatForever::create(RotateBy::create(0.5f, -45.f)));
}

void DashScene::addDashButtonGlowDelayed(float) {
    // The button is fetched again because the controls may have been switched during the delay,
    // which would have removed the old one.
    addDashButtonGlow(currentDashButton());
}

void DashScene::removeDashButtonGlow(float) {
    auto* glow = getGlow();
    if (!glow)
        return;
    auto fade = Sequence::create(Spawn::create(ScaleBy::create(0.2f, 2.5f), FadeOut::create(0.2f)),
                                 RemoveSelf::create());
    // The tag is how addDashButtonGlow tells a glow that is going away from one that stays.
    fade->setTag(kGlowFadeTag);
    glow->runAction(fade);
}

void DashScene::takeDashOffCooldown(float) {
    dashCooldown_ = false;
}

void DashScene::setSpeedNormal(float) {
    DataStorage::setSpeed(1.0f);
}

void DashScene::switchLow(float) {
    // Runs 2.0 s after the dash began, 0.3 s after the speed is back to normal, and undoes the
    // raised z-order set in dashTapped.
    if (runner_)
        runner_->setLocalZOrder(DDSnoutly::kGroundZ);
}
