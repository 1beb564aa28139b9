#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/BackKeyCloser.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class ClippingRectangleNode;
class ColorLayer;
class Event;
class Sprite;
class Touch;
}  // namespace engine

enum FoldState : int32_t {
    Open = 0,
    Closed = 1,
    Opening = 2,
    Closing = 3,
    FlyingIn = 4,
    Away = 5,
};

// A sheet of paper folded in three: it flies in, unfolds its upper and lower thirds around the
// middle one over a dimmed window, lies open until a release on its tab icon or beside it (or the
// back key), then folds
// shut and flies away downward. Subclasses put their content on the background picture (getMainBG,
// in the picture's own unscaled coordinates); a growing and shrinking clipping frame reveals it third
// by third. The sheet's origin is the centre of the drawn paper.
//
// From the start of the flight in to the start of the flight out the sheet holds the overlay-open
// flag. While it is anywhere but Away it also swallows touches on its own rectangle, so nothing
// beneath reacts to a tap on the flying or folding paper; while Open it takes every touch.
class FoldOutOverlay : public engine::Node {
  public:
    static std::shared_ptr<FoldOutOverlay> create(const engine::Size& size, const std::string& prefix,
                                                  const std::string& iconFile);
    // False when the node fails or one of the pictures (background, flaps, tab icon) is missing.
    virtual bool init(const engine::Size& size, const std::string& prefix, const std::string& iconFile);
    virtual void addEvents();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Starts a visit towards `point` (in the parent's space); only while Away.
    virtual void flyToPoint(const engine::Vec2& point);
    virtual void flyAway(float dt);
    virtual void foldOpen(float dt);
    virtual void finishOpening(float dt);
    virtual void foldClose(float dt);
    virtual void finishClosing(float dt);
    virtual void openViewTop();
    virtual void openingViewTop(float dt);
    virtual void openViewBot();
    virtual void openingViewBot(float dt);
    virtual void closeViewTop();
    virtual void closingViewTop(float dt);
    virtual void closeViewBot();
    virtual void closingViewBot(float dt);

    void onEnter() override;

    FoldState getState() const { return state_; }
    engine::ClippingRectangleNode* getMainView() const { return mainView_.get(); }
    engine::Sprite* getMainBG() const { return mainBG_.get(); }
    engine::Sprite* getTopFold() const { return topFold_.get(); }
    engine::Sprite* getBotFold() const { return botFold_.get(); }
    engine::Sprite* getTabIcon() const { return tabIcon_.get(); }
    engine::ColorLayer* getDimLayer() const { return dimLayer_.get(); }
    const std::string& getBgFile() const { return bgFile_; }
    void setOpenSpeed(float speed) { openSpeed_ = speed; }
    float getOpenSpeed() const { return openSpeed_; }
    float getTopProgress() const { return topProgress_; }
    float getBotProgress() const { return botProgress_; }
    // The tab icon's places while folded and while open, in the sheet's space.
    engine::Vec2 getTabFoldedPlace() const;
    engine::Vec2 getTabOpenPlace() const;
    // The sheet's rectangle in its parent's space: its size centred on its position.
    engine::Rect getSheetRect() const;

    static constexpr int kFlyAwayTag = 5;

  protected:
    // One flight or fold motion: 0.25 s at openSpeed 1.
    float motionTime() const { return 0.25f * openSpeed_; }
    // The time one frame step takes.
    float stepTime() const { return 0.5f * openSpeed_ / fastRate_ + 0.5f * openSpeed_ / slowRate_; }

  private:
    // Advances a frame step's progress by dt; returns f, 1 once the step has ended (and stopped).
    float advance(float& progress, float dt, const std::string& key);
    // Sets the frame's height and lower edge, keeping the picture still on the screen.
    void placeFrame(float height, float lowerEdge);
    engine::Vec2 windowToSheet(const engine::Vec2& windowPoint) const;
    engine::Vec2 leftEdgePlace() const;
    float tabWidth() const;
    float tabHeight() const;

    FoldState state_ = Away;
    std::string bgFile_;
    float openSpeed_ = 1.f;
    float topProgress_ = 0.f;
    float botProgress_ = 0.f;
    float fastRate_ = 4.f;
    float slowRate_ = 3.f;
    std::shared_ptr<engine::ClippingRectangleNode> mainView_;
    std::shared_ptr<engine::Sprite> mainBG_;
    std::shared_ptr<engine::Sprite> topFold_;
    std::shared_ptr<engine::Sprite> botFold_;
    std::shared_ptr<engine::Sprite> tabIcon_;
    std::shared_ptr<engine::ColorLayer> dimLayer_;
    SwallowingListener listener_;
    BackKeyCloser backKey_;
    engine::Size size_;
    engine::Vec2 flapScale_{1.f, 1.f};
    bool touchFromOpen_ = false;  // the claimed touch began while the sheet lay open
};
