/*
 * Shows a TextEntry's contents through a label and edits them with the keyboard while attached. A
 * touch that ends inside attaches the field; the keyboard then calls the insert and delete
 * methods, which change the entry, refresh the label and report an event. Disabling the field or
 * leaving the scene detaches it. Whatever changes the text or its look goes through refresh, which
 * also resizes the field.
 */
#include "engine/widgets/TextField.h"

#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/Label.h"

namespace engine {

std::shared_ptr<TextField> TextField::create() {
    return createNode<TextField>();
}

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontName,
                                             float fontSize) {
    auto field = create();
    if (!field)
        return nullptr;
    field->fontName_ = fontName;
    field->fontSize_ = fontSize;
    field->label_->setFontName(fontName);
    field->label_->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

bool TextField::init() {
    if (!Widget::init())
        return false;
    entry_.setAccepts(TextEntry::Accepts::SINGLE_LINE);
    label_ = Label::createWithTTF("", fontName_, fontSize_);
    if (!label_)
        return false;
    label_->setAnchorPoint(Vec2::zero());
    addChild(label_);
    setTouchEnabled(true);
    refresh();
    return true;
}

TextField::~TextField() {
    // The keyboard was handed a bare pointer to this field, so it must let go before the field is
    // gone. No event is reported from here.
    Keyboard::getInstance().detach(this);
}

// The placeholder is shown only while the entry is empty and never enters it, so it is neither
// counted nor masked. The field takes the label's size, and so changes size as text is typed
// unless the label has fixed dimensions.
void TextField::refresh() {
    const bool empty = entry_.text().empty();
    if (empty) {
        label_->setString(placeholder_);
        label_->setTextColor(placeholderColor_);
    } else {
        label_->setString(password_ ? entry_.masked(mask_) : entry_.text());
        label_->setTextColor(textColor_);
    }
    setContentSize(label_->getContentSize());
    label_->setPosition(Vec2::zero());
}

void TextField::setString(const std::string& text) {
    // Text set by code skips the single-line filter but not the length limit, and no event is
    // reported.
    entry_.set(text);
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontName(const std::string& name) {
    fontName_ = name;
    label_->setFontName(name);
    refresh();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    label_->setFontSize(size);
    refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    refresh();
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
    refresh();
}

void TextField::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    refresh();
}

void TextField::applyMaxLength() {
    // Zero means no limit to the entry, so an enabled limit is raised to at least 1; otherwise a
    // maximum of 0 would allow text of any length.
    entry_.setMaxLength(maxLengthEnabled_ ? std::max(1, maxLength_) : 0);
    // Setting the entry's own text again applies the new limit to what is already there: eight
    // characters under a limit of 5 become the first five.
    if (entry_.set(entry_.text()))
        refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    applyMaxLength();
}

void TextField::setMaxLength(int characters) {
    maxLength_ = characters;
    applyMaxLength();
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& mask) {
    // A mask of any other length is ignored and the previous one stays.
    if (TextEntry::characterCount(mask) != 1)
        return;  // one character per typed one
    mask_ = mask;
    refresh();
}

bool TextField::hitTest(const Vec2& worldPoint) const {
    if (!touchArea_)
        return Widget::hitTest(worldPoint);
    const Size& s = getContentSize();
    Vec2 local = convertToNodeSpace(worldPoint);
    // The custom touch area is centred on the field: a 100 x 20 field with a 200 x 60 area gives x
    // -50, y -20.
    Rect area(s.width / 2 - touchSize_.width / 2, s.height / 2 - touchSize_.height / 2, touchSize_.width,
              touchSize_.height);
    return area.containsPoint(local) && ClippingArea::isPointVisibleThroughAncestors(*this, worldPoint);
}

void TextField::report(EventType type) {
    if (!callback_)
        return;
    auto hold = self();
    auto cb = callback_;
    cb(this, type);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Worked out before the base handler runs, since that may end the tracking. A finger that slid
    // off before lifting does not open the keyboard.
    bool inside = isTracking() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (inside)
        attachWithIME();
}

void TextField::attachWithIME() {
    if (attached_ || !isEnabled())
        return;
    Keyboard::getInstance().attach(this);
    attached_ = true;
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_)
        return;
    // Cleared before the keyboard is told, so a nested call to this method returns at once and the
    // event is reported once.
    attached_ = false;
    Keyboard::getInstance().detach(this);
    report(EventType::DETACH_WITH_IME);
}

void TextField::keyboardInsertText(const std::string& utf8) {
    // Text that is filtered out entirely or finds no room changes nothing and reports nothing.
    if (!attached_ || !entry_.insert(utf8))
        return;
    refresh();
    report(EventType::INSERT_TEXT);
}

void TextField::keyboardDeleteBackward() {
    if (!attached_ || !entry_.deleteBackward())
        return;
    refresh();
    report(EventType::DELETE_BACKWARD);
}

void TextField::setEnabled(bool enabled) {
    // Detached while still enabled, so the listener hears the detach before the field's state
    // changes.
    if (!enabled)
        detachWithIME();
    Widget::setEnabled(enabled);
}

void TextField::onExit() {
    // Detaching first keeps a field outside the scene from receiving keys.
    detachWithIME();
    Widget::onExit();
}

}  // namespace engine
