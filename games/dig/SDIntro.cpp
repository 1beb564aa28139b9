/*
 * Plays a tap-through dialogue between a client and the mascot, then starts the game's first
 * level. init builds the scene with the bubble and text hidden, and a one-second timer calls
 * startDialog to show them. From then on each tap on the text reaches menuNextSpeechCallback,
 * where step_ selects the next line along with its sounds, bubble direction and speaker. The
 * client's mouth runs on two one-shot timers that schedule each other until smashulaStopTalk
 * cancels both.
 */
#include "games/dig/SDIntro.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "games/dig/SDSessionData.h"
#include "games/kit/GameBackKey.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Bryant-RegularAlt.ttf";
const Color4B kGrey(88, 89, 91, 255);
const Color4B kRed(198, 31, 33, 255);
}  // namespace

const char* const SDIntro::kDialogue[kLines] = {
    "Snoutly, good you're here! We need to discuss your next project. >",
    "There are a number of artifacts about the world that would look just LOVELY here in my office. >",
    "I need you to go and recover them. However, if you run out of budget I will cancel the project and you "
    "will "
    "hear... >",
    "You're over budget!",
    "Yikes! What happens if I come in under budget?",
    "Hmph, I suppose if you find a way to spend less than what you're budgeted I can grant you bonus Snoutly "
    "Points",
    "Bonus Snoutly Points? Alright! Wait a sec... but I'm Snoutly...",
    "Off you go!",
};

std::shared_ptr<Scene> SDIntro::scene() {
    return engine::sceneHolding<SDIntro>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SDIntro> SDIntro::create() {
    return createNode<SDIntro>();
}

bool SDIntro::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    win_ = Director::getInstance()->getWinSize();
    box_ = UITools::getScaleScreen();
    // Read once; effect() goes by this copy for the life of the scene.
    soundOn_ = SoundManager::getSoundState();
    step_ = 0;
    const float W = win_.width, H = win_.height, h = box_.height;

    // The intro has no skip button; the back key still leads out, as on every game screen.
    GameBackKey::listen(*this, [this](KeyCode key, Event* e) { onKeyReleased(key, e); });

    SoundManager::playMusic("Gaslamp Funworks.mp3");

    if (auto background = Sprite::create("SDintroBG.png")) {
        const Size cs = background->getContentSize();
        if (cs.width > 0 && cs.height > 0)
            background->setScale(W / cs.width, H / cs.height);
        background->setPosition(W / 2, H / 2);
        addChild(background, 1);
    }
    if (auto desk = Sprite::create("SDdesk.png")) {
        if (desk->getContentSize().width > 0)
            NodeTools::scaleToWidth(*desk, 0.6f * W);
        desk->setPosition(0.4f * W, 0.4f * H);
        // The desk is drawn over the client (2) and under the mascot (4), so the client appears
        // behind it; the bubble (5) and its text (6) cover them all.
        addChild(desk, 3);
    }
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("smashulatalk.plist");
    client_ = Sprite::createWithSpriteFrameName("countsmashula0.png");
    // client_ is used without a null check by the mouth timers, so a missing frame is replaced by
    // an empty sprite. snoutly_ may stay null, and its uses are guarded instead.
    if (!client_)
        client_ = Sprite::create();
    if (client_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*client_, 0.4f * W);
    client_->setPosition(0.3f * W, 0.5f * H);
    client_->setFlippedX(true);
    addChild(client_, 2);

    snoutly_ = Snoutly::create();
    if (snoutly_) {
        snoutly_->setPigSize(Size(0.4f * W, 0.2f * H));
        snoutly_->setPosition(W, 0.3f * H);
        addChild(snoutly_, 4);
        // The mascot enters from the right edge in one second, just as the dialogue is due. The
        // rocking turns add up to zero (-30 + 60 - 30), leaving it upright.
        snoutly_->runAction(
            Spawn::create(MoveTo::create(1.0f, Vec2(0.7f * W, 0.4f * H)),
                          Sequence::create(RotateBy::create(0.33f, -30), RotateBy::create(0.33f, 60),
                                           RotateBy::create(0.33f, -30))));
    }

    text_ = Label::createWithTTF(kDialogue[0], kFont, 0.028f * h, Size(0.9f * W, 0.15f * H));
    text_->setTextColor(kGrey);

    bubble_ = Sprite::create("SDspeechbub.png");
    if (!bubble_)
        bubble_ = Sprite::create();
    if (bubble_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*bubble_, 0.95f * W);
    // Needs the scaling above, since the bounding box includes it. A bubble 300 high is centred at
    // 200, which leaves its lower edge 50 above the window's foot.
    bubble_->setPosition(0.5f * W, bubble_->getBoundingBox().size.height / 1.5f);
    bubble_->setFlippedY(true);
    bubble_->setVisible(false);
    addChild(bubble_, 5);

    auto item = MenuItemLabel::create(text_, [this](Node* sender) { menuNextSpeechCallback(sender); });
    textMenu_ = Menu::create({item});
    textMenu_->setPosition(bubble_->getPositionX(), bubble_->getPositionY() - 1.5f * text_->getFontSize());
    textMenu_->setVisible(false);
    addChild(textMenu_, 6);

    effect("doorclose.wav");
    scheduleOnce([this](float) { startDialog(1.0f); }, 1.0f, "startDialog");
    return true;
}

void SDIntro::effect(const char* file) {
    if (soundOn_)
        SoundManager::playSound(file);
}

void SDIntro::onKeyReleased(KeyCode key, Event*) {
    // Ignored during a transition, so that a second scene change is not started on top of the
    // first.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

void SDIntro::startDialog(float) {
    smashulaStartTalk(0.35f);
    bubble_->setVisible(true);
    textMenu_->setVisible(true);
}

// Starts the open and close cycle, or restarts it at a new interval. A pending close is dropped
// first, so that it can't run a second chain alongside the new one.
void SDIntro::smashulaStartTalk(float interval) {
    mouthInterval_ = interval;
    unschedule("smashulaCloseMouth");
    scheduleOnce([this](float dt) { smashulaOpenMouth(dt); }, mouthInterval_, "smashulaOpenMouth");
}

void SDIntro::smashulaOpenMouth(float) {
    client_->setSpriteFrame("countsmashula1.png");
    // Each half of the cycle books the other, so the mouth keeps moving until smashulaStopTalk;
    // mouthInterval_ is read afresh every time.
    scheduleOnce([this](float dt) { smashulaCloseMouth(dt); }, mouthInterval_, "smashulaCloseMouth");
}

void SDIntro::smashulaCloseMouth(float) {
    client_->setSpriteFrame("countsmashula0.png");
    scheduleOnce([this](float dt) { smashulaOpenMouth(dt); }, mouthInterval_, "smashulaOpenMouth");
}

// Either timer may be the one pending, so both are cancelled. The closed frame comes last because
// the mouth may have been caught open.
void SDIntro::smashulaStopTalk() {
    unschedule("smashulaOpenMouth");
    unschedule("smashulaCloseMouth");
    client_->setSpriteFrame("countsmashula0.png");
}

void SDIntro::clientTalks() {
    smashulaStartTalk(0.35f);
    if (snoutly_)
        snoutly_->stopTalk();
}

void SDIntro::mascotTalks() {
    smashulaStopTalk();
    if (snoutly_)
        snoutly_->startTalk();
}

// Does in one call what the last step of the dialogue does.
void SDIntro::menuPlayCallback(Node*) {
    effect("drip.wav");
    SDSessionData::setLevelNum(1);
    SceneManager::runPigDig();
}

void SDIntro::menuNextSpeechCallback(Node*) {
    // Hidden text takes no taps, but a caller may still reach here before the first second.
    if (!textMenu_->isVisible())
        return;
    SoundManager::playSound("menuclickv3.mp3");
    const float W = win_.width, H = win_.height, h = box_.height;
    switch (step_) {
        case 0:
            text_->setString(kDialogue[1]);
            // Two opposite moves make a 0.4 s hop that ends where it began.
            client_->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0, 0.1f * H)),
                                                MoveBy::create(0.2f, Vec2(0, -0.1f * H))));
            break;
        case 1:
            text_->setString(kDialogue[2]);
            break;
        case 2:
            effect("overbudget2.mp3");
            text_->setFontSize(0.06f * h);
            text_->setString(kDialogue[3]);
            text_->setTextColor(kRed);
            break;
        case 3:
            // Undoes the large red type of the previous step, which would otherwise stay for the
            // remaining lines.
            text_->setFontSize(0.028f * h);
            text_->setTextColor(kGrey);
            bubble_->setFlippedX(true);
            mascotTalks();
            text_->setString(kDialogue[4]);
            break;
        case 4:
            bubble_->setFlippedX(false);
            clientTalks();
            text_->setString(kDialogue[5]);
            break;
        case 5:
            SoundManager::playSound("trumpets.wav");
            bubble_->setFlippedX(true);
            mascotTalks();
            text_->setString(kDialogue[6]);
            if (snoutly_)
                snoutly_->playHop(0.35f, 0.1f * H);
            break;
        case 6:
            effect("slidewhistle.wav");
            bubble_->setFlippedX(false);
            text_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
            text_->setString(kDialogue[7]);
            clientTalks();
            if (snoutly_) {
                snoutly_->setFaceRight(0);
                snoutly_->playRollAway(1.5f, W);
            }
            break;
        case 7:
            effect("drip.wav");
            SDSessionData::setLevelNum(1);
            SceneManager::runPigDig();
            break;
        default:
            // step_ is 8 once the level has been started, so more taps while the scenes change do
            // nothing.
            return;
    }
    ++step_;
}

// Has to keep pace with init: a picture loaded there but not listed here is not decoded ahead of
// the switch.
ScreenPictures SDIntro::pictures() {
    ScreenPictures list{{Snoutly::kSheet, "smashulatalk.plist"},
                        {"SDintroBG.png", "SDdesk.png", "SDspeechbub.png"}};
    return list.add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
