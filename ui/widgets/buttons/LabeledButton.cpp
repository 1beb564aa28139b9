/*
 * Keeps a caption and one picture sprite as children, and shows a press by putting another image
 * on that same sprite. Both ways of creating it store the image type and the two images, then meet
 * in build, which makes a first layout from the picture's own width. setButtonSize does the real
 * layout, and setFontPercent and setConstrainLabel run it again at the current size. The hit
 * rectangle is worked out from the laid-out children at each touch, so it follows later changes.
 */
#include "ui/widgets/buttons/LabeledButton.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Color4B kShadow{88, 89, 91, 225};

uint8_t toByte(float value) {
    // Clamped while still a float, since casting an out-of-range float to a byte is undefined:
    // 127.9 gives 127, 300 gives 255, -3 gives 0.
    const float whole = std::floor(value);
    return uint8_t(whole < 0 ? 0 : whole > 255 ? 255 : whole);
}

}  // namespace

std::shared_ptr<LabeledButton> LabeledButton::create(const std::string& label, const std::string& normalImage,
                                                     const std::string& selectedImage, Callback callback) {
    auto button = std::make_shared<LabeledButton>();
    if (!button->init(label, normalImage, selectedImage, std::move(callback)))
        return nullptr;
    // Touches are hooked up after init has succeeded, as the handlers use the sprite and label
    // unchecked.
    button->addEvents();
    return button;
}

std::shared_ptr<LabeledButton> LabeledButton::createWithSpriteFrame(const std::string& label,
                                                                    const std::string& normalFrame,
                                                                    const std::string& selectedFrame,
                                                                    Callback callback) {
    auto button = std::make_shared<LabeledButton>();
    if (!button->initWithSpriteFrame(label, normalFrame, selectedFrame, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

bool LabeledButton::init(const std::string& label, const std::string& normalImage,
                         const std::string& selectedImage, Callback callback) {
    if (!Node::init())
        return false;
    // The type must agree with the flag given to ButtonImage below, because imageFor reads later
    // names by it.
    imageType_ = IMAGE_TYPE_FILE;
    normal_ = ButtonImage(normalImage, false);
    selected_ = ButtonImage(selectedImage, false);
    return build(label, std::move(callback));
}

bool LabeledButton::initWithSpriteFrame(const std::string& label, const std::string& normalFrame,
                                        const std::string& selectedFrame, Callback callback) {
    if (!Node::init())
        return false;
    imageType_ = IMAGE_TYPE_FRAME;
    selected_ = ButtonImage(selectedFrame, true);
    normal_ = ButtonImage(normalFrame, true);
    return build(label, std::move(callback));
}

std::vector<Label::TextSpec> LabeledButton::captionSpecs(const std::string& label, const ButtonImage& picture,
                                                         float height) {
    // Repeats the sizes build and setButtonSize use, including the fallback of 1; keep them in
    // step. A picture 100 wide and a height of 120 give font sizes 15 and 18.
    const float built = picture.makeSprite()->getContentSize().width * kFontPercent;
    return {{label, kFont, built > 0 ? built : 1.f}, {label, kFont, height * kFontPercent}};
}

bool LabeledButton::build(const std::string& label, Callback callback) {
    labelText_ = label;
    callback_ = std::move(callback);
    buttonSprite_ = normal_.makeSprite();
    const float pw = buttonSprite_->getContentSize().width;
    // No button size is known yet, so the caption is sized from the picture's width: 100 wide
    // gives a font of 15, the picture at y = -7.5 and the caption at y = 50.
    const float s = pw * fontPercent_;
    buttonSprite_->setPosition(0, -s / 2);
    addChild(buttonSprite_, 1);

    // A picture without width still gets a font size above zero.
    label_ = Label::createWithTTF(labelText_, kFont, s > 0 ? s : 1.f);
    if (!label_)
        return false;
    label_->enableShadow(kShadow, Size(1, -1), 1);
    label_->setPosition(0, pw / 2);
    addChild(label_, 1);
    return true;
}

ButtonImage LabeledButton::imageFor(const std::string& name) const {
    return ButtonImage(name, imageType_ == IMAGE_TYPE_FRAME);
}

void LabeledButton::show(const ButtonImage& image) {
    // The enum is int-based and can hold other values; with one of those the sprite keeps what it
    // shows.
    if (imageType_ != IMAGE_TYPE_FILE && imageType_ != IMAGE_TYPE_FRAME)
        return;
    image.showOn(*buttonSprite_);
}

void LabeledButton::highlightButton(float) {
    show(selected_);
}

void LabeledButton::unhighlightButton(float) {
    show(normal_);
}

void LabeledButton::setButtonSize(const Size& size) {
    const float W = size.width, H = size.height;
    const float h = H * fontPercent_;
    // Undoes an earlier shrink, so a caption can grow back when the button gets wider.
    label_->setScale(1.f);
    label_->setPosition(0, H / 2 - h / 2);
    if (h > 0)
        label_->setFontSize(h);
    // Example for 100 x 120 with the share at 0.15: the band h is 18 and the caption's centre is
    // at y = 60 - 9 = 51. The picture's side is min(100, 102) = 100 and its centre is at y = -9,
    // the middle of the space under the band. The scale comes from the width alone, so a picture
    // that is not square keeps its proportions and gets another height.
    const float side = std::min(W, H - h);
    const float own = buttonSprite_->getContentSize().width;
    if (own > 0)
        buttonSprite_->setScale(side / own);
    buttonSprite_->setPosition(0, -h / 2);
    // The caption may overhang the button by an eighth of W on each side; getHitRect takes that
    // overhang in.
    if (constrainLabel_)
        label_->scaleDownToWidth(1.25f * W);
    setContentSize(size);
}

void LabeledButton::setButtonOpacity(float opacity) {
    label_->setOpacity(toByte(opacity));
    buttonSprite_->setOpacity(toByte(opacity));
}

void LabeledButton::setIconOpacity(float opacity) {
    buttonSprite_->setOpacity(toByte(opacity));
}

void LabeledButton::setLabelFont(const std::string& fontFile) {
    // Neither scale nor position is worked out again; call setButtonSize to fit the caption in the
    // new font.
    label_->setFontName(fontFile);
}

void LabeledButton::setLabelColor(const Color4B& color) {
    label_->setTextColor(color);
}

void LabeledButton::setLabelText(const std::string& text) {
    labelText_ = text;
    label_->setString(text);
}

float LabeledButton::getFontSize() const {
    return label_->getFontSize();
}

void LabeledButton::setNormalImage(const std::string& image) {
    // The new frame is held before the former one is let go, so a shared frame never drops out.
    ButtonImage next = imageFor(image);
    // The new picture is shown at once, even during a press.
    normal_ = std::move(next);
    show(normal_);
}

void LabeledButton::setSelectedImage(const std::string& image) {
    ButtonImage next = imageFor(image);
    // Not shown here: the new image appears with the next highlight.
    selected_ = std::move(next);
}

void LabeledButton::setImageType(ImageType type) {
    // The type is stored first because imageFor reads it. The sprite is left as it is, so the new
    // reading shows at the next highlight, unhighlight or setNormalImage.
    imageType_ = type;
    // The names are read the new way from now on.
    normal_ = imageFor(normal_.getName());
    selected_ = imageFor(selected_.getName());
}

void LabeledButton::setConstrainLabel(bool constrain) {
    constrainLabel_ = constrain;
    // Before the first setButtonSize the size is (0, 0), and this scales the picture to nothing
    // until a real size is set.
    setButtonSize(getContentSize());
}

void LabeledButton::setFontPercent(float percent) {
    // A larger share can shrink the picture: at 100 x 120, a share of 0.25 makes the band 30 and
    // the picture's side min(100, 90) = 90.
    fontPercent_ = percent;
    setButtonSize(getContentSize());
}

Rect LabeledButton::getHitRect() const {
    // A button without a size returns its empty area below, so its caption alone cannot make it
    // touchable.
    const Rect area(buttonSprite_->getBoundingBox().origin, getContentSize());
    // A caption wider than the button is pressed where it is drawn too: the area widens to it.
    if (area.size.width <= 0 || area.size.height <= 0 || !label_ || !label_->isVisible() ||
        label_->getString().empty())
        return area;
    // Only the horizontal range grows. At 100 x 120 with a square picture the area runs from x =
    // -50 to 50; a caption 125 wide stretches it to -62.5 to 62.5, with the same bottom and
    // height.
    const Rect caption = label_->getBoundingBox();
    const float x0 = std::min(area.getMinX(), caption.getMinX());
    const float x1 = std::max(area.getMaxX(), caption.getMaxX());
    return Rect(x0, area.getMinY(), x1 - x0, area.size.height);
}

ButtonBase::RefusalRules LabeledButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    rules.whenDisabled = true;
    rules.whenPickerOpen = true;
    return rules;
}

bool LabeledButton::inHitRect(const Touch& touch) const {
    // getHitRect is virtual, so a subclass that overrides it changes press, move and release
    // together.
    return hits(getHitRect(), convertTouchToNodeSpace(touch));
}

bool LabeledButton::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !inHitRect(*touch))
        return false;
    highlightButton();
    return true;
}

void LabeledButton::handleTouchMoved(Touch* touch, Event*) {
    // The selected picture does not return when the finger slides back in, though a release there
    // still fires.
    if (!inHitRect(*touch))
        unhighlightButton();
}

void LabeledButton::handleTouchEnded(Touch* touch, Event*) {
    // The normal picture is back before the callback runs, so an image the callback sets stays on
    // show.
    unhighlightButton();
    if (inHitRect(*touch))
        fire(callback_);
}

void LabeledButton::handleTouchCancelled(Touch*, Event*) {
    unhighlightButton();
}
