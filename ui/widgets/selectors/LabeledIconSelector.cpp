#include "ui/widgets/selectors/LabeledIconSelector.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/art/WidgetArt.h"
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
    perRow = n;
    items = list;

    scroller = ScrollView::create();
    if (!scroller)
        return false;
    scroller->setDirection(ScrollView::Direction::VERTICAL);
    scroller->setAnchorPoint(Vec2::zero());
    scroller->setPosition(0, 0);
    scroller->setTouchEnabled(true);
    scroller->setBounceEnabled(true);
    scroller->setEnabled(true);
    scroller->setContentSize({bw, bw});
    scroller->setName("resourceScroller");
    std::weak_ptr<Node> weak = self();
    scroller->addEventListener([weak](Node*, ScrollView::EventType) {
        if (auto me = weak.lock())
            static_cast<LabeledIconSelector*>(me.get())->scrollViewListener();
    });
    addChild(scroller, 5);

    const float nf = static_cast<float>(n);
    const Size item = frames ? Size(bw / (nf + 0.7f * (nf - 1.f)), 0.2f * box.height)
                             : Size(bw / (nf + 1.f), 0.15f * box.height);
    scroller->setInnerContainerSize({bw, bw});
    const float hs = scroller->getInnerContainerSize().height;

    for (size_t i = 0; i < items.size(); ++i) {
        const LIData& record = items[i];
        auto pick = [weak](Node* sender) {
            if (auto me = weak.lock())
                static_cast<LabeledIconSelector*>(me.get())->selectItem(sender);
        };
        auto button = frames
                          ? LabeledButton::createWithSpriteFrame(record.label, record.icon, record.icon, pick)
                          : LabeledButton::create(record.label, record.icon, record.icon, pick);
        if (!button)
            continue;
        button->setButtonSize(item);
        // The first and last columns stand this close to the scroll window's sides: a longer caption
        // ("Allowance") shrinks to fit there instead of being cut by the window.
        if (Label* caption = button->getLabel()) {
            const float room = 2.f * kFirstColumn * item.width;
            const float wide = caption->getContentSize().width * caption->getScaleX();
            if (wide > room && wide > 0)
                caption->setScale(caption->getScaleX() * room / wide);
        }
        button->setPosition(slotFor(i, n, item, hs));
        button->setTag(record.tag);
        scroller->addChild(button, 1);
        allButtons.push_back(button);
        shownButtons.push_back(button);
    }

    checkMark = WidgetArt::pictureOrEmpty("GreenCheckMark.png");
    const float markHeight = checkMark->getContentSize().height;
    if (markHeight > 0)
        checkMark->setScale(item.height / 3.f / markHeight);
    checkMark->setPosition(-Director::getInstance()->getWinSize().width, 0);
    scroller->addChild(checkMark, 2);

    scroller->scrollToTop(kScrollSeconds, true);

    moreArrow = WidgetArt::pictureOrEmpty("WhiteArrowRight.png");
    const float arrowWidth = moreArrow->getContentSize().width;
    if (arrowWidth > 0)
        moreArrow->setScale(item.height / 10.f / arrowWidth);
    moreArrow->setRotation(90);  // points down
    moreArrow->setPosition(0.5f * bw, 0.65f * item.height / 10.f);
    addChild(moreArrow, 6);
    moreArrow->setVisible(scroller->getInnerContainerSize().height > scroller->getContentSize().height);

    updateLIPositioning();
    return true;
}

void LabeledIconSelector::setVisible(bool visible) {
    Node::setVisible(visible);
    setEnabled(visible);
    resetProtections();
}

void LabeledIconSelector::selectItem(Node* sender) {
    auto* button = dynamic_cast<LabeledButton*>(sender);
    if (!button)
        return;
    selectedLabel = button->getLabelText();
    checkMark->setPosition(getCheckPosForLI(button));
}

Vec2 LabeledIconSelector::getCheckPosForLI(const Node* button) const {
    if (!button)
        return {-getContentSize().width, 0};
    const Rect box = button->getBoundingBox();
    return {box.getMinX() + 0.45f * box.size.width, box.getMinY() - box.size.height / 3.f};
}

void LabeledIconSelector::setSelectedItem(const std::string& label) {
    if (label == selectedLabel)
        return;
    selectedLabel = label;
    for (const auto& button : allButtons) {
        if (button->getLabelText() == label) {
            checkMark->setPosition(getCheckPosForLI(button.get()));
            return;
        }
    }
    placeOutOfView(*checkMark);
}

void LabeledIconSelector::placeOutOfView(Node& node) const {
    node.setPosition(-getContentSize().width, 0);
}

bool LabeledIconSelector::passesFilter(const LabeledButton& button) const {
    if (DataManager::isStrInVec(button.getLabelText(), hiddenLabels))
        return false;
    // Until a filter is chosen every tag shows, so hiding one label never empties the grid.
    return filterTag == kNoFilter || button.getTag() == filterTag;
}

void LabeledIconSelector::filterItemsByTag(int tag) {
    if (tag == filterTag)
        return;
    filterTag = tag;
    updateDisplayLabels();
}

void LabeledIconSelector::hideItemsByLabel(const std::string& label) {
    if (DataManager::isStrInVec(label, hiddenLabels))
        return;
    hiddenLabels.push_back(label);
    updateDisplayLabels();
}

void LabeledIconSelector::clearHiddenLabels() {
    hiddenLabels.clear();
    updateDisplayLabels();
}

void LabeledIconSelector::updateDisplayLabels() {
    // The choice is kept, but its mark stays out of view until the next tap or a new selection.
    placeOutOfView(*checkMark);
    for (const auto& button : shownButtons) {
        button->setVisible(false);
        placeOutOfView(*button);
    }
    shownButtons.clear();
    for (const auto& button : allButtons) {
        if (!passesFilter(*button))
            continue;
        button->setVisible(true);
        shownButtons.push_back(button);
    }
    updateLIPositioning();
}

void LabeledIconSelector::updateLIPositioning() {
    const Size item =
        shownButtons.empty() ? UITools::getScaleScreen() : shownButtons.front()->getContentSize();
    const size_t count = shownButtons.size();
    const size_t n = static_cast<size_t>(perRow);
    const size_t rows = (count + n - 1) / n;
    const float width = getContentSize().width;
    scroller->setInnerContainerSize({width, kRowStep * item.height * static_cast<float>(rows)});
    const float hs = scroller->getInnerContainerSize().height;
    for (size_t j = 0; j < count; ++j) shownButtons[j]->setPosition(slotFor(j, perRow, item, hs));
    // Once shown, the arrow stays: it only says that the grid has been taller than its window.
    if (hs > scroller->getContentSize().height)
        moreArrow->setVisible(true);
    scroller->scrollToTop(kScrollSeconds, true);
}

void LabeledIconSelector::setEnabled(bool on) {
    enabled = on;
    if (on) {
        resetProtections();
        return;
    }
    for (const auto& button : allButtons) button->setButtonEnabled(false);
}

void LabeledIconSelector::resetProtections() {
    scrollViewListener();
}

void LabeledIconSelector::scrollViewListener() {
    if (!NodeTools::isVisible(this) || !enabled || !scroller)
        return;
    const Rect window = scroller->getBoundingBox();
    const Vec2 offset = protectionsSet ? scroller->getInnerContainerPosition() : Vec2::zero();
    for (const auto& button : allButtons)
        button->setButtonEnabled(window.containsPoint(button->getPosition() + offset));
    protectionsSet = true;
}
