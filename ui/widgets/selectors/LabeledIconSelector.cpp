#include "ui/widgets/selectors/LabeledIconSelector.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/buttons/LabeledButton.h"

using namespace engine;

namespace {

constexpr float kScrollSeconds = 1.0f;
constexpr float kColumnStep = 1.6f;  // columns, in icon widths
constexpr float kRowStep = 1.25f;    // rows, in icon heights
constexpr float kFirstColumn = 0.55f;
constexpr float kFirstRow = 0.65f;

// The place of the j-th shown icon in a scrolled area of height hs.
Vec2 slotFor(size_t j, int perRow, const Size& item, float hs) {
    const auto column = static_cast<float>(j % static_cast<size_t>(perRow));
    const auto row = static_cast<float>(j / static_cast<size_t>(perRow));
    return {kFirstColumn * item.width + kColumnStep * item.width * column,
            hs - kFirstRow * item.height - kRowStep * item.height * row};
}

}  // namespace

std::shared_ptr<LabeledIconSelector> LabeledIconSelector::createWithSpriteFrames(
    const std::vector<LIData>& items, int perRow) {
    auto selector = std::make_shared<LabeledIconSelector>();
    if (!selector->initWithSpriteFrames(items, perRow))
        return nullptr;
    return selector;
}

std::shared_ptr<LabeledIconSelector> LabeledIconSelector::create(const std::vector<LIData>& items,
                                                                 int perRow) {
    auto selector = std::make_shared<LabeledIconSelector>();
    if (!selector->init(items, perRow))
        return nullptr;
    return selector;
}

bool LabeledIconSelector::initWithSpriteFrames(const std::vector<LIData>& list, int n) {
    return build(list, n, true);
}

bool LabeledIconSelector::init(const std::vector<LIData>& list, int n) {
    return build(list, n, false);
}

bool LabeledIconSelector::build(const std::vector<LIData>& list, int n, bool frames) {
    // A grid needs at least one column; the layout divides by it.
    if (!Node::init() || n < 1)
        return false;
    const Size box = UITools::getScaleScreen();
    const float bw = box.width;
    setContentSize(frames ? Size(bw, bw) : box);
    perRow_ = n;
    items_ = list;

    scroller_ = ScrollView::create();
    if (!scroller_)
        return false;
    scroller_->setDirection(ScrollView::Direction::VERTICAL);
    scroller_->setAnchorPoint(Vec2::zero());
    scroller_->setPosition(0, 0);
    scroller_->setTouchEnabled(true);
    scroller_->setBounceEnabled(true);
    scroller_->setEnabled(true);
    scroller_->setContentSize({bw, bw});
    scroller_->setName("resourceScroller");
    std::weak_ptr<Node> weak = self();
    scroller_->addEventListener([weak](Node*, ScrollView::EventType) {
        if (auto me = weak.lock())
            static_cast<LabeledIconSelector*>(me.get())->scrollViewListener();
    });
    addChild(scroller_, 5);

    const float nf = static_cast<float>(n);
    const Size item = frames ? Size(bw / (nf + 0.7f * (nf - 1.f)), 0.2f * box.height)
                             : Size(bw / (nf + 1.f), 0.15f * box.height);
    scroller_->setInnerContainerSize({bw, bw});
    const float hs = scroller_->getInnerContainerSize().height;

    for (size_t i = 0; i < items_.size(); ++i) {
        const LIData& record = items_[i];
        auto pick = [weak](LabeledButton* button) {
            if (auto me = weak.lock())
                static_cast<LabeledIconSelector*>(me.get())->selectItem(button);
        };
        auto button = frames
                          ? LabeledButton::createWithSpriteFrame(record.label, record.icon, record.icon, pick)
                          : LabeledButton::create(record.label, record.icon, record.icon, pick);
        if (!button)
            continue;
        button->setButtonSize(item);
        // The first and last columns stand this close to the scroll window's sides: a longer caption
        // ("Allowance") shrinks to fit there instead of being cut by the window.
        if (Label* caption = button->getLabel())
            caption->scaleDownToWidth(2.f * kFirstColumn * item.width);
        button->setPosition(slotFor(i, n, item, hs));
        button->setTag(record.tag);
        scroller_->addChild(button, 1);
        allButtons_.push_back(button);
        shownButtons_.push_back(button);
    }

    checkMark_ = NodeTools::pictureOrEmpty("GreenCheckMark.png");
    const float markHeight = checkMark_->getContentSize().height;
    if (markHeight > 0)
        checkMark_->setScale(item.height / 3.f / markHeight);
    checkMark_->setPosition(-Director::getInstance()->getWinSize().width, 0);
    scroller_->addChild(checkMark_, 2);

    scroller_->scrollToTop(kScrollSeconds, true);

    moreArrow_ = NodeTools::pictureOrEmpty("WhiteArrowRight.png");
    const float arrowWidth = moreArrow_->getContentSize().width;
    if (arrowWidth > 0)
        moreArrow_->setScale(item.height / 10.f / arrowWidth);
    moreArrow_->setRotation(90);  // points down
    moreArrow_->setPosition(0.5f * bw, 0.65f * item.height / 10.f);
    addChild(moreArrow_, 6);
    moreArrow_->setVisible(scroller_->getInnerContainerSize().height > scroller_->getContentSize().height);

    updateLIPositioning();
    return true;
}

void LabeledIconSelector::setVisible(bool visible) {
    Node::setVisible(visible);
    setEnabled(visible);
    resetProtections();
}

void LabeledIconSelector::selectItem(LabeledButton* button) {
    if (!button)
        return;
    selectedLabel_ = button->getLabelText();
    checkMark_->setPosition(getCheckPosForLI(button));
}

Vec2 LabeledIconSelector::getCheckPosForLI(const Node* button) const {
    if (!button)
        return {-getContentSize().width, 0};
    const Rect box = button->getBoundingBox();
    return {box.getMinX() + 0.45f * box.size.width, box.getMinY() - box.size.height / 3.f};
}

void LabeledIconSelector::setSelectedItem(const std::string& label) {
    if (label == selectedLabel_)
        return;
    selectedLabel_ = label;
    for (const auto& button : allButtons_) {
        if (button->getLabelText() == label) {
            checkMark_->setPosition(getCheckPosForLI(button.get()));
            return;
        }
    }
    placeOutOfView(*checkMark_);
}

void LabeledIconSelector::placeOutOfView(Node& node) const {
    node.setPosition(-getContentSize().width, 0);
}

bool LabeledIconSelector::passesFilter(const LabeledButton& button) const {
    if (DataManager::isStrInVec(button.getLabelText(), hiddenLabels_))
        return false;
    // Until a filter is chosen every tag shows, so hiding one label never empties the grid.
    return filterTag_ == kNoFilter || button.getTag() == filterTag_;
}

void LabeledIconSelector::filterItemsByTag(int tag) {
    if (tag == filterTag_)
        return;
    filterTag_ = tag;
    updateDisplayLabels();
}

void LabeledIconSelector::hideItemsByLabel(const std::string& label) {
    if (DataManager::isStrInVec(label, hiddenLabels_))
        return;
    hiddenLabels_.push_back(label);
    updateDisplayLabels();
}

void LabeledIconSelector::clearHiddenLabels() {
    hiddenLabels_.clear();
    updateDisplayLabels();
}

void LabeledIconSelector::updateDisplayLabels() {
    // The choice is kept, but its mark stays out of view until the next tap or a new selection.
    placeOutOfView(*checkMark_);
    for (const auto& button : shownButtons_) {
        button->setVisible(false);
        placeOutOfView(*button);
    }
    shownButtons_.clear();
    for (const auto& button : allButtons_) {
        if (!passesFilter(*button))
            continue;
        button->setVisible(true);
        shownButtons_.push_back(button);
    }
    updateLIPositioning();
}

void LabeledIconSelector::updateLIPositioning() {
    const Size item =
        shownButtons_.empty() ? UITools::getScaleScreen() : shownButtons_.front()->getContentSize();
    const size_t count = shownButtons_.size();
    const size_t n = static_cast<size_t>(perRow_);
    const size_t rows = (count + n - 1) / n;
    const float width = getContentSize().width;
    scroller_->setInnerContainerSize({width, kRowStep * item.height * static_cast<float>(rows)});
    const float hs = scroller_->getInnerContainerSize().height;
    for (size_t j = 0; j < count; ++j) shownButtons_[j]->setPosition(slotFor(j, perRow_, item, hs));
    // Once shown, the arrow stays: it only says that the grid has been taller than its window.
    if (hs > scroller_->getContentSize().height)
        moreArrow_->setVisible(true);
    scroller_->scrollToTop(kScrollSeconds, true);
}

void LabeledIconSelector::setEnabled(bool on) {
    enabled_ = on;
    if (on) {
        resetProtections();
        return;
    }
    for (const auto& button : allButtons_) button->setButtonEnabled(false);
}

void LabeledIconSelector::resetProtections() {
    scrollViewListener();
}

void LabeledIconSelector::scrollViewListener() {
    if (!NodeTools::isVisible(this) || !enabled_ || !scroller_)
        return;
    const Rect window = scroller_->getBoundingBox();
    const Vec2 offset = protectionsSet_ ? scroller_->getInnerContainerPosition() : Vec2::zero();
    for (const auto& button : allButtons_)
        button->setButtonEnabled(window.containsPoint(button->getPosition() + offset));
    protectionsSet_ = true;
}
