#pragma once
#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"

// Tells the scene manager's busy flag whether `overlay` shows (BusyOverlayNode.cpp); out of line, so a
// busy overlay's header does not include the scene manager.
void noteBusyOverlayShowing(const void* overlay, bool showing);

// What every busy overlay does on top of its own base: it reports whether it shows in a running
// scene to the scene manager's busy flag, and while visible it takes every touch that reaches it,
// so the dimmed screen below cannot be used.
template <class Base>
class BusyOverlayNode : public Base {
  public:
    ~BusyOverlayNode() override { noteBusyOverlayShowing(this, false); }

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
    void reportShowing() { noteBusyOverlayShowing(this, this->isVisible() && this->isRunning()); }
};
