#include "ui/widgets/selectors/PageSelector.h"

#include <cmath>

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "ui/widgets/selectors/SelectorBar.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr double kSlideThrottle = 0.4;
constexpr float kCallbackDelay = 0.2f;
const Color4B kShadow(88, 89, 91, 225);

}  // namespace

std::shared_ptr<PageSelector> PageSelector::create(const std::vector<std::string>& list, Callback cb) {
    auto selector = std::make_shared<PageSelector>();
    if (!selector->init(list, std::move(cb)))
        return nullptr;
    selector->addEvents();
    return selector;
}

std::shared_ptr<PageSelector> PageSelector::create(const std::vector<std::string>& list, Callback cb,
                                                   const Size& size) {
    auto selector = std::make_shared<PageSelector>();
    if (!selector->init(list, std::move(cb), size))
        return nullptr;
    selector->addEvents();
    return selector;
}

bool PageSelector::init(const std::vector<std::string>& list, Callback cb) {
    return build(list, std::move(cb), Director::getInstance()->getWinSize().width,
                 2.f * 0.03f * UITools::getScaleScreen().height);
}

bool PageSelector::init(const std::vector<std::string>& list, Callback cb, const Size& size) {
    return build(list, std::move(cb), size.width, size.height);
}

bool PageSelector::build(const std::vector<std::string>& list, Callback cb, float W, float h) {
    if (!Node::init())
        return false;
    callback_ = std::move(cb);
    const Size box = UITools::getScaleScreen();
    lastPageTime_ = 0.0;
    touchStart_ = Vec2::zero();
    type_ = "Meal";
    swipeThreshold_ = 0.05f * box.width;
    fontSize_ = 0.03f * box.height;
    slots_ = {Vec2(-0.3f * W, 0), Vec2(0.2f * W, 0), Vec2(0.5f * W, 0), Vec2(0.8f * W, 0), Vec2(1.3f * W, 0)};

    const SelectorBar bar = SelectorBar::add(*this, "SmallSelectorBar.png", {W, h}, 1);
    rightZone_ = bar.rightZone;
    leftZone_ = bar.leftZone;

    clearOptions();
    options_ = list;
    buildLabels();
    setContentSize({W, h});
    return true;
}

void PageSelector::styleSelected(Label& label) {
    label.setOpacity(255);
    label.enableShadow(kShadow, Size(1, -1), 1);
}

void PageSelector::styleDimmed(Label& label) {
    label.setOpacity(kDimmedOpacity);
    label.disableEffect();
}

void PageSelector::buildLabels() {
    for (size_t i = 0; i < options_.size(); ++i) {
        auto label = Label::createWithTTF(options_[i], kFont, fontSize_);
        if (!label)
            continue;
        label->setTextColor(Color4B(255, 255, 255, 255));
        label->enableShadow(kShadow, Size(1, -1), 1);
        const size_t slot = std::min<size_t>(labels_.size() + 2, 4);
        label->setPosition(slots_[slot]);
        addChild(label, 2);
        if (labels_.empty()) {
            selectedText_ = options_[i];
        } else {
            styleDimmed(*label);
            if (slot == 4)
                label->setOpacity(0);
        }
        labels_.push_back(label);
    }
}

std::vector<std::string> PageSelector::getOptions() const {
    std::vector<std::string> texts;
    for (const auto& label : labels_) texts.push_back(label->getString());
    return texts;
}

void PageSelector::setOptions(const std::vector<std::string>& list) {
    clearOptions();
    options_ = list;
    buildLabels();
}

void PageSelector::clearOptions() {
    for (const auto& label : labels_) removeChild(label.get(), true);
    labels_.clear();
}

int PageSelector::slotOf(const Label& label, int from, int to) const {
    for (int i = from; i <= to; ++i)
        if (std::fabs(label.getPositionX() - slots_[static_cast<size_t>(i)].x) <= 1.f)
            return i;
    return -1;
}

bool PageSelector::exactlyOn(const Label& label, int slot) const {
    return label.getPositionX() == slots_[static_cast<size_t>(slot)].x;
}

bool PageSelector::shift(int direction, bool animated, bool onlyExact) {
    if (labels_.empty())
        return false;
    if (onlyExact) {
        if (exactlyOn(direction < 0 ? *labels_.back() : *labels_.front(), kCentre))
            return false;
    } else if (direction < 0 ? labels_.back()->getPositionX() < slots_[3].x
                             : labels_.front()->getPositionX() > slots_[1].x) {
        return false;
    }
    const int n = static_cast<int>(labels_.size());
    const int parked = direction < 0 ? 4 : 0;  // where the labels that do not move in wait
    bool stop = false;
    for (int k = 0; k < n; ++k) {
        Label& label = *labels_[static_cast<size_t>(direction < 0 ? k : n - 1 - k)];
        int i = -1;
        if (!stop) {
            i = direction < 0 ? slotOf(label, 1, 4) : slotOf(label, 0, 3);
            if (i >= 0 && onlyExact && !exactlyOn(label, i))
                i = -1;
        }
        if (i < 0) {
            if (stop && exactlyOn(label, parked))
                label.setOpacity(0);
            continue;
        }
        const int to = i + direction;
        if (to == kCentre) {
            styleSelected(label);
            selectedText_ = label.getString();
        } else if (to == 0 || to == 4) {
            label.setOpacity(0);
        } else {
            styleDimmed(label);
        }
        const Vec2 target = slots_[static_cast<size_t>(to)];
        if (animated)
            label.runAction(MoveTo::create(kSlideSeconds, target));
        else
            label.setPosition(target);
        stop = i == parked;
    }
    return true;
}

void PageSelector::slideSelector(const std::string& direction) {
    if (direction == "left" || direction == "right") {
        if (!shift(direction == "left" ? -1 : +1, true, false))
            return;  // at the end: not even the callback
    }
    lastPageTime_ = Clock::monotonicSeconds();
    scheduleOnce([this](float dt) { activateMenuCallback(dt); }, kCallbackDelay, kCallbackKey);
}

void PageSelector::positionSelector(const std::string& direction) {
    if (direction == "left" || direction == "right")
        shift(direction == "left" ? -1 : +1, false, true);
}

void PageSelector::positionLeft(float) {
    if (labels_.empty() || exactlyOn(*labels_.back(), kCentre))
        return;
    bool stop = false;
    for (const auto& label : labels_) {
        if (stop)
            break;
        const int i = slotOf(*label, 1, 4);
        if (i < 0)
            continue;
        label->setOpacity(i - 1 == kCentre ? 255 : kDimmedOpacity);
        label->setPosition(slots_[static_cast<size_t>(i - 1)]);
        stop = i == 4;
    }
}

void PageSelector::positionRight(float) {
    if (labels_.empty() || exactlyOn(*labels_.front(), kCentre))
        return;
    bool stop = false;
    for (auto it = labels_.rbegin(); it != labels_.rend() && !stop; ++it) {
        const int i = slotOf(**it, 0, 3);
        if (i < 0)
            continue;
        (*it)->setOpacity(i + 1 == kCentre ? 255 : kDimmedOpacity);
        (*it)->setPosition(slots_[static_cast<size_t>(i + 1)]);
        stop = i == 0;
    }
}

void PageSelector::selectOption(const std::string& text) {
    if (!labels_.empty()) {
        int current = -1, target = -1;
        for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
            const auto& s = labels_[static_cast<size_t>(i)]->getString();
            if (s == selectedText_)
                current = i;
            if (s == text)
                target = i;
        }
        const int d = current - target;
        for (int k = 0; k < -d; ++k) positionLeft();
        for (int k = 0; k < d; ++k) positionRight();
    }
    selectedText_ = text;
}

void PageSelector::activateMenuCallback(float) {
    fire(callback_);
}

ButtonBase::RefusalRules PageSelector::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::OwnFlag;
    rules.whenDisabled = true;
    rules.whenPickerOpen = true;
    return rules;
}

Vec2 PageSelector::inParent(const Touch& touch) const {
    return getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
}

void PageSelector::slideBySign(float d) {
    if (d < 0)
        slideSelector("left");
    else if (d > 0)
        slideSelector("right");
}

bool PageSelector::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch))
        return false;
    const Vec2 p = inParent(*touch);
    hasPaged_ = false;
    const Vec2 at = getPosition();
    const Size size = getContentSize();
    if (p.x < at.x || p.x > at.x + size.width || p.y < at.y - size.height || p.y > at.y + size.height)
        return false;
    touchStart_ = p;
    const Vec2 local = convertTouchToNodeSpace(*touch);
    if (rightZone_.containsPoint(local)) {
        hasPaged_ = true;
        slideSelector("left");
    } else if (leftZone_.containsPoint(local)) {
        hasPaged_ = true;
        slideSelector("right");
    }
    return true;
}

void PageSelector::handleTouchMoved(Touch* touch, Event*) {
    const Vec2 p = inParent(*touch);
    const float d = p.x - touchStart_.x;
    if (std::fabs(d) < swipeThreshold_ || hasPaged_ ||
        Clock::monotonicSeconds() - lastPageTime_ <= kSlideThrottle)
        return;
    hasPaged_ = true;
    slideBySign(d);
    touchStart_ = p;
}

void PageSelector::handleTouchEnded(Touch* touch, Event*) {
    if (Clock::monotonicSeconds() - lastPageTime_ < kSlideThrottle || hasPaged_)
        return;  // the flag is cleared when the next touch begins
    const Vec2 p = inParent(*touch);
    const float d = p.x - touchStart_.x;
    if (std::fabs(d) >= swipeThreshold_) {
        slideBySign(d);
        touchStart_ = p;
    } else {
        const Vec2 local = convertTouchToNodeSpace(*touch);
        for (const auto& label : labels_) {
            if (label->getOpacity() == 255 || !label->getBoundingBox().containsPoint(local))
                continue;
            auto hold = self();  // the callback may remove this selector
            selectOption(label->getString());
            fire(callback_);
            break;
        }
    }
    hasPaged_ = false;
}
