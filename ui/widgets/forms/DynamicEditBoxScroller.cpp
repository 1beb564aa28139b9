/*
 * Lays out one LabeledEditBox per record in a scroll view and collects their texts on request.
 * init sets the view size and the unit_ that all spacing derives from, then buildColumn creates
 * the boxes and rules; setEditBoxes empties the column and runs it again. Each scroll event passes
 * through scrollViewListener, which leaves only the boxes in view enabled. Texts stay in the boxes
 * until getAllEBInfo copies them into items_.
 */
#include "ui/widgets/forms/DynamicEditBoxScroller.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/forms/LabeledEditBox.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

std::shared_ptr<DynamicEditBoxScroller> DynamicEditBoxScroller::create(const std::vector<EBInfo>& records) {
    return createNode<DynamicEditBoxScroller>(records);
}

bool DynamicEditBoxScroller::init(const std::vector<EBInfo>& records) {
    if (!Node::init())
        return false;
    items_ = records;
    const Size screen = UITools::getScaleScreen();
    view_ = Size(0.95f * screen.width, 0.5f * screen.height);
    // A LabeledEditBox makes its box 6 font sizes wide and gets unit_ as its font size, so it
    // takes 6 of the 7 units that a rule spans.
    unit_ = 0.95f * view_.width / 7;

    scrollView_ = ListTools::listScrollView(
        view_, [this](Node* sender, int type) { scrollViewListener(sender, type); });
    if (!scrollView_)
        return false;
    scrollView_->setBounceEnabled(false);
    addChild(scrollView_, 5);

    buildColumn();
    scrollView_->scrollToTop(1.f, true);

    setContentSize(view_);
    const float ruleHeight = 0.05f * unit_;
    // The bars are three rules thick and lie just outside the view, above and below it, so the
    // content size does not include them.
    auto top = ColorLayer::create(Color4B::white(), view_.width, 3 * ruleHeight);
    top->setPosition(0, view_.height);
    addChild(top, 10);
    auto bottom = ColorLayer::create(Color4B::white(), view_.width, 3 * ruleHeight);
    bottom->setPosition(0, -3 * ruleHeight);
    addChild(bottom, 10);
    return true;
}

void DynamicEditBoxScroller::buildColumn() {
    const float ruleWidth = 0.95f * view_.width, ruleHeight = 0.05f * unit_;
    for (const auto& record : items_) {
        auto box = LabeledEditBox::create(record.prompt, record.placeHolder, unit_);
        if (!box)
            continue;
        box->setName(record.name);
        scrollView_->addChild(box);
        editBoxes_.push_back(box);
    }
    // The column's height first: the boxes hang from the top of the inner area.
    float t = 0.f;
    // This sum must match the steps of the loop below. With a unit of 100 and a box height of 130,
    // a row takes 100 + 130 + 50 + 5 = 285: the rule's top lies 230 below the row's top, and the
    // next box starts at 285.
    for (const auto& box : editBoxes_) t += unit_ + box->getContentSize().height + 0.5f * unit_ + ruleHeight;
    // A short column still fills the view, so its boxes start at the top and the free space is
    // below them.
    const float inner = std::max(view_.height, t);
    scrollView_->setInnerContainerSize({view_.width, inner});
    t = 0.f;
    for (const auto& box : editBoxes_) {
        box->setPosition(view_.width / 2, inner - t);
        t += unit_ + box->getContentSize().height;
        auto rule = ColorLayer::create(Color4B::white(), ruleWidth, ruleHeight);
        rule->setPosition((view_.width - ruleWidth) / 2, inner - t - ruleHeight);
        scrollView_->addChild(rule);
        separators_.push_back(rule);
        t += 0.5f * unit_ + ruleHeight;
    }
    scrollViewListener(scrollView_.get(), -1);
}

void DynamicEditBoxScroller::setEditBoxes(const std::vector<EBInfo>& records) {
    items_ = records;
    // The vectors are what finds the old nodes, so these are detached before the lists are
    // cleared. buildColumn appends and needs both lists empty.
    for (const auto& box : editBoxes_) box->removeFromParent();
    for (const auto& rule : separators_) rule->removeFromParent();
    editBoxes_.clear();
    separators_.clear();
    const Size screen = UITools::getScaleScreen();
    view_ = Size(0.95f * screen.width, 0.5f * screen.height);
    unit_ = 0.95f * view_.width / 7;
    buildColumn();
    scrollView_->scrollToTop(1.f, true);
}

// Sender and event type are not used, so any call refreshes the boxes; buildColumn and
// resetProtections pass -1. Boxes outside the window are disabled so that they take no input while
// scrolled away.
void DynamicEditBoxScroller::scrollViewListener(Node*, int) {
    if (!enabled_)
        return;  // a switched-off form keeps its boxes off
    const Rect window = ListTools::ownWorldRect(*scrollView_);
    for (const auto& box : editBoxes_)
        box->setEnabled(ListTools::overlaps(ListTools::hangingWorldRect(*box), window));
}

void DynamicEditBoxScroller::resetProtections() {
    scrollViewListener(scrollView_.get(), -1);
}

// Switching on enables every box, also those outside the window; the next scroll event or
// resetProtections narrows that to the boxes in view.
void DynamicEditBoxScroller::setEnabled(bool enabled) {
    enabled_ = enabled;
    scrollView_->setEnabled(enabled);
    for (const auto& box : editBoxes_) box->setEnabled(enabled);
}

// Matching goes by name because buildColumn skips a box that could not be made, so indexes may
// differ. Names should be unique: boxes that share one all write to the first such record, and the
// last box wins. A record without a box keeps its text.
std::vector<EBInfo> DynamicEditBoxScroller::getAllEBInfo() {
    for (const auto& box : editBoxes_) {
        auto record = std::find_if(items_.begin(), items_.end(),
                                   [&](const EBInfo& info) { return info.name == box->getName(); });
        if (record != items_.end())
            record->text = box->getText();
    }
    return items_;
}
