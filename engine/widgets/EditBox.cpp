/*
 * Puts a text field together from backgrounds, a text label, a placeholder label and a caret, the
 * last three inside a clipping node. The text itself lives in `entry_`, which takes or refuses
 * each change; `refresh` then lays out the labels and caret from it. A tap opens the keyboard,
 * whose calls arrive at the `keyboard...` methods and count only while `editing_` is true. The
 * delegate hears of typing and of the start and end of editing, but not of text set by code.
 */
#include "engine/widgets/EditBox.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"

namespace engine {
namespace {

constexpr float kPadding = 5.f;
const char* const kMaskDot = "\u2022";

TextEntry::Accepts acceptsFor(EditBox::InputMode mode) {
    switch (mode) {
        case EditBox::InputMode::ANY:
            return TextEntry::Accepts::ANYTHING;
        case EditBox::InputMode::NUMERIC:
            return TextEntry::Accepts::DIGITS;
        case EditBox::InputMode::DECIMAL:
            return TextEntry::Accepts::DECIMAL;
        case EditBox::InputMode::PHONE_NUMBER:
            return TextEntry::Accepts::PHONE;
        // Modes not named above take a single line. `keyboardReturn` matches this: only `ANY`
        // inserts a line break, the others end the editing.
        default:
            return TextEntry::Accepts::SINGLE_LINE;
    }
}

}  // namespace

std::shared_ptr<EditBox> EditBox::create(const Size& size, const std::shared_ptr<NineSlice>& normal,
                                         const std::shared_ptr<NineSlice>& pressed,
                                         const std::shared_ptr<NineSlice>& disabled) {
    auto box = std::make_shared<EditBox>();
    if (!box->init() || !box->initWithSize(size, normal, pressed, disabled))
        return nullptr;
    return box;
}

std::shared_ptr<EditBox> EditBox::create(const Size& size, const std::string& normalImage,
                                         TextureResType type) {
    auto bg = type == TextureResType::PLIST ? NineSlice::createWithSpriteFrameName(normalImage)
                                            : NineSlice::create(normalImage);
    return create(size, bg);
}

bool EditBox::initWithSize(const Size& size, const std::shared_ptr<NineSlice>& normal,
                           const std::shared_ptr<NineSlice>& pressed,
                           const std::shared_ptr<NineSlice>& disabled) {
    backgrounds_[0] = normal;
    backgrounds_[1] = pressed;
    backgrounds_[2] = disabled;
    for (auto& bg : backgrounds_) {
        if (!bg)
            continue;
        // With the anchor at the corner and no position set, a background covers the box exactly
        // once it has the box's size.
        bg->setAnchorPoint(Vec2::zero());
        Node::addChild(bg, -1);
    }
    entry_.setAccepts(acceptsFor(mode_));
    clip_ = ClippingRectangleNode::create();
    Node::addChild(clip_, 1);
    label_ = Label::createWithTTF("", fontName_, fontSize_);
    placeholderLabel_ = Label::createWithTTF("", placeholderFontName_, placeholderFontSize_);
    if (!label_ || !placeholderLabel_)
        return false;
    // Anchored at the left edge and half height, so `refresh` can use a label's x as the place
    // where its text starts.
    for (auto* l : {label_.get(), placeholderLabel_.get()}) l->setAnchorPoint(Vec2(0.f, 0.5f));
    clip_->addChild(placeholderLabel_);
    clip_->addChild(label_);
    caret_ = ColorLayer::create(fontColor_, 2.f, fontSize_);
    caret_->setVisible(false);
    clip_->addChild(caret_);
    setTouchEnabled(true);
    // Comes after all children are made: it sizes the backgrounds and the clipping node and runs
    // `refresh`, which uses both labels and the caret.
    setContentSize(size);
    showBackground(0);
    return true;
}

EditBox::~EditBox() {
    // Only takes the box off the keyboard, which must not keep a pointer to it. The delegate is
    // not called from here.
    Keyboard::getInstance().detach(this);
}

// --- Look -----------------------------------------------------------------------------------------

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    for (auto& bg : backgrounds_)
        if (bg)
            bg->setPreferredSize(size);
    // Sizes set before `initWithSize` has made the children are just stored; `initWithSize` sets
    // its own size later.
    if (clip_) {
        clip_->setContentSize(size);
        refresh();
    }
}

void EditBox::showBackground(int slot) {
    // A missing pressed or disabled background is replaced by the normal one.
    if (!backgrounds_[slot])
        slot = 0;
    for (int i = 0; i < 3; ++i)
        if (backgrounds_[i])
            backgrounds_[i]->setVisible(i == slot);
}

void EditBox::onPressStateChangedToNormal() {
    showBackground(0);
}
void EditBox::onPressStateChangedToPressed() {
    showBackground(1);
}
void EditBox::onPressStateChangedToDisabled() {
    showBackground(2);
}

std::string EditBox::getDisplayedText() const {
    // The placeholder is returned as it is, even for a password box; only typed text is masked.
    if (entry_.text().empty())
        return placeholder_;
    return flag_ == InputFlag::PASSWORD ? entry_.masked(kMaskDot) : entry_.text();
}

void EditBox::refresh() {
    if (!label_)
        return;
    const Size& size = getContentSize();
    const bool empty = entry_.text().empty();
    // `getDisplayedText` would give the placeholder for an empty entry, and that has a label of
    // its own, so this label is blanked instead.
    label_->setString(empty ? std::string() : getDisplayedText());
    placeholderLabel_->setString(placeholder_);
    label_->setVisible(!empty);
    placeholderLabel_->setVisible(empty);
    const float inner = std::max(0.f, size.width - 2 * kPadding);
    auto place = [&](Label& l, bool keepEndVisible) {
        float w = l.getContentSize().width;
        float x = kPadding;
        if (w > inner) {
            // Too long: show the end, where typing happens.
            if (keepEndVisible)
                x = kPadding + inner - w;
        } else if (align_ == TextHAlignment::CENTER) {
            // In the same box a text 100 wide starts at 50 when centred and at 95 when aligned
            // right.
            x = (size.width - w) / 2;
        } else if (align_ == TextHAlignment::RIGHT) {
            x = size.width - kPadding - w;
        }
        l.setPosition(x, size.height / 2);
    };
    place(*label_, editing_);
    place(*placeholderLabel_, false);
    caret_->setVisible(editing_);
    caret_->setContentSize({2.f, fontSize_});
    // The caret follows the end of the text. An empty box has no text to follow, so the caret goes
    // to where typing will begin: the placeholder's left edge, or by the alignment the middle or
    // the right padding.
    float caretX =
        empty ? placeholderLabel_->getPositionX() : label_->getPositionX() + label_->getContentSize().width;
    if (empty && align_ == TextHAlignment::CENTER)
        caretX = size.width / 2;
    if (empty && align_ == TextHAlignment::RIGHT)
        caretX = size.width - kPadding;
    caret_->setPosition(std::min(caretX, size.width - kPadding), (size.height - fontSize_) / 2);
}

void EditBox::setText(const std::string& text) {
    entry_.set(text);
    refresh();
}

void EditBox::wipeText() {
    entry_.wipe();
    refresh();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    label_->setFontName(fontName);
    label_->setFontSize(fontSize);
    // A new font changes the text's width, so the alignment and the caret have to be worked out
    // again.
    refresh();
}

void EditBox::setFontName(const std::string& fontName) {
    setFont(fontName, fontSize_);
}
void EditBox::setFontSize(float fontSize) {
    setFont(fontName_, fontSize);
}

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    label_->setTextColor(color);
    // The caret follows the text colour in red, green and blue; the alpha is not passed on.
    caret_->setColor(Color3B(color.r, color.g, color.b));
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    placeholderFontName_ = fontName;
    placeholderFontSize_ = fontSize;
    placeholderLabel_->setFontName(fontName);
    placeholderLabel_->setFontSize(fontSize);
    refresh();
}

void EditBox::setPlaceholderFontName(const std::string& fontName) {
    setPlaceholderFont(fontName, placeholderFontSize_);
}
void EditBox::setPlaceholderFontSize(float fontSize) {
    setPlaceholderFont(placeholderFontName_, fontSize);
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    placeholderLabel_->setTextColor(color);
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
    align_ = alignment;
    refresh();
}

void EditBox::setInputMode(InputMode mode) {
    mode_ = mode;
    // Text already in the box is not put through the new rule here, unlike in `setMaxLength` and
    // `setMaxBytes`.
    entry_.setAccepts(acceptsFor(mode));
}

void EditBox::setInputFlag(InputFlag flag) {
    flag_ = flag;
    refresh();
}

void EditBox::setMaxLength(int characters) {
    entry_.setMaxLength(characters);
    // Setting the held text again lets the new limit act on it now and not only at the next key.
    if (entry_.set(entry_.text()))
        refresh();
}

void EditBox::setMaxBytes(int bytes) {
    entry_.setMaxBytes(bytes);
    if (entry_.set(entry_.text()))
        refresh();
}

// Only a hint for the next character; the text is not changed.
bool EditBox::suggestsCapital() const {
    const std::string& t = entry_.text();
    switch (flag_) {
        case InputFlag::INITIAL_CAPS_ALL_CHARACTERS:
            return true;
        case InputFlag::INITIAL_CAPS_WORD:
            return t.empty() || t.back() == ' ' || t.back() == '\n';
        case InputFlag::INITIAL_CAPS_SENTENCE: {
            // Looks for the last character that is not a blank or line break. "Hi." gives false,
            // as nothing follows the full stop yet, and "Hi. " gives true. An empty or blank text
            // also gives true.
            size_t i = t.find_last_not_of(" \n");
            return i == std::string::npos ||
                   ((t[i] == '.' || t[i] == '!' || t[i] == '?') && i + 1 < t.size());
        }
        default:
            return false;
    }
}

// --- Editing --------------------------------------------------------------------------------------

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base class ends the touch, as its handling may change the tracking state.
    bool inside = isTracking() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (inside)
        openKeyboard();
}

void EditBox::openKeyboard() {
    if (editing_ || !isEnabled())
        return;
    // The delegate may let go of the box during its call, so a reference is held to the end.
    // `editing_` is set before that call, which makes a nested `openKeyboard` return at once.
    auto hold = self();
    Keyboard::getInstance().attach(this);
    editing_ = true;
    refresh();
    if (delegate_)
        delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (editing_)
        endEditing();
}

void EditBox::endEditing(bool byReturnKey) {
    if (!editing_)
        return;
    auto hold = self();
    // Cleared before the keyboard and the delegate are called, so that a call back into
    // `closeKeyboard` or `keyboardClosed` finds nothing to end and the delegate is not told twice.
    editing_ = false;
    Keyboard::getInstance().detach(this);
    refresh();
    if (delegate_) {
        endedByReturnKey_ = byReturnKey;
        delegate_->editBoxEditingDidEnd(this);
        // Sent at every end of editing, whatever caused it; `endedByReturnKey_` is what tells the
        // return key from the other causes.
        delegate_->editBoxReturn(this);
        endedByReturnKey_ = false;
    }
}

void EditBox::textChangedByTyping() {
    refresh();
    if (delegate_) {
        auto hold = self();
        // A copy, so the argument keeps its value if the delegate calls `setText` while handling
        // it.
        std::string text = entry_.text();
        delegate_->editBoxTextChanged(this, text);
    }
}

void EditBox::keyboardInsertText(const std::string& utf8) {
    if (!editing_)
        return;
    // When the entry returns false there is neither a redraw nor a report to the delegate.
    if (entry_.insert(utf8))
        textChangedByTyping();
}

void EditBox::keyboardDeleteBackward() {
    if (!editing_)
        return;
    if (entry_.deleteBackward())
        textChangedByTyping();
}

void EditBox::keyboardReturn() {
    if (!editing_)
        return;
    if (mode_ == InputMode::ANY) {
        if (entry_.insert("\n"))
            textChangedByTyping();
        return;
    }
    endEditing(true);
}

void EditBox::keyboardClosed() {
    endEditing();
}

void EditBox::setEnabled(bool enabled) {
    // Editing ends first, so a disabled box does not go on receiving keys. The delegate gets its
    // usual end calls.
    if (!enabled)
        endEditing();
    Widget::setEnabled(enabled);
}

void EditBox::onExit() {
    // A box leaving the stage gives up the keyboard, otherwise keys would still go to it.
    endEditing();
    Widget::onExit();
}

}  // namespace engine
