// Screen switches with their effects, the shell's busy overlay and the lost-connection bar.
#include <set>

#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "shell/PickerClearer.h"
#include "shell/SceneManager.h"
#include "shell/SceneTransitioner.h"
#include "shell/SnoutlyThinkerLayer.h"

// --- Transitions ---------------------------------------------------------------------------------------

std::shared_ptr<engine::Scene> SceneManager::getShownScene() {
    // During an effect the running scene is the transition itself, so the scene coming in is
    // returned in its place. Otherwise this is the running scene, which is null before the first
    // one runs, so callers must test the result.
    auto running = engine::Director::getInstance()->getRunningScene();
    if (auto transition = std::dynamic_pointer_cast<engine::TransitionScene>(running))
        return transition->getInScene();
    return running;
}

// The effect is a string that SceneTransitioner compares with forward, backward and down; other
// text gives a plain replace. The switch may finish inside this call or wait for the data manager,
// so a caller can't count on the new scene being shown when this returns.
void SceneManager::transitionToScene(const std::shared_ptr<engine::Scene>& scene, const char* effect) {
    if (!scene)
        return;
    // The requested scene is dropped here, not kept for later: the lost-connection run takes its
    // place.
    if (isConnectionLost()) {
        runConnectionLost();
        return;
    }
    dropPictureWait();
    auto* director = engine::Director::getInstance();
    // The first scene has no screen to leave and none to carry a transitioner, so it starts at
    // once, with the effect ignored and without the overlay and clearer added below.
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
        noteSceneRunning(true);
        return;
    }
    // Only the latest switch completes, whichever row asked for the one still waiting.
    SceneTransitioner::cancelWaiting();

    // The target gets its overlay beforehand, hidden and still. It carries the name that
    // showShellOverlay looks up, so a later busy call on this scene reuses it instead of adding a
    // second.
    auto overlay = SnoutlyThinkerLayer::create();
    if (overlay) {
        overlay->setVisible(false);
        overlay->setAnimationActive(false);
        overlay->setPosition(0, 0);
        overlay->setName(kThinkerWheelName);
        scene->addChild(overlay, kThinkerWheelZOrder);
    }

    auto transitioner = SceneTransitioner::create();
    transitioner->setEffectType(effect);
    transitioner->setTargetScene(scene);
    // During an effect the running scene is the transition itself, which goes when the effect ends:
    // the transitioner lives on the scene being shown.
    if (auto shown = getShownScene())
        shown->addChild(transitioner);
    // Effect, target and parent must be in place before this call, because with an idle data
    // manager it runs straight through to the director's replace.
    transitioner->startTransition(true);

    auto clearer = PickerClearer::create();
    clearer->setName(PickerClearer::kName);
    scene->addChild(clearer);
    // The timer holds the clearer weakly, so the callback doesn't keep the node alive and does
    // nothing once it is gone.
    std::weak_ptr<engine::Node> weak = clearer;
    clearer->scheduleOnce(
        [weak](float dt) {
            if (auto node = weak.lock())
                static_cast<PickerClearer&>(*node).clearPickers(dt);
        },
        PickerClearer::kDelay, PickerClearer::kKey);
}

void SceneManager::transitionForwardToScene(const std::shared_ptr<engine::Scene>& scene) {
    transitionToScene(scene, "forward");
}

void SceneManager::transitionBackwardToScene(const std::shared_ptr<engine::Scene>& scene) {
    transitionToScene(scene, "backward");
}

void SceneManager::transitionDownToScene(const std::shared_ptr<engine::Scene>& scene) {
    transitionToScene(scene, "down");
}

void SceneManager::transitionWithoutEffectToScene(const std::shared_ptr<engine::Scene>& scene) {
    // This text matches no effect name in transitionScene, so the target itself goes to the
    // director.
    transitionToScene(scene, "None");
}

// --- Busy overlay --------------------------------------------------------------------------------------

void SceneManager::noteBusyOverlay(const void* overlay, bool showing) {
    // Never destroyed: overlays held by statics report from their destructors at exit.
    static auto* shown = new std::set<const void*>();
    // The addresses serve as keys and are not dereferenced, so an overlay may report from its
    // destructor. A repeated report changes nothing. With A and B showing, hiding A leaves one
    // entry and the thinker stays open; hiding B empties the set and closes it.
    if (showing) {
        shown->insert(overlay);
    } else {
        shown->erase(overlay);
    }
    setThinkerOpen(!shown->empty());
}

namespace {

// Returns the overlay as a raw pointer that the scene owns, or null when there is no scene, the
// data manager has queued actions or the layer can't be made. A caller that needs it later must
// take a weak reference, as runThinkerWheelFor does.
SnoutlyThinkerLayer* showShellOverlay(const std::shared_ptr<engine::Scene>& scene, const std::string& text) {
    if (!scene)
        return nullptr;
    auto manager = DataManager::getInstance();
    // While the data manager works it shows its own indicator.
    if (manager && !manager->getActionQueueEmpty())
        return nullptr;
    // A child of this name but of another type also gives null here, and a new layer is then
    // added.
    auto* layer = dynamic_cast<SnoutlyThinkerLayer*>(scene->getChildByName(SceneManager::kThinkerWheelName));
    if (!layer) {
        auto made = SnoutlyThinkerLayer::create();
        if (!made)
            return nullptr;
        made->setPosition(0, 0);
        made->setName(SceneManager::kThinkerWheelName);
        scene->addChild(made, SceneManager::kThinkerWheelZOrder);
        layer = made.get();
    }
    layer->setWorkingText(text);
    layer->setVisible(true);
    layer->setAnimationActive(true);
    return layer;
}

}  // namespace

void SceneManager::runThinkerWheelIndefWText(const std::string& text) {
    showShellOverlay(getShownScene(), text);
}

void SceneManager::runThinkerWheelFor(float seconds) {
    auto* layer = showShellOverlay(getShownScene(), DataManager::kWorking);
    if (!layer)
        return;
    // The overlay may go before the time is up; the callback then finds nothing to destroy.
    std::weak_ptr<engine::Node> weak = layer->shared_from_this();
    layer->scheduleOnce(
        [weak](float dt) {
            if (auto node = weak.lock())
                static_cast<SnoutlyThinkerLayer&>(*node).destroyThinkerWheel(dt);
        },
        seconds, kThinkerWheelForKey);
}

// --- Lost-connection bar -------------------------------------------------------------------------------

namespace {

// The two sizes are separate so that a taller bar keeps the same letters. With a window 1000 high,
// a tall screen passes 100 and 50: the red strip is placed at y 900, the label is centred at 950
// and its font size is 30.
std::shared_ptr<engine::Node> makeConnectionLostBar(float barHeight, float labelBase) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto bar = engine::Node::create();
    bar->setName(SceneManager::kConnectionLostName);
    auto red = engine::ColorLayer::create(engine::Color4B(224, 32, 39, 255), win.width, barHeight);
    red->setPosition(0, win.height - barHeight);
    bar->addChild(red, 0);
    auto label =
        engine::Label::createWithTTF("No connection found...", "Archer-Bold-Pro.otf", 0.6f * labelBase);
    // If the label can't be created, the red strip is still shown, without words.
    if (label) {
        label->setTextColor(engine::Color4B::white());
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0.5f * win.width, win.height - 0.5f * barHeight);
        bar->addChild(label, 1);
    }
    return bar;
}

}  // namespace

void SceneManager::displayConnectionLost() {
    auto scene = getShownScene();
    // The bar is found by its name, so repeated calls while it is up add no second one.
    if (!scene || scene->getChildByName(kConnectionLostName))
        return;
    const float basic = 0.05f * engine::Director::getInstance()->getWinSize().height;
    const float height = UITools::getIsTall() ? 2.f * basic : basic;
    scene->addChild(makeConnectionLostBar(height, basic), kConnectionLostZOrder);
}

void SceneManager::addConnectionLostToNode(engine::Node* node) {
    if (!node || node->getChildByName(kConnectionLostName))
        return;
    // Here the bar keeps the single height, 5 percent of the window, even where
    // displayConnectionLost doubles it.
    const float basic = 0.05f * engine::Director::getInstance()->getWinSize().height;
    node->addChild(makeConnectionLostBar(basic, basic), kConnectionLostZOrder);
}

// --- Start-up wiring -----------------------------------------------------------------------------------

void SceneManager::installBusyLayers() {
    // Each call of the factory makes a new layer, handed over as a BusyLayer.
    DataManager::setBusyLayerFactory(
        [] { return std::static_pointer_cast<BusyLayer>(SnoutlyThinkerLayer::create()); });
}

void SceneManager::installSwitches() {
    ShellState::setSignInSwitch([] { SceneManager::runUnlock(); });
    ShellState::setConnectionLostSwitch([] { SceneManager::runConnectionLost(); });
}
