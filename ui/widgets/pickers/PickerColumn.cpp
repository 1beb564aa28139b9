#include "ui/widgets/pickers/PickerColumn.h"

#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "ui/widgets/pickers/PickerPanel.h"

using namespace engine;

namespace {

constexpr const char* kRowFont = "Roboto-Regular.ttf";
// White on the sheet's slate, a little over half a row high: the picked row and its neighbours read
// as a phone's wheel does, with room between them.
constexpr Color4B kRowInk = Color4B::white();
constexpr float kRowScale = 0.6f;
constexpr float kFadeSpan = 245.f;
// The bar is a darker band under the rows, so the picked row stands out without anything drawn over
// its letters.
constexpr Color4B kBarColor(16, 26, 38, 125);
constexpr int kBarZ = 4;
constexpr Color4B kEdgeVeil(PickerPanel::kSheetColor.r, PickerPanel::kSheetColor.g,
                            PickerPanel::kSheetColor.b, 215);
constexpr const char* kEdgeVeilName = "edgeVeil";
// The settle never runs in the same instant as a scroll event.
constexpr double kSettleGap = 0.0001;

}  // namespace

std::shared_ptr<ColorLayer> PickerColumn::addSelectionBar(Node& picker, float width, float pickerHeight) {
    const float row = rowHeightFor(pickerHeight);
    auto bar = ColorLayer::create(kBarColor, width, row);
    bar->setPosition(0, pickerHeight / 2 - row / 2);
    picker.addChild(bar, kBarZ);
    // The wheel's edges: the rows that fade out there are a hint of more rows, veiled in the sheet's
    // colour so that what reads is the bar and its neighbours.
    for (const float y : {0.f, pickerHeight - row}) {
        auto veil = ColorLayer::create(kEdgeVeil, width, row);
        veil->setPosition(0, y);
        veil->setName(kEdgeVeilName);
        picker.addChild(veil, 11);
    }
    return bar;
}

PickerColumn::PickerColumn(Node& picker, ColorLayer& bar, const Size& size, const Vec2& position,
                           float contentHeight, ScrollView::EventCallback listener)
    : picker_(&picker), bar_(&bar) {
    view_ = ScrollView::create();
    view_->setDirection(ScrollView::Direction::VERTICAL);
    view_->setAnchorPoint(Vec2::zero());
    view_->setContentSize(size);
    view_->setPosition(position);
    view_->setTouchEnabled(true);
    view_->setBounceEnabled(true);
    view_->setInertiaScrollEnabled(false);
    view_->setScrollBarEnabled(false);
    view_->setInnerContainerSize({size.width, std::max(size.height, contentHeight)});
    view_->jumpToTop();
    view_->addEventListener(std::move(listener));
    picker.addChild(view_, 5);
}

void PickerColumn::addRows(const std::vector<std::string>& texts, float rowHeight) {
    Node* content = getContainer();
    const Size area = content->getContentSize();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto row = Label::createWithTTF(texts[i], kRowFont, kRowScale * rowHeight);
        if (!row)
            continue;
        row->setTextColor(kRowInk);
        row->setPosition(view_->getContentSize().width / 2, area.height - rowHeight * (float(i) + 2.5f));
        content->addChild(row, 2);
        // Only a row wider than the column shrinks, and then a little under it.
        row->scaleDownToWidth(0.98f * area.width, area.width);
    }
}

void PickerColumn::removeRows() {
    getContainer()->removeAllChildrenWithCleanup(true);
}

Label* PickerColumn::rowAt(size_t index) const {
    const auto& rows = getContainer()->getChildren();
    return index < rows.size() ? dynamic_cast<Label*>(rows[index].get()) : nullptr;
}

float PickerColumn::rowYInPicker(const Node& row) const {
    return picker_->convertToNodeSpace(getContainer()->convertToWorldSpace(row.getPosition())).y;
}

float PickerColumn::barCentreInContainer() const {
    const float centre = picker_->getContentSize().height / 2;
    return getContainer()->convertToNodeSpace(picker_->convertToWorldSpace({0, centre})).y;
}

std::optional<std::string> PickerColumn::scrolled(EventType event) {
    lastScrollTime_ = Clock::monotonicSeconds();
    if (event == EventType::SCROLLING_ENDED)
        scrollEnded_ = true;
    const Rect bar = bar_->getBoundingBox();
    const float half = picker_->getContentSize().height / 2;
    std::optional<std::string> onBar;
    for (size_t i = 0; auto* row = rowAt(i); ++i) {
        const Vec2 p = picker_->convertToNodeSpace(getContainer()->convertToWorldSpace(row->getPosition()));
        if (bar.containsPoint(p)) {
            row->setOpacity(255);
            onBar = row->getString();
            continue;
        }
        const float d = half > 0 ? std::fabs(half - p.y) * kFadeSpan / half : kFadeSpan + 1;
        row->setOpacity(d > kFadeSpan ? 0 : uint8_t(kFadeSpan - d));
    }
    return onBar;
}

std::optional<std::string> PickerColumn::settle() {
    if (Clock::monotonicSeconds() - lastScrollTime_ < kSettleGap)
        return std::nullopt;
    if (!scrollEnded_)
        return std::nullopt;
    scrollEnded_ = false;
    const float centre = picker_->getContentSize().height / 2;
    float best = 3 * Director::getInstance()->getWinSize().height;
    Label* nearest = nullptr;
    for (size_t i = 0; auto* row = rowAt(i); ++i) {
        const float d = std::fabs(centre - rowYInPicker(*row));
        if (d < best) {
            best = d;
            nearest = row;
        }
    }
    if (!nearest)
        return std::nullopt;
    moveContainerBy(barCentreInContainer() - nearest->getPositionY(), kSettleSeconds, nullptr);
    return nearest->getString();
}

bool PickerColumn::bringToBar(const std::string& text, std::function<void()> then) {
    for (size_t i = 0; auto* row = rowAt(i); ++i) {
        if (row->getString() != text)
            continue;
        moveContainerBy(barCentreInContainer() - row->getPositionY(), kSelectSeconds, std::move(then));
        return true;
    }
    return false;
}

void PickerColumn::moveContainerBy(float dy, float seconds, std::function<void()> then) {
    Node* content = getContainer();
    // Two moves on one column would add up and overshoot: the newer one decides where it ends.
    content->stopAllActionsByTag(kMoveTag);
    std::shared_ptr<Action> move = MoveBy::create(seconds, {0, dy});
    if (then)
        move = Sequence::create(std::static_pointer_cast<FiniteTimeAction>(move),
                                CallFunc::create(std::move(then)));
    move->setTag(kMoveTag);
    content->runAction(move);
}
