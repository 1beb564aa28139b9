/*
 * Runs the toll stop between two dashes: the runner arrives at the booth, a question rises on the
 * note pad, and a right answer or a paid toll lifts the arm and sends him on. Named timers chain
 * the steps from snoutlyIntro through getQuestion, checkAnswer and evaluateState to snoutlyOutro,
 * endScene and transitionScene. buttonsOnCooldown_ blocks touches between steps, and outroStarted_
 * lets the departure begin only once. The lap's points come from DataStorage and are written back
 * only when the toll is paid.
 */
#include "games/dash/ForkScene.h"

#include <cstdio>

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
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashStopMath.h"
#include "games/dash/DataStorage.h"
#include "games/dash/QuestionGenerator.h"
#include "games/dash/QuestionNotePad.h"
#include "games/dash/SideBuildings.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/dash/TollBooth.h"
#include "games/kit/GameBackKey.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameMenuPiece.h"
#include "shell/SceneManager.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/SoundManager.h"

using engine::Node;
using engine::Vec2;

std::shared_ptr<engine::Scene> ForkScene::createScene() {
    return engine::sceneHolding<ForkScene>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<ForkScene> ForkScene::create() {
    return engine::createNode<ForkScene>();
}

bool ForkScene::init() {
    if (!Node::init())
        return false;
    addListener();
    setName(SceneManager::getCurrentSceneTitle());

    questionGenerator_ = QuestionGenerator::create();
    winSize_ = engine::Director::getInstance()->getWinSize();
    const engine::Size box = UITools::getScaleScreen();
    const float w = winSize_.width, h = winSize_.height, W = box.width, H = box.height;
    triesLeft_ = kTries;

    // Only an exact 3:4 window, such as 768 by 1024, takes the wide picture; the height check
    // avoids dividing by zero.
    backgroundFile_ = (h > 0 && w / h == 0.75f) ? "DDDashBGwide.png" : "DDDashBG.png";
    auto background = engine::Sprite::create(backgroundFile_);
    if (background) {
        const engine::Size cs = background->getContentSize();
        // Width and height are scaled separately, so the picture fills the window even if its
        // proportions differ.
        if (cs.width > 0 && cs.height > 0)
            background->setScale(w / cs.width, h / cs.height);
        background->setPosition(0.5f * w, 0.5f * h);
    }

    // The next run of this lap ends at the bank.
    DataStorage::setFirstDash(false);

    notePad_ = QuestionNotePad::create();
    // The pad is the one piece the scene cannot do without: later steps use it unchecked, while
    // the booth, runner, meter and menu are each tested for null.
    if (!notePad_)
        return false;
    // Parked below the window until switchNotePadUp calls it up.
    notePad_->setPosition(0.5f * w, -1.35f * h);
    notePad_->setTriggeredExit([this](QuestionNotePad* pad) { triggerOutro(pad); });
    addChild(notePad_, 10);
    if (background)
        addChild(background, 1);
    if (questionGenerator_)
        addChild(questionGenerator_, 0);

    booth_ = TollBooth::create({0.25f * W, 0.25f * W});
    if (booth_) {
        booth_->setPosition(0.5f * w - 0.125f * W, 0.8f * h);
        addChild(booth_, 3);
    }

    snoutly_ = DDSnoutly::create();
    if (snoutly_) {
        // Waits one window width to the left until snoutlyIntro brings him to x = 0.
        snoutly_->setPosition(-w, 0);
        addChild(snoutly_, 2);
    }

    if (auto buildings = SideBuildings::create(1, W)) {
        buildings->setPosition(0, 0);
        addChild(buildings, 4);
    }

    pointsMeter_ = SnoutlyPointsMeter::create(DataStorage::getLevelScore(), {0.75f * W, 0.08f * H});
    if (pointsMeter_) {
        pointsMeter_->setPosition(0.5f * w, 0.92f * h);
        addChild(pointsMeter_, 10);
    }

    scheduleOnce([this](float dt) { snoutlyIntro(dt); }, 1.0f, "snoutlyIntro");

    const float b = 0.09f * W;
    auto item = engine::MenuItemImage::create("menubtn.png", "menubtn.png",
                                              [this](Node* sender) { showGameMenu(sender); });
    if (item->getContentSize().width > 0)
        NodeTools::scaleToWidth(*item, b);
    auto menu = engine::Menu::create({item});
    menu->setPosition(0.51f * b, h - 0.51f * b);
    addChild(menu, 4);
    menuButton_ = item;

    // The sound and music texts reflect the settings at the moment the scene is built.
    std::vector<GameMenuPiece> pieces = {
        {GameMenuPiece::kKeepPlaying, [this](Node* sender) { showGameMenu(sender); }},
        {GameMenuPiece::soundText(SoundManager::getSoundState()),
         [this](Node* sender) { toggleSound(sender); }},
        {GameMenuPiece::musicText(SoundManager::getMusicState()),
         [this](Node* sender) { toggleMusic(sender); }},
        {"End Dash", [this](Node* sender) { exitGame(sender); }},
    };
    gameMenu_ = GameMenu::create(pieces);
    if (gameMenu_)
        addChild(gameMenu_, 1000);
    return true;
}

void ForkScene::addListener() {
    GameBackKey::listen(*this, [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); });
}

void ForkScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Ignored while a scene change is under way. Unlike exitGame, this path does not itself reset
    // the game's values.
    if (key != engine::KeyCode::BACK || SceneManager::getIsTransition())
        return;
    engine::log("Back key pressed");
    SceneManager::runPreviousScene();
}

// --- Arrival and the question ------------------------------------------------------------------------

void ForkScene::snoutlyIntro(float) {
    if (snoutly_ && snoutly_->getSprite()) {
        engine::Sprite* sprite = snoutly_->getSprite();
        const float ys = sprite->getPositionY();
        // Cancels the sprite's own offset inside the runner node, so the sprite starts at height
        // 0.
        snoutly_->setPosition(0, -ys);
        snoutly_->startRunning(0);
        const float yb = booth_ ? booth_->getPositionY() : 0.8f * winSize_.height;
        const float hb = booth_ ? booth_->getContentSize().height : 0;
        // Stops the sprite's top edge at the booth's lower edge. With the booth at 800 and 200
        // high, a sprite offset of 150 and a scaled height of 100, the node goes to 500, which
        // puts the sprite's centre at 650 and its top at 700.
        const float top = yb - hb / 2 - ys - sprite->getContentSize().height * sprite->getScaleY() / 2;
        snoutly_->runAction(engine::MoveTo::create(2.0f, Vec2(0, top)));
    }
    // Both timers match the two-second walk. They are set even without a runner, so the question
    // still comes.
    scheduleOnce([this](float dt) { getQuestion(dt); }, 2.0f, "getQuestion");
    scheduleOnce([this](float dt) { stopSnoutlyRunning(dt); }, 2.0f, "stopSnoutlyRunning");
}

void ForkScene::stopSnoutlyRunning(float) {
    if (snoutly_)
        snoutly_->stopRunning(0);
}

void ForkScene::getQuestion(float) {
    // Reopens checkAnswer, which accepts one answer per question.
    questionAnswered_ = false;
    auto entries = questionGenerator_ ? questionGenerator_->getQuestion() : std::vector<std::string>();
    if (entries.empty()) {
        // Nothing to ask: the stop must not stall, so the runner passes free.
        engine::log("ForkScene: no question to ask; the arm goes up");
        snoutlyOutro(0);
        return;
    }
    // Shuffling moves the right answer, so the pad must get the index that belongs to the shuffled
    // texts.
    auto shown = QuestionGenerator::shuffle(
        entries, [](int low, int high) { return SceneManager::getRandomIntInRange(low, high); });
    notePad_->setQuestion(
        0, [this](QuestionNotePad* pad) { checkAnswer(pad); }, shown.correctIndex, shown.texts);
    scheduleOnce([this](float dt) { switchNotePadUp(dt); }, 0.5f, "switchNotePadUp");
}

void ForkScene::switchNotePadUp(float) {
    notePad_->swoopUp(0);
}

void ForkScene::takeButtonsOffCooldown(float) {
    buttonsOnCooldown_ = false;
}

// Tests and takes the cooldown in one step: true means the caller owns it and must schedule
// takeButtonsOffCooldown if the pad is to take touches again.
bool ForkScene::takeCooldown() {
    if (buttonsOnCooldown_)
        return false;
    buttonsOnCooldown_ = true;
    return true;
}

// Shows a prompt in place of a question. The first text is the message and the rest are the
// choices; the handler reads the pick from the pad, and the index 0 passed here is just a
// placeholder for a right answer.
void ForkScene::loadPrompt(int mode, void (ForkScene::*handler)(QuestionNotePad*),
                           const std::vector<std::string>& texts) {
    notePad_->setQuestion(
        mode, [this, handler](QuestionNotePad* pad) { (this->*handler)(pad); }, 0, texts);
}

// --- Answers, prompts and paying ---------------------------------------------------------------------

void ForkScene::checkAnswer(QuestionNotePad* pad) {
    // Taken before anything else, so a second touch during the three-second reveal does nothing.
    // After a wrong answer evaluateState arranges the release.
    if (!takeCooldown())
        return;
    if (questionAnswered_)
        return;
    SoundManager::playSound("menuclickv3.mp3");
    questionAnswered_ = true;
    notePad_->revealCorrectAnswer(0);
    if (pad && pad->answeredCorrect())
        ++correctAnswers_;
    // Leaves the revealed answer on show for three seconds before the result is acted on.
    scheduleOnce([this](float dt) { evaluateState(dt); }, 3.0f, "evaluateState");
}

void ForkScene::evaluateState(float) {
    // A touch after a right answer may already have sent the runner on.
    if (outroStarted_)
        return;
    // Every evaluated answer costs a try, but after a right one the count no longer matters.
    --triesLeft_;
    if (correctAnswers_ >= 1) {
        SoundManager::playSound("gotit.mp3");
        snoutlyOutro(0);
        return;
    }
    notePad_->swoopDown(0);
    // With the tries used up, the prompt offers a single choice that leads straight to payment.
    // Otherwise, going from 2 tries to 1 makes the first choice read "1 try left".
    if (triesLeft_ < 1) {
        loadPrompt(3, &ForkScene::payChoice,
                   {"You are out of attempts! You will have to pay the toll this time.", "Okay..."});
    } else {
        char again[64];
        std::snprintf(again, sizeof again, "Let's try again! - %i %s left", triesLeft_,
                      triesLeft_ == 1 ? "try" : "tries");
        loadPrompt(1, &ForkScene::payOrPlayChoice,
                   {"Do you want to try another question or pay the toll of 20% of your Snoutly Points?",
                    again, "I'll pay the toll."});
    }
    scheduleOnce([this](float dt) { switchNotePadUp(dt); }, 0.5f, "switchNotePadUp");
    // Released half a second after the pad starts to rise, so a touch meant for the previous page
    // is not taken as a choice on the new one.
    scheduleOnce([this](float dt) { takeButtonsOffCooldown(dt); }, 1.0f, "takeButtonsOffCooldown");
}

void ForkScene::payOrPlayChoice(QuestionNotePad* pad) {
    if (!takeCooldown())
        return;
    notePad_->swoopDown(0);
    // The first choice fetches another question. Anything else, a null pad included, leads to a
    // confirmation, and no points are taken until payChoice.
    if (pad && pad->didPickChoiceOne()) {
        scheduleOnce([this](float dt) { getQuestion(dt); }, 0.5f, "getQuestion");
    } else {
        loadPrompt(2, &ForkScene::payChoice,
                   {"Are you sure you want to pay 20% of your Snoutly Points?", "Yes, go ahead.",
                    "No, I changed my mind!"});
        scheduleOnce([this](float dt) { switchNotePadUp(dt); }, 0.5f, "switchNotePadUp");
    }
    scheduleOnce([this](float dt) { takeButtonsOffCooldown(dt); }, 1.0f, "takeButtonsOffCooldown");
}

// Serves both the confirmation and the out-of-tries prompt; in each the first choice means paying.
void ForkScene::payChoice(QuestionNotePad* pad) {
    if (!takeCooldown())
        return;
    if (!pad || !pad->didPickChoiceOne()) {
        notePad_->swoopDown(0);
        scheduleOnce([this](float dt) { getQuestion(dt); }, 0.5f, "getQuestion");
        scheduleOnce([this](float dt) { takeButtonsOffCooldown(dt); }, 1.0f, "takeButtonsOffCooldown");
        return;
    }
    // From here on the cooldown is kept, so further touches cannot charge the toll a second time.
    SoundManager::playSound("slidewhistle.wav");
    const int points = pointsMeter_ ? pointsMeter_->getCurrentPoints() : DataStorage::getLevelScore();
    // The toll drops fractions in the player's favour: 9 points cost 1 and leave 8, and fewer than
    // 5 cost nothing.
    const int left = points - DashStopMath::toll(points);
    if (pointsMeter_)
        pointsMeter_->changeAmount(left);
    // Stored as well as shown, because the meter goes away with this scene.
    DataStorage::setLevelScore(left);
    snoutlyOutro(0);
}

// --- Leaving -----------------------------------------------------------------------------------------

void ForkScene::snoutlyOutro(float) {
    // Several paths lead here, among them a right answer, payment, an empty question list and the
    // pad's own exit. The flag keeps a second one from restarting the walk and the end timer.
    if (outroStarted_)
        return;
    outroStarted_ = true;
    notePad_->swoopDown(0);
    if (booth_)
        booth_->setArmStatus(TollBooth::kUp);
    if (snoutly_) {
        // One and a half window heights carries the runner off the top in the two seconds before
        // endScene.
        snoutly_->runAction(engine::MoveTo::create(2.0f, Vec2(0, 1.5f * winSize_.height)));
        snoutly_->startRunning(0);
    }
    scheduleOnce([this](float dt) { endScene(dt); }, 2.0f, "endScene");
}

void ForkScene::triggerOutro(QuestionNotePad*) {
    snoutlyOutro(0);
}

void ForkScene::endScene(float) {
    // exitGame goes through the same gate, so whichever claims the departure first wins and the
    // other does nothing.
    if (!SceneManager::beginLeaving(this))
        return;
    // Must come before the transition timer below is set, or it would cancel that one too.
    unscheduleAll();
    if (auto busy = SnoutlyThinkerLayer::create()) {
        busy->setAnimationActive(true);
        addChild(busy, 100);
    }
    // The half second gives the busy layer time to appear before the next scene is started.
    scheduleOnce([this](float dt) { transitionScene(dt); }, 0.5f, "transitionScene");
}

void ForkScene::transitionScene(float) {
    SceneManager::runDashGame();
}

// --- The game menu -----------------------------------------------------------------------------------

void ForkScene::showGameMenu(Node* sender) {
    if (gameMenu_)
        gameMenu_->toggle(sender);
}

void ForkScene::toggleSound(Node*) {
    if (gameMenu_)
        gameMenu_->toggleSound();
}

void ForkScene::toggleMusic(Node*) {
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void ForkScene::exitGame(Node*) {
    // Checked before the reset, so a tap on the menu after the runner's departure has begun cannot
    // wipe the lap, points and dashes the next run needs.
    if (!SceneManager::beginLeaving(this))
        return;
    // Stops pending question and outro steps from firing while the scene is being left.
    unscheduleAll();
    DataStorage::resetToDefault();
    SceneManager::runDash();
}
