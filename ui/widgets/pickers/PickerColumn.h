#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class ColorLayer;
class Label;
class Node;
}  // namespace engine

// One scrolling column of the in-app pickers: a vertical scroll view of text rows (bounce on, no
// glide) under the picker's shared selection bar. Rows fade with their distance from the bar's centre
// line; the row on the bar is the column's pick; a column that was let go settles so that the
// nearest row sits on the bar; code can bring a given row to the bar.
//
// The column keeps its own last scroll time and scrolling-ended flag. What a pick means (a text, a
// month number, one entry of a list) is the picker's business: the operations hand back the row's
// text and the picker stores it.
class PickerColumn {
  public:
    using EventType = engine::ScrollView::EventType;

    // Five rows are visible: a row is a fifth of the picker's height.
    static float rowHeightFor(float pickerHeight) { return pickerHeight / 5.f; }
    // The translucent grey bar across the picker's middle, one row high, at z-order 10.
    static std::shared_ptr<engine::ColorLayer> addSelectionBar(engine::Node& picker, float width,
                                                               float pickerHeight);

    // Adds to `picker` at z-order 5 a column of `size` whose lower-left corner is at `position`, with
    // content `contentHeight` high (at least the column's height) scrolled to its top. Its scroll
    // events go to `listener`.
    PickerColumn(engine::Node& picker, engine::ColorLayer& bar, const engine::Size& size,
                 const engine::Vec2& position, float contentHeight,
                 engine::ScrollView::EventCallback listener);

    engine::ScrollView* getScrollView() const { return view_.get(); }
    const std::shared_ptr<engine::ScrollView>& getScrollViewPtr() const { return view_; }
    engine::Node* getContainer() const { return view_->getInnerContainer(); }
    double getLastScrollTime() const { return lastScrollTime_; }
    bool getScrollEnded() const { return scrollEnded_; }

    // One row per text, top first: row i centred rowHeight * (i + 2.5) below the content's top; a row
    // wider than the content is scaled to 98 % of its width.
    void addRows(const std::vector<std::string>& texts, float rowHeight);
    void removeRows();

    // A scroll event (or a pass asked for by code): notes the time, raises the scrolling-ended flag
    // when the event says so, and fades every row (255 on the bar, 245 less its distance scaled to
    // 245 at half the picker's height, 0 beyond). Returns the text of the row on the bar; when two
    // rows touch the bar, the later one.
    std::optional<std::string> scrolled(EventType event);

    // The settle: nothing within 0.0001 s of the last scroll event or while the flag is down;
    // otherwise clears the flag and moves the content in 0.1 s so that the nearest row (the first of
    // equally near ones) is centred on the bar. Returns that row's text.
    std::optional<std::string> settle();

    // Brings the first row showing `text` onto the bar in 0.019 s, then calls `then`. A move already
    // running on the column is stopped first, so the column ends on this row. False when no row
    // shows the text.
    bool bringToBar(const std::string& text, std::function<void()> then);

    // Tag of the column's own moves (settling and programmatic selection).
    static constexpr int kMoveTag = 6120;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kSelectSeconds = 0.019f;

  private:
    engine::Label* rowAt(size_t index) const;
    float barCentreInContainer() const;
    float rowYInPicker(const engine::Node& row) const;
    void moveContainerBy(float dy, float seconds, std::function<void()> then);

    engine::Node* picker_;
    engine::ColorLayer* bar_;
    std::shared_ptr<engine::ScrollView> view_;
    double lastScrollTime_ = 0.0;
    bool scrollEnded_ = false;
};
