#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/widgets/lists/CheckListData.h"
#include "ui/widgets/lists/CoverableList.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class CheckListItem;

// A vertically scrolling table of check rows under a row of column headers. The node's content size
// is the visible area, origin at its lower-left corner; the headers stand above it. It stacks and
// stripes the rows, filters them by one field (rows filtered out wait under the list node, checks
// kept), hides a column in every row and the header, keeps one row checked in single-check mode,
// tells its owner when the checked set changes, and shows a note while no row is shown.
//
// Rows are enabled exactly while they overlap the visible window, so a finger on the clipped part of
// the list reaches nothing. A panel over the list switches it off through CoverableList.
class CheckListScrollView : public engine::Node, public CoverableList {
  public:
    // The row-tap callback receives the row, the check callback the list.
    using RowCallback = std::function<void(CheckListItem*)>;
    using Callback = std::function<void(CheckListScrollView*)>;
    using Rows = std::vector<std::shared_ptr<CheckListItem>>;
    static constexpr const char* kHeaderFont = "Archer-Bold-Pro.otf";
    static constexpr const char* kNoteFont = "Archer-Semibold.otf";
    static constexpr const char* kDefaultNote = "No items to show...";
    static constexpr const char* kArrow = "WhiteArrowRight.png";
    static constexpr const char* kAllKids = "All Kids";

    // The row-tap callback comes first and gets the row; the check callback gets the list.
    static std::shared_ptr<CheckListScrollView> create(const std::vector<CheckListData>& records,
                                                       const engine::Size& listSize,
                                                       const engine::Size& rowSize,
                                                       const std::vector<std::string>& headers,
                                                       RowCallback rowTapCallback, Callback checkCallback);
    // What a list with these headers and rows this size lays out as it is built with no rows (its
    // headers at the size their fit finds, its note), for laying it out ahead on a worker.
    static std::vector<engine::Label::TextSpec> texts(const std::vector<std::string>& headers,
                                                      const engine::Size& rowSize);
    using Node::init;
    virtual bool init(const std::vector<CheckListData>& records, const engine::Size& listSize,
                      const engine::Size& rowSize, const std::vector<std::string>& headers,
                      RowCallback rowTapCallback, Callback checkCallback);
    virtual void createDownArrow();
    virtual void destroyDownArrow();

    void scrollViewListener(engine::Node* sender, int eventType);
    void checkedItemCallback(CheckListItem* row);
    void updateScrollViewPositioning();
    void resetProtections() override;

    void setEnabled(bool enabled) override;
    bool isEnabled() const { return enabled_; }
    void setBubsEnabled(bool enabled);
    void setSingleCheckOnly(bool single);
    void setNoNotifyVisible(bool visible);
    void setNoNotifyNote(const std::string& text);
    // Dark column headings and note, for a list standing on a light sky.
    void inkHeadingsDark();
    void setHeadersVisible(bool visible);

    void setItemListData(const std::vector<CheckListData>& records);
    void removeItemByID(const std::string& id);
    void removeCheckedItems();
    void uncheckCheckedItems();
    void filterItemsByFieldKeyAndValue(const std::string& key, const std::string& value);
    void toggleFieldByKey(const std::string& key, bool visible);

    Rows getCheckedItems() const;
    // True when two or more rows are checked.
    bool isItemAlreadyChecked() const;
    const Rows& getAllItems() const { return rows_; }
    Rows getShownItems() const;
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    static bool isHeaderInVec(const engine::Label* label, const std::vector<engine::Label*>& labels);

    const std::vector<engine::Label*>& getAllHeaders() const { return allHeaders_; }
    const std::vector<engine::Label*>& getShownHeaders() const { return shownHeaders_; }
    engine::Label* getNoNotifyNote() const { return noNotifyNote_.get(); }

  private:
    std::shared_ptr<CheckListItem> makeRow(const CheckListData& record);
    void stripe(CheckListItem& row, size_t position);
    static void fitHeader(engine::Label& header, float width, float size);
    // How a header `width` wide shrinks while it is too wide.
    static engine::Label::FontFit headerFit(float width);
    // A built header's column width and size, for that many headers.
    static engine::Size headerBox(size_t headers, const engine::Size& rowSize);
    void showRowsOrNote(bool anyRows);
    void stackOnce();
    float headerSize() const;

    engine::Size listSize_;
    engine::Size rowSize_;
    std::vector<engine::Label*> allHeaders_;  // children of the list
    std::vector<engine::Label*> shownHeaders_;
    bool enabled_ = true;
    bool bubsEnabled_ = true;
    bool singleCheckOnly_ = false;
    std::vector<CheckListData> records_;
    Callback checkCallback_;
    RowCallback rowTapCallback_;
    std::shared_ptr<engine::Label> noNotifyNote_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    Rows rows_;
};
