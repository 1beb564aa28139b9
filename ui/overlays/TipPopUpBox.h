#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/touch/BackKeyCloser.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// Where the bubble sits relative to its origin, the point it explains.
enum TPUB_Orientation : int32_t {
    TPUB_BELOW = 0,  // pointer up, bubble below the point
    TPUB_ABOVE = 1,  // pointer down, bubble above
    TPUB_RIGHT = 2,  // bubble to the right
    TPUB_LEFT = 3,   // bubble to the left
};

// The "Quick Tip" bubble: a speech bubble (square, or shaped around its text) with a pointer, a title,
// the tip's text hanging from under the title, and a close cross. Shown once per flag key: setKeyToCheck()
// removes the bubble at once when the settings store already holds true under the key; the cross stores true
// there and closes it. A tap on the body, the back key or handleTouchClose() closes it without storing
// anything, so the tip comes back next time.
class TipPopUpBox : public engine::Node {
  public:
    // `body`: the body's size, one of bodySizes(text); empty for the square.
    static std::shared_ptr<TipPopUpBox> create(const std::string& text, TPUB_Orientation orientation,
                                               const engine::Size& body = engine::Size());
    virtual bool init(const std::string& text, TPUB_Orientation orientation, const engine::Size& body);

    // The body's square side, the reach from the pointer's tip to the body, and how far the body may
    // slide along its side before the pointer would leave its edge.
    static float bodySide();
    static float pointerReach();
    static float slideLimit();
    // The fonts a tip lays its title and its text out in.
    static std::vector<engine::Label::TextSpec> fonts();
    // The body's shapes for a text, narrowest first, each as tall as its title and its text wrapped to
    // its width: only those holding the text at its normal size (a block no taller than the square
    // holds before it would shrink its text), each wider one shorter; a text too long for every shape
    // gets the widest, as tall as the text. All fit the window's width.
    static std::vector<engine::Size> bodySizes(const std::string& text);
    // The fonts, sizes and texts a bubble for this text lays out (its shapes' too), for laying them out
    // ahead on a worker.
    static std::vector<engine::Label::TextSpec> textSpecs(const std::string& text);
    // How much of its length along its side a body may slide.
    static constexpr float kSlideShare = 0.4f;
    // Slides the body (and what is on it) along its side, the pointer staying where it points: along x
    // for a bubble above or below, along y for one to the right or left.
    void setBodyShift(float shift);
    float getBodyShift() const { return bodyShift_; }
    // The window box of what the bubble explains, as its tip manager placed it.
    void setTargetBox(const engine::Rect& box) { targetBox_ = box; }
    const engine::Rect& getTargetBox() const { return targetBox_; }

    // Sets the bubble's own opacity and that of every direct child.
    void setOpacity(uint8_t opacity) override;

    // Keeps the key; when the store holds true under it, the bubble leaves its parent at once (with
    // clean-up). Call it after adding the bubble to its parent.
    void setKeyToCheck(const std::string& key);
    // The close cross: stores true under the key (when there is one) and flushes, then closes.
    void menuButtonClose();
    // Closes without storing the flag.
    void handleTouchClose();
    // Stores true under the key and flushes, without closing.
    void setKeyTrue();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    const std::string& getText() const { return text_; }
    TPUB_Orientation getOrientation() const { return orientation_; }
    const std::string& getKeyToCheck() const { return keyToCheck_; }
    // True from the start of the closing animation until the bubble has left its parent.
    bool isClosing() const { return closing_; }
    // The close cross, u by u, with a touch area of 3u by 3u centred on it.
    DoubleAreaButton* getCloseButton() const { return closeButton_.get(); }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getPointer() const { return pointer_.get(); }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getTextLabel() const { return textLabel_.get(); }

    static constexpr const char* kTitle = "Quick Tip";
    static constexpr float kCloseSeconds = 0.4f;

  private:
    void addEvents();
    void closeAnimation();

    std::string text_;
    TPUB_Orientation orientation_ = TPUB_ABOVE;
    std::string keyToCheck_;
    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::Label> textLabel_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> pointer_;
    std::shared_ptr<DoubleAreaButton> closeButton_;
    BackKeyCloser backKey_;
    bool closing_ = false;
    float bodyShift_ = 0.f;
    engine::Rect targetBox_;
};
