/*
 * Turns a decoded image into a texture and a sprite, with a caption over it when there is text.
 * init only builds the children; each setContentSize then places them through updateView, as
 * shares of the height. Presses and releases are tested against the sprite's box alone, so the
 * caption takes no touch.
 */
#include "ui/widgets/buttons/LabeledImageButton.h"

#include "engine/input/Touch.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<LabeledImageButton> LabeledImageButton::create(const std::string& label,
                                                               std::shared_ptr<const Image> image,
                                                               Callback callback) {
    auto button = createNode<LabeledImageButton>(label, std::move(image), std::move(callback));
    if (button)
        button->addEvents();
    return button;
}

bool LabeledImageButton::init(const std::string& label, std::shared_ptr<const Image> image,
                              Callback callback) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    // Without text buttonLabel_ stays null, and updateView then gives the picture the full height.
    if (!label.empty()) {
        // The size 12 holds until the first layout, which sets the font to 0.12 of the height.
        buttonLabel_ = Label::createWithTTF(label, "Archer-Semibold.otf", 12);
        buttonLabel_->setTextColor(Color4B::white());
        buttonLabel_->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
        buttonLabel_->setHorizontalAlignment(TextHAlignment::CENTER);
        addChild(buttonLabel_, 1);
    }
    // A null image and an empty one both fail the creation.
    if (!image || image->empty())
        return false;
    auto texture = Texture::create(image);
    buttonSprite_ = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!buttonSprite_)
        return false;
    addChild(buttonSprite_, 0);
    return true;
}

void LabeledImageButton::setContentSize(const Size& size) {
    // The base must store the size first, because updateView reads it back. A call made before the
    // sprite exists only stores it.
    ButtonBase::setContentSize(size);
    if (buttonSprite_)
        updateView();
}

void LabeledImageButton::updateView() {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const bool labelled = buttonLabel_ != nullptr;
    // The shares 0.12 and 0.02 appear again in the picture's height below and must change
    // together. At a height of 100 the caption strip is 12, the gap 2 and the picture 86; the
    // picture's centre is at 100 - 12 - 2 - 43 = 43, so its bottom lies at 0.
    const float strip = labelled ? 0.12f * h : 0.f;
    const float gap = labelled ? 0.02f * h : 0.f;
    if (labelled) {
        buttonLabel_->setFontSize(strip);
        buttonLabel_->setDimensions(w, 0);
        buttonLabel_->setPosition(0.5f * w, h - 0.5f * strip);
    }
    const float picture = labelled ? (1.f - 0.12f - 0.02f) * h : h;
    const float own = buttonSprite_->getContentSize().height;
    // Scaled by height alone, so a broad picture can reach past the button's sides; the touch test
    // follows it there.
    if (own > 0)
        buttonSprite_->setScale(picture / own);
    buttonSprite_->setPosition(0.5f * w, h - strip - gap - 0.5f * picture);
}

ButtonBase::RefusalRules LabeledImageButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool LabeledImageButton::onPicture(const Touch& touch) const {
    return hits(buttonSprite_->getBoundingBox(), convertTouchToNodeSpace(touch));
}

bool LabeledImageButton::handleTouchBegan(Touch* touch, Event*) {
    return !refusesTouch(*touch) && onPicture(*touch);
}

void LabeledImageButton::handleTouchEnded(Touch* touch, Event*) {
    // The release point alone decides: a finger that slid off and came back still fires.
    if (onPicture(*touch))
        fire(callback_);
}
