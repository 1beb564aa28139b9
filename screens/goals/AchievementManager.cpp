/*
 * Turns achievements arriving through the data manager's sink into hidden cards and shows them one
 * by one on the running screen. addPanelToQueue puts cards at the back of the queue; the repeating
 * check calls nextPanel, which takes from the front once nothing blocks it. The node is held by a
 * function-level static, so the queue outlasts any one scene, and install must run before the sink
 * can deliver anything.
 */
#include "screens/goals/AchievementManager.h"

#include "api/PlayerAchievementData.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/AchievementHost.h"
#include "shell/SceneManager.h"
#include "ui/widgets/cards/AchievementPanel.h"

using namespace engine;

namespace {
std::shared_ptr<AchievementManager>& instance() {
    static std::shared_ptr<AchievementManager> node;
    return node;
}
}  // namespace

std::shared_ptr<AchievementManager> AchievementManager::create() {
    return createNode<AchievementManager>();
}

std::shared_ptr<AchievementManager> AchievementManager::getInstance() {
    auto& node = instance();
    if (!node) {
        node = create();
        if (!node)
            return nullptr;
        // With no running scene the node is still kept, without a parent. This creating call
        // returns before the check is armed; the next call arms it.
        if (auto scene = Director::getInstance()->getRunningScene())
            scene->addChild(node, kZOrder);
        return node;
    }
    node->schedulePanelQueue();
    return node;
}

void AchievementManager::install() {
    AchievementHost::install({[] { return std::static_pointer_cast<Node>(getInstance()); },
                              [] {
                                  if (auto manager = getInstance())
                                      manager->schedulePanelQueue();
                              }});
    if (auto data = DataManager::getInstance()) {
        data->setAchievementPanelSink([](std::shared_ptr<PlayerAchievementData> achievement) {
            if (auto manager = getInstance())
                manager->addPanelToQueue(achievement);
        });
    }
}

void AchievementManager::destroyInstanceForTests() {
    auto& node = instance();
    // Detached first because the parent holds its own reference; resetting the static alone would
    // leave the old node in the scene.
    if (node && node->getParent())
        node->removeFromParentAndCleanup(true);
    node.reset();
}

bool AchievementManager::init() {
    if (!Node::init())
        return false;
    setName("AchievementManager");
    queue_.clear();
    return true;
}

void AchievementManager::addPanelToQueue(const std::shared_ptr<PlayerAchievementData>& achievement) {
    // A record that makes no card still holds its place, so the order of the answer is kept; the
    // check drops it.
    auto card = achievement ? AchievementPanel::create(achievement) : nullptr;
    if (card) {
        const Size win = Director::getInstance()->getWinSize();
        card->setPosition(0.5f * win.width, 0.5f * win.height);
        // Hidden without the card's own dismissal, which would lower an overlay flag raised by
        // something else on screen.
        card->Node::setVisible(false);
        // checkPanelQueue takes a child with the showing name as a card still in view, so a
        // dismissed card has to leave the screen before the next one can come.
        card->setRemoveOnDismiss(true);
    }
    queue_.push_back(card);
}

void AchievementManager::schedulePanelQueue() {
    if (isScheduled(kCheckKey))
        return;
    schedule([this](float dt) { checkPanelQueue(dt); }, kCheckSeconds, kCheckKey);
}

bool AchievementManager::mustWait() {
    return SceneManager::getOverlayOpen() || SceneManager::getIsTransition() ||
           SceneManager::getThinkerOpen();
}

Node* AchievementManager::runningScreen() {
    auto scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    return scene->getChildByName(SceneManager::getCurrentSceneTitle());
}

void AchievementManager::checkPanelQueue(float) {
    if (mustWait())
        return;
    if (Node* screen = runningScreen(); screen && screen->getChildByName(kShowingName))
        return;
    nextPanel();
}

void AchievementManager::nextPanel() {
    if (mustWait() || queue_.empty())
        return;
    auto card = queue_.front();
    // An empty entry uses up a whole check: with A, empty, B queued, B comes one 0.5 s pass after
    // the empty entry is dropped.
    if (!card) {
        queue_.pop_front();
        return;
    }
    Node* screen = runningScreen();
    if (!screen)
        return;  // kept for the next screen that has one
    screen->addChild(card, kZOrder);
    card->setVisible(true);
    card->setName(kShowingName);
    // Popped last, so that a return above leaves the card at the front for a later check.
    queue_.pop_front();
}
