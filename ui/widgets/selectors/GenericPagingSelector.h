#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/selectors/GenericPageSelectorData.h"

class GenericSelectorButton;

// A full-width bar of avatars on five fixed slots that turns one page at a time: the avatar in the
// centre slot is the selected one, standing in a bright choice ring that stays at the centre, its
// neighbours' pictures plainly dimmed, the rest parked outside the window. A swipe or a tap on either
// end of the bar turns a page; 0.2 s after a turn the new centre avatar's callback runs. Tapping an
// avatar selects nothing: what stands in the ring is the choice.
//
// The selector's origin is the left end of the bar, on its centre line. It shares the button family's
// touch plumbing (a swallowing one-by-one listener that survives a clean-up).
class GenericPagingSelector : public ButtonBase {
  public:
    // The neighbours' pictures, plainly dimmed beside the choice; their captions stay readable.
    static constexpr uint8_t kDimmedOpacity = 110;
    static constexpr uint8_t kDimmedCaptionOpacity = 215;
    static constexpr const char* kChoiceRing = "AvatarChoiceRing.png";

    static std::shared_ptr<GenericPagingSelector> create(const engine::Size& buttonSize,
                                                         const std::vector<GenericPageSelectorData>& records);
    using Node::init;
    // Records whose avatar cannot be built are left out.
    virtual bool init(const engine::Size& buttonSize, const std::vector<GenericPageSelectorData>& records);

    GenericSelectorButton* getSelected() const { return selected_; }
    std::vector<std::shared_ptr<GenericSelectorButton>> getAllButtons() const { return buttons_; }
    // Brings the avatar with that caption to the centre at once, with no callback (an unknown caption
    // brings the first).
    void selectOption(const std::string& caption);
    // The ring around the centre slot that marks the choice.
    engine::Node* getChoiceRing() const { return choiceRing_.get(); }
    void setAlertByPlayerName(const std::string& name, bool on);
    void setMissedByPlayerName(const std::string& name, bool on);

    // Animated turns: left brings the next entry to the centre.
    void pageLeft(float = 0.f);
    void pageRight(float = 0.f);
    // The same moves at once, without throttle, sound or callback.
    void positionLeft(float = 0.f);
    void positionRight(float = 0.f);
    void activateMenuCallback(float = 0.f);
    void nudgeLeft(float = 0.f) {}
    void nudgeRight(float = 0.f) {}

    const std::array<engine::Vec2, 5>& getSlots() const { return slots_; }

    static constexpr int kCentre = 2;
    static constexpr const char* kCallbackKey = "activateMenuCallback";
    static constexpr const char* kSwipeSound = "menuswipe.mp3";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    // The slot a button is at (within a point), among those from `from`; -1 when none.
    int slotOf(const GenericSelectorButton& button, int from, int to) const;
    // Moves every button one slot (-1 left, +1 right); animated or at once.
    void turn(int direction, bool animated);
    bool atEnd(int direction) const;
    bool turnPage(int direction);
    static void dim(GenericSelectorButton& button, bool dimmed);
    void swipe(const engine::Vec2& point);

    engine::Rect rightZone_;
    engine::Rect leftZone_;
    engine::Size buttonSize_;
    float swipeThreshold_ = 0.f;
    std::array<engine::Vec2, 5> slots_{};
    double lastPageTime_ = 0.0;
    engine::Vec2 touchStart_;
    bool hasPaged_ = false;
    GenericSelectorButton* selected_ = nullptr;  // one of buttons
    std::shared_ptr<engine::Node> choiceRing_;
    std::vector<std::shared_ptr<GenericSelectorButton>> buttons_;
};
