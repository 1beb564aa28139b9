/*
 * Puts a tinted plate behind a labeled button's picture and a white front over it, and keeps the
 * three sized, coloured and faded together. The base class does the label, picture and press work;
 * most overrides call it first and then adjust or copy its result. Size drives the layout: the
 * width the base gives the picture becomes the plate's width, and the picture is then shrunk.
 * Changing either image runs the sizing again.
 */
#include "ui/widgets/buttons/ColorLabeledButton.h"

#include "core/NodeTools.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<ColorLabeledButton> ColorLabeledButton::create(const std::string& label,
                                                               const std::string& normalImage,
                                                               const std::string& selectedImage,
                                                               const Color3B& color, Callback callback) {
    auto button = std::make_shared<ColorLabeledButton>();
    if (!button->init(label, normalImage, selectedImage, color, std::move(callback), IMAGE_TYPE_FILE))
        return nullptr;
    button->addEvents();
    return button;
}

std::shared_ptr<ColorLabeledButton> ColorLabeledButton::createWithSpriteFrame(
    const std::string& label, const std::string& normalFrame, const std::string& selectedFrame,
    const Color3B& color, Callback callback) {
    auto button = std::make_shared<ColorLabeledButton>();
    if (!button->init(label, normalFrame, selectedFrame, color, std::move(callback), IMAGE_TYPE_FRAME))
        return nullptr;
    button->addEvents();
    return button;
}

bool ColorLabeledButton::init(const std::string& label, const std::string& normalImage,
                              const std::string& selectedImage, const Color3B& color, Callback callback,
                              ImageType type) {
    const bool base =
        type == IMAGE_TYPE_FRAME
            ? LabeledButton::initWithSpriteFrame(label, normalImage, selectedImage, std::move(callback))
            : LabeledButton::init(label, normalImage, selectedImage, std::move(callback));
    if (!base)
        return false;
    buttonColor_ = color;
    // The plate and front are placed relative to the picture's own order, so a picture at 1 gets
    // them at 0 and 2.
    const int z = buttonSprite_->getLocalZOrder();
    colorLabelBG_ = NodeTools::pictureOrEmpty("CW_ColorLabelBG.png");
    colorLabelBG_->setColor(buttonColor_);
    colorLabelBG_->setPosition(buttonSprite_->getPosition());
    addChild(colorLabelBG_, z - 1);
    colorLabelFG_ = NodeTools::pictureOrEmpty("CW_ColorLabelFG.png");
    colorLabelFG_->setPosition(colorLabelBG_->getPosition());
    addChild(colorLabelFG_, z + 1);
    return true;
}

void ColorLabeledButton::setButtonSize(const Size& size) {
    LabeledButton::setButtonSize(size);
    // Read before the picture is rescaled, while its box still has the base's width. With p = 100
    // and a 200 by 50 picture the scales become 0.225 and 0.9, so it is drawn 45 by 45: square
    // whatever its proportions.
    const float p = buttonSprite_->getBoundingBox().size.width;
    const Size own = buttonSprite_->getContentSize();
    if (own.width > 0 && own.height > 0)
        buttonSprite_->setScale(0.45f * p / own.width, 0.45f * p / own.height);
    const float fgWidth = colorLabelFG_->getContentSize().width;
    if (fgWidth > 0) {
        colorLabelFG_->setScale(p / fgWidth);
        colorLabelBG_->setScale(p / fgWidth);
    }
    // The centre depends on the front's scaled height, so it is worked out only after the scaling
    // above.
    const Vec2 plate(0, plateCentreY());
    colorLabelBG_->setPosition(plate);
    colorLabelFG_->setPosition(plate);
}

Rect ColorLabeledButton::getHitRect() const {
    const Size& size = getContentSize();
    return Rect(-size.width / 2, -size.height / 2, size.width, size.height);
}

// A front 60 high on a button 100 high gives 30 - 50 = -20, so the plate spans -50 to 10.
float ColorLabeledButton::plateCentreY() const {
    return colorLabelFG_->getBoundingBox().size.height / 2 - getContentSize().height / 2;
}

// Sets both coordinates, as setIconYOffset does, so the later of the two calls wins and the
// offsets do not combine.
void ColorLabeledButton::setIconXOffset(float x) {
    buttonSprite_->setPosition(x, plateCentreY());
}

void ColorLabeledButton::setIconYOffset(float y) {
    buttonSprite_->setPosition(0, plateCentreY() + y);
}

void ColorLabeledButton::highlightButton(float dt) {
    LabeledButton::highlightButton(dt);
    colorLabelBG_->setColor(GenericButton::kPressedGrey);
    colorLabelFG_->setColor(GenericButton::kPressedGrey);
}

void ColorLabeledButton::unhighlightButton(float dt) {
    LabeledButton::unhighlightButton(dt);
    colorLabelBG_->setColor(buttonColor_);
    colorLabelFG_->setColor(Color3B::white());
}

void ColorLabeledButton::setButtonOpacity(float opacity) {
    LabeledButton::setButtonOpacity(opacity);
    // Copied from the picture instead of the argument, so the plate follows whatever opacity the
    // base class settled on.
    colorLabelBG_->setOpacity(buttonSprite_->getOpacity());
    colorLabelFG_->setOpacity(buttonSprite_->getOpacity());
}

void ColorLabeledButton::setIconOpacity(float opacity) {
    LabeledButton::setIconOpacity(opacity);
    colorLabelBG_->setOpacity(buttonSprite_->getOpacity());
    colorLabelFG_->setOpacity(buttonSprite_->getOpacity());
}

void ColorLabeledButton::setNormalImage(const std::string& image) {
    LabeledButton::setNormalImage(image);
    // The scales depend on the picture's native size, which a new image may change; passing the
    // current size fits it to the same button.
    setButtonSize(getContentSize());
}

void ColorLabeledButton::setSelectedImage(const std::string& image) {
    LabeledButton::setSelectedImage(image);
    setButtonSize(getContentSize());
}
