#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/widgets/pickers/PickerColumn.h"

namespace engine {
class ColorLayer;
class ScrollView;
}  // namespace engine

// Several independent columns of texts side by side under one selection bar; each column's row on
// the bar is its pick. No rule joins the columns: whatever combination the user sets is the result.
class MultiPickerDroid : public engine::Node {
  public:
    // Null when a column has no text.
    static std::shared_ptr<MultiPickerDroid> create(const std::vector<std::vector<std::string>>& columns,
                                                    const engine::Size& size);
    // The per-frame step (from 0.5 s after creation): settles the columns that were let go.
    void update(float dt) override;
    virtual bool init(const std::vector<std::vector<std::string>>& columns, const engine::Size& size);

    // Column `index` of `size`, carrying its index as its tag, at i widths from the left.
    engine::ScrollView* buildScrollView(const engine::Size& size, const std::vector<std::string>& texts,
                                        int index);
    // "Out of range" for an index that names no column.
    std::string getSelectedOptionByCol(int index) const;
    // Entry i moves column i; surplus entries are ignored, columns without one stay.
    void setSelectedOptions(const std::vector<std::string>& options);

    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType event);
    void populateScrollerWithData(engine::ScrollView* column, const std::vector<std::string>& texts);
    void selectOptionInScroller(engine::ScrollView* column, const std::string& text);
    void lockToLabel(engine::ScrollView* column);
    void startUpdate(float);
    void adjustTransparency(engine::Node* container);

    size_t getColumnCount() const { return scrollViews_.size(); }
    engine::ScrollView* getScrollView(size_t index) const {
        return index < scrollViews_.size() ? scrollViews_[index].get() : nullptr;
    }
    engine::ColorLayer* getSelectionBar() const { return selectionBar_.get(); }
    float getRowHeight() const { return rowHeight_; }

  private:
    // The column a scroll view is, by its tag; null for a stranger.
    PickerColumn* columnFor(const engine::Node* sender, size_t* index = nullptr) const;

    std::vector<std::vector<std::string>> columns_;
    float rowHeight_ = 0.f;
    std::vector<std::string> selectedOptions_;
    std::vector<std::unique_ptr<PickerColumn>> mechanics_;  // each column's times and flags
    std::vector<std::shared_ptr<engine::ScrollView>> scrollViews_;
    std::shared_ptr<engine::ColorLayer> selectionBar_;
};
