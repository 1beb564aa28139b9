#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/selectors/GenericSelectorData.h"

namespace engine {
class Sprite;
}
class GenericSelectorButton;

// The sliding row of avatars on a full-width bar: the ends of the bar slide it by one place, a
// finger drags it, a tap chooses an avatar. Holding a "Player" avatar for a second, once the screen
// has given a bucket, enters delete mode: the screen darkens, the bucket shows, the avatar wiggles and
// follows the finger, and dropping it on the bucket hands it to the bucket callback.
//
// The selector's origin is the left end of the bar, on its horizontal centre line. It shares the
// button family's touch plumbing (a swallowing one-by-one listener that survives a clean-up).
class GenericSelector : public ButtonBase {
  public:
    // Receives the avatar dropped on the delete bucket.
    using Callback = std::function<void(GenericSelectorButton*)>;
    static std::shared_ptr<GenericSelector> create(const std::vector<GenericSelectorData>& records);
    ~GenericSelector() override;

    void setOpacity(uint8_t opacity) override;
    using Node::init;
    // Records whose avatar cannot be built are left out.
    virtual bool init(const std::vector<GenericSelectorData>& records);

    // Until a bucket is set, touches on the avatars are not claimed (only the bar's ends work).
    void enableDeleteBucket(const std::shared_ptr<engine::Sprite>& bucket, Callback callback);
    void removeButtonByCaption(const std::string& caption);
    void repositionButtons();
    void setAlertByPlayerName(const std::string& name, bool on);
    void setMissedByPlayerName(const std::string& name, bool on);

    void slideLeft(float distance);
    void slideRight(float distance);
    // As the slides, but the row jumps at once.
    void moveLeft(float distance);
    void moveRight(float distance);
    void nudgeLeft();
    void nudgeRight();
    // One drag step of `step` points (positive: the row moves left), within the drag bounds.
    void setToPosition(float step);
    void enterDeleteMode();
    void endDeleteMode();
    void unlockButtons(float = 0.f);

    const std::vector<std::shared_ptr<GenericSelectorButton>>& getButtons() const { return buttons_; }
    engine::Node* getRowNode() const { return rowNode_.get(); }
    bool getIsSliding() const { return isSliding_; }
    // The arrows at the bar's ends that show more avatars lie beyond that end; each shown only while
    // some avatar there is not wholly in the window.
    engine::Sprite* getMoreLeftHint() const { return moreLeft_.get(); }
    engine::Sprite* getMoreRightHint() const { return moreRight_.get(); }
    // Run after each frame's actions have moved the row, so no frame draws a stale hint or name.
    void updateScrollHints(float = 0.f);
    void onEnter() override;
    void onExit() override;
    bool getDeleteArmed() const { return deleteArmed_; }
    // A slide (not a nudge) is moving the row.
    bool isSlideRunning() const;

    static constexpr int kSlideTag = 666;
    static constexpr const char* kHoldKey = "unlockButtons";
    static constexpr const char* kSwipeSound = "menuswipe.mp3";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    GenericSelectorButton* buttonAt(const engine::Vec2& worldPoint) const;
    GenericSelectorButton* findByCaption(const std::string& caption) const;
    engine::Vec2 slotFor(size_t index) const;
    // The move a slide of `distance` makes from where the row is, within the slide bounds.
    float slideMove(float distance, bool left) const;
    void runSlide(float move);
    void runNudge(float first, float second);
    void cancelHold();

    std::vector<std::shared_ptr<GenericSelectorButton>> buttons_;
    engine::Rect rightZone_;
    engine::Rect leftZone_;
    float swipeThreshold_ = 0.f;
    bool isSliding_ = false;
    Callback bucketCallback_;
    engine::Vec2 lastTouch_;
    engine::Vec2 homePosition_;
    bool deleteArmed_ = false;
    std::weak_ptr<GenericSelectorButton> heldButton_;
    std::shared_ptr<engine::Node> rowNode_;
    // The screen's sprite: it may go before the selector does.
    std::weak_ptr<engine::Sprite> deleteBucket_;
    float winWidth_ = 0.f;
    std::shared_ptr<engine::Sprite> moreLeft_;
    std::shared_ptr<engine::Sprite> moreRight_;
    int hintsHook_ = 0;  // the director's after-update hook while in a scene
};
