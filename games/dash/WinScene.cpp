/*
 * Runs the stop between two laps as a chain of timed steps. init advances the stored lap data,
 * builds the scene and lets the runner come in; celebrateGoodTimes and bankOrNotDialog follow by
 * timer. From the dialog, noBankTapped goes straight on to the next lap, while bankItTapped brings
 * in the deposit panel and nextLapTapped saves it. Both ways end in startNextLevel and
 * transitionScene. The flags choiceMade_ and saved_ keep a branch from being taken twice, and the
 * delays are matched to the lengths of the movements they wait for.
 */
#include "games/dash/WinScene.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashStopMath.h"
#include "games/dash/DataStorage.h"
#include "games/dash/DialogBox.h"
#include "games/dash/SliderControl.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/kit/GameBackKey.h"
#include "shell/SceneManager.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/SoundManager.h"

using engine::Node;
using engine::Vec2;

namespace {
constexpr const char* kProfileStand = "DDTrackProfileSnoutly0.png";
constexpr int kMaxLevel = 10;

// The standing frame comes between the two strides, so the cycle passes through it on every change
// of leg.
std::shared_ptr<engine::Action> profileRunCycle() {
    return engine::RepeatForever::create(engine::Animate::create(
        engine::Animation::createWithFrameNames({"DDTrackProfileSnoutly1.png", "DDTrackProfileSnoutly0.png",
                                                 "DDTrackProfileSnoutly2.png", "DDTrackProfileSnoutly0.png"},
                                                0.1f)));
}
}  // namespace

std::shared_ptr<engine::Scene> WinScene::createScene() {
    return engine::sceneHolding<WinScene>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<WinScene> WinScene::create() {
    return engine::createNode<WinScene>();
}

// The congratulation needs at least one point of interest on the banked amount; with less, the
// player is asked whether to stop at all, and the building's name depends on creditUnion.
WinScene::DialogTexts WinScene::dialogTexts(int banked, bool creditUnion) {
    if (DashStopMath::interest(banked) >= 1)
        return {"Congratulations! You earned", "Do you want to deposit more?"};
    return {creditUnion ? "Do you want to stop at the credit union?" : "Do you want to stop at the bank?",
            "Deposit your Snoutly Points so you don't lose them!"};
}

bool WinScene::init() {
    if (!Node::init())
        return false;
    addListener();
    setName(SceneManager::getCurrentSceneTitle());
    SoundManager::playSound("trumpets.wav");

    winSize_ = engine::Director::getInstance()->getWinSize();
    const float w = winSize_.width, h = winSize_.height;
    playArea_ = engine::Size(0.5625f * h, h);
    const float pw = playArea_.width;

    addChild(engine::Node::create(), 0, std::string("SpriteBatch"));
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("DDSpriteSheet.plist");
    frames.addSpriteFramesWithFile(DDSnoutly::kSheet);

    // The next lap: one level harder (up to 10), and its first run leads to the toll stop again.
    DataStorage::setLevel(DataStorage::getLevel() < kMaxLevel ? DataStorage::getLevel() + 1 : kMaxLevel);
    // These writes are part of init, so creating this scene a second time would count another lap
    // and raise the level again. At level 10 the level stays and the lap still goes up.
    DataStorage::setLap(DataStorage::getLap() + 1);
    DataStorage::setFirstDash(true);
    DataStorage::setProgress(0);

    // Sprite and shadow run at the same time, so each has its own action. The fields keep both
    // alive when showProfile stops them, ready for the next use.
    spriteRunCycle_ = profileRunCycle();
    shadowRunCycle_ = profileRunCycle();

    // The wide picture needs a ratio of exactly 0.75, such as 768 by 1024; any other window gets
    // the normal one. The height test avoids a division by zero. Either picture is then stretched
    // to the window in both directions.
    backgroundFile_ = (h > 0 && w / h == 0.75f) ? "DDBankBGWide.png" : "DDBankBG.png";
    if (auto background = engine::Sprite::create(backgroundFile_)) {
        const engine::Size cs = background->getContentSize();
        if (cs.width > 0 && cs.height > 0)
            background->setScale(w / cs.width, h / cs.height);
        background->setPosition(0.5f * w, 0.5f * h);
        addChild(background, 1);
    }

    if (auto strip = engine::Sprite::create("DDLeftSideStrip2.png")) {
        if (strip->getContentSize().height > 0)
            NodeTools::scaleToHeight(*strip, 0.8f * h);
        strip->setPosition((w - pw) / 2, 0.5f * h);
        addChild(strip, 2);
    }

    if (auto meter = SnoutlyPointsMeter::create(DataStorage::getLevelScore(), {0.75f * pw, 0.08f * h})) {
        meter->setPosition(0.5f * w, 0.92f * h);
        addChild(meter, 4, std::string(kMeterName));
        meter_ = meter;
    }

    buildingFrame_ = SceneManager::getIsCreditUnion() ? "DDCreditUnion.png" : "DDBank.png";
    if (auto building = engine::Sprite::createWithSpriteFrameName(buildingFrame_)) {
        if (building->getContentSize().height > 0)
            NodeTools::scaleToHeight(*building, 0.2f * h);
        // The same as w - 0.2 pw, a fixed distance from the window's right edge: 652.8 for a
        // window 768 wide with a play area of 576.
        building->setPosition(0.8f * pw + (w - pw), 0.5f * h);
        addChild(building, 2);
    }

    snoutly_ = DDSnoutly::create();
    if (snoutly_) {
        // Starts below the window, waits 0.75 s and runs in for 1 s, so the runner has arrived at
        // 1.75 s, before celebrateGoodTimes stops it at 2 s.
        snoutly_->setPosition(snoutly_->getPositionX(), -0.35f * h);
        snoutly_->startRunning(0);
        addChild(snoutly_, 3);
        snoutly_->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.75f),
                                     engine::MoveTo::create(1.0f, Vec2(snoutly_->getPositionX(), 0.1f * h))));
    }

    slider_ = SliderControl::create([this](int points) { setPointsMeter(points); });
    if (slider_) {
        // Parked outside the window on the right. moveSlider recognises the parked panel by an x
        // greater than w.
        slider_->setPosition(1.5f * w, 0.4f * h);
        addChild(slider_, 3);
    }

    auto saveIt = engine::MenuItemImage::createWithSpriteFrameNames(
        "DDSaveItButtonUnselected.png", "DDSaveItButtonSelected.png",
        [this](Node* sender) { nextLapTapped(sender); });
    if (saveIt->getContentSize().width > 0)
        NodeTools::scaleToWidth(*saveIt, 0.25f * pw);
    saveItMenu_ = engine::Menu::create({saveIt});
    saveItMenu_->setPosition(0.5f * w, 0.2f * h);
    // Stays hidden until moveSlider brings the panel in, so saving cannot be tapped before there
    // is a deposit to see.
    saveItMenu_->setVisible(false);
    addChild(saveItMenu_, 3);

    scheduleOnce([this](float dt) { celebrateGoodTimes(dt); }, 2.0f, "celebrateGoodTimes");
    return true;
}

void WinScene::addListener() {
    GameBackKey::listen(*this, [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); });
}

void WinScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // While a scene change is under way, the key must not start a second one.
    if (key != engine::KeyCode::BACK || SceneManager::getIsTransition())
        return;
    engine::log("Back key pressed");
    SceneManager::runPreviousScene();
}

void WinScene::setPointsMeter(int points) {
    if (meter_) {
        // The panel reports every change of the deposit, so with the text on a drag would restart
        // the floating number again and again. It is not switched back on here.
        meter_->setChangeTextEnabled(false);
        meter_->changeAmount(points);
    }
}

// --- Arrival and the dialog --------------------------------------------------------------------------

void WinScene::celebrateGoodTimes(float) {
    if (snoutly_) {
        snoutly_->stopRunning(0);
        // Up 20 and down 20 in 0.4 s, without end. The tag lets the two choice handlers stop just
        // this action. It runs on the sprite, so the shadow stays on the ground.
        auto bounce = engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.2f, Vec2(0, 20)), engine::MoveBy::create(0.2f, Vec2(0, -20))));
        bounce->setTag(kBounceTag);
        snoutly_->getSprite()->runAction(bounce);
    }
    scheduleOnce([this](float dt) { bankOrNotDialog(dt); }, 1.0f, "bankOrNotDialog");
}

void WinScene::bankOrNotDialog(float) {
    // Shown once, and not after a choice has been made some other way.
    if (dialog_ || choiceMade_)
        return;
    const bool creditUnion = SceneManager::getIsCreditUnion();
    const std::string bankButton = creditUnion ? "DDSaveButton" : "DDBankButton";
    std::vector<dialogItem> items = {
        {"DDDashOnButtonUnselected.png", "DDDashOnButtonSelected.png", [this](Node* s) { noBankTapped(s); }},
        {bankButton + "Unselected.png", bankButton + "Selected.png", [this](Node* s) { bankItTapped(s); }},
    };
    // The texts depend on getScore, the amount taken as banked; the meter above shows
    // getLevelScore.
    const auto texts = dialogTexts(DataStorage::getScore(), creditUnion);
    dialog_ = DialogBox::create("DDInfoBG.png", std::move(items), texts.title, texts.body);
    if (!dialog_)
        return;
    dialog_->addBankStuff();
    dialog_->setPosition(0.5f * winSize_.width, 0.5f * winSize_.height);
    addChild(dialog_, 5);
}

// --- Dash on -----------------------------------------------------------------------------------------

void WinScene::noBankTapped(Node*) {
    if (choiceMade_)
        return;
    // Set before anything else happens, so a second tap on either button does nothing.
    choiceMade_ = true;
    if (dialog_)
        dialog_->setVisible(false);
    if (snoutly_) {
        snoutly_->getSprite()->stopActionByTag(kBounceTag);
        snoutly_->startRunning(0);
        snoutly_->runAction(
            engine::MoveTo::create(2.0f, Vec2(snoutly_->getPositionX(), 1.25f * winSize_.height)));
    }
    // Just after the 2 s run, which ends above the window's top edge.
    scheduleOnce([this](float dt) { startNextLevel(dt); }, 2.1f, "startNextLevel");
}

// --- Bank, the panel and saving ----------------------------------------------------------------------

void WinScene::showProfile(bool mirrored, bool running) {
    if (!snoutly_)
        return;
    engine::Sprite* parts[] = {snoutly_->getSprite(), snoutly_->getShadow()};
    const std::shared_ptr<engine::Action> cycles[] = {spriteRunCycle_, shadowRunCycle_};
    for (int i = 0; i < 2; ++i) {
        // The actions must stop before the frame is set, otherwise a running cycle would replace
        // the standing picture at its next frame.
        parts[i]->stopAllActions();
        parts[i]->setSpriteFrame(std::string(kProfileStand));
        parts[i]->setFlippedX(mirrored);
        if (running)
            parts[i]->runAction(cycles[i]);
    }
}

void WinScene::bankItTapped(Node*) {
    if (choiceMade_)
        return;
    choiceMade_ = true;
    if (dialog_)
        dialog_->setVisible(false);
    const float w = winSize_.width, pw = playArea_.width;
    if (snoutly_) {
        snoutly_->getSprite()->stopActionByTag(kBounceTag);
        snoutly_->setPosition(snoutly_->getPositionX(), 0.1f * winSize_.height);
        // Turned to face the bank and trotting over to it.
        showProfile(true, true);
        // The distance from the window's middle to the building: with w 768 and pw 576 it is
        // 268.8, and 384 + 268.8 = 652.8. MoveBy is used because the move is relative to where the
        // runner's node stands.
        snoutly_->runAction(engine::MoveBy::create(0.5f, Vec2(0.3f * pw + (w - pw) / 2, 0)));
    }
    // Leaves 0.4 s after the trot has ended before the panel comes in.
    scheduleOnce([this](float dt) { moveSlider(dt); }, 0.9f, "moveSlider");
}

void WinScene::moveSlider(float) {
    if (!slider_)
        return;
    const float w = winSize_.width;
    // One method serves both directions: a panel beyond the right edge comes in, any other goes
    // back out. bankItTapped uses it for the first, nextLapTapped for the second.
    if (slider_->getPositionX() > w) {
        if (snoutly_) {
            // Read first and handed back, because showProfile sets the flip anew; the runner stops
            // but keeps facing the same way.
            const bool mirrored = snoutly_->getSprite()->isFlippedX();
            showProfile(mirrored, false);
        }
        slider_->runAction(engine::MoveTo::create(0.5f, Vec2(0.5f * w, slider_->getPositionY())));
        saveItMenu_->setVisible(true);
    } else {
        slider_->runAction(engine::MoveTo::create(0.5f, Vec2(1.5f * w, slider_->getPositionY())));
    }
}

void WinScene::takeSaveItOffCooldown(float) {
    saveItCooldown_ = false;
}

void WinScene::nextLapTapped(Node*) {
    // The cooldown swallows repeated taps for 0.5 s and then allows another try, as after a
    // missing signature. saved_ is never cleared here, so a deposit is booked once.
    if (saveItCooldown_ || saved_)
        return;
    saveItCooldown_ = true;
    scheduleOnce([this](float dt) { takeSaveItOffCooldown(dt); }, 0.5f, "takeSaveItOffCooldown");
    if (!slider_ || !slider_->getIsSigned()) {
        if (slider_)
            slider_->setNoSignatureRedLine();
        return;
    }
    saved_ = true;
    SoundManager::playSound("coins.wav");
    slider_->saveData();
    saveItMenu_->setVisible(false);
    moveSlider(0);
    if (snoutly_) {
        showProfile(false, true);
        // Back to x 0 in 1 s. makeSnoutlyRunUp takes over at that moment and needs 2 s to leave
        // the window, which is when startNextLevel is due at 3 s.
        snoutly_->runAction(engine::MoveTo::create(1.0f, Vec2(0, snoutly_->getPositionY())));
    }
    scheduleOnce([this](float dt) { makeSnoutlyRunUp(dt); }, 1.0f, "makeSnoutlyRunUp");
    scheduleOnce([this](float dt) { startNextLevel(dt); }, 3.0f, "startNextLevel");
}

// --- Leaving -----------------------------------------------------------------------------------------

void WinScene::makeSnoutlyRunUp(float) {
    if (!snoutly_)
        return;
    // Ends the profile cycle and returns both parts to the track picture before startRunning
    // begins the normal run.
    for (engine::Sprite* part : {snoutly_->getSprite(), snoutly_->getShadow()}) {
        part->stopAllActions();
        part->setSpriteFrame(std::string("DDTrackSnoutly0.png"));
    }
    snoutly_->startRunning(0);
    snoutly_->runAction(engine::MoveTo::create(2.0f, Vec2(0, 1.1f * winSize_.height)));
}

void WinScene::startNextLevel(float) {
    // If beginLeaving refuses, nothing more is scheduled and the scene change is left to whoever
    // started it.
    if (!SceneManager::beginLeaving(this))
        return;
    if (auto busy = SnoutlyThinkerLayer::create()) {
        busy->setAnimationActive(true);
        addChild(busy, 100);
    }
    // The short delay gives the busy layer time to appear before the scene is replaced.
    scheduleOnce([this](float dt) { transitionScene(dt); }, 0.5f, "transitionScene");
}

void WinScene::transitionScene(float) {
    SceneManager::runDashGame();
}
