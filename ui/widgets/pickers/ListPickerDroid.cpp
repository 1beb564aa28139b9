/*
 * Keeps one scrolling column of texts and the pick it stands on. Scroll events pass through
 * scrollViewListener and the per-frame update passes through lockToLabel; both ask the
 * PickerColumn for a text and store it in selectedOption_ if there is one. Setting an option from
 * outside stores it first and then moves the column to it. The methods that take a column ignore
 * pointers other than the picker's own scroll view.
 */
#include "ui/widgets/pickers/ListPickerDroid.h"

#include <algorithm>

#include "core/StringTools.h"
#include "engine/scene/ColorLayer.h"

using namespace engine;

std::shared_ptr<ListPickerDroid> ListPickerDroid::create(const std::vector<std::string>& options,
                                                         const Size& size) {
    return createNode<ListPickerDroid>(options, size);
}

bool ListPickerDroid::init(const std::vector<std::string>& options, const Size& size) {
    if (!Node::init())
        return false;
    setContentSize(size);
    rowHeight_ = PickerColumn::rowHeightFor(size.height);
    options_ = options;
    if (options_.empty())
        return false;
    selectedOption_ = options_.front();

    // The bar must exist before the column, which is built with a reference to it.
    selectionBar_ = PickerColumn::addSelectionBar(*this, size.width, size.height);
    std::weak_ptr<Node> weak = self();
    // Room for the options and seven more rows, but never less than the picker's height: 3 options
    // with rows 40 high give 400.
    const float content = std::max(size.height, rowHeight_ * float(options_.size() + 7));
    column_ = std::make_unique<PickerColumn>(*this, *selectionBar_, size, Vec2::zero(), content,
                                             [this, weak](Node* sender, ScrollView::EventType event) {
                                                 if (auto hold = weak.lock())
                                                     scrollViewListener(sender, event);
                                             });
    // Needs column_ to be set, because filling the rows also runs the listener.
    populateScrollerWithData(column_->getScrollView(), options_);
    selectOptionInScroller(column_->getScrollView(), selectedOption_);
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, "startUpdate");
    return true;
}

void ListPickerDroid::startUpdate(float) {
    scheduleUpdate();
}

void ListPickerDroid::update(float) {
    if (column_->getScrollEnded())
        lockToLabel(column_->getScrollView());
}

void ListPickerDroid::setSelectedOption(const std::string& option) {
    // A negative index means the text is not among the options.
    if (StringTools::isStrInVec(option, options_) < 0)
        return;
    selectedOption_ = option;
    selectOptionInScroller(column_->getScrollView(), option);
}

void ListPickerDroid::setOptions(const std::vector<std::string>& options) {
    if (options.empty())
        return;
    options_ = options;
    // Replaces a pick that may not be in the new list; the listener run by the filling below can
    // still change it to the text the column reports.
    selectedOption_ = options_.front();
    column_->removeRows();
    populateScrollerWithData(column_->getScrollView(), options_);
}

void ListPickerDroid::scrollViewListener(Node* sender, ScrollView::EventType event) {
    if (sender != column_->getScrollView())
        return;
    // An empty result leaves the pick as it was.
    if (auto text = column_->scrolled(event))
        selectedOption_ = *text;
}

void ListPickerDroid::populateScrollerWithData(ScrollView* column, const std::vector<std::string>& texts) {
    if (column != column_->getScrollView())
        return;
    column_->addRows(texts, rowHeight_);
    // Runs the listener by hand so that the new rows are evaluated without waiting for a drag.
    scrollViewListener(column, ScrollView::EventType::SCROLL_TO_TOP);
}

void ListPickerDroid::selectOptionInScroller(ScrollView* column, const std::string& text) {
    if (column != column_->getScrollView())
        return;
    // The callback may come after the picker is gone. container is a plain pointer into the
    // column, so it is used only once the lock has shown that the picker, and with it column_,
    // still exists.
    std::weak_ptr<Node> weak = self();
    Node* container = column_->getContainer();
    column_->bringToBar(text, [this, weak, container] {
        if (auto hold = weak.lock())
            adjustTransparency(container);
    });
}

void ListPickerDroid::lockToLabel(ScrollView* column) {
    if (column != column_->getScrollView())
        return;
    if (auto text = column_->settle())
        selectedOption_ = *text;
}

// The listener accepts only the scroll view as sender, so the container's parent is passed on, not
// the container.
void ListPickerDroid::adjustTransparency(Node* container) {
    if (container && container->getParent())
        scrollViewListener(container->getParent(), ScrollView::EventType::SCROLLING);
}
