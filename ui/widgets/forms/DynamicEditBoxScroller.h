#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/widgets/forms/EBInfo.h"

namespace engine {
class ColorLayer;
class ScrollView;
}  // namespace engine

class LabeledEditBox;

// A scrolling form: a column of labeled edit boxes, one per record, with thin white rules between
// them and a white bar above and below the view, read back as the records with their texts filled
// in. Its size is 0.95 of the design box's width by half its height, origin at the lower-left.
class DynamicEditBoxScroller : public engine::Node {
  public:
    static std::shared_ptr<DynamicEditBoxScroller> create(const std::vector<EBInfo>& records);
    using Node::init;
    virtual bool init(const std::vector<EBInfo>& records);
    virtual void setEditBoxes(const std::vector<EBInfo>& records);
    virtual void setEnabled(bool enabled);
    virtual std::vector<EBInfo> getAllEBInfo();

    void scrollViewListener(engine::Node* sender, int eventType);
    void resetProtections();
    bool isEnabled() const { return enabled_; }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    const std::vector<std::shared_ptr<LabeledEditBox>>& getEditBoxes() const { return editBoxes_; }
    const std::vector<std::shared_ptr<engine::ColorLayer>>& getSeparators() const { return separators_; }

  private:
    void buildColumn();

    bool enabled_ = true;
    std::vector<EBInfo> items_;
    std::vector<std::shared_ptr<LabeledEditBox>> editBoxes_;
    std::vector<std::shared_ptr<engine::ColorLayer>> separators_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    engine::Size view_;
    float unit_ = 0.f;
};
