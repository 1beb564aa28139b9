#include "ui/widgets/lists/CheckListItem.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "core/TouchTarget.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/CheckBox.h"
#include "shell/SoundManager.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

std::shared_ptr<CheckListItem> CheckListItem::create(const CheckListData& data, const Size& size,
                                                     Callback checkedCallback, Callback rowTapCallback) {
    auto row = createNode<CheckListItem>(data, size, std::move(checkedCallback), std::move(rowTapCallback));
    if (row)
        row->addEvents();
    return row;
}

std::string CheckListItem::truncateToNumChars(const std::string& text, size_t numChars, bool addDots) {
    if (text.size() <= numChars)
        return text;
    if (addDots && text.size() <= numChars + 3)
        return text;  // the dots would not make it shorter
    return ListTools::cutBytes(text, numChars) + (addDots ? "..." : "");
}

std::string CheckListItem::textForKey(const std::string& key, const std::string& value) {
    if (key == "Day")
        return truncateToNumChars(value, 3, false);
    // A chore's name is whole: its box shrinks it, then cuts it short, only when it does not fit.
    return value;
}

CheckListItem::Measures CheckListItem::measuresFor(size_t columns) const {
    const float n = float(std::max<size_t>(columns, 1));
    Measures m;
    m.F = 0.85f * size_.height;
    m.Fw = (size_.width - 3 * size_.height) / n;
    m.S = m.F / n + (columns >= 3 ? 0.1f * m.F : 0.f);
    return m;
}

float CheckListItem::bubbleX() const {
    return 0.6f * measuresFor(1).F - size_.width / 2;
}

float CheckListItem::columnWidth(const std::string& key, size_t i, size_t count, float usedBefore,
                                 const Measures& m) const {
    const bool last = i + 1 == count;
    // The row's icons (the time of day) stand right after the last column: its text ends short of
    // them instead of running under them.
    if (last && !iconSprites_.empty())
        return m.Fw - 0.45f * m.F;
    if (last && key != "Day" && key != "Chore")
        return size_.width - m.F - usedBefore;
    return m.Fw;
}

// A field's text ends this far short of the next column, so that neighbouring values never touch
// ("December 19" and "$2.00").
float CheckListItem::columnGap(const Measures& m) {
    return 0.4f * m.S;
}

// A field's box runs from its top (half a font size above the row's middle) to the row's bottom: a
// long text wraps, shrinks or is cut short on its row instead of running below it.
float CheckListItem::fieldHeight(const Measures& m) const {
    return std::floor(std::max(m.S, 0.5f * size_.height + 0.5f * m.S));
}

void CheckListItem::placeIcons(float lastLabelX, const Measures& m) {
    for (size_t j = 0; j < iconSprites_.size(); ++j)
        iconSprites_[j]->setPositionX(lastLabelX + m.Fw + 0.65f * m.F * float(j));
}

bool CheckListItem::init(const CheckListData& data, const Size& size, Callback checkedCallback,
                         Callback rowTapCallback) {
    if (!Node::init())
        return false;
    size_ = size;
    setContentSize(size);
    listData_ = data;
    checkedCallback_ = std::move(checkedCallback);
    rowTapCallback_ = std::move(rowTapCallback);
    const float W = size.width, H = size.height;
    const Measures m = measuresFor(data.fieldValues.size());

    if (!data.iconFrames.empty()) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(kIconSheet);
        for (const auto& frame : data.iconFrames) {
            auto icon = NodeTools::frameOrEmpty(frame);
            NodeTools::scaleToHeight(*icon, 0.75f * m.F);
            icon->setPosition(W / 2 - H / 2, 0);
            addChild(icon, 2);
            iconSprites_.push_back(icon);
        }
    }

    selectorBub_ = CheckBox::create(kBubbleOff, kBubbleOn);
    if (!selectorBub_)
        return false;
    selectorBub_->addEventListener(
        [this](Node* sender, CheckBox::EventType type) { selectorBubCallback(sender, int(type)); });
    // A finger's side where the row is that tall; the bubble never leaves its row.
    const float bubble = std::max(m.F, std::min(TouchTarget::kMinSide, H));
    const float own = selectorBub_->getContentSize().height;
    if (own > 0)
        selectorBub_->setScale(bubble / own);
    selectorBub_->setPosition(bubbleX(), 0);
    addChild(selectorBub_, 2);

    const size_t count = data.fieldKeys.size();
    float used = 0.f;
    float lowest = H / 2;
    for (size_t i = 0; i < count; ++i) {
        const std::string& key = data.fieldKeys[i];
        const std::string value = i < data.fieldValues.size() ? data.fieldValues[i] : std::string();
        const float width = columnWidth(key, i, count, used, m);
        auto label = ListTools::shadowedLabel(textForKey(key, value), kFont, m.S,
                                              Size(width - columnGap(m), fieldHeight(m)));
        if (!label)
            return false;
        label->setFitToBox(kFieldFloor * m.S);
        label->setAnchorPoint({0, 1});
        const float x = bubbleX() + 0.75f * m.F + used;
        label->setPosition(x, m.S / 2);
        label->setName(key);
        addChild(label, 2);
        fieldLabels_.push_back(label.get());
        lowest = std::max(lowest, label->getContentSize().height - m.S / 2);
        used += width;
        if (i + 1 == count)
            placeIcons(x, m);
    }

    const float V = H / 2 + lowest;
    auto layer = [&](const Color4B& color, int z) {
        auto l = ColorLayer::create(color, W, V);
        l->setPosition(-W / 2, -V / 2);
        l->setVisible(false);
        addChild(l, z);
        return l;
    };
    checkShade_ = layer(Color4B(0, 0, 0, 50), 1);
    touchHighlight_ = layer(Color4B(255, 255, 255, 50), 1);
    bgShader_ = layer(Color4B(255, 255, 255, 0), 0);
    if (V > H)
        setContentSize({W, V});
    return true;
}

void CheckListItem::addEvents() {
    // Not swallowed: the list behind the row scrolls with the same finger.
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchMoved(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); },
        [this](Touch*, Event*) { touchHighlight_->setVisible(false); });
}

void CheckListItem::onEnter() {
    // A row removed with clean-up lost its listener; back in a scene it reacts again.
    listener_.reattach(this);
    Node::onEnter();
}

bool CheckListItem::isShown() const {
    return NodeTools::isVisible(this);
}

bool CheckListItem::inTouchArea(const Vec2& local) const {
    const Size& s = getContentSize();
    const Rect area(-s.width / 2 + s.height, -s.height / 2, s.width, s.height);
    return area.containsPoint(local);
}

bool CheckListItem::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isShown())
        return false;
    if (!inTouchArea(convertTouchToNodeSpace(*touch)) || ListTools::clippedAway(*this, *touch))
        return false;
    touchStart_ = touch->getLocation();
    touchHighlight_->setVisible(true);
    return true;
}

void CheckListItem::onTouchMoved(Touch* touch, Event*) {
    if (!enabled_ || !isShown())
        return;
    touchHighlight_->setVisible(inTouchArea(convertTouchToNodeSpace(*touch)));
}

void CheckListItem::onTouchEnded(Touch* touch, Event*) {
    touchHighlight_->setVisible(false);
    if (!enabled_ || !isShown() || !inTouchArea(convertTouchToNodeSpace(*touch)))
        return;
    if (std::fabs(touch->getLocation().y - touchStart_.y) > 0.5f * getContentSize().height)
        return;  // a scroll of the list
    SoundManager::playSound(kClickSound);
    touchStart_ = Vec2::zero();
    auto hold = self();
    if (singleCheck_) {
        selectorBub_->setSelected(!selectorBub_->isSelected());
        checkShade_->setVisible(selectorBub_->isSelected());
        repositionFields();
        if (checkedCallback_)
            checkedCallback_(this);
    } else if (rowTapCallback_) {
        rowTapCallback_(this);
    }
}

void CheckListItem::selectorBubCallback(Node*, int) {
    if (!enabled_)
        return;
    auto hold = self();
    SoundManager::playSound(kClickSound);
    if (checkedCallback_)
        checkedCallback_(this);
    checkShade_->setVisible(selectorBub_->isSelected());
}

void CheckListItem::setBubChecked(bool checked) {
    selectorBub_->setSelected(checked);
    checkShade_->setVisible(checked);
    repositionFields();
}

bool CheckListItem::getSelectorBubState() const {
    return selectorBub_->isSelected();
}

void CheckListItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    selectorBub_->setEnabled(enabled);
}

void CheckListItem::setBubEnabled(bool enabled) {
    selectorBub_->setVisible(enabled);
    selectorBub_->setEnabled(enabled);
}

void CheckListItem::repositionFields() {
    if (fieldLabels_.empty())
        return;
    const size_t count = fieldLabels_.size();
    const Measures m = measuresFor(count);
    const bool bubbleShown = selectorBub_->isVisible();
    float used = 0.f;
    for (size_t i = 0; i < count; ++i) {
        Label* label = fieldLabels_[i];
        const std::string& key = label->getName();
        const float width = columnWidth(key, i, count, used, m);
        label->setString(textForKey(key, getValueForKey(key)));
        label->setDimensions(width - columnGap(m), fieldHeight(m));
        label->setFontSize(m.S);
        label->setFitToBox(kFieldFloor * m.S);
        const float x =
            bubbleShown ? bubbleX() + 0.75f * m.F + used : 0.6f * m.F - size_.width / 2 + float(i) * m.Fw;
        label->setPosition(x, m.S / 2);
        used += width;
        if (i + 1 == count)
            placeIcons(x, m);
    }
}

void CheckListItem::setFieldVisibleByKey(const std::string& key, bool visible) {
    auto* label = dynamic_cast<Label*>(getChildByName(key));
    if (!label || label->isVisible() == visible)
        return;
    label->setVisible(visible);
    auto at = std::find(fieldLabels_.begin(), fieldLabels_.end(), label);
    if (!visible) {
        if (at != fieldLabels_.end())
            fieldLabels_.erase(at);
    } else if (at == fieldLabels_.end()) {
        // Back among the shown columns at its place in the record's key order.
        auto order = [this](const Label* l) {
            auto k = std::find(listData_.fieldKeys.begin(), listData_.fieldKeys.end(), l->getName());
            return k - listData_.fieldKeys.begin();
        };
        auto pos = std::find_if(fieldLabels_.begin(), fieldLabels_.end(),
                                [&](const Label* l) { return order(l) > order(label); });
        fieldLabels_.insert(pos, label);
    }
    repositionFields();
}

std::string CheckListItem::getValueForKey(const std::string& key) const {
    for (size_t i = 0; i < listData_.fieldKeys.size(); ++i)
        if (listData_.fieldKeys[i] == key)
            return i < listData_.fieldValues.size() ? listData_.fieldValues[i] : std::string();
    return kKeyNotFound;
}

void CheckListItem::setBGShader(bool show, const Color4B& color) {
    bgShader_->setVisible(show);
    bgShader_->setColor(Color3B(color.r, color.g, color.b));
    bgShader_->setOpacity(color.a);
}

Color3B CheckListItem::getBGShaderColor() const {
    return bgShader_ ? bgShader_->getColor() : Color3B::white();
}
