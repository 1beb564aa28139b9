/*
 * Lays action rows out in a scroll view from the top down and keeps their layout and touch state
 * in step with scrolling, filtering and removal. rows_ owns the rows whether they are shown or
 * parked, while the scroll view's inner container holds the shown ones. Filtering and removal
 * change that membership first, then call updateScrollViewPositioning, which restacks the rows and
 * ends in scrollViewListener to enable those in the window.
 */
#include "ui/widgets/lists/DynamicScrollView.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/lists/DynamicListItem.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

std::shared_ptr<DynamicScrollView> DynamicScrollView::create(const std::vector<DynamicListData>& records,
                                                             const Size& listSize, const Size& rowSize,
                                                             const std::vector<std::string>& headers,
                                                             Callback nameTapCallback) {
    return createNode<DynamicScrollView>(records, listSize, rowSize, headers, std::move(nameTapCallback));
}

// The inner area is never shorter than the window. With 40-high rows and a 300-high list, 10 rows
// need 420, while 5 rows need 210 and get 300.
float DynamicScrollView::innerHeightFor(size_t rows) const {
    return std::max(kPitch * rowSize_.height * float(rows), listSize_.height);
}

bool DynamicScrollView::init(const std::vector<DynamicListData>& records, const Size& listSize,
                             const Size& rowSize, const std::vector<std::string>& headers,
                             Callback nameTapCallback) {
    if (!Node::init())
        return false;
    setContentSize(listSize);
    listSize_ = listSize;
    rowSize_ = rowSize;
    records_ = records;
    nameTapCallback_ = std::move(nameTapCallback);
    const float Lw = listSize.width, Lh = listSize.height, Rw = rowSize.width, Rh = rowSize.height;

    scrollView_ = ListTools::listScrollView(
        listSize, [this](Node* sender, int type) { scrollViewListener(sender, type); });
    if (!scrollView_)
        return false;
    addChild(scrollView_, 5);

    const float inner = innerHeightFor(records.size());
    scrollView_->setInnerContainerSize({Lw, inner});
    for (size_t i = 0; i < records.size(); ++i) {
        auto row = DynamicListItem::create(records[i], rowSize, nameTapCallback_);
        if (!row)
            continue;
        // The y axis points up, so the first row hangs from the top of the inner area: with inner
        // 420 and 40-high rows, the centres are 400, 358, 316 and so on. A skipped record leaves
        // its slot empty here.
        row->setPosition(Lw / 2, inner - Rh / 2 - float(i) * kPitch * Rh);
        scrollView_->addChild(row, 2);
        rows_.push_back(row);
    }

    // At least 1, so the column width below never divides by zero.
    const float nh = float(std::max<size_t>(headers.size(), 1));
    const float Hh = 0.52f * Rh;
    for (size_t i = 0; i < headers.size(); ++i) {
        auto label = ListTools::shadowedLabel(headers[i], kHeaderFont, Hh, Size(Rw / nh, Hh),
                                              i == 0 ? TextHAlignment::LEFT : TextHAlignment::CENTER,
                                              TextVAlignment::CENTER);
        if (!label)
            return false;
        // Headers split the row width evenly from x = 0; four of them match the row's quarter-wide
        // columns when rows are as wide as the list.
        label->setPosition((Rw / nh) / 2 + float(i) * Rw / nh, Lh + 1.25f * Hh);
        addChild(label, 1);
    }

    // innerHeightFor returns the list height itself when the rows fit, so this exact float
    // comparison is reliable.
    if (inner != Lh) {
        if (auto arrow = Sprite::create(kArrow)) {
            NodeTools::scaleToHeight(*arrow, Hh);
            arrow->setRotation(90);  // the right-pointing arrow points down
            arrow->setName("downArrow");
            arrow->setPosition(Rw / 2, -0.26f * Rh);
            addChild(arrow, 1);
        }
    }
    // No scroll event has come yet, so the listener is run by hand to set the rows' first enabled
    // state. The event type is ignored; -1 is a filler.
    scrollViewListener(scrollView_.get(), -1);
    return true;
}

void DynamicScrollView::scrollViewListener(Node*, int) {
    // A switched-off list keeps every row off, whatever moves.
    if (!enabled_ || !scrollView_)
        return;
    ListTools::enableRowsInWindow(*scrollView_, rows_);
}

// Belongs after setEnabled(true), which turns on all rows, even those outside the window; this
// pass narrows them to the visible ones. While the list is disabled it does nothing.
void DynamicScrollView::resetProtections() {
    scrollViewListener(scrollView_.get(), -1);
}

void DynamicScrollView::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (scrollView_)
        scrollView_->setEnabled(enabled);
    for (const auto& row : rows_) row->setEnabled(enabled);
}

void DynamicScrollView::updateScrollViewPositioning() {
    // Rows parked by the filter still count, so the inner area keeps room for them.
    const float inner = innerHeightFor(rows_.size());
    scrollView_->setInnerContainerSize({listSize_.width, inner});
    size_t i = 0;
    // Walks the container rather than rows_, because parked rows are not in it. i advances for
    // list rows alone, so the shown rows close up without gaps: 3 shown of 10 take the top three
    // slots and the rest of the area stays blank.
    const auto children = scrollView_->getInnerContainer()->getChildren();
    for (const auto& child : children) {
        if (!dynamic_cast<DynamicListItem*>(child.get()))
            continue;
        child->setPosition(listSize_.width / 2,
                           inner - rowSize_.height / 2 - float(i++) * kPitch * rowSize_.height);
    }
    scrollViewListener(scrollView_.get(), -1);
}

// Compares the record's full name, not the shortened label; kAllKids brings all rows back. Rows
// change parent here but not position, so the restacking must follow.
void DynamicScrollView::filterItemsByName(const std::string& name) {
    for (const auto& row : rows_)
        ListTools::placeFilteredRow(row, *scrollView_, *this,
                                    row->getListData().firstText == name || name == kAllKids);
    updateScrollViewPositioning();
}

void DynamicScrollView::removeItemByID(const std::string& id) {
    auto it =
        std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r->getListData().id == id; });
    if (it != rows_.end()) {
        // Copied before the erase, which destroys the vector's own pointer; the row is still
        // needed to detach it from its parent, be that the container or, for a parked row, this
        // node.
        auto row = *it;
        rows_.erase(it);
        if (row->getParent())
            row->getParent()->removeChild(row.get(), true);
    }
    updateScrollViewPositioning();
}
