/*
 * Lets the player choose with a slider how much of the lap's points to deposit. Each change
 * recomputes deposit_ and passes it to the slip, the projection text and the pointsLeft_ callback,
 * while the stored scores stay untouched. Only saveData books the amount, taking it from the slip.
 */
#include "games/dash/SliderControl.h"

#include <cstdio>

#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DashLabels.h"
#include "games/dash/DashStopMath.h"
#include "games/dash/DataStorage.h"
#include "games/dash/DepositSlip.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/touch/SVPen.h"

std::shared_ptr<SliderControl> SliderControl::create(PointsLeft pointsLeft) {
    auto control = engine::createNode<SliderControl>();
    // The callback is set after init has run, so nothing in init can report through it.
    if (control)
        control->pointsLeft_ = std::move(pointsLeft);
    return control;
}

bool SliderControl::init() {
    if (!Node::init())
        return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    const engine::Size design = UITools::getScaleScreen();
    const float w = winSize_.width, h = winSize_.height, dw = design.width, dh = design.height;
    const engine::Color4B black(0, 0, 0, 255);
    // Set before the projection label is built, so its first text shows the outcome of depositing
    // nothing.
    deposit_ = 0;

    if (auto background = engine::Sprite::create("DDInfoBG.png")) {
        const engine::Size cs = background->getContentSize();
        if (cs.width > 0 && cs.height > 0)
            background->setScale(dw / cs.width, 0.8f * h / cs.height);
        background->setPosition(0, 0.05f * h);
        addChild(background, 1);
    }

    questionLabel_ =
        engine::Label::createWithTTF(kQuestion, kFont, 0.03f * dh, engine::Size(0.6f * w, 0.2f * h),
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    questionLabel_->setTextColor(black);
    DashLabels::fitToBox(*questionLabel_);
    questionLabel_->setPosition(0, 0.25f * h);
    addChild(questionLabel_, 2);

    slider_ = engine::Slider::create("DDSliderBG.png", "DDSnoutlyCoin.png");
    slider_->loadSlidBallTexturePressed("DDSnoutlyCoin.png");
    slider_->setTouchEnabled(true);
    // Done before the listener is attached: sliderEvent uses the slip and the projection label,
    // which do not exist yet.
    slider_->setPercent(0);
    if (slider_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*slider_, 0.8f * dw);
    slider_->setPosition(0, -0.015f * h);
    slider_->addEventListener(
        [this](engine::Slider* slider, engine::Slider::EventType type) { sliderEvent(slider, type); });
    addChild(slider_, 2);

    slip_ = DepositSlip::create();
    // Without a slip the whole control fails, which is why sliderEvent and saveData use slip_
    // unchecked.
    if (!slip_)
        return false;
    slip_->setPosition(0, 0.15f * h);
    addChild(slip_, 3);

    projectionLabel_ = engine::Label::createWithTTF(
        getInterestString(), kFont, 0.03f * 0.65f * dh, engine::Size(0.9f * dw, 0.4f * h),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    projectionLabel_->setTextColor(black);
    // The box is 0.4 of the window high and its text starts at the top, so it begins at -0.25 +
    // 0.2 = -0.05, just under the slider at -0.015.
    projectionLabel_->setPosition(0, -0.25f * h);
    addChild(projectionLabel_, 2);
    return true;
}

void SliderControl::sliderEvent(engine::Slider* slider, engine::Slider::EventType type) {
    if (type != engine::Slider::EventType::ON_PERCENTAGE_CHANGED)
        return;
    // Dragging sends many changes in a row; the flag lets the sound play once per cooldown. With
    // sound off, no cooldown is started.
    if (!soundCooldown_ && SoundManager::getSoundState()) {
        SoundManager::playSound("coinpickup.wav");
        soundCooldown_ = true;
        scheduleOnce([this](float dt) { takeSoundOffCooldown(dt); }, kSoundCooldownSeconds,
                     "takeSoundOffCooldown");
    }
    const int percent = slider ? slider->getPercent() : slider_->getPercent();
    const int lapPoints = DataStorage::getLevelScore();
    deposit_ = DashStopMath::deposit(lapPoints, percent);
    slip_->setAmount(deposit_);
    projectionLabel_->setString(getInterestString());
    // Reports what would remain, for example 150 for 200 lap points and a deposit of 50; the level
    // score itself is not changed.
    if (pointsLeft_)
        pointsLeft_(lapPoints - deposit_);
}

void SliderControl::takeSoundOffCooldown(float) {
    soundCooldown_ = false;
}

std::string SliderControl::getInterestString() const {
    const auto next = DashStopMath::projection(DataStorage::getScore(), deposit_);
    // The longer sentence has 52 fixed characters, and two 32-bit numbers add at most 22, so the
    // text fits with its terminator.
    char text[128];
    std::snprintf(text, sizeof text,
                  SceneManager::getIsCreditUnion()
                      ? "At the next credit union you will have\n%i (Interest: %i)"
                      : "At the next bank you will have\n%i (Interest: %i)",
                  next.total, next.interest);
    return text;
}

void SliderControl::saveData() {
    // All old values are read and the new ones worked out before any setter runs, so no setter can
    // affect the calculation.
    const auto booked =
        DashStopMath::book(DataStorage::getScore(), DataStorage::getLevelScore(), slip_->getAmount(),
                           SceneManager::getPigPoints(), GlobalConfigs::MAX_POINTS);
    DataStorage::setScore(booked.banked);
    DataStorage::setLevelScore(booked.lapPoints);
    SceneManager::setPigPoints(booked.snoutlyPoints);
    // Follows setPigPoints so that the new total is the one saved.
    SceneManager::savePigPoints();
}

bool SliderControl::getIsSigned() const {
    return slip_ && slip_->getIsSigned();
}

void SliderControl::setNoSignatureRedLine() {
    if (!slip_)
        return;
    if (auto* pad = slip_->getSignaturePad())
        pad->notSigned();
}
