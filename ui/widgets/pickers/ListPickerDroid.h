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

// The one-column picker drawn in the app: a column of text rows the user drags under a translucent
// selection bar; the row on the bar is the picked value. It calls nobody: the owner reads
// getSelectedOption when the user confirms. Starts on the first option.
class ListPickerDroid : public engine::Node {
  public:
    // Null for an empty list of options.
    static std::shared_ptr<ListPickerDroid> create(const std::vector<std::string>& options,
                                                   const engine::Size& size);
    // The per-frame step (from 0.5 s after creation): settles a column that was let go.
    void update(float dt) override;
    virtual bool init(const std::vector<std::string>& options, const engine::Size& size);
    // Moves to the option when it is one of the options; otherwise nothing.
    virtual void setSelectedOption(const std::string& option);
    // A new list (an empty one is ignored): rows rebuilt, the content keeps its size and place.
    virtual void setOptions(const std::vector<std::string>& options);

    std::string getSelectedOption() const { return selectedOption_; }
    const std::vector<std::string>& getOptions() const { return options_; }
    float getRowHeight() const { return rowHeight_; }
    engine::ScrollView* getScrollView() const { return column_->getScrollView(); }
    engine::ColorLayer* getSelectionBar() const { return selectionBar_.get(); }

    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType event);
    void populateScrollerWithData(engine::ScrollView* column, const std::vector<std::string>& texts);
    void selectOptionInScroller(engine::ScrollView* column, const std::string& text);
    void lockToLabel(engine::ScrollView* column);
    void startUpdate(float);
    // Re-runs the listener for the column whose content `container` is, as a scroll.
    void adjustTransparency(engine::Node* container);

  private:
    std::vector<std::string> options_;
    float rowHeight_ = 0.f;
    std::string selectedOption_;
    std::shared_ptr<engine::ColorLayer> selectionBar_;
    std::unique_ptr<PickerColumn> column_;
};
