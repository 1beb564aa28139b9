#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Sprite;
}
class SpinnerSelectorWedge;

// The games hub's wheel: five coloured wedges, one per game, on a disc that follows the finger, keeps
// turning after a fling and always settles with one icon exactly under the pointer at the top. The
// wedge whose icon is within 36 degrees of the top is selected: the centre button takes its colour and
// icon, and a tick plays at each change. A centre tap, or a quick second tap on a wedge, confirms
// through the selection callback; the owner then reads getSelectedGame.
//
// The wheel's position is its centre. Its listener takes touches on the wheel without swallowing
// them, so what lies behind still hears them.
class SpinnerSelectorWheel : public ButtonBase {
  public:
    using Callback = SenderCallback<SpinnerSelectorWheel>;
    // Null for no games or more than five.
    static std::shared_ptr<SpinnerSelectorWheel> create(float radius, const std::vector<std::string>& games);
    void update(float dt) override;
    using Node::init;
    virtual bool init(float radius, const std::vector<std::string>& games);

    SpinnerSelectorWedge* getSelectedWedge() const;
    const std::string& getSelectedGame() const { return selectedGame_; }
    void enableTouchSelection(Callback callback);
    void disableTouchSelection();

    void handleTouch(engine::Touch* touch);
    void calculateWheelSpin(const std::string& horizontal, const std::string& vertical, float dx, float dy);
    static float calculateDegreeValue(float distance, double halfCircumference);
    void rotateWheel(float degrees);
    // Turns the icon at `point` (from the wheel's centre) to the top.
    void rotateToPoint(const engine::Vec2& point);
    void lockInToSelected(float = 0.f);
    void finishSpin();

    float getRadius() const { return radius_; }
    engine::Node* getWheelDisc() const { return wheelDisc_.get(); }
    engine::Sprite* getCenterButton() const { return centerButton_.get(); }
    engine::Sprite* getCenterIcon() const { return centerIcon_.get(); }
    const std::vector<std::shared_ptr<SpinnerSelectorWedge>>& getWedges() const { return wedges_; }
    float getSpinDuration() const { return spinDuration_; }
    float getSwipeTotal() const { return swipeTotal_; }

    static constexpr const char* kSettleKey = "lockInToSelected";
    static constexpr const char* kTickSound = "menutick.mp3";
    // The icon angles (degrees) of the selection window around the top.
    static constexpr float kWindowLow = 54.f;
    static constexpr float kWindowHigh = 126.f;

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // A drag taken away (another claimer, the screen leaving) settles on the nearest icon.
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    // Turns the disc so that an icon at angle `a` comes to the top, at 1.5 s per half turn.
    void turnToTop(float angle);
    engine::Vec2 centreInWindow() const;
    static float angleOf(const engine::Vec2& point);

    float radius_ = 0.f;
    double spinStartTime_ = 0.0;
    double releaseTime_ = 0.0;
    double swipeStartTime_ = 0.0;
    float spinDuration_ = 0.f;
    float swipeTotal_ = 0.f;
    engine::Vec2 lastTouchPoint_;
    engine::Vec2 releasePoint_;
    bool touchSelectionEnabled_ = false;
    Callback selectionCallback_;
    std::string selectedGame_ = "none";
    std::vector<std::shared_ptr<SpinnerSelectorWedge>> wedges_;
    std::shared_ptr<engine::Node> wheelDisc_;
    std::shared_ptr<engine::Sprite> centerButton_;
    std::shared_ptr<engine::Sprite> centerIcon_;
};
