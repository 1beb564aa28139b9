/*
 * Keeps up to five picture children and shows the ones that fit the present state. Loading,
 * selecting and the press hooks all end in `refresh`, which works out the visible pictures afresh
 * from the enabled, highlighted and selected flags. A tap reaches it through `setSelected` and
 * only then calls the listener, so the listener finds the box already switched.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<CheckBox> CheckBox::create() {
    return createNode<CheckBox>();
}

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross,
                                           TextureResType type) {
    // The empty names leave those slots without a picture, and `refresh` then uses the plain
    // background and cross in their place.
    return create(background, "", cross, "", "", type);
}

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background,
                                           const std::string& backgroundPressed, const std::string& cross,
                                           const std::string& backgroundDisabled,
                                           const std::string& crossDisabled, TextureResType type) {
    auto box = create();
    if (box)
        box->loadTextures(background, backgroundPressed, cross, backgroundDisabled, crossDisabled, type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundPressed,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    // The order here must match `Slot`, since one index serves both arrays.
    const std::string* names[SLOTS] = {&background, &backgroundPressed, &cross, &backgroundDisabled,
                                       &crossDisabled};
    for (int i = 0; i < SLOTS; ++i) {
        if (images_[i])
            removeChild(images_[i].get(), true);
        images_[i] = nullptr;
        if (names[i]->empty())
            continue;
        images_[i] = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(*names[i])
                                                   : Sprite::create(*names[i]);
        // Both crosses get the higher order so that they are drawn over the backgrounds.
        if (images_[i])
            addChild(images_[i], i == CROSS || i == CROSS_DISABLED ? 1 : 0);
    }
    // The background gives the box its size, or the cross if there is no background. With neither,
    // the size stays as it was.
    Node* sizer = images_[BACKGROUND] ? images_[BACKGROUND].get() : images_[CROSS].get();
    if (sizer)
        setContentSize(sizer->getContentSize());
    const Size& s = getContentSize();
    for (auto& img : images_)
        if (img)
            img->setPosition(s.width / 2, s.height / 2);
    refresh();
}

void CheckBox::refresh() {
    Slot back = BACKGROUND;
    if (!isEnabled() && images_[BACKGROUND_DISABLED])
        back = BACKGROUND_DISABLED;
    else if (isEnabled() && isHighlighted() && images_[BACKGROUND_PRESSED])
        back = BACKGROUND_PRESSED;
    // A disabled, selected box without a disabled cross still shows the ordinary one, so its
    // selection stays visible.
    Slot cross = !isEnabled() && images_[CROSS_DISABLED] ? CROSS_DISABLED : CROSS;
    for (int i = 0; i < SLOTS; ++i) {
        if (!images_[i])
            continue;
        bool shown = i == back || (selected_ && i == cross);
        images_[i]->setVisible(shown);
    }
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    refresh();
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // Tested before the base class handles the release, so that the answer reflects the touch as
    // it was still being tracked.
    bool inside = isTracking() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (!inside)
        return;
    setSelected(!selected_);
    if (callback_) {
        // The listener may drop the last outside reference to the box or set another listener.
        // Holding the box and calling a copy keeps both alive until the call returns.
        auto hold = self();
        auto cb = callback_;
        cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

}  // namespace engine
