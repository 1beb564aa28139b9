#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/widgets/selectors/LIData.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine
class LabeledButton;

// A square, vertically scrolling grid of labelled icon buttons, one per record, from which the user
// picks one; the chosen icon gets a green check mark. The owner narrows the grid to one tag, hides
// single icons by label and reads the choice with getSelectedItem. The grid takes no touches itself:
// its buttons do, and only those inside the scroll view's window are enabled.
class LabeledIconSelector : public engine::Node {
  public:
    // Frame form: icons are sprite frames of sheets already loaded; N icons per row.
    static std::shared_ptr<LabeledIconSelector> createWithSpriteFrames(const std::vector<LIData>& items,
                                                                       int perRow);
    // Picture-file form.
    static std::shared_ptr<LabeledIconSelector> create(const std::vector<LIData>& items, int perRow);

    void setVisible(bool visible) override;

    using Node::init;
    virtual bool init(const std::vector<LIData>& items, int perRow);
    virtual bool initWithSpriteFrames(const std::vector<LIData>& items, int perRow);
    // The callback of every icon button; null does nothing.
    virtual void selectItem(LabeledButton* button);
    virtual void setSelectedItem(const std::string& label);
    virtual void resetProtections();
    virtual void setEnabled(bool enabled);
    virtual void filterItemsByTag(int tag);
    virtual void hideItemsByLabel(const std::string& label);
    virtual void clearHiddenLabels();
    virtual void updateDisplayLabels();
    virtual void updateLIPositioning();
    virtual std::string getSelectedItem() const { return selectedLabel_; }

    // Where the check mark goes for a button: the icon's lower right.
    engine::Vec2 getCheckPosForLI(const engine::Node* button) const;

    bool getEnabled() const { return enabled_; }
    int getFilterTag() const { return filterTag_; }
    engine::ScrollView* getScroller() const { return scroller_.get(); }
    engine::Sprite* getCheckMark() const { return checkMark_.get(); }
    engine::Sprite* getMoreArrow() const { return moreArrow_.get(); }
    const std::vector<std::shared_ptr<LabeledButton>>& getAllButtons() const { return allButtons_; }
    const std::vector<std::shared_ptr<LabeledButton>>& getShownButtons() const { return shownButtons_; }

    // No tag filter: every record not hidden by label is shown.
    static constexpr int kNoFilter = -1;

  private:
    bool build(const std::vector<LIData>& items, int perRow, bool frames);
    void scrollViewListener();
    bool passesFilter(const LabeledButton& button) const;
    void placeOutOfView(engine::Node& node) const;

    bool enabled_ = true;
    bool protectionsSet_ = false;
    int perRow_ = 2;
    int filterTag_ = kNoFilter;
    std::vector<std::string> hiddenLabels_;
    std::string selectedLabel_;
    std::vector<LIData> items_;
    std::shared_ptr<engine::ScrollView> scroller_;
    std::vector<std::shared_ptr<LabeledButton>> allButtons_;
    std::vector<std::shared_ptr<LabeledButton>> shownButtons_;
    std::shared_ptr<engine::Sprite> checkMark_;
    std::shared_ptr<engine::Sprite> moreArrow_;
};
