#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

// The empty modal pop-up: a dark backdrop over the window, a box in the middle drawn as the app's
// panels are (the rounded slate sheet of the slide-in overlays) and an inner box that holds a derived
// dialog's widgets (placed from its lower-left corner). It slides in from the
// left and out to the right in 0.25 s. From popIn until hideSelf it takes every touch its own widgets
// do not, so nothing beneath it can be used while it shows.
class BlankPopUpBox : public engine::Node {
  public:
    static constexpr float kSlideSeconds = 0.25f;

    static std::shared_ptr<BlankPopUpBox> create();
    bool init() override;

    // Builds the layers once and lays them out; leaves the pop-up hidden.
    virtual void updateView();
    virtual void popIn(engine::Node* sender);
    virtual void popOut(engine::Node* sender);
    virtual void showBlackBG(engine::Node* sender);
    virtual void hideSelf(engine::Node* sender);

    engine::Size getBGWhiteSize() const { return bgWhiteSize_; }
    engine::Size getBGGraySize() const;
    engine::Vec2 getBGGrayPos() const;
    void setBGWhiteSize(const engine::Size& size);

    // From popIn until hideSelf.
    bool isShowing() const { return showing_; }
    engine::Node* getBGWhite() const { return bgWhite_.get(); }
    engine::Node* getBGGray() const { return bgGray_.get(); }
    engine::ColorLayer* getBlackBG() const { return blackBG_.get(); }

    void onEnter() override;

  protected:
    // The listener that takes every touch from popIn to hideSelf; registered on entering a scene.
    void addSwallowListener();

    engine::Size bgWhiteSize_;
    // The sheet (its picture stretched to bgWhiteSize_) and the inner box of the widgets.
    std::shared_ptr<engine::Node> bgWhite_;
    std::shared_ptr<engine::Node> bgGray_;
    std::shared_ptr<engine::ColorLayer> blackBG_;

  private:
    engine::Vec2 centredWhitePos() const;
    void stretchSheet();

    std::shared_ptr<engine::Sprite> sheet_;
    bool showing_ = false;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
