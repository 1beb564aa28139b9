#pragma once
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "shell/SceneManager.h"

// What every busy overlay does on top of its own base: it reports whether it shows in a running
// scene to the scene manager's busy flag, and while visible it takes every touch that reaches it,
// so the dimmed screen below cannot be used.
template <class Base>
class BusyOverlayNode : public Base {
  public:
    ~BusyOverlayNode() override { SceneManager::noteBusyOverlay(this, false); }

    void setVisible(bool visible) override {
        Base::setVisible(visible);
        reportShowing();
    }
    void onEnter() override {
        Base::onEnter();
        reportShowing();
    }
    void onExit() override {
        Base::onExit();
        reportShowing();
    }

  protected:
    void swallowTouchesWhileVisible() {
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return this->isVisibleInTree(); };
        this->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    }

  private:
    void reportShowing() { SceneManager::noteBusyOverlay(this, this->isVisible() && this->isRunning()); }
};
