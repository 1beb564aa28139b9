/*
 * Runs a row of independent wheels, each a PickerColumn, and keeps one picked text per wheel.
 * Scroll events reach scrollViewListener, which finds the column by its view's tag and stores the
 * text on the bar, while the per-frame update settles columns that were let go. Moves made by code
 * end in the same listener. Picks, mechanics and scroll views are parallel vectors sharing one
 * index.
 */
#include "ui/widgets/pickers/MultiPickerDroid.h"

#include <algorithm>

#include "engine/scene/ColorLayer.h"

using namespace engine;

std::shared_ptr<MultiPickerDroid> MultiPickerDroid::create(
    const std::vector<std::vector<std::string>>& columns, const Size& size) {
    return createNode<MultiPickerDroid>(columns, size);
}

bool MultiPickerDroid::init(const std::vector<std::vector<std::string>>& columns, const Size& size) {
    if (!Node::init())
        return false;
    setContentSize(size);
    rowHeight_ = PickerColumn::rowHeightFor(size.height);
    columns_ = columns;
    // Checked before any child is built: an empty column has no first text to pick, and the width
    // division below needs at least one column.
    if (columns_.empty())
        return false;
    for (const auto& texts : columns_) {
        if (texts.empty())
            return false;
        selectedOptions_.push_back(texts.front());
    }
    // Built before the columns, because each of them is handed a reference to it.
    selectionBar_ = PickerColumn::addSelectionBar(*this, size.width, size.height);
    const Size columnSize(size.width / float(columns_.size()), size.height);
    for (size_t i = 0; i < columns_.size(); ++i) {
        ScrollView* view = buildScrollView(columnSize, columns_[i], int(i));
        populateScrollerWithData(view, columns_[i]);
        selectOptionInScroller(view, selectedOptions_[i]);
    }
    // A column let go in the first half second keeps its raised flag and settles once updates
    // begin.
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, "startUpdate");
    return true;
}

ScrollView* MultiPickerDroid::buildScrollView(const Size& size, const std::vector<std::string>& texts,
                                              int index) {
    // A weak hold, since the picker owns the view that stores this listener; a strong one would
    // make a cycle.
    std::weak_ptr<Node> weak = self();
    // Four extra row heights let both end rows reach the bar: with 3 texts the content is 7 rows
    // high, and the last row's centre lies 4.5 rows below the top and 2.5 above the bottom.
    auto column =
        std::make_unique<PickerColumn>(*this, *selectionBar_, size, Vec2(float(index) * size.width, 0),
                                       std::max(size.height, rowHeight_ * float(texts.size() + 4)),
                                       [this, weak](Node* sender, ScrollView::EventType event) {
                                           if (auto hold = weak.lock())
                                               scrollViewListener(sender, event);
                                       });
    column->getScrollView()->setTag(index);
    scrollViews_.push_back(column->getScrollViewPtr());
    mechanics_.push_back(std::move(column));
    return scrollViews_.back().get();
}

PickerColumn* MultiPickerDroid::columnFor(const Node* sender, size_t* index) const {
    if (!sender || sender->getTag() < 0 || size_t(sender->getTag()) >= mechanics_.size())
        return nullptr;
    const size_t i = size_t(sender->getTag());
    // Another node may carry the same tag, so the pointer must match too.
    if (scrollViews_[i].get() != sender)
        return nullptr;
    if (index)
        *index = i;
    return mechanics_[i].get();
}

std::string MultiPickerDroid::getSelectedOptionByCol(int index) const {
    if (index < 0 || size_t(index) >= selectedOptions_.size())
        return "Out of range";
    return selectedOptions_[size_t(index)];
}

void MultiPickerDroid::setSelectedOptions(const std::vector<std::string>& options) {
    for (size_t i = 0; i < scrollViews_.size() && i < options.size(); ++i)
        selectOptionInScroller(scrollViews_[i].get(), options[i]);
}

void MultiPickerDroid::startUpdate(float) {
    scheduleUpdate();
}

void MultiPickerDroid::update(float) {
    for (size_t i = 0; i < mechanics_.size(); ++i)
        if (mechanics_[i]->getScrollEnded())
            lockToLabel(scrollViews_[i].get());
}

void MultiPickerDroid::scrollViewListener(Node* sender, ScrollView::EventType event) {
    size_t i = 0;
    if (PickerColumn* column = columnFor(sender, &i))
        if (auto text = column->scrolled(event))
            selectedOptions_[i] = *text;
}

void MultiPickerDroid::populateScrollerWithData(ScrollView* column, const std::vector<std::string>& texts) {
    PickerColumn* c = columnFor(column);
    if (!c)
        return;
    c->addRows(texts, rowHeight_);
    scrollViewListener(column, ScrollView::EventType::SCROLL_TO_TOP);
}

// The stored pick is not written here: it follows when the short move ends and the callback
// rereads the bar. A text the column lacks moves nothing, and the callback is not run.
void MultiPickerDroid::selectOptionInScroller(ScrollView* column, const std::string& text) {
    PickerColumn* c = columnFor(column);
    if (!c)
        return;
    std::weak_ptr<Node> weak = self();
    Node* container = c->getContainer();
    c->bringToBar(text, [this, weak, container] {
        if (auto hold = weak.lock())
            adjustTransparency(container);
    });
}

void MultiPickerDroid::lockToLabel(ScrollView* column) {
    size_t i = 0;
    if (PickerColumn* c = columnFor(column, &i))
        if (auto text = c->settle())
            selectedOptions_[i] = *text;
}

void MultiPickerDroid::adjustTransparency(Node* container) {
    // SCROLLING leaves the scrolling-ended flag alone, so this pass does not set off a settle.
    if (container && container->getParent())
        scrollViewListener(container->getParent(), ScrollView::EventType::SCROLLING);
}
