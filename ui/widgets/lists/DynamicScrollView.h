#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "ui/widgets/lists/CoverableList.h"
#include "ui/widgets/lists/DynamicListData.h"

namespace engine {
class ScrollView;
}

class DynamicListItem;

// A vertically scrolling table of action rows (the recurring payments with edit and delete buttons)
// under fixed headers, rows 1.05 row heights apart. The node's content size is the visible area,
// origin at its lower-left corner. A name filter parks the other rows under the list node; the inner
// area keeps room for every row. Rows are enabled exactly while they overlap the visible window.
class DynamicScrollView : public engine::Node, public CoverableList {
  public:
    // Called with the row whose name was tapped.
    using Callback = std::function<void(DynamicListItem*)>;
    using Rows = std::vector<std::shared_ptr<DynamicListItem>>;
    static constexpr const char* kHeaderFont = "Archer-Bold-Pro.otf";
    static constexpr const char* kArrow = "WhiteArrowRight.png";
    static constexpr const char* kAllKids = "All Kids";
    static constexpr float kPitch = 1.05f;

    static std::shared_ptr<DynamicScrollView> create(const std::vector<DynamicListData>& records,
                                                     const engine::Size& listSize,
                                                     const engine::Size& rowSize,
                                                     const std::vector<std::string>& headers,
                                                     Callback nameTapCallback);
    using Node::init;
    virtual bool init(const std::vector<DynamicListData>& records, const engine::Size& listSize,
                      const engine::Size& rowSize, const std::vector<std::string>& headers,
                      Callback nameTapCallback);

    void scrollViewListener(engine::Node* sender, int eventType);
    void resetProtections() override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const { return enabled_; }
    void removeItemByID(const std::string& id);
    void updateScrollViewPositioning();
    void filterItemsByName(const std::string& name);
    const Rows& getAllItems() const { return rows_; }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }

  private:
    float innerHeightFor(size_t rows) const;

    engine::Size listSize_;
    engine::Size rowSize_;
    bool enabled_ = true;
    std::vector<DynamicListData> records_;
    Callback nameTapCallback_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    Rows rows_;
};
