#include "ui/widgets/lists/CheckListScrollView.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/ListTools.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

std::shared_ptr<CheckListScrollView> CheckListScrollView::create(const std::vector<CheckListData>& records,
                                                                 const Size& listSize, const Size& rowSize,
                                                                 const std::vector<std::string>& headers,
                                                                 RowCallback rowTapCallback,
                                                                 Callback checkCallback) {
    return createNode<CheckListScrollView>(records, listSize, rowSize, headers, std::move(rowTapCallback),
                                           std::move(checkCallback));
}

float CheckListScrollView::headerSize() const {
    const float nh = float(std::max<size_t>(allHeaders_.size(), 1));
    return 0.15f * rowSize_.height + rowSize_.height / nh;
}

std::shared_ptr<CheckListItem> CheckListScrollView::makeRow(const CheckListData& record) {
    auto row = CheckListItem::create(
        record, rowSize_, [this](CheckListItem* row) { checkedItemCallback(row); }, rowTapCallback_);
    if (row)
        row->setSingleCheck(singleCheckOnly_);
    return row;
}

void CheckListScrollView::stripe(CheckListItem& row, size_t position) {
    row.setBGShader(true, position % 2 == 0 ? Color4B(0, 0, 0, 125) : Color4B(75, 75, 75, 125));
}

bool CheckListScrollView::init(const std::vector<CheckListData>& records, const Size& listSize,
                               const Size& rowSize, const std::vector<std::string>& headers,
                               RowCallback rowTapCallback, Callback checkCallback) {
    if (!Node::init())
        return false;
    setContentSize(listSize);
    listSize_ = listSize;
    rowSize_ = rowSize;
    records_ = records;
    rowTapCallback_ = std::move(rowTapCallback);
    checkCallback_ = std::move(checkCallback);
    const float Lw = listSize.width, Lh = listSize.height, Rh = rowSize.height;

    scrollView_ = ListTools::listScrollView(
        listSize, [this](Node* sender, int type) { scrollViewListener(sender, type); });
    if (!scrollView_)
        return false;
    addChild(scrollView_, 5);

    const float inner = std::max(Rh * float(records.size()), Lh);
    scrollView_->setInnerContainerSize({Lw, inner});
    float above = 0.f;
    for (const auto& record : records) {
        auto row = makeRow(record);
        if (!row)
            continue;
        const float h = row->getContentSize().height;
        row->setPosition(Lw / 2, inner - above - h / 2);
        above += h;
        scrollView_->addChild(row, 2);
        stripe(*row, rows_.size());
        rows_.push_back(row);
    }

    // allHeaders_ must hold the count before headerSize() is read.
    const Size header = headerBox(headers.size(), rowSize);
    const float Hw = header.width, Hh = header.height;
    for (size_t i = 0; i < headers.size(); ++i) {
        auto label = ListTools::shadowedLabel(headers[i], kHeaderFont, Hh, Size(Hw, 0), TextHAlignment::LEFT,
                                              TextVAlignment::CENTER);
        if (!label)
            return false;
        fitHeader(*label, Hw, Hh);
        // A dark shadow: a shrunk heading is small text, and the list's sky is light behind it.
        label->enableShadow(Color4B(0, 0, 0, 255), Size(1, -1), 1);
        label->setAnchorPoint({0, 0});
        label->setPosition(Rh + float(i) * Hw, Lh + 0.051f * Hh);
        label->setName(headers[i]);
        label->setTag(int(i));
        addChild(label, 1);
        allHeaders_.push_back(label.get());
        shownHeaders_.push_back(label.get());
    }
    auto bar = ColorLayer::create(Color4B::white(), Lw, 0.2f * Hh);
    bar->setPosition(0, Lh + 0.02f * Hh);
    addChild(bar, 1);

    if (inner != Lh)
        createDownArrow();
    scrollViewListener(scrollView_.get(), -1);

    noNotifyNote_ = ListTools::shadowedLabel(kDefaultNote, kNoteFont, 0.4f * Rh, Size::zero());
    if (!noNotifyNote_)
        return false;
    noNotifyNote_->setPosition(Lw / 2, Lh / 2);
    noNotifyNote_->setVisible(false);
    addChild(noNotifyNote_, 2);

    // Rows that grew with wrapped text may need more room than one row height each.
    if (above > scrollView_->getInnerContainerSize().height) {
        scrollView_->setInnerContainerSize({Lw, above});
        updateScrollViewPositioning();
    }
    if (records.empty())
        showRowsOrNote(false);
    return true;
}

Size CheckListScrollView::headerBox(size_t headers, const Size& rowSize) {
    const float nh = float(std::max<size_t>(headers, 1));
    const float Rh = rowSize.height;
    return {(rowSize.width - 3 * Rh) / nh, 0.15f * Rh + Rh / nh};
}

std::vector<Label::TextSpec> CheckListScrollView::texts(const std::vector<std::string>& headers,
                                                        const Size& rowSize) {
    const Size header = headerBox(headers.size(), rowSize);
    std::vector<Label::TextSpec> out;
    for (const auto& text : headers) {
        Label::TextSpec heading(text, kHeaderFont, header.height, Size(header.width, 0), TextHAlignment::LEFT,
                                TextVAlignment::CENTER);
        if (header.width > 0)
            heading.shrink = headerFit(header.width);
        out.push_back(std::move(heading));
    }
    // The note's font with all its letters: a screen puts its own note in.
    out.emplace_back(kDefaultNote, kNoteFont, 0.4f * rowSize.height);
    out.emplace_back("", kNoteFont, 0.4f * rowSize.height);
    return out;
}

Label::FontFit CheckListScrollView::headerFit(float width) {
    // Measured on its own line, 3% smaller at a time.
    Label::FontFit fit;
    fit.box = Size(0.9f * width, 0);
    fit.step = 0.97f;
    return fit;
}

void CheckListScrollView::fitHeader(Label& header, float width, float size) {
    // A header wider than its column would break inside the word and grow into what stands above the
    // list: it takes a smaller size instead, leaving a gap before the next column's header.
    header.setFontSize(size);
    if (width <= 0)
        return;
    header.shrinkFontToFit(headerFit(width));
}

void CheckListScrollView::showRowsOrNote(bool anyRows) {
    for (Label* header : shownHeaders_) header->setVisible(anyRows);
    if (noNotifyNote_)
        noNotifyNote_->setVisible(!anyRows);
}

void CheckListScrollView::scrollViewListener(Node*, int) {
    if (!enabled_ || !scrollView_)
        return;
    ListTools::enableRowsInWindow(*scrollView_, rows_);
}

void CheckListScrollView::resetProtections() {
    scrollViewListener(scrollView_.get(), -1);
}

void CheckListScrollView::checkedItemCallback(CheckListItem* row) {
    if (!row)
        return;
    auto hold = self();
    if (singleCheckOnly_) {
        if (getCheckedItems().size() > 1)
            for (const auto& other : getCheckedItems())
                if (other.get() != row)
                    other->setBubChecked(false);
        if (checkCallback_)
            checkCallback_(this);
        return;
    }
    // Past two checked rows the owner already knows that several are checked.
    if (getCheckedItems().size() <= 2 && checkCallback_)
        checkCallback_(this);
}

void CheckListScrollView::stackOnce() {
    const float Lw = listSize_.width;
    const float inner = scrollView_->getInnerContainerSize().height;
    float above = 0.f;
    size_t i = 0;
    const auto children = scrollView_->getInnerContainer()->getChildren();
    for (const auto& child : children) {
        auto* row = dynamic_cast<CheckListItem*>(child.get());
        if (!row)
            continue;
        const float h = row->getContentSize().height;
        row->setPosition(Lw / 2, inner - above - h / 2);
        above += h;
        stripe(*row, i++);
    }
    showRowsOrNote(i > 0);
    scrollViewListener(scrollView_.get(), -1);
    if (above > inner) {
        scrollView_->setInnerContainerSize({Lw, above});
        stackOnce();
    }
}

void CheckListScrollView::updateScrollViewPositioning() {
    stackOnce();
}

void CheckListScrollView::setEnabled(bool enabled) {
    enabled_ = enabled;
    scrollView_->setEnabled(enabled);
    for (const auto& row : rows_) row->setEnabled(enabled);
}

void CheckListScrollView::setBubsEnabled(bool enabled) {
    bubsEnabled_ = enabled;
    for (const auto& row : rows_) row->setBubEnabled(enabled);
}

void CheckListScrollView::setSingleCheckOnly(bool single) {
    singleCheckOnly_ = single;
    for (const auto& row : rows_) row->setSingleCheck(single);
}

void CheckListScrollView::setNoNotifyVisible(bool visible) {
    showRowsOrNote(!visible);
}

void CheckListScrollView::inkHeadingsDark() {
    for (Label* header : allHeaders_) inkDark(*header);
    if (noNotifyNote_)
        inkDark(*noNotifyNote_);
}

void CheckListScrollView::setNoNotifyNote(const std::string& text) {
    noNotifyNote_->setString(text);
}

void CheckListScrollView::setHeadersVisible(bool visible) {
    for (Label* header : allHeaders_) header->setVisible(visible);
    shownHeaders_.clear();
}

void CheckListScrollView::setItemListData(const std::vector<CheckListData>& records) {
    records_ = records;
    for (const auto& row : rows_)
        if (row->getParent())
            row->getParent()->removeChild(row.get(), true);
    rows_.clear();

    const float Lw = listSize_.width, Lh = listSize_.height;
    const float inner = std::max(rowSize_.height * float(records.size()), Lh);
    scrollView_->setInnerContainerSize({Lw, inner});
    scrollView_->jumpToTop();
    for (const auto& record : records) {
        auto row = makeRow(record);
        if (!row)
            continue;
        scrollView_->addChild(row, 2);
        rows_.push_back(row);
    }
    if (inner != Lh)
        createDownArrow();
    else
        destroyDownArrow();
    updateScrollViewPositioning();
    showRowsOrNote(!rows_.empty());
}

void CheckListScrollView::removeItemByID(const std::string& id) {
    auto it =
        std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r->getListData().id == id; });
    if (it != rows_.end()) {
        auto row = *it;
        rows_.erase(it);
        if (row->getParent())
            row->getParent()->removeChild(row.get(), true);
    }
    if (!rows_.empty())
        updateScrollViewPositioning();
    else
        showRowsOrNote(false);
}

void CheckListScrollView::removeCheckedItems() {
    for (const auto& row : getCheckedItems()) {
        rows_.erase(std::find(rows_.begin(), rows_.end(), row));
        if (row->getParent())
            row->getParent()->removeChild(row.get(), true);
    }
    updateScrollViewPositioning();
}

void CheckListScrollView::uncheckCheckedItems() {
    for (const auto& row : getCheckedItems()) row->setBubChecked(false);
}

void CheckListScrollView::filterItemsByFieldKeyAndValue(const std::string& key, const std::string& value) {
    for (const auto& row : rows_) {
        const CheckListData data = row->getListData();
        auto k = std::find(data.fieldKeys.begin(), data.fieldKeys.end(), key);
        if (k == data.fieldKeys.end())
            continue;
        const size_t i = size_t(k - data.fieldKeys.begin());
        const std::string own = i < data.fieldValues.size() ? data.fieldValues[i] : std::string();
        ListTools::placeFilteredRow(row, *scrollView_, *this, own == value || value == kAllKids);
    }
    bool any = false;
    for (const auto& row : rows_) any = any || row->isVisible();
    showRowsOrNote(any);
    updateScrollViewPositioning();
}

void CheckListScrollView::toggleFieldByKey(const std::string& key, bool visible) {
    const bool noteWasVisible = noNotifyNote_->isVisible();
    for (const auto& row : rows_) row->setFieldVisibleByKey(key, visible);
    if (auto* header = dynamic_cast<Label*>(getChildByName(key)))
        header->setVisible(visible);

    std::vector<Label*> shown;
    for (Label* header : allHeaders_)
        if (header->isVisible() || (isHeaderInVec(header, shownHeaders_) && header->getName() != key))
            shown.push_back(header);
    shownHeaders_ = shown;

    const float Rw = rowSize_.width, Rh = rowSize_.height, Lh = listSize_.height;
    const float width = (Rw - 3 * Rh) / float(std::max<size_t>(shownHeaders_.size(), 1));
    const float Hh = 0.52f * Rh;
    for (size_t i = 0; i < shownHeaders_.size(); ++i) {
        Label* header = shownHeaders_[i];
        header->setDimensions(width, 0);
        fitHeader(*header, width, headerSize());
        const float x = bubsEnabled_ ? Rh + float(i) * width : 0.6f * Rh + 0.5f * width + float(i) * width;
        header->setPosition(x, Lh + 0.051f * Hh);
        header->setVisible(!noteWasVisible);
    }
}

CheckListScrollView::Rows CheckListScrollView::getCheckedItems() const {
    Rows checked;
    for (const auto& row : rows_)
        if (row->getSelectorBubState())
            checked.push_back(row);
    return checked;
}

bool CheckListScrollView::isItemAlreadyChecked() const {
    return getCheckedItems().size() >= 2;
}

CheckListScrollView::Rows CheckListScrollView::getShownItems() const {
    Rows shown;
    for (const auto& child : scrollView_->getInnerContainer()->getChildren())
        if (auto row = std::dynamic_pointer_cast<CheckListItem>(child))
            shown.push_back(row);
    return shown;
}

bool CheckListScrollView::isHeaderInVec(const Label* label, const std::vector<Label*>& labels) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

void CheckListScrollView::createDownArrow() {
    if (getChildByName("downArrow"))
        return;
    auto arrow = Sprite::create(kArrow);
    if (!arrow)
        return;  // the loader has logged the missing picture
    NodeTools::scaleToHeight(*arrow, headerSize());
    arrow->setRotation(90);  // the right-pointing arrow points down
    arrow->setName("downArrow");
    arrow->setPosition(rowSize_.width / 2, 0.3f * arrow->getBoundingBox().size.width);
    addChild(arrow, 10);
}

void CheckListScrollView::destroyDownArrow() {
    removeChildByName("downArrow");
}
