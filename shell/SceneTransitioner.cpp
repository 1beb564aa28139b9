/*
 * Takes one screen switch from its request to the director's replace. Starting it records the node
 * in a shared waiting slot, queues the navigation log and makes the first check; a check either
 * goes on to the switch or schedules the next one. Cancelling, a lost connection and the switch
 * itself set the same done flag, which makes later checks and cancels do nothing. The transition
 * flag in SceneManager is raised at the start and lowered by the switch or the cancel.
 */
#include "shell/SceneTransitioner.h"

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInT.h"
#include "engine/scene/TransitionPageTurn.h"
#include "shell/AchievementHost.h"
#include "shell/SceneManager.h"
#include "shell/TipHost.h"

namespace {
// The slot is weak, so it doesn't keep a transitioner alive; if its scene goes, the lock in
// getWaiting gives null.
std::weak_ptr<SceneTransitioner>& waitingSlot() {
    static std::weak_ptr<SceneTransitioner> slot;
    return slot;
}
}  // namespace

std::shared_ptr<SceneTransitioner> SceneTransitioner::create() {
    return engine::createNode<SceneTransitioner>();
}

SceneTransitioner::~SceneTransitioner() {
    engine::log("Scene Transitioner destructor called");
}

std::shared_ptr<SceneTransitioner> SceneTransitioner::getWaiting() {
    auto waiting = waitingSlot().lock();
    // A completed switch leaves its entry in the slot, and the node can still be alive then, so
    // the done flag is tested as well.
    return waiting && !waiting->done_ ? waiting : nullptr;
}

void SceneTransitioner::cancelWaiting() {
    if (auto waiting = getWaiting())
        waiting->cancel();
    waitingSlot().reset();
}

void SceneTransitioner::cancel() {
    if (done_)
        return;
    done_ = true;
    engine::log("Scene transition to %s cancelled", targetScene_ ? targetScene_->getName().c_str() : "");
    unschedule(kCheckKey);
    targetScene_.reset();
    SceneManager::setIsTransition(false);
    // Leaving the parent may drop the last other reference, so this one keeps the node alive until
    // the method returns.
    auto self = shared_from_this();
    removeFromParentAndCleanup(true);
}

void SceneTransitioner::startTransition(bool logNavigation) {
    // This exit comes before the waiting slot and the transition flag are touched, so there is
    // nothing to undo.
    if (SceneManager::isConnectionLost()) {
        done_ = true;
        targetScene_.reset();
        SceneManager::runConnectionLost();
        return;
    }
    waitingSlot() = std::static_pointer_cast<SceneTransitioner>(shared_from_this());
    SceneManager::setIsTransition(true);
    engine::log("Starting Scene Transition");
    if (logNavigation) {
        if (auto manager = DataManager::getInstance()) {
            manager->queueDataAction(DM_ACTION(addOwnerLog), {SceneManager::getCurrentSceneTitle()}, 2);
            manager->scheduleCheckState();
        }
    }
    engine::log("Scheduling Transition Check");
    // The first check is made at once, so with an idle manager the whole switch happens inside
    // this call.
    checkSceneTransReady();
}

void SceneTransitioner::checkSceneTransReady(float) {
    if (done_)
        return;
    engine::log("Transition check...");
    // The check comes off the schedule each time and goes back on only while the manager is busy.
    // If work ends 1.2 s after the start, checks at about 0, 0.5 and 1.0 s wait and the one at 1.5
    // s switches.
    unschedule(kCheckKey);
    engine::log("Unscheduled check");
    auto manager = DataManager::getInstance();
    if (!manager || manager->getDMReadyToProceed()) {
        engine::log("Transition check success!");
        transitionScene();
    } else if (manager->getManagerState() == DataManager::kError) {
        engine::log("Transition check error!");
        // Failed work doesn't hold the user on the old screen: the error is cleared and the switch
        // goes ahead.
        manager->clearError();
        transitionScene();
    } else {
        engine::log("Scheduling Transition Check");
        schedule([this](float dt) { checkSceneTransReady(dt); }, kCheckSeconds, kCheckKey);
    }
}

void SceneTransitioner::transitionScene(float) {
    if (done_ || !targetScene_)
        return;
    // The replace below lets go of the scene this node lives in.
    auto self = shared_from_this();
    auto target = std::move(targetScene_);
    done_ = true;
    // The current title already names the screen being entered, so the target takes it, while the
    // tips below are cleared under the previous title.
    const std::string title = SceneManager::getCurrentSceneTitle();
    target->setName(title);
    engine::log("Transitioning To Scene %s", title.c_str());

    // Moved without clean-up: that would drop their listeners and stop the busy wheel.
    DataManager::moveIntoScene(target);
    engine::log("Data Manager Switched Successfully");

    auto tips = TipHost::getNode();
    if (tips) {
        tips->removeFromParentAndCleanup(false);
        TipHost::clearShownTips(SceneManager::getPrevSceneTitle());
        target->addChild(tips, TipHost::kZOrder);
        engine::log("Tip Manager Switched Successfully");
    }

    // Taken out with clean-up, which stops its queue check: restarted here for every screen, games
    // included, not only those that wear the frame.
    if (auto achievements = AchievementHost::getNode()) {
        achievements->removeFromParentAndCleanup(true);
        target->addChild(achievements, AchievementHost::kZOrder);
        AchievementHost::schedulePanelQueue();
        engine::log("Achievement Manager Switched Successfully: %d", int(achievements.use_count()));
    }

    // An effect wraps the target in a transition scene. If that can't be created, the replace
    // below falls back to the bare target, so the switch still happens.
    std::shared_ptr<engine::Scene> shown = target;
    if (effectType_ == "forward") {
        shown = engine::TransitionPageTurn::create(pageTurnDuration_, target, false);
    } else if (effectType_ == "backward") {
        shown = engine::TransitionPageTurn::create(pageTurnDuration_, target, true);
    } else if (effectType_ == "down") {
        shown = engine::TransitionMoveInT::create(1.0f, target);
    }
    engine::Director::getInstance()->replaceScene(shown ? shown : target);
    SceneManager::noteSceneRunning(true);

    if (tips)
        tips->setVisible(true);
    engine::log("Ending Scene Transition...");
    // The flag covers the wait and the replace, not the effect, which may still be running now.
    SceneManager::setIsTransition(false);
}
