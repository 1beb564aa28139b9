/*
 * Wraps a node as a menu item, sizes the item around it and shows selection by scale and disabling
 * by colour. The zoom runs as one tagged action, so the next press, release or activation can find
 * and stop it, with originalScale_ as the size to return to.
 */
#include "engine/widgets/MenuItemLabel.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"

namespace engine {

std::shared_ptr<MenuItemLabel> MenuItemLabel::create(const std::shared_ptr<Node>& label, Callback callback) {
    auto item = std::make_shared<MenuItemLabel>();
    if (!item->init() || !item->initWithLabel(label, std::move(callback)))
        return nullptr;
    return item;
}

bool MenuItemLabel::initWithLabel(const std::shared_ptr<Node>& label, Callback callback) {
    if (!initWithCallback(nullptr))
        return false;
    keepCallback<MenuItemLabel>(std::move(callback));
    originalScale_ = 1.f;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(const std::shared_ptr<Node>& label) {
    if (label_)
        removeChild(label_.get(), true);
    label_ = label;
    if (!label_) {
        fitToLabel();
        return;
    }
    // With the anchor at zero, the position set in fitToLabel() is the label's lower left corner.
    label_->setAnchorPoint(Vec2::zero());
    addChild(label_);
    colorBackup_ = label_->getColor();
    fitToLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label_.get())) {
        l->setString(text);
        fitToLabel();
    }
}

void MenuItemLabel::setMinimumSize(const Size& size) {
    minimumSize_ = size;
    fitToLabel();
}

void MenuItemLabel::fitToLabel() {
    const Size own = label_ ? label_->getContentSize() : Size::zero();
    // Each side takes the larger value: a 40x20 label with a minimum of 100x60 gives a 100x60 item
    // and puts the label at (30, 20).
    const Size size(std::max(own.width, minimumSize_.width), std::max(own.height, minimumSize_.height));
    setContentSize(size);
    if (label_)
        label_->setPosition((size.width - own.width) / 2, (size.height - own.height) / 2);
}

void MenuItemLabel::activate() {
    if (!isEnabled())
        return;
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled())
        return;
    MenuItem::selected();
    // A zoom still running means the present scale is somewhere in between, so the remembered one
    // is kept. Reading it at 1.1 on the way back to 1 would make the item grow to 1.32.
    if (auto* zoom = getActionByTag(kZoomActionTag))
        stopAction(zoom);
    else
        originalScale_ = getScaleX();
    auto action = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    action->setTag(kZoomActionTag);
    runAction(action);
}

void MenuItemLabel::unselected() {
    if (!isEnabled())
        return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    auto action = ScaleTo::create(0.1f, originalScale_);
    action->setTag(kZoomActionTag);
    runAction(action);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts on a real change, before the base stores the new state. Disabling twice would otherwise
    // back up the grey as the label's own colour.
    if (isEnabled() != enabled && label_) {
        if (enabled) {
            label_->setColor(colorBackup_);
        } else {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
