#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Label;
}

// A slim bar that chooses one of several short texts shown on five fixed slots: the chosen one in
// the centre with a soft shadow, its neighbours dimmed, the rest parked out of sight. A swipe or a tap
// on either end of the bar slides every text one slot; a tap on a dimmed neighbour chooses it. The
// callback runs 0.2 s after a slide and at once after a tapped choice; the owner reads getSelected.
//
// The selector's origin is the left end of the bar, on its centre line. It shares the button family's
// touch plumbing (a swallowing one-by-one listener that survives a clean-up).
class PageSelector : public ButtonBase {
  public:
    using Callback = SenderCallback<PageSelector>;
    // The neighbours' opacity: dimmed beside the choice, yet still readable on the bar.
    static constexpr uint8_t kDimmedOpacity = 215;

    // A bar over the window's width.
    static std::shared_ptr<PageSelector> create(const std::vector<std::string>& options, Callback callback);
    static std::shared_ptr<PageSelector> create(const std::vector<std::string>& options, Callback callback,
                                                const engine::Size& size);
    using Node::init;
    virtual bool init(const std::vector<std::string>& options, Callback callback);
    virtual bool init(const std::vector<std::string>& options, Callback callback, const engine::Size& size);

    const std::string& getSelected() const { return selectedText_; }
    // Brings that text to the centre at once and makes it the choice, with no callback.
    void selectOption(const std::string& text);
    std::vector<std::string> getOptions() const;
    void setOptions(const std::vector<std::string>& options);
    void clearOptions();
    void setEnabled(bool on) { enabled_ = on; }
    bool getEnabled() const { return enabled_; }
    void setType(const std::string& t) { type_ = t; }
    const std::string& getType() const { return type_; }

    // "left" brings the next text to the centre, "right" the one before.
    void slideSelector(const std::string& direction);
    void positionLeft(float = 0.f);
    void positionRight(float = 0.f);
    void positionSelector(const std::string& direction);
    void activateMenuCallback(float = 0.f);

    const std::vector<std::shared_ptr<engine::Label>>& getLabels() const { return labels_; }
    const std::array<engine::Vec2, 5>& getSlots() const { return slots_; }

    static constexpr int kCentre = 2;
    static constexpr const char* kCallbackKey = "activateMenuCallback";
    static constexpr const char* kFont = "Archer-Semibold.otf";

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return enabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    bool build(const std::vector<std::string>& options, Callback callback, float width, float height);
    void buildLabels();
    int slotOf(const engine::Label& label, int from, int to) const;
    bool exactlyOn(const engine::Label& label, int slot) const;
    // One slot in `direction` (-1 left, +1 right) with the slide's restyling; false when at the end.
    bool shift(int direction, bool animated, bool onlyExact);
    void styleSelected(engine::Label& label);
    void styleDimmed(engine::Label& label);
    void slideBySign(float d);
    engine::Vec2 inParent(const engine::Touch& touch) const;

    bool enabled_ = true;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    std::vector<std::string> options_;
    std::string type_;
    std::string selectedText_;
    std::array<engine::Vec2, 5> slots_{};
    Callback callback_;
    engine::Vec2 touchStart_;
    double lastPageTime_ = 0.0;
    bool hasPaged_ = false;
    float swipeThreshold_ = 0.f;
    engine::Rect rightZone_;
    engine::Rect leftZone_;
    float fontSize_ = 0.f;
};
