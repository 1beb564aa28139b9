/*
 * Shows a greeting and launches hidden balloons across the panel in timed waves. init creates
 * every balloon once, invisible, and the waves then reuse them: getBalloonsShooting moves a group
 * out of the waiting list, and playBalloonChaos places, shows and animates that group.
 * slideOutWithBalloons opens the panel and starts the wave timer, which slideIn stops. A plain
 * slideOut opens the panel without starting any balloons.
 */
#include "ui/overlays/panels/BirthdayOverlayBox.h"

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/birthday/BirthdayBalloon.h"

using namespace engine;

std::shared_ptr<BirthdayOverlayBox> BirthdayOverlayBox::create(const Size& size, int balloonCount) {
    auto box = std::make_shared<BirthdayOverlayBox>();
    if (!box->init(size, balloonCount))
        return nullptr;
    box->addEvents();
    return box;
}

// An empty name gives "Happy Birthday, Friend!", which is also what init shows when there is no
// current player.
std::string BirthdayOverlayBox::titleFor(const std::string& playerName) {
    return "Happy Birthday, " + (playerName.empty() ? std::string("Friend") : playerName) + "!";
}

std::string BirthdayOverlayBox::messageFor(const std::string& nickname, const std::string& note,
                                           const std::string& institution) {
    // A note replaces the whole sentence, so the nickname and institution are then not used.
    if (!note.empty())
        return note;
    // The nickname "Parent" counts as no nickname. "Parent" or an empty one gives "Have your
    // parent take you...", while "Nana" gives "Have Nana take you...".
    const std::string who = nickname.empty() || nickname == "Parent" ? "your parent" : nickname;
    return "Have " + who + " take you to deposit your Birthday checks at " + institution + "!";
}

bool BirthdayOverlayBox::init(const Size& size, int balloonCount) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    balloonCount_ = balloonCount;
    allBalloons_.clear();
    flyingBalloons_.clear();
    waitingBalloons_.clear();
    const float w = size.width, h = size.height;
    const Color4B accent(kAccent, 255);

    // The layer's order of 5 is above the labels' 2, so balloons fly in front of the text.
    balloonLayer_ = Node::create();
    balloonLayer_->setPosition(0, 0);
    addChild(balloonLayer_, 5);
    for (int i = 0; i < balloonCount; ++i) {
        auto balloon = BirthdayBalloon::create(0.1f * h);
        if (!balloon)
            continue;
        // Position and visibility here are only a resting state; playBalloonChaos sets both again
        // at each launch.
        balloon->setPosition(0, 0);
        balloon->setVisible(false);
        balloonLayer_->addChild(balloon, 1);
        allBalloons_.push_back(balloon);
    }

    auto player = SceneManager::getCurrentPlayer();
    auto login = SceneManager::getCurrentLogin();
    title_ =
        Label::createWithTTF(titleFor(player ? player->playername : ""), "Archer-Semibold.otf", 0.05f * h);
    title_->setTextColor(Color4B::white());
    title_->setPosition(0, 0.3f * h);
    addChild(title_, 2);

    // For h = 1000 the title is centred at 300 and the bar is at 265. The message box is 500 tall
    // and centred at 15, so its top edge meets the bar.
    const float sepY = 0.3f * h - 0.025f * h - 0.01f * h;
    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, sepY), accent);

    message_ = Label::createWithTTF(messageFor(login ? login->nickname : "", login ? login->birthdaynote : "",
                                               SceneManager::getBankBrandDisplay()),
                                    "Archer-Semibold.otf", 0.04f * h, Size(0.7f * w, 0.5f * h),
                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
    message_->setTextColor(Color4B::white());
    message_->setPosition(0, sepY - 0.25f * h);
    addChild(message_, 2);

    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, -0.5f * h + 0.02f * h), accent);
    hideChildren();
    return true;
}

bool BirthdayOverlayBox::onTouchBegan(Touch* touch, Event*) {
    return closeOnTopStrip(*touch);
}

void BirthdayOverlayBox::slideIn() {
    OverlayBox::slideIn();
    // This removes the timer only. Moves already started by runAction are left alone.
    unschedule(kWaveKey);
}

void BirthdayOverlayBox::slideOutWithBalloons() {
    SoundManager::playSound("trumpets.wav");
    slideOut();
    // The first wave is launched by hand, and the timer brings the later ones. The timer is
    // registered under kWaveKey, the key slideIn uses to cancel it.
    playBalloonChaos(0);
    schedule([this](float dt) { playBalloonChaos(dt); }, kWaveSeconds, kWaveKey);
}

void BirthdayOverlayBox::resetBalloonsToShoot(float) {
    // Copies the full list over whatever was still waiting, so each cycle begins again at the
    // first balloon.
    waitingBalloons_ = allBalloons_;
}

std::vector<std::shared_ptr<BirthdayBalloon>> BirthdayOverlayBox::getBalloonsShooting() {
    // Integer division: 20 balloons give waves of 4. Five waves empty the waiting list and the
    // sixth refills it, 13 s after the first, by which time the first group has landed. Fewer than
    // five balloons give empty waves.
    const size_t n = balloonCount_ > 0 ? static_cast<size_t>(balloonCount_ / 5) : 0;
    if (waitingBalloons_.size() < n)
        resetBalloonsToShoot(0);
    std::vector<std::shared_ptr<BirthdayBalloon>> wave(waitingBalloons_.begin(),
                                                       waitingBalloons_.begin() + n);
    waitingBalloons_.erase(waitingBalloons_.begin(), waitingBalloons_.begin() + n);
    return wave;
}

void BirthdayOverlayBox::playBalloonChaos(float) {
    // Replaces the previous wave, so this list holds just the latest one.
    flyingBalloons_ = getBalloonsShooting();
    const Size panel = getContentSize();
    const float distance = Director::getInstance()->getWinSize().height;
    for (const auto& balloon : flyingBalloons_) {
        // The start is a random point along the panel's bottom edge, kept within the middle 70
        // percent of its width: for a width of 400, x runs from about -140 to 140.
        const int x = SceneManager::getRandomIntInRange(static_cast<int>(-0.35f * panel.width),
                                                        static_cast<int>(0.35f * panel.width));
        balloon->setPosition(static_cast<float>(x), -0.5f * panel.height);
        const int angle = SceneManager::getRandomIntInRange(-120, -60);
        balloon->setVisible(true);
        balloon->setRotation(static_cast<float>(angle));
        // The target uses the negated rotation, so a balloon turned to -90 is sent along 90. The
        // distance is the window's height, measured from (0, 0) and not from the balloon's start.
        const Vec2 target =
            CircleMaths::getPointWithAngleAndHypoteneuse(static_cast<float>(-angle), Vec2(0, 0), distance);
        const int duration = SceneManager::getRandomIntInRange(150, 250);
        const int rate = SceneManager::getRandomIntInRange(1, 2);
        // The duration is drawn in hundredths of a second, so 175 becomes 1.75 s. The float
        // divisor keeps the fraction.
        balloon->runAction(
            EaseIn::create(MoveTo::create(duration / 100.f, target), static_cast<float>(rate)));
    }
}
