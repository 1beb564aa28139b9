/*
 * Builds the title screen, keeps its roadside moving and answers its buttons. init places the
 * sprites, starts each movement once by hand and then leaves the repeats to timers; the runner's
 * crossing is one sideways move with a jump laid over it, and two one-shot steps swap his picture
 * at take-off and landing. onCooldown_ and boardShown_ decide which taps count: an open board
 * blocks Dash and Close, and a tap that leaves the screen keeps the cool-down set for good.
 * Leaving goes through SceneManager::beginLeaving, so that one exit wins when two are asked for.
 */
#include "games/dash/IntroScene.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DataStorage.h"
#include "games/dash/SlideOutDisplay.h"
#include "games/kit/GameBackKey.h"
#include "shell/SceneManager.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

namespace {

constexpr const char* kSheet = "DDSpriteSheet.plist";
constexpr const char* kRunnerSheet = "DDTrackSnoutly.plist";
// The sky's sheet, which holds the cloud.
constexpr const char* kCloudSheet = "NavigationAndBGSpriteSheet.plist";
constexpr const char* kRunFrame = "DDTrackProfileSnoutly0.png";
constexpr const char* kJumpFrame = "DDTrackProfileSnoutlyJumping.png";
constexpr int kRunningLoopTag = 14120;
// Also the delay of the first hiding step, so the cloud vanishes as its move ends.
constexpr float kCloud1Seconds = 28.f;
constexpr float kCloud2Seconds = 30.f;
constexpr float kCrossingSeconds = 4.5f;
constexpr float kHeliSeconds = 7.f;

}  // namespace

std::shared_ptr<Scene> IntroScene::createScene() {
    // The reset comes before create(), because init already reads DataStorage.
    DataStorage::resetToDefault();
    auto scene = Scene::create();
    // A title screen that fails to build leaves an empty scene rather than a null one.
    if (auto layer = create())
        scene->addChild(layer);
    return scene;
}

std::shared_ptr<IntroScene> IntroScene::create() {
    return createNode<IntroScene>();
}

IntroScene::~IntroScene() = default;

// The width as drawn: the absolute value keeps it positive for a sprite mirrored by a negative
// scale.
float IntroScene::scaledWidth(const Sprite* sprite) const {
    return sprite->getContentSize().width * std::abs(sprite->getScaleX());
}

bool IntroScene::init() {
    win_ = Director::getInstance()->getWinSize();
    // The portrait column the screen is laid out in: no wider than the window (a tall phone's is narrower
    // than nine sixteenths of its height).
    const float w = win_.width, h = win_.height, D = std::min(0.5625f * h, w);
    if (!initWithColor(Color4B(150, 255, 255, 255), w, h))
        return false;
    setName(SceneManager::getCurrentSceneTitle());

    // While the loaded flag stays set, building this screen again does not start the track over.
    if (SoundManager::getMusicState() && !DataStorage::getMusicLoaded()) {
        SoundManager::playMusic(kMusic);
        DataStorage::setMusicLoaded(true);
    }
    addListener();

    // The sheets' drawing batch: sprites are drawn one by one here, so it stays an empty holder.
    addChild(Node::create());
    // The pictures asked for by frame name below come from these sheets, so the load stays ahead
    // of them.
    engine::PicturePreloader::load({kSheet, kRunnerSheet, kCloudSheet});

    auto ground = NodeTools::pictureOrEmpty("DDProfileGroundBG.png");
    ground->setAnchorPoint({0.5f, 0.f});
    NodeTools::stretchTo(*ground, w, 0.38f * h);
    ground->setPosition(0.5f * w, 0.f);
    addChild(ground, 0);

    cloud1_ = NodeTools::frameOrEmpty("ScapeCloud.png");
    cloud2_ = NodeTools::frameOrEmpty("ScapeCloud.png");
    for (auto* cloud : {cloud1_.get(), cloud2_.get()}) NodeTools::scaleToWidth(*cloud, 0.2f * w);
    // Both clouds wait left of the window, the second further out, so that it enters later.
    cloud1_->setPosition(-2.f * scaledWidth(cloud1_.get()), 0.65f * h);
    cloud2_->setPosition(-4.f * scaledWidth(cloud2_.get()), 0.55f * h);
    addChild(cloud1_, 1);
    addChild(cloud2_, 1);

    // Width and x are fractions of the window's width. The trees stand at 0.36 of the height, a
    // little below the ground's top edge at 0.38, so their feet overlap the ground.
    const struct { float width, x; } trees[] = {{0.2f, 0.15f}, {0.15f, 0.6f}, {0.18f, 0.85f}};
    for (const auto& t : trees) {
        auto tree = NodeTools::frameOrEmpty("DDTree.png");
        tree->setAnchorPoint({0.5f, 0.f});
        NodeTools::scaleToWidth(*tree, t.width * w);
        tree->setPosition(t.x * w, 0.36f * h);
        addChild(tree, 2);
    }

    heli_ = NodeTools::frameOrEmpty("DDHelicopter.png");
    heli_->setRotation(-15.f);
    NodeTools::scaleToWidth(*heli_, 0.15f * w);
    heli_->setPosition(w + 1.5f * scaledWidth(cloud2_.get()), 0.65f * h);
    addChild(heli_, 4);

    auto depositHeader = NodeTools::frameOrEmpty("DDDepositHeader.png");
    // Anchored at its left edge, the title sits flush with the window's side whatever width the
    // scaling gives it; the second title does the same on the right.
    depositHeader->setAnchorPoint({0.f, 0.5f});
    NodeTools::scaleToHeight(*depositHeader, 0.15f * h);
    depositHeader->setPosition(0.f, 0.9f * h);
    addChild(depositHeader, 3);
    auto dashHeader = NodeTools::frameOrEmpty("DDDashHeader.png");
    dashHeader->setAnchorPoint({1.f, 0.5f});
    NodeTools::scaleToHeight(*dashHeader, 0.15f * h);
    dashHeader->setPosition(w, 0.75f * h);
    addChild(dashHeader, 3);

    runner_ = NodeTools::frameOrEmpty(kRunFrame);
    runner_->setAnchorPoint({0.5f, 0.f});
    NodeTools::scaleToWidth(*runner_, 0.3f * D);
    // Out of sight beyond the right edge, which fits runLeft_ starting as true: the first crossing
    // goes left.
    runner_->setPosition(w + 1.5f * scaledWidth(runner_.get()), 0.35f * h);
    addChild(runner_, 4);

    board_ = SlideOutDisplay::create();
    if (!board_)
        return false;
    board_->setPosition(board_->restingPosition());
    addChild(board_, kBoardZ);

    // Four frames of 0.1 s make a 0.4 s cycle, with the same middle pose between the two strides.
    // The action is kept because it is run again after each jump.
    runningLoop_ = RepeatForever::create(Animate::create(Animation::createWithFrameNames(
        {"DDTrackProfileSnoutly1.png", kRunFrame, "DDTrackProfileSnoutly2.png", kRunFrame}, 0.1f)));
    // The tag lets the loop be stopped alone, without ending the crossing and the jump that run on
    // the same sprite.
    runningLoop_->setTag(kRunningLoopTag);

    cloudUpdate(0);
    snoutlyUpdate(0);
    heliUpdate(0);
    // Each interval is at least as long as the movement it repeats: 30 s for clouds of 28 and 30
    // s, 5 s for a 4.5 s crossing, 10 s for a 7 s flight. The runner depends on it most, since
    // snoutlyUpdate does not stop his old actions and measures the next crossing from where he
    // stands.
    schedule([this](float dt) { cloudUpdate(dt); }, 30.f, "cloudUpdate");
    schedule([this](float dt) { snoutlyUpdate(dt); }, 5.f, "snoutlyUpdate");
    schedule([this](float dt) { heliUpdate(dt); }, 10.f, "heliUpdate");
    // snoutlyUpdate restarts the loop only after the jump, so the first stretch needs this call.
    startRunningAnimation(0);

    dashButton_ =
        SingleTouchButton::createWithSpriteFrame("DDDashButtonUnselected.png", "DDDashButtonSelected.png",
                                                 [this](Node* sender) { startGame(sender); });
    closeButton_ = SingleTouchButton::createWithSpriteFrame(
        "DDCloseButtonUnselected.png", "DDCloseButtonSelected.png", [this](Node* sender) { goBack(sender); });
    scoresButton_ =
        SingleTouchButton::createWithSpriteFrame("DDScoresButtonUnselected.png", "DDScoresButtonSelected.png",
                                                 [this](Node* sender) { highScoreToggle(sender); });
    // Later code uses the three buttons without a null check, so a missing one fails the whole
    // screen.
    if (!dashButton_ || !closeButton_ || !scoresButton_)
        return false;
    dashButton_->setButtonSize({0.4f * D, 0.4f * D});
    dashButton_->setPosition(0.5f * w, 0.35f * h);
    addChild(dashButton_, 5);
    closeButton_->setButtonSize({0.25f * D, 0.25f * D});
    // Placed within the centred column. With w = 1000 and h = 1600, D is 900 and the margin 50, so
    // Close stands at x = 230 and Scores at 770.
    closeButton_->setPosition(0.2f * D + (w - D) / 2, 0.15f * h);
    closeButton_->setName("backBtn");
    addChild(closeButton_, 5);
    scoresButton_->setButtonSize({0.25f * D, 0.25f * D});
    scoresButton_->setPosition(0.8f * D + (w - D) / 2, 0.15f * h);
    // On the board's own level, above the other buttons, because this button also has to send the
    // open board back up.
    addChild(scoresButton_, kBoardZ);
    return true;
}

void IntroScene::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* event) { onKeyReleased(key, event); });
}

void IntroScene::onKeyReleased(KeyCode key, Event*) {
    // beginLeaving is asked last, so another key or a running transition does not mark this screen
    // as leaving.
    if (key != KeyCode::BACK || SceneManager::getIsTransition() || !SceneManager::beginLeaving(this))
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

// ---- The roadside scene ----

void IntroScene::cloudUpdate(float) {
    // A hiding step still waiting from the last round would hide a cloud that has just set out.
    unschedule("setInvisible");
    unschedule("setInvisibleLast");
    // The next hiding step must take the first cloud again, even if the last round was cut short.
    cloudToggle_ = false;
    const float w = win_.width, h = win_.height;
    const float c1 = scaledWidth(cloud1_.get()), c2 = scaledWidth(cloud2_.get());
    // An old move still running would go on pulling the cloud after it is put back at the start.
    cloud1_->stopAllActions();
    cloud1_->setVisible(true);
    cloud1_->setPosition(-2.f * c1, 0.65f * h);
    // With w = 1000 a cloud is 200 wide: the first covers 1700 in 28 s, the second 2100 in 30 s,
    // so the second drifts a little faster and closes up on the first.
    cloud1_->runAction(MoveTo::create(kCloud1Seconds, {w + 1.5f * c1, 0.65f * h}));
    cloud2_->stopAllActions();
    cloud2_->setVisible(true);
    cloud2_->setPosition(-4.f * c2, 0.55f * h);
    cloud2_->runAction(MoveTo::create(kCloud2Seconds, {w + 1.5f * c2, 0.55f * h}));
    scheduleOnce([this](float dt) { setInvisible(dt); }, kCloud1Seconds, "setInvisible");
    // A key of its own lets this step wait alongside the first one.
    scheduleOnce([this](float dt) { setInvisible(dt); }, kCloud2Seconds, "setInvisibleLast");
}

void IntroScene::setInvisible(float) {
    (cloudToggle_ ? cloud2_ : cloud1_)->setVisible(false);
    // The first call of a round hides the first cloud, the second call the other.
    cloudToggle_ = !cloudToggle_;
}

void IntroScene::snoutlyUpdate(float) {
    const float w = win_.width;
    const float r = scaledWidth(runner_.get());
    const float height = runner_->getContentSize().height * std::abs(runner_->getScaleY());
    // One and a half widths past the edge puts him fully out of view. With w = 1000 and r = 200 he
    // runs between 1300 and -300.
    const float targetX = runLeft_ ? -1.5f * r : w + 1.5f * r;
    const float turn = runLeft_ ? 15.f : -15.f;
    // Sideways only, so the jump's rise and fall add to the crossing.
    runner_->runAction(MoveBy::create(kCrossingSeconds, {targetX - runner_->getPositionX(), 0.f}));
    // The delay and the two halves of the jump take 1.5 + 0.75 + 0.75 = 3 s. The fall undoes the
    // rise and the second turn the first, so he lands upright at his old height and does not creep
    // upwards over many crossings.
    runner_->runAction(
        Sequence::create(DelayTime::create(1.5f),
                         Spawn::create(EaseIn::create(MoveBy::create(0.75f, {0.f, 1.5f * height}), 0.75f),
                                       RotateBy::create(0.25f, turn)),
                         Spawn::create(EaseOut::create(MoveBy::create(0.75f, {0.f, -1.5f * height}), 0.25f),
                                       RotateBy::create(0.25f, -turn))));
    // These two delays match the jump's take-off and landing and must change along with it.
    scheduleOnce([this](float dt) { stopRunningAnimation(dt); }, 1.5f, "stopRunningAnimation");
    scheduleOnce([this](float dt) { startRunningAnimation(dt); }, 3.0f, "startRunningAnimation");
    // The picture is mirrored for the run to the right. This reads the direction of the present
    // crossing, so it comes before the flip below, which sets the next one.
    runner_->setFlippedX(!runLeft_);
    runLeft_ = !runLeft_;
}

void IntroScene::startRunningAnimation(float) {
    runner_->setSpriteFrame(kRunFrame);
    // Ending a loop that may still be running keeps two copies from playing at once.
    runner_->stopActionByTag(kRunningLoopTag);
    runner_->runAction(runningLoop_);
}

void IntroScene::stopRunningAnimation(float) {
    runner_->setSpriteFrame(kJumpFrame);
    // Left running, the loop would replace the jump picture with its next frame.
    runner_->stopActionByTag(kRunningLoopTag);
}

bool IntroScene::getRunningLoopActive() const {
    return runner_->getActionByTag(kRunningLoopTag) != nullptr;
}

void IntroScene::heliUpdate(float) {
    const float w = win_.width, h = win_.height;
    const float hw = scaledWidth(heli_.get());
    heli_->stopAllActions();
    heli_->setPosition(w + 1.5f * hw, 0.65f * h);
    heli_->runAction(MoveTo::create(kHeliSeconds, {-1.5f * hw, 0.65f * h}));
}

// ---- Buttons ----

void IntroScene::setButtonsEnabled(bool enabled) {
    dashButton_->setButtonEnabled(enabled);
    closeButton_->setButtonEnabled(enabled);
    scoresButton_->setButtonEnabled(enabled);
}

// Starts a run after a short wait; the cool-down set here is not lifted again, so further taps do
// nothing.
void IntroScene::startGame(Node*) {
    if (onCooldown_ || boardShown_)
        return;
    onCooldown_ = true;
    // Stops the roadside timers. It must come before transitionScene is scheduled, or it would
    // cancel that too.
    unscheduleAll();
    if (auto thinker = SnoutlyThinkerLayer::create()) {
        thinker->setAnimationActive(true);
        addChild(thinker, kThinkerZ);
    }
    DataStorage::setLevel(1);
    DataStorage::setScore(0);
    DataStorage::setLevelScore(0);
    DataStorage::setDashes(1);
    DataStorage::setLastTenQuestions({});
    setButtonsEnabled(false);
    // The half second gives the thinker layer time on screen before the switch.
    scheduleOnce([this](float dt) { transitionScene(dt); }, 0.5f, "transitionScene");
}

void IntroScene::transitionScene(float) {
    // The Back key may have begun another exit during the wait; then the game is not started.
    if (!SceneManager::beginLeaving(this))
        return;
    SceneManager::runDashGame();
}

void IntroScene::goBack(Node*) {
    // As with the Back key, a tap refused for the cool-down or the open board must not claim the
    // exit, so beginLeaving stands last.
    if (onCooldown_ || boardShown_ || !SceneManager::beginLeaving(this))
        return;
    setButtonsEnabled(false);
    onCooldown_ = true;
    SceneManager::backToGames();
}

void IntroScene::highScoreToggle(Node*) {
    // boardShown_ is not tested here as it is for the other buttons, since this tap is also what
    // closes the board.
    if (onCooldown_)
        return;
    onCooldown_ = true;
    // Scheduled under one key and lifted after a second; until then Dash and Close are refused as
    // well.
    scheduleOnce([this](float dt) { buttonsOffCooldown(dt); }, 1.0f, "buttonsOffCooldown");
    boardShown_ = !boardShown_;
    if (boardShown_)
        board_->slideDown(*scoresButton_);
    else
        board_->slideUp(*scoresButton_);
}

void IntroScene::buttonsOffCooldown(float) {
    onCooldown_ = false;
}

bool IntroScene::getLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures IntroScene::pictures() {
    // The same three sheets that init loads; the two lists have to stay in step.
    return {{kSheet, kRunnerSheet, kCloudSheet},
            {"DDProfileGroundBG.png", "DDInfoBG.png", "DDHighScoreBG.png", "snoutlycoin.png",
             "snoutlycoinsilver.png", "snoutlycoinbronze.png"}};
}
