/*
 * Runs the frame loop and switches scenes. tick drains posted tasks, then steps the scheduler,
 * actions, hooks and any transition, and draws last, so a switch made during the tick shows in the
 * same frame. replaceScene either swaps scenes at once or hands over to startTransition, which
 * makes the transition the running scene and keeps the old scene entered until finishTransition.
 * The scene pointers are updated before the scenes' callbacks run, so a callback that asks for the
 * running scene gets the new one.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes held in statics may be released after main returns, and their
    // destructors still reach the director.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : eventDispatcher_(std::make_unique<EventDispatcher>()) {}
// Defined here, where EventDispatcher is a complete type, as the unique_ptr needs in order to
// delete it.
Director::~Director() = default;

void Director::runWithScene(const std::shared_ptr<Scene>& scene) {
    if (runningScene_)
        log("Director: runWithScene with a scene running; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) {
        log("Director: replaceScene with no scene ignored");
        return;
    }
    if (scene == runningScene_)
        return;
    if (transition_)
        finishTransition();
    // Finishing the transition made its incoming scene the running one, which may be the very
    // scene asked for.
    if (scene == runningScene_)
        return;
    if (scene->getParent()) {
        log("Director: a scene that is a child of another node cannot run");
        return;
    }
    if (auto transition = std::dynamic_pointer_cast<TransitionScene>(scene)) {
        startTransition(transition);
        return;
    }
    std::shared_ptr<Scene> old = std::move(runningScene_);
    runningScene_ = scene;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    // `old` is released here, after the new scene has entered.
}

void Director::startTransition(const std::shared_ptr<TransitionScene>& transition) {
    std::shared_ptr<Scene> in = transition->getInScene();
    if (!in || in == runningScene_ || in->getParent()) {
        log("Director: transition to a scene that is running or inside another node ignored");
        return;
    }
    // With nothing to switch from, the new scene simply starts.
    if (!runningScene_) {
        replaceScene(in);
        return;
    }
    transition->out_ = runningScene_;
    transition->elapsed_ = 0.f;
    transition->setContentSize(winSize_);
    transition_ = transition;
    runningScene_ = transition;
    // The input setting is saved so that finishTransition can put it back; input that was already
    // off stays off afterwards.
    inputWasEnabled_ = eventDispatcher_->isEnabled();
    eventDispatcher_->setEnabled(false);
    // A transition started by the scheduler, an action or a hook skips this tick's dt, which
    // passed before it began. Tasks drained at the top of tick run before inTick_ is set, so a
    // transition they start is stepped at once.
    skipTransitionStep_ = inTick_;
    transition->out_->onExitTransitionDidStart();
    transition->onEnter();
    in->onEnter();
    // The callbacks above may have finished or replaced this transition already, so it is ended
    // only if it is still the current one.
    if (transition_ == transition && transition->getDuration() <= 0.f)
        finishTransition();
}

void Director::finishTransition() {
    // Moving the pointer out first makes a nested call return at once and lets isInTransition
    // report false during the callbacks below.
    std::shared_ptr<TransitionScene> transition = std::move(transition_);
    if (!transition)
        return;
    std::shared_ptr<Scene> out = std::move(transition->out_);
    std::shared_ptr<Scene> in = transition->in_;
    runningScene_ = in;
    eventDispatcher_->setEnabled(inputWasEnabled_);
    transition->onExit();
    transition->cleanup();
    // The incoming scene is let go only after the transition has exited and been cleaned up; the
    // local pointer and runningScene_ still hold it.
    transition->in_.reset();
    if (out) {
        out->onExit();
        out->cleanup();
    }
    in->onEnterTransitionDidFinish();
    // The old scene is let go here; it is freed unless someone else still holds it.
}

void Director::setWinSize(const Size& size) {
    winSize_ = size;
    if (runningScene_)
        runningScene_->setContentSize(size);
}

void Director::tick(float dt) {
    drainEngineThreadQueue();
    if (!animating_)
        return;
    // Written as a negation so that NaN becomes 0 as well as negative values.
    if (!(dt > 0.f))
        dt = 0.f;
    inTick_ = true;
    scheduler_.update(dt);
    actionManager_.update(dt);
    if (!afterUpdate_.empty()) {
        // The loop runs over a copy, so hooks may add or remove hooks. One added now first runs
        // next tick, and one removed now may still run this tick.
        auto hooks = afterUpdate_;
        for (auto& [id, hook] : hooks) hook(dt);
    }
    if (transition_) {
        if (skipTransitionStep_) {
            skipTransitionStep_ = false;
        } else {
            transition_->elapsed_ += dt;
            // A little slack, so that frames adding up to the duration end it.
            if (transition_->elapsed_ + 1e-5f >= transition_->getDuration())
                finishTransition();
        }
    }
    inTick_ = false;
    drawScene();
    ++totalFrames_;
}

void Director::drawScene() {
    if (!renderer_ || !runningScene_)
        return;
    // Holds the scene for the whole draw, even if the render hook causes it to be replaced.
    std::shared_ptr<Scene> scene = runningScene_;
    renderer_(*scene);
}

void Director::mainLoop() {
    double now = Clock::monotonicSeconds();
    double dt = resetClockBase_ ? 0.0 : now - lastLoopTime_;
    resetClockBase_ = false;
    lastLoopTime_ = now;
    tick(float(std::max(0.0, dt)));
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0)
        animationInterval_ = seconds;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    // Only a real resume resets the clock. After 50 seconds away the next mainLoop passes dt = 0,
    // not 50, while a repeated call during animation loses no time.
    if (!animating_)
        resetClockBase_ = true;
    animating_ = true;
}

int Director::addAfterUpdateHook(std::function<void(float)> hook) {
    int id = nextHookId_++;
    afterUpdate_.emplace_back(id, std::move(hook));
    return id;
}

void Director::removeAfterUpdateHook(int id) {
    afterUpdate_.erase(std::remove_if(afterUpdate_.begin(), afterUpdate_.end(),
                                      [id](const auto& h) { return h.first == id; }),
                       afterUpdate_.end());
}

void Director::reset() {
    if (transition_) {
        std::shared_ptr<TransitionScene> transition = std::move(transition_);
        std::shared_ptr<Scene> out = std::move(transition->out_);
        if (out) {
            out->onExit();
            out->cleanup();
        }
        transition->onExit();
        // The incoming scene becomes the running one, so the code below ends it like any other
        // scene.
        runningScene_ = transition->in_;
        transition->in_.reset();
    }
    skipTransitionStep_ = false;
    inputWasEnabled_ = true;
    std::shared_ptr<Scene> old = std::move(runningScene_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Released before the clearing below, so that tasks or schedules its destructors add are
    // dropped too.
    old.reset();
    // Tasks left by the last test may refer to what it has destroyed.
    discardEngineThreadQueue();
    scheduler_.clear();
    actionManager_.clear();
    eventDispatcher_->clear();
    renderer_ = nullptr;
    // nextHookId_ keeps counting, so an id from before the reset cannot remove a hook added later.
    afterUpdate_.clear();
    winSize_ = {kDefaultWidth, kDefaultHeight};
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    resetClockBase_ = true;
    totalFrames_ = 0;
}

void Director::nodeCleanedUp(Node* node) {
    eventDispatcher_->removeEventListenersForTarget(node);
}
void Director::nodeDestroyed(Node* node) {
    eventDispatcher_->removeEventListenersForTarget(node);
}

}  // namespace engine
