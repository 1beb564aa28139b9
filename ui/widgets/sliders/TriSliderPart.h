#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Sprite;
}

// One hanging scale of the income split: a plate with the mascot standing in it, hung on a rope from
// the part's origin. Dragging the plate down puts money on it, up takes money off; the rope lengthens
// and the figure and plate grow with the share. Amounts are whole cents.
class TriSliderPart : public ButtonBase {
  public:
    using Callback = SenderCallback<TriSliderPart>;
    static std::shared_ptr<TriSliderPart> create(const std::string& type, int64_t totalCents,
                                                 const engine::Size& size, Callback callback);
    virtual bool init(const std::string& type, int64_t totalCents, const engine::Size& size,
                      Callback callback);

    void setValueRemaining(int64_t cents) { valueRemaining_ = cents; }
    int64_t getValueRemaining() const { return valueRemaining_; }
    int64_t getCurrentValue() const { return currentValue_; }
    // Never below 0; redraws.
    void setCurrentValue(int64_t cents);
    const std::string& getType() const { return type_; }
    int64_t getTotal() const { return total_; }

    void handleTouch(const engine::Vec2& point);
    void swaySwing(float dt = 0.f);
    // Draws a share between 0 and 1 of the income.
    void adjustToNewPercent(float share);
    void scalePig(float dt = 0.f);

    // The snapping step of Save and Give for an income, in cents; 0 when they do not snap.
    static int64_t stepFor(int64_t totalCents);

    engine::Sprite* getPlate() const { return plate_.get(); }
    engine::Sprite* getFigure() const { return figure_.get(); }
    engine::Sprite* getRope() const { return rope_.get(); }

    static constexpr const char* kSheet = "BankSpriteSheet.plist";
    static constexpr const char* kDragSound = "menuswipe.mp3";

  protected:
    RefusalRules refusalRules() const override { return {}; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    engine::Vec2 inParent(const engine::Touch& touch) const;
    bool snaps() const;
    float plateHeight() const;

    bool dragSoundPlayed_ = false;
    int64_t total_ = 0;
    int64_t valueRemaining_ = 0;
    int64_t currentValue_ = 0;
    std::string type_;
    float baseFigureScale_ = 1.f, largestFigureScale_ = 2.f;
    float basePlateScale_ = 1.f, largestPlateScale_ = 2.f;
    Callback callback_;
    engine::Vec2 lastTouch_;
    std::shared_ptr<engine::Sprite> figure_, plate_, rope_;
};
