/*
 * Stacks up to four children by z-order: tinted body (0), label (1), optional decal (2), border
 * (3). After init has built them, a new size goes to the border first, then the body, then the
 * label; setLabelBounds picks the wrap width and scaleLabel, which reads it, must follow. A press
 * paints the body grey, and letting go paints it with getRestingColor, so the colour setters need
 * only keep the stored colours and the darken flag right. Touches are tested against the drawn
 * pictures, not against getTouchRect.
 */
#include "ui/widgets/buttons/GenericButton.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

// A frame missing from the sheet still gives a node to lay out, so the button works without art.
std::shared_ptr<NineSlice> sliceOrEmpty(const std::string& frame, const Rect& insets) {
    // An unknown name is caught here and a failed creation on the next line; both end in the empty
    // node. So body_ and border_ are never null after init, and the setters use them unchecked.
    if (SpriteFrameCache::getInstance().hasSpriteFrame(frame))
        if (auto slice = NineSlice::createWithSpriteFrameName(frame, insets))
            return slice;
    auto empty = std::make_shared<NineSlice>();
    empty->setAnchorPoint(Vec2::anchorMiddle());
    return empty;
}

}  // namespace

std::shared_ptr<GenericButton> GenericButton::create(const std::string& text, const Color3B& color,
                                                     Callback callback) {
    auto button = createNode<GenericButton>(text, color, std::move(callback));
    if (button)
        button->addEvents();
    return button;
}

Label::TextSpec GenericButton::labelText(const std::string& text, const Size& size) {
    // The font is a third of the height: a button 90 high gets size 30.
    return {text, kFont, size.height / 3, size, TextHAlignment::CENTER, TextVAlignment::CENTER};
}

std::vector<Label::TextSpec> GenericButton::labelTexts(const std::string& text, const Size& size) {
    // This part is empty while the sheet is not loaded, so callers must accept a shorter list.
    std::vector<Label::TextSpec> texts = madeLabelText(text);
    texts.emplace_back("", kFont, labelText(text, size).fontSize);
    return texts;
}

std::vector<Label::TextSpec> GenericButton::madeLabelText(const std::string& text) {
    auto& frames = SpriteFrameCache::getInstance();
    // init lays the label out at the body node's content size, this at the frame's original size;
    // the two layouts match as long as those sizes are equal.
    auto body = frames.hasSpriteFrame("DefaultButton.png") ? frames.getSpriteFrameByName("DefaultButton.png")
                                                           : nullptr;
    if (!body)
        return {};
    return {labelText(text, body->getOriginalSize())};
}

bool GenericButton::init(const std::string& text, const Color3B& color, Callback callback) {
    if (!Node::init())
        return false;
    // The sheet must be loaded before sliceOrEmpty looks for its frames, or body and border would
    // both come out as empty nodes.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    defaultText_ = text_ = text;
    buttonColor_ = color;
    darkenColor_ = darkened(color);
    callback_ = std::move(callback);

    body_ = sliceOrEmpty("DefaultButton.png", Rect(37, 37, 41, 41));
    body_->setColor(buttonColor_);
    addChild(body_, 0);
    // Set before the label is made, because labelText takes its font size and box from the content
    // size.
    setContentSize(body_->getContentSize());

    const Label::TextSpec label = labelText(text_, getContentSize());
    label_ = Label::createWithTTF(label.text, label.fontName, label.fontSize, label.dimensions,
                                  label.hAlignment, label.vAlignment);
    // Unlike missing art, a missing label fails the creation: the setters use label_ unchecked.
    if (!label_)
        return false;
    label_->setTextColor(Color4B::white());
    addChild(label_, 1);
    scaleLabel();

    border_ = sliceOrEmpty("DefaultButtonBorder.png", Rect(50, 50, 30, 30));
    addChild(border_, 3);
    return true;
}

void GenericButton::setButtonSize(const Size& size) {
    border_->setPreferredSize(size);
    // The body must have its new size before setLabelBounds and scaleLabel run, since both measure
    // it. At 200 x 100 the body is 196 x 93.5, so wrapped text gets 156.8 of width and at most
    // 56.1 of height.
    body_->setPreferredSize({0.98f * size.width, 0.935f * size.height});
    setContentSize(border_->getBoundingBox().size);
    label_->setFontSize(labelText(text_, size).fontSize);
    setLabelBounds();
    scaleLabel();
}

Color3B GenericButton::darkened(const Color3B& c) {
    // Halving the low values keeps the unsigned byte from wrapping below zero: 200 gives 150, 40
    // gives 20.
    auto channel = [](uint8_t v) { return uint8_t(v > 50 ? v - 50 : v / 2); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

Color3B GenericButton::getDarkenColor() const {
    return darkened(buttonColor_);
}

void GenericButton::setButtonColor(const Color3B& color) {
    buttonColor_ = color;
    darkenColor_ = darkened(color);
    // This also replaces the pressed grey if the colour changes during a press; the grey comes
    // back with the next highlight.
    body_->setColor(getRestingColor());
}

void GenericButton::setDarken(bool darken) {
    // The flag is stored first because getRestingColor reads it.
    darken_ = darken;
    if (darken)
        darkenColor_ = darkened(buttonColor_);
    body_->setColor(getRestingColor());
}

void GenericButton::setText(const std::string& text) {
    text_ = text.empty() ? defaultText_ : text;
    label_->setString(text_);
    // The new text may gain or lose a space, which decides whether it wraps, so the wrap width is
    // chosen again before the fit.
    setLabelBounds();
    scaleLabel();
}

void GenericButton::setTextColor(const Color4B& color) {
    label_->setTextColor(color);
}

void GenericButton::setButtonOpacity(int opacity) {
    // Clamped before narrowing: a plain cast would turn 300 into 44 and -1 into 255.
    const auto value = uint8_t(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    body_->setOpacity(value);
    border_->setOpacity(value);
    label_->setOpacity(value);
}

void GenericButton::setDecal(const std::string& imageFile) {
    auto decal = Sprite::create(imageFile);
    if (!decal)
        return;  // the loader has logged the missing picture
    const Size own = decal->getContentSize();
    // The decal is placed from the present size and setButtonSize does not move it, so size the
    // button first. On a 200 x 50 button a 40 x 40 icon is scaled by 0.75 to 30 wide and centred
    // at x = 30 - 100 = -70, which leaves 15 free at the left.
    const Size size = getContentSize();
    if (own.height > 0)
        decal->setScale(0.6f * size.height / own.height);
    decal->setPosition(own.width * decal->getScaleX() - size.width / 2, 0);
    addChild(decal, 2);
    decal_ = decal;
}

void GenericButton::highlightButton(float) {
    body_->setColor(kPressedGrey);
}

void GenericButton::unhighlightButton(float) {
    body_->setColor(getRestingColor());
}

void GenericButton::buttonSelected() {
    fire(callback_);
}

Rect GenericButton::getTouchRect() const {
    const Size& size = getContentSize();
    return Rect(getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width, size.height);
}

void GenericButton::setLabelBounds() {
    // Text without a space, or starting with one, stays on one line and is fitted by width alone.
    // Other text wraps at 0.8 of the body's width, with its height left open.
    const size_t space = text_.find(' ');
    if (space == std::string::npos || space == 0)
        label_->setDimensions(0, 0);
    else
        label_->setDimensions(0.8f * body_->getBoundingBox().size.width, 0);
}

void GenericButton::scaleLabel() {
    const Size body = body_->getBoundingBox().size;
    // The former scale is dropped first, so repeated fits do not add up.
    label_->setScale(1.f);
    const float wrap = label_->getDimensions().width;
    const Size own = label_->getContentSize();
    if (wrap > 0 && own.height > 0 && own.height >= 0.6f * body.height) {
        // The wrap width is divided by the scale so that it looks unchanged on screen. With a 200
        // x 100 body and text 80 high, the scale is 60 / 80 = 0.75 and the wrap width goes from
        // 160 to 213.3, which is drawn 160 wide.
        const float scale = 0.6f * body.height / own.height;
        label_->setScale(scale);
        label_->setDimensions(wrap / scale, 0);
        return;
    }
    // Laid-out text is measured in whole pixels: a label wrapped at 0.8 of the body is not "wider".
    label_->scaleDownToWidth(0.8f * body.width, std::ceil(0.8f * body.width));
}

ButtonBase::RefusalRules GenericButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    rules.whenDisabled = true;
    return rules;
}

bool GenericButton::inBorder(const Touch& touch) const {
    // The pill's own shape: its rounded ends take no touch outside the face a person sees.
    const Vec2 p = convertTouchToNodeSpace(touch);
    // The plain box test comes first and spares the picture lookup for touches far away.
    if (!hits(border_->getBoundingBox(), p))
        return false;
    auto covers = [&p](const NineSlice& slice) {
        const Rect box = slice.getBoundingBox();
        // coversPoint is given the point measured from the slice's lower-left corner: with a box
        // starting at x = -98, a touch at x = -90 becomes 8.
        return slice.coversPoint({p.x - box.getMinX(), p.y - box.getMinY()}, kShapeAlpha);
    };
    // One picture is enough, so a point where the border is transparent still counts if the body
    // covers it.
    return covers(*border_) || covers(*body_);
}

bool GenericButton::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !inBorder(*touch))
        return false;
    highlightButton();
    return true;
}

void GenericButton::handleTouchMoved(Touch* touch, Event*) {
    // Sliding back in does not bring the grey back, yet a release there still fires, as the end
    // handler looks at the release point alone.
    if (!inBorder(*touch))
        unhighlightButton();
}

void GenericButton::handleTouchEnded(Touch* touch, Event*) {
    // The resting colour returns before the callback runs, so a colour set by the callback is not
    // overwritten.
    unhighlightButton();
    if (inBorder(*touch))
        buttonSelected();
}

void GenericButton::handleTouchCancelled(Touch*, Event*) {
    unhighlightButton();
}
