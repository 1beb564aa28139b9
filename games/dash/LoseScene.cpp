/*
 * Shows the end of a run: the message with the score, the top board, and the buttons to play again
 * or close. init creates the board before it asks checkIfHighScore, because the board gives the
 * answer, and adds the name entry when the score earns a place. textFieldEvent moves the name box
 * as the keyboard comes and goes, and submitScore puts name and score on the board once. The score
 * is read from DataStorage at each use, until closeGame or replay resets it.
 */
#include "games/dash/LoseScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/TextEntry.h"
#include "games/dash/DashLabels.h"
#include "games/dash/DataStorage.h"
#include "games/dash/HighScore.h"
#include "games/dash/SlideOutDisplay.h"
#include "games/kit/GameBackKey.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/RepeaterButton.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Bryant-Bold.ttf";
const Color4B kShadow(88, 89, 91, 225);

// A line of the message keeps inside the road's lanes, clear of its edge lines: a long line shrinks
// rather than wrapping or running to the window's sides.
std::shared_ptr<Label> shadowedText(const std::string& text, float h, float pw) {
    // The box has a fixed width and an open height. With h = 1000 and pw = 500 the text is 40 high
    // in a box 425 wide.
    auto label = Label::createWithTTF(text, kFont, 0.04f * h, Size(0.85f * pw, 0), TextHAlignment::CENTER,
                                      TextVAlignment::TOP);
    DashLabels::fitToBox(*label, false);
    label->enableShadow(kShadow, Size(1, -1), 1);
    return label;
}

}  // namespace

std::shared_ptr<Scene> LoseScene::createScene() {
    return engine::sceneHolding<LoseScene>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<LoseScene> LoseScene::create() {
    return createNode<LoseScene>();
}

std::string LoseScene::messageFor(int score) {
    // The cases are tried from the top: 2001 and more gets the first text, 601 to 2000 the second,
    // 600 and less the third.
    const char* format = score >= 2001  ? "Wow! AMAZING run!\nFinal Score: %d"
                         : score >= 601 ? "Whew! What an incredible run!\nFinal Score: %d"
                                        : "Oh no! Better luck next time!\nFinal Score: %d";
    // The longest text has 43 characters before the number; an int adds at most 11, so it fits
    // with its end mark.
    char text[96];
    std::snprintf(text, sizeof text, format, score);
    return text;
}

bool LoseScene::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    winSize_ = Director::getInstance()->getWinSize();
    // The portrait column the screen is laid out in: no wider than the window (a tall phone's is narrower
    // than nine sixteenths of its height).
    const float w = winSize_.width, h = winSize_.height, pw = std::min(0.5625f * h, w);
    addListener();
    SoundManager::playSound("slidewhistle.wav");

    // The sheet's drawing batch: sprites are drawn one by one here, so it stays an empty holder.
    addChild(Node::create());
    // The frames named below come from this sheet, so it is loaded ahead of them.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");

    // The wide picture is for a window of exactly three to four, such as 768 by 1024; other shapes
    // get the standard one.
    background_ = NodeTools::pictureOrEmpty(w / h == 0.75f ? "DDDashBGwide.png" : "DDDashBG.png");
    background_->setPosition(0.5f * w, 0.5f * h);
    NodeTools::scaleToWidth(*background_, w);
    addChild(background_, 1);

    const struct {
        const char* frame;
        float x, y;
    } toys[] = {{"DDRobot.png", 0.25f, 0.9f}, {"DDRCCar.png", 0.5f, 0.9f}, {"DDHelicopter.png", 0.75f, 0.9f},
                {"DDJacks.png", 0.25f, 0.5f}, {"DDCandy.png", 0.5f, 0.5f}, {"DDBlocks.png", 0.75f, 0.5f}};
    for (const auto& toy : toys) {
        auto sprite = NodeTools::frameOrEmpty(toy.frame);
        NodeTools::scaleToWidth(*sprite, 0.15f * w);
        const Vec2 at(toy.x * w, toy.y * h);
        sprite->setPosition(at);
        addChild(sprite, 2);
        // Compared as a string, since comparing the two pointers would not compare their text.
        if (std::string(toy.frame) == "DDHelicopter.png") {
            heli_ = sprite;
            // Each half lasts 1 s, the longer of its turn and its move, so the helicopter hovers
            // between 15 below and 15 above its place. The targets are absolute, so it does not
            // drift over the rounds.
            heli_->runAction(RepeatForever::create(Sequence::create(
                Spawn::create(RotateTo::create(0.5f, -5.f), MoveTo::create(1.f, {at.x, at.y - 15.f})),
                Spawn::create(RotateTo::create(0.5f, 5.f), MoveTo::create(1.f, {at.x, at.y + 15.f})))));
        }
    }

    message_ = shadowedText(messageFor(DataStorage::getScore()), h, pw);
    message_->setPosition(0.5f * w, 0.65f * h);
    addChild(message_, 2);

    board_ = SlideOutDisplay::create();
    if (!board_)
        return false;
    // The board waits at its resting place until the Scores button slides it.
    board_->setPosition(board_->restingPosition());
    addChild(board_, kBoardZ);

    // Must follow the board's creation: without a board the check answers no.
    if (checkIfHighScore())
        addNameEntry(pw);

    scoresButton_ =
        RepeaterButton::createWithSpriteFrame("DDScoresButtonUnselected.png", "DDScoresButtonSelected.png",
                                              [this](Node* sender) { showHighScores(sender); });
    if (!scoresButton_)
        return false;
    scoresButton_->setName("Scores");
    scoresButton_->setButtonSize({0.25f * pw, 0.25f * pw});
    scoresButton_->setPosition(0.5f * w, 0.1f * h);
    addChild(scoresButton_, 10);

    auto close =
        MenuItemImage::createWithSpriteFrameNames("DDCloseButtonUnselected.png", "DDCloseButtonSelected.png",
                                                  [this](Node* sender) { closeGame(sender); });
    auto again = MenuItemImage::createWithSpriteFrameNames("DDPlayAgainButtonUnselected.png",
                                                           "DDPlayAgainButtonSelected.png",
                                                           [this](Node* sender) { replay(sender); });
    if (!close || !again)
        return false;
    NodeTools::scaleToWidth(*close, 0.25f * pw);
    NodeTools::scaleToWidth(*again, 0.25f * pw);
    menu_ = Menu::create({close, again});
    menu_->setPosition(0.5f * w, 0.1f * h);
    // The gap leaves room for the Scores button between the two. With pw = 500 it is 200 wide and
    // the button 125, so 37.5 stays free on either side.
    menu_->alignItemsHorizontallyWithPadding(0.4f * pw);
    addChild(menu_, 6);
    return true;
}

// Adds the congratulation, the name box and its Okay button under the message. The field and the
// button can each be missing, so the code that uses them later checks first.
void LoseScene::addNameEntry(float pw) {
    const float w = winSize_.width, h = winSize_.height;
    auto label = shadowedText(kCongratulations, h, pw);
    label->setName("HSLabel");
    label->setPosition(0.5f * w, 0.355f * h);
    addChild(label, 2);

    nameBackground_ = NodeTools::frameOrEmpty("DDTextBG.png");
    nameBackground_->setName("HSSprite");
    const Size bg(0.5f * pw, 0.05f * h);
    NodeTools::stretchTo(*nameBackground_, bg.width, bg.height);
    // Hung from the label's measured height, so the box stays clear of it however the text was
    // fitted. With a box 50 high the gap between them is 0.15 × 50 = 7.5.
    nameBackground_->setPosition(
        0.5f * w, label->getPositionY() - 0.5f * label->getContentSize().height - 0.65f * bg.height);
    addChild(nameBackground_, 14);

    nameField_ = TextField::create("", kFont, std::floor(0.5f * bg.height));
    // Without a field the Okay button is still built, and the score can be stored under a fallback
    // name.
    if (nameField_) {
        nameField_->setTextColor(Color4B(0, 0, 0, 255));
        nameField_->setTouchEnabled(true);
        nameField_->setMaxLengthEnabled(true);
        nameField_->setMaxLength(kMaxNameLength);
        // The text sits in a box the size of the background, so its alignment shows.
        nameField_->setTextAreaSize(bg);
        nameField_->setTextHorizontalAlignment(TextHAlignment::CENTER);
        nameField_->setTextVerticalAlignment(TextVAlignment::CENTER);
        nameField_->setTouchAreaEnabled(true);
        // The whole box takes the tap, not just the text, which is empty at first.
        nameField_->setTouchSize(bg);
        nameField_->setName("HSName");
        nameField_->setPosition(nameBackground_->getPosition());
        nameField_->addEventListener(
            [this](Node* sender, TextField::EventType type) { textFieldEvent(sender, type); });
        addChild(nameField_, 15);
        // Remembered because textFieldEvent moves the field away and has to bring it back.
        nameHome_ = nameField_->getPosition();
    }

    auto okay =
        MenuItemImage::createWithSpriteFrameNames("DDOkayButtonUnselected.png", "DDOkayButtonSelected.png",
                                                  [this](Node* sender) { submitScore(sender); });
    if (!okay)
        return;
    okay->setName("enter");
    if (okay->getContentSize().width > 0)
        NodeTools::scaleToWidth(*okay, bg.height);
    // The width as drawn, needed to set the button just right of the box. With a box 250 wide and
    // a button of 50 its centre lies 125 + 27.5 from the box's centre, which leaves a gap of 2.5.
    const float okayWidth = okay->getContentSize().width * okay->getScaleX();
    auto enterMenu = Menu::create({okay});
    enterMenu->setName("enterMenu");
    enterMenu->setPosition(nameBackground_->getPositionX() + 0.5f * bg.width + 0.55f * okayWidth,
                           nameField_ ? nameField_->getPositionY() : nameBackground_->getPositionY());
    addChild(enterMenu, 5);
    enterMenu_ = enterMenu;
}

bool LoseScene::checkIfHighScore() const {
    // The candidate has no name yet and rank 0, as it is not placed.
    return board_ && board_->checkIfHighScore({"", std::to_string(DataStorage::getScore()), 0});
}

// ---- Name entry ----

void LoseScene::textFieldEvent(Node*, TextField::EventType type) {
    if (!nameField_)
        return;
    const float w = winSize_.width, h = winSize_.height;
    if (type == TextField::EventType::ATTACH_WITH_IME) {
        nameField_->setOpacity(255);
        // Half the field's height above the middle, so its lower edge rests on the window's centre
        // line while the keyboard is open.
        const Vec2 up(0.5f * w, 0.5f * h + 0.5f * nameField_->getContentSize().height);
        nameField_->runAction(MoveTo::create(0.225f, up));
        if (nameBackground_)
            nameBackground_->runAction(MoveTo::create(0.225f, up));
        // Typing starts from the left; closing the keyboard centres the text again.
        nameField_->setTextHorizontalAlignment(TextHAlignment::LEFT);
        nameField_->setTextVerticalAlignment(TextVAlignment::CENTER);
    } else if (type == TextField::EventType::DETACH_WITH_IME) {
        // A field left empty is shown faded, and opening the keyboard restores it to full opacity.
        if (nameField_->getString().empty())
            nameField_->setOpacity(100);
        nameField_->runAction(MoveTo::create(0.175f, nameHome_));
        if (nameBackground_)
            nameBackground_->runAction(MoveTo::create(0.175f, nameHome_));
        nameField_->setTextHorizontalAlignment(TextHAlignment::CENTER);
        nameField_->setTextVerticalAlignment(TextVAlignment::CENTER);
        // Shows the player the cleaned text, as it will be stored.
        nameField_->setString(SceneManager::removeInvalidCharacters(nameField_->getString()));
    }
}

// Chooses the name for the board: the typed one if something is left of it after cleaning, else
// the one known for the current section, else kAnonName.
std::string LoseScene::nameToStore() const {
    // Okay may come while the keyboard is still open, before the close has cleaned the text.
    std::string name = nameField_ ? SceneManager::removeInvalidCharacters(nameField_->getString()) : "";
    // Cut after the cleaning, so characters that are removed do not use up the length.
    name = TextEntry::firstCharacters(name, kMaxNameLength);
    if (!name.empty())
        return name;
    name = kAnonName;
    if (SceneManager::getIsChildSection()) {
        // A missing player or an empty name keeps kAnonName; the parent section treats its login
        // the same way.
        if (auto player = SceneManager::getCurrentPlayer(); player && !player->playername.empty())
            name = player->playername;
    } else if (SceneManager::getIsParentSection()) {
        if (auto login = SceneManager::getCurrentLogin(); login && !login->nickname.empty())
            name = login->nickname;
    }
    return name;
}

void LoseScene::submitScore(Node*) {
    if (scoreSubmitted_)
        return;
    // Set before the insertion, so a second tap on Okay cannot enter the score twice.
    scoreSubmitted_ = true;
    // board_ needs no check: init gives up without one before the Okay button exists.
    board_->insertHighScore({nameToStore(), std::to_string(DataStorage::getScore()), 0});
    if (nameField_) {
        nameField_->setEnabled(false);
        nameField_->setVisible(false);
    }
    if (nameBackground_)
        nameBackground_->setVisible(false);
    // Hidden and disabled together, so the place of the vanished button does not react to taps.
    if (enterMenu_) {
        enterMenu_->setVisible(false);
        enterMenu_->setEnabled(false);
    }
}

// ---- Board and buttons ----

void LoseScene::showHighScores(Node*) {
    // Taps within a second of the last accepted one are dropped, so boardShown_ flips once for
    // each accepted tap and keeps in step with the slides.
    if (!scoresReady_)
        return;
    scoresReady_ = false;
    scheduleOnce([this](float dt) { coolDownButton(dt); }, 1.0f, "cooldown");
    boardShown_ = !boardShown_;
    if (boardShown_)
        board_->slideDown(*scoresButton_);
    else
        board_->slideUp(*scoresButton_);
}

void LoseScene::coolDownButton(float) {
    scoresReady_ = true;
}

void LoseScene::closeGame(Node*) {
    // Disables Close and Play Again together, so the other cannot be pressed after this one.
    menu_->setEnabled(false);
    DataStorage::resetToDefault();
    SceneManager::backToGames();
}

void LoseScene::replay(Node*) {
    if (replayPressed_)
        return;
    // Kept besides the disabled menu, so the switch is scheduled a single time.
    replayPressed_ = true;
    menu_->setEnabled(false);
    // The message was built in init, so it goes on showing the old score during the wait.
    DataStorage::resetToDefault();
    // The new run starts half a second after the tap.
    scheduleOnce([this](float dt) { transitionScene(dt); }, 0.5f, "transition");
}

void LoseScene::transitionScene(float) {
    // Goes straight into a new run without passing the title screen.
    SceneManager::runDashGame();
}

void LoseScene::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* event) { onKeyReleased(key, event); });
}

void LoseScene::onKeyReleased(KeyCode key, Event*) {
    // While a scene change is under way the key is ignored, so a second one is not started on top
    // of it.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}
