#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class EventListenerTouchOneByOne;
}  // namespace engine

// The empty modal pop-up: a dark backdrop over the window, a white box in the middle and a grey inner
// box that holds a derived dialog's widgets (placed from its lower-left corner). It slides in from the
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
    engine::ColorLayer* getBGWhite() const { return bgWhite_.get(); }
    engine::ColorLayer* getBGGray() const { return bgGray_.get(); }
    engine::ColorLayer* getBlackBG() const { return blackBG_.get(); }

    void onEnter() override;

  protected:
    // The listener that takes every touch from popIn to hideSelf; registered on entering a scene.
    void addSwallowListener();

    engine::Size bgWhiteSize_;
    std::shared_ptr<engine::ColorLayer> bgWhite_;
    std::shared_ptr<engine::ColorLayer> bgGray_;
    std::shared_ptr<engine::ColorLayer> blackBG_;

  private:
    engine::Vec2 centredWhitePos() const;

    bool showing_ = false;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
