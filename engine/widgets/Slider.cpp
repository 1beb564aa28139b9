/*
 * Turns touches into a whole percent and places the bar, progress and thumb images to match. Touch
 * handlers pass the finger's position to dragTo, which converts it with percentAt, stores it
 * through setPercent and reports only a real change. Every texture load and percent change ends in
 * layout, which positions whatever images exist, so textures can be loaded in any order.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<Slider> Slider::create() {
    return createNode<Slider>();
}

std::shared_ptr<Slider> Slider::create(const std::string& bar, const std::string& thumb,
                                       TextureResType type) {
    auto s = create();
    if (!s)
        return nullptr;
    s->loadBarTexture(bar, type);
    // With no pressed or disabled image, those slots stay null and showThumb keeps the normal
    // thumb up in every state.
    s->loadSlidBallTextures(thumb, "", "", type);
    return s;
}

bool Slider::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

// The old image leaves the node tree before its slot is cleared. An empty name or a failed load
// leaves the slot null, so users of the slots test them first.
void Slider::replace(std::shared_ptr<Sprite>& slot, const std::string& name, TextureResType type, int z) {
    if (slot)
        removeChild(slot.get(), true);
    slot = nullptr;
    if (name.empty())
        return;
    slot = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (slot)
        addChild(slot, z);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    replace(bar_, name, type, -2);
    // The bar's image sets the slider's size; without one the previous size stays.
    if (bar_)
        setContentSize(bar_->getContentSize());
    layout();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    replace(progress_, name, type, -1);
    // Anchored at its left middle, the progress image grows rightwards only when layout scales it.
    if (progress_)
        progress_->setAnchorPoint(Vec2(0.f, 0.5f));
    layout();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
    replace(thumbs_[0], name, type, 1);
    layout();
}
void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
    replace(thumbs_[1], name, type, 1);
    layout();
}
void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
    replace(thumbs_[2], name, type, 1);
    layout();
}

void Slider::layout() {
    const Size& s = getContentSize();
    if (bar_)
        bar_->setPosition(s.width / 2, s.height / 2);
    if (progress_) {
        progress_->setPosition(0.f, s.height / 2);
        const Size& own = progress_->getContentSize();
        // The image is stretched to the filled width: a slider 200 wide at 25 percent with an
        // image 100 wide gives 200 * 25 / 100 / 100 = 0.5, so it covers 50.
        float sx = own.width > 0 ? s.width * percent_ / 100.f / own.width : 0.f;
        float sy = own.height > 0 ? s.height / own.height : 1.f;
        progress_->setScale(sx, sy);
        progress_->setVisible(percent_ > 0);
    }
    for (auto& t : thumbs_)
        if (t)
            t->setPosition(s.width * percent_ / 100.f, s.height / 2);
    // Chosen again here because a newly loaded thumb must be hidden unless it matches the current
    // state. Disabled wins over highlighted.
    showThumb(!isEnabled() ? 2 : isHighlighted() ? 1 : 0);
}

void Slider::showThumb(int slot) {
    if (!thumbs_[slot])
        slot = 0;
    for (int i = 0; i < 3; ++i)
        if (thumbs_[i])
            thumbs_[i]->setVisible(i == slot);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    layout();
}

Node* Slider::getRendererNormal() const {
    return thumbs_[0].get();
}
Node* Slider::getRendererPressed() const {
    return thumbs_[1].get();
}

// Half a thumb is added at each end, since the thumb is centred on the bar's ends at 0 and 100. A
// 200 x 10 bar with a 30 x 40 thumb gives x -15, y -15, width 230, height 40.
Rect Slider::getHitArea() const {
    const Size& s = getContentSize();
    float thumbH = thumbs_[0] ? thumbs_[0]->getContentSize().height : 0.f;
    float thumbW = thumbs_[0] ? thumbs_[0]->getContentSize().width : 0.f;
    float h = std::max(s.height, thumbH);
    return Rect(-thumbW / 2, s.height / 2 - h / 2, s.width + thumbW, h);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    return getHitArea().containsPoint(convertToNodeSpace(worldPoint)) &&
           ClippingArea::isPointVisibleThroughAncestors(*this, worldPoint);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    float w = getContentSize().width;
    // Without a width there is nothing to divide by, so the percent stays as it is.
    if (w <= 0.f)
        return percent_;
    float f = std::clamp(convertToNodeSpace(worldPoint).x / w, 0.f, 1.f);
    return int(std::lround(f * 100.f));
}

void Slider::report(EventType type) {
    if (!callback_)
        return;
    // The listener may drop the last outside reference to the slider or set another listener, so
    // both the slider and the running callback are held until the call returns.
    auto hold = self();
    auto cb = callback_;
    cb(this, type);
}

void Slider::dragTo(const Vec2& worldPoint) {
    int p = percentAt(worldPoint);
    if (p == percent_)
        return;
    setPercent(p);
    report(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    // Reported before the thumb jumps, so a listener hears the press first and then any percent
    // change it causes.
    report(EventType::ON_SLIDEBALL_DOWN);
    dragTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    if (!isTracking())
        return;
    Widget::onTouchMoved(touch, event);
    // Set after the base handler, so that this has the last word on the highlight.
    setHighlighted(true);  // pressed while dragged, on the bar or not
    dragTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    if (!isTracking())
        return;
    Widget::onTouchEnded(touch, event);
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    if (!isTracking())
        return;
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

}  // namespace engine
