#include "ui/widgets/selectors/GenericSelectorButton.h"

#include "core/NodeTools.h"
#include "core/WebTextureNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"

using namespace engine;

namespace {

constexpr float kBadgeShare = 0.4f;     // a badge's width, of the avatar's
constexpr float kMissedShare = 0.725f;  // the missed-chores badge, of the alert badge's width
// A sized avatar, in shares of its side: the ring keeps the art's own proportion to the picture, so
// ring and caption stacked fit the rows' bars (1.75 sides tall) with room to spare; the caption
// stands clear above the ring, and a name wider than its place is shrunk to it.
constexpr float kRingShare = 1.25f;
constexpr float kPictureDrop = 0.2f;   // the picture's and ring's centre below the avatar's
constexpr float kCaptionSize = 0.2f;   // the caption's font size
constexpr float kCaptionGap = 0.04f;   // from the ring's top to the caption's foot
constexpr float kCaptionWidth = 1.4f;  // the widest caption (the rows' avatars stand 1.5 sides apart)

}  // namespace

std::shared_ptr<GenericSelectorButton> GenericSelectorButton::create(GenericSelectorData data) {
    auto button = std::make_shared<GenericSelectorButton>();
    if (!button->init(data))
        return nullptr;
    return button;
}

std::shared_ptr<Sprite> GenericSelectorButton::makePicture() const {
    switch (selectorData_.imageKind) {
        case GenericSelectorData::kTexture: {
            auto texture = selectorData_.textureNode ? selectorData_.textureNode->getTexture() : nullptr;
            return texture ? Sprite::createWithTexture(texture) : nullptr;
        }
        case GenericSelectorData::kSpriteFrame:
            return Sprite::createWithSpriteFrameName(selectorData_.imageName);
        case GenericSelectorData::kPictureFile:
            return Sprite::create(selectorData_.imageName);
        default:
            return nullptr;
    }
}

Label::TextSpec GenericSelectorButton::captionText(const std::string& caption, float pictureHeight) {
    return {caption, kFont, pictureHeight > 0 ? pictureHeight / 5 : 1.f};
}

bool GenericSelectorButton::init(const GenericSelectorData& data) {
    if (!Node::init())
        return false;
    selectorData_ = data;
    // An avatar without its picture would be an empty ring: the rows leave such a record out.
    auto image = makePicture();
    if (!image) {
        log("GenericSelectorButton: no picture for \"%s\" (kind %d, \"%s\")", selectorData_.caption.c_str(),
            selectorData_.imageKind, selectorData_.imageName.c_str());
        return false;
    }
    image->setPosition(0, 0);
    addChild(image, 1, "image");

    auto ring = NodeTools::pictureOrEmpty("AvatarBorderRing.png");
    ring->setPosition(0, 0);
    addChild(ring, 2, "frameImage");

    const Size own = image->getContentSize();
    const float h = own.height;
    image->setPosition(0, -h / 5);

    const Label::TextSpec caption = captionText(selectorData_.caption, h);
    auto label = Label::createWithTTF(caption.text, caption.fontName, caption.fontSize);
    if (!label)
        return false;
    label->setPosition(0, h * 0.5f);
    label->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 3);
    addChild(label, 1, "label");

    setContentSize(own);
    const float w = own.width;
    alertIcon_ = NodeTools::pictureOrEmpty("AlertIcon.png");
    NodeTools::scaleToWidth(*alertIcon_, w * kBadgeShare);
    alertIcon_->setVisible(false);
    addChild(alertIcon_, 3);
    missedIcon_ = NodeTools::pictureOrEmpty("MissedChoresAlert.png");
    NodeTools::scaleToWidth(*missedIcon_, w * kBadgeShare);
    missedIcon_->setVisible(false);
    addChild(missedIcon_, 3);
    return true;
}

void GenericSelectorButton::setButtonSize(const Size& size) {
    const float W = size.width, H = size.height;
    setContentSize(size);
    auto* image = getChildByName("image");
    NodeTools::stretchTo(*image, size.width, size.height);
    image->setPosition(0, -kPictureDrop * H);
    auto* ring = getChildByName("frameImage");
    NodeTools::stretchTo(*ring, kRingShare * W, kRingShare * H);
    ring->setPosition(image->getPosition());
    const float ringTop = (0.5f * kRingShare - kPictureDrop) * H;

    // The caption's foot on a line above the ring, whatever the font's height.
    auto* label = getChildByName<Label>("label");
    if (H > 0)
        label->setFontSize(kCaptionSize * H);
    label->setAnchorPoint(Vec2(0.5f, 0.f));
    label->setPosition(0, ringTop + kCaptionGap * H);
    label->setScale(1.f);
    label->scaleDownToWidth(kCaptionWidth * W);

    // The badges hang from the ring's top, below the caption.
    const float s = kBadgeShare * W;
    NodeTools::scaleToWidth(*alertIcon_, s);
    alertIcon_->setPosition(0.45f * W, ringTop - 0.5f * s);
    NodeTools::scaleToWidth(*missedIcon_, kMissedShare * s);
    missedIcon_->setPosition(-0.45f * W, ringTop - 0.5f * s);
}

void GenericSelectorButton::setButtonSizeNoLabel(const Size& size) {
    setContentSize(size);
    auto* image = getChildByName("image");
    NodeTools::stretchTo(*image, size.width, size.height);
    image->setPosition(0, 0);
    auto* ring = getChildByName("frameImage");
    NodeTools::stretchTo(*ring, 1.5f * size.width, 1.5f * size.height);
    ring->setPosition(image->getPosition());
}

void GenericSelectorButton::setButtonOpacity(int opacity) {
    const auto value = static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    for (const char* name : {"image", "frameImage", "label"}) getChildByName(name)->setOpacity(value);
}

void GenericSelectorButton::setPictureOpacity(int opacity) {
    const auto value = static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    for (const char* name : {"image", "frameImage"}) getChildByName(name)->setOpacity(value);
}

void GenericSelectorButton::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (const auto& child : getChildren()) child->setOpacity(opacity);
}

void GenericSelectorButton::setAlertState(bool on) {
    alertIcon_->setVisible(on);
}

void GenericSelectorButton::setMissedState(bool on) {
    missedIcon_->setVisible(on);
}

bool GenericSelectorButton::isPointWithinBounds(const Vec2& worldPoint) const {
    return getChildByName("frameImage")->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void GenericSelectorButton::buttonSelected() {
    if (SceneManager::getPickerOpen() || !selectorData_.callback)
        return;
    auto hold = self();  // the callback may remove this avatar
    auto call = selectorData_.callback;
    call(this);
}
