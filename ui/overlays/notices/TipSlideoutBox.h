#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/BackKeyCloser.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class ColorLayer;
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// A framed box that rests just beyond the left or right edge of a screen with only its icon tab
// showing; a tap on the tab slides it in over a dimmed window, another slides it back. The box's
// origin is its lower-left corner; "right" (exactly) makes it belong to the right edge, anything else
// to the left.
//
// While it is out the back key slides it back. While a picker or an overlay is open it takes no touch
// at all. Otherwise, besides the tab, it
// swallows touches on its body while out or sliding and on the dim layer while that shows, so the
// screen beneath does not react to taps meant for the box.
class TipSlideoutBox : public engine::Node {
  public:
    static std::shared_ptr<TipSlideoutBox> create(const std::string& header, const std::string& iconFile,
                                                  const std::string& side, const engine::Size& size);
    virtual bool init(const std::string& header, const std::string& iconFile, const std::string& side,
                      const engine::Size& size);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void slideOut();
    void slideIn();
    bool getIsOut() const { return out_; }
    bool getIsSliding() const { return sliding_; }
    // A pulsing alert mark where the tab meets the box; each call adds another.
    void addGlowEffect(const engine::Color3B& colour);
    void showAllChildren(float dt);
    void hideAllChildren(float dt);
    void finishingSliding(float dt);
    void onEnter() override;

    bool isRightSide() const { return side_ == "right"; }
    float getSlideTime() const { return slideTime_; }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getIcon() const { return icon_.get(); }
    engine::ColorLayer* getDimLayer() const { return dimLayer_.get(); }
    engine::Label* getHeaderLabel() const { return headerLabel_.get(); }

  protected:
    void addEvents();

  private:
    void runSlide(const engine::Vec2& target);

    bool out_ = false;
    bool sliding_ = false;
    float rememberedY_ = 0.f;
    float slideTime_ = 0.5f;
    std::string iconFile_;
    std::string side_ = "left";
    std::string header_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> icon_;
    std::shared_ptr<engine::ColorLayer> dimLayer_;
    std::shared_ptr<engine::Label> headerLabel_;
    SwallowingListener listener_;
    BackKeyCloser backKey_;
};
