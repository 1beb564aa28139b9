#pragma once
#include <memory>
#include <vector>

#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Sprite;
}

// A finger-signature pad: a signature line the pad's size on which the finger's path is drawn by
// stamping a pen-stroke picture at each touch point and at 19 evenly spaced points between
// consecutive ones, so a fast stroke still draws a continuous line. It offers no clearing.
class SVPen : public ButtonBase {
  public:
    static std::shared_ptr<SVPen> create(const engine::Size& padSize);
    virtual bool init(const engine::Size& padSize);

    bool hasDrawn() const { return drawn_; }
    // Shows the red signature line (nothing turns it back).
    void notSigned();
    void insertIntermediatePoints(const engine::Vec2& from, const engine::Vec2& to);
    static std::vector<engine::Vec2> getIntermediatePoints(const engine::Vec2& from, const engine::Vec2& to);
    static float getAngleBtwnPts(const engine::Vec2& a, const engine::Vec2& b);
    static engine::Vec2 getPointAtDistWithAngle(const engine::Vec2& p, float angle, float distance);
    virtual void handleUserTouch(engine::Touch* touch);

    const std::vector<std::shared_ptr<engine::Sprite>>& getStrokes() const { return strokes_; }
    engine::Sprite* getSignatureLine() const { return signatureLine_.get(); }

    static constexpr const char* kSheet = "SVPenSS.plist";

  protected:
    RefusalRules refusalRules() const override { return {}; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    bool inside(const engine::Vec2& local) const;
    void stamp(const engine::Vec2& at);

    std::vector<std::shared_ptr<engine::Sprite>> strokes_;
    engine::Size stampSize_;
    engine::Size padSize_;
    std::shared_ptr<engine::Sprite> signatureLine_;
    engine::Vec2 lastPoint_;
    bool drawn_ = false;
};
