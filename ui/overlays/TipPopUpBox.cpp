#include "ui/overlays/TipPopUpBox.h"

#include <algorithm>
#include <initializer_list>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Color3B kTextGrey{88, 89, 91};
// Dark enough to read on the white body.
const Color4B kTitleInk{38, 50, 56, 255};
constexpr const char* kTitleFont = "Bryant-Bold.ttf";
constexpr const char* kTextFont = "Archer-Semibold.otf";

// The height of a text wrapped to `width` in the bubble's type at size `u`.
float wrappedHeight(const std::string& text, float u, float width) {
    auto label =
        Label::createWithTTF(text, kTextFont, u, Size(width, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
    return label ? label->getContentSize().height : 0.f;
}

bool rectContains(const Rect& rect, const Vec2& point) {
    return rect.containsPoint(point);
}

// From the body's top edge down to the text's first line (under the title's row), and from its last
// line to the body's foot, in units u.
constexpr float kTextTop = 1.8f;
constexpr float kTextFoot = 0.6f;
// The text block a tip holds at its normal size, in units u: the square's room before it would shrink.
constexpr float kNormalText = 4.5f;

float bodyHeightFor(float textHeight, float u) {
    return (kTextTop + kTextFoot) * u + textHeight;
}

}  // namespace

std::shared_ptr<TipPopUpBox> TipPopUpBox::create(const std::string& text, TPUB_Orientation orientation,
                                                 const Size& body) {
    auto box = std::make_shared<TipPopUpBox>();
    if (!box->init(text, orientation, body))
        return nullptr;
    box->addEvents();
    return box;
}

bool TipPopUpBox::init(const std::string& text, TPUB_Orientation orientation, const Size& body) {
    if (!Node::init())
        return false;
    text_ = text;
    orientation_ = orientation;

    const float B = bodySide();
    const bool square = body.width <= 0 || body.height <= 0;
    const float W = square ? B : body.width;
    const float H = square ? B : body.height;
    const float u = 0.1f * B;
    const float g = pointerReach();
    const float t = 1.02f * u;

    pointer_ = NodeTools::pictureOrEmpty("TipPopUpBoxPointer.png");
    if (pointer_->getContentSize().height > 0)
        NodeTools::scaleToHeight(*pointer_, u);
    pointer_->setAnchorPoint({0.5f, 1.f});
    pointer_->setPosition(0, 0);
    addChild(pointer_, 1);

    background_ = NodeTools::pictureOrEmpty("TipPopUpBoxBG.png");
    NodeTools::stretchTo(*background_, W, H);
    addChild(background_, 0);

    titleLabel_ = Label::createWithTTF(kTitle, kTitleFont, u, Size(0.9f * W, 1.2f * u),
                                       TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!titleLabel_)
        return false;
    titleLabel_->setTextColor(kTitleInk);
    addChild(titleLabel_, 2);

    textLabel_ = Label::createWithTTF(text, kTextFont, u, Size(W - 0.1f * B, 0), TextHAlignment::LEFT,
                                      TextVAlignment::TOP);
    if (!textLabel_)
        return false;
    textLabel_->setTextColor(Color4B(kTextGrey.r, kTextGrey.g, kTextGrey.b, 255));
    // The text hangs from under the title's row; a shape made for it holds it whole, the square only
    // its normal block.
    textLabel_->setAnchorPoint({0.5f, 1.f});
    const float room = std::max(0.f, H - bodyHeightFor(0.f, u));
    const float most = square ? std::min(kNormalText * u, room) : room;
    textLabel_->scaleDownToHeight(most, most + 0.5f);
    // The text's top below the body's top edge.
    const float top = kTextTop * u;
    addChild(textLabel_, 2);

    // The cross is drawn u by u; its touch area is 3u by 3u around it.
    closeButton_ = DoubleAreaButton::create("WhiteXMark.png", "WhiteXMarkSelected.png",
                                            [this](Node*) { menuButtonClose(); });
    if (!closeButton_)
        return false;
    closeButton_->setButtonSize({u, u});
    closeButton_->setTouchAreaSize({3 * u, 3 * u});
    closeButton_->setCascadeOpacityEnabled(true);  // the cross fades with the bubble
    addChild(closeButton_, 1);

    switch (orientation) {
        case TPUB_BELOW:
            background_->setAnchorPoint({0.5f, 1.f});
            background_->setPosition(0, -g);
            titleLabel_->setPosition(0, -g - t);
            textLabel_->setPosition(0, -g - top);
            closeButton_->setPosition(W / 2 - u, -g - t);
            pointer_->setColor(kTextGrey);
            break;
        case TPUB_ABOVE:
            background_->setAnchorPoint({0.5f, 0.f});
            background_->setPosition(0, g);
            titleLabel_->setPosition(0, g + H - t);
            textLabel_->setPosition(0, g + H - top);
            closeButton_->setPosition(W / 2 - u, g + H - t);
            pointer_->setRotation(180);
            break;
        case TPUB_RIGHT:
            background_->setAnchorPoint({0.f, 0.5f});
            background_->setPosition(g, 0);
            titleLabel_->setPosition(g + W / 2, H / 2 - t);
            textLabel_->setPosition(g + W / 2, H / 2 - top);
            closeButton_->setPosition(g + W - u, H / 2 - t);
            pointer_->setRotation(-90);
            break;
        case TPUB_LEFT:
            background_->setAnchorPoint({1.f, 0.5f});
            background_->setPosition(-g, 0);
            titleLabel_->setPosition(-g - W / 2, H / 2 - t);
            textLabel_->setPosition(-g - W / 2, H / 2 - top);
            closeButton_->setPosition(-g - u, H / 2 - t);
            pointer_->setRotation(90);
            break;
        default:  // every piece stays centred on the origin
            break;
    }
    setContentSize({W, H});
    return true;
}

std::vector<Label::TextSpec> TipPopUpBox::fonts() {
    const float u = 0.1f * bodySide();
    return {{"", "Bryant-Bold.ttf", u}, {"", "Archer-Semibold.otf", u}};
}

float TipPopUpBox::bodySide() {
    return 0.4f * UITools::getScaleScreen().width;
}

float TipPopUpBox::pointerReach() {
    return 0.065f * bodySide();
}

float TipPopUpBox::slideLimit() {
    return kSlideShare * bodySide();
}

std::vector<Size> TipPopUpBox::bodySizes(const std::string& text) {
    const float B = bodySide();
    const float u = 0.1f * B;
    // No wider than the window leaves beside a pointer's reach on each side.
    const float widest = Director::getInstance()->getWinSize().width - 2 * pointerReach();
    std::vector<Size> sizes;
    float lastWidth = 0.f, lastText = 0.f;
    for (float share : {1.f, 1.5f, 2.f, 2.6f}) {
        const float w = std::min(share * B, widest);
        if (w <= lastWidth + 1.f)
            break;
        lastWidth = w;
        lastText = wrappedHeight(text, u, w - 0.1f * B);
        // Only shapes that hold the text at its normal size, each shorter than the narrower ones.
        const float h = bodyHeightFor(lastText, u);
        if (lastText <= kNormalText * u + 0.5f && (sizes.empty() || h < sizes.back().height - 1.f))
            sizes.emplace_back(w, h);
    }
    if (sizes.empty()) {
        // A text longer than any shape's normal block: the widest shape, as tall as its whole text
        // up to half the window; only past that does the text shrink.
        const float most = 0.5f * Director::getInstance()->getWinSize().height - bodyHeightFor(0.f, u);
        sizes.emplace_back(lastWidth, bodyHeightFor(std::min(lastText, std::max(u, most)), u));
    }
    return sizes;
}

std::vector<Label::TextSpec> TipPopUpBox::textSpecs(const std::string& text) {
    // Every shape lays the text out at the same size, only wrapped to another width.
    const float u = 0.1f * bodySide();
    return {{kTitle, kTitleFont, u}, {text, kTextFont, u}};
}

void TipPopUpBox::setBodyShift(float shift) {
    const float by = shift - bodyShift_;
    bodyShift_ = shift;
    const bool alongX = orientation_ == TPUB_ABOVE || orientation_ == TPUB_BELOW;
    const Vec2 move = alongX ? Vec2(by, 0) : Vec2(0, by);
    for (Node* piece : std::initializer_list<Node*>{background_.get(), titleLabel_.get(), textLabel_.get(),
                                                    closeButton_.get()})
        piece->setPosition(piece->getPosition() + move);
}

void TipPopUpBox::addEvents() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    // The back key closes it as a tap on its body does: the tip comes back next time.
    backKey_.attach(
        this, [this] { return !closing_; }, [this] { closeAnimation(); });
}

bool TipPopUpBox::onTouchBegan(Touch* touch, Event*) {
    // Still taken while closing: a tap on the shrinking bubble must not reach what lies beneath it.
    if (!isVisibleInTree())
        return false;
    // The top strip, as tall as the cross's touch area, is left to the cross.
    Rect area = background_->getBoundingBox();
    area.size.height = std::max(0.f, area.size.height - closeButton_->getTouchAreaSize().height);
    return rectContains(area, convertTouchToNodeSpace(*touch));
}

void TipPopUpBox::onTouchEnded(Touch* touch, Event*) {
    if (rectContains(background_->getBoundingBox(), convertTouchToNodeSpace(*touch)))
        closeAnimation();
}

void TipPopUpBox::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (const auto& child : getChildren()) child->setOpacity(opacity);
}

void TipPopUpBox::setKeyToCheck(const std::string& key) {
    keyToCheck_ = key;
    if (Settings::shared()->getBool(key, false))
        removeFromParentAndCleanup(true);
}

void TipPopUpBox::menuButtonClose() {
    if (!keyToCheck_.empty())
        setKeyTrue();
    closeAnimation();
}

void TipPopUpBox::handleTouchClose() {
    closeAnimation();
}

void TipPopUpBox::setKeyTrue() {
    auto settings = Settings::shared();
    settings->setBool(keyToCheck_, true);
    settings->flush();
}

void TipPopUpBox::closeAnimation() {
    // A bubble already closing, or already off the screen, has nothing left to animate.
    if (closing_ || !getParent())
        return;
    closing_ = true;
    titleLabel_->setVisible(false);
    textLabel_->setVisible(false);
    closeButton_->setVisible(false);
    background_->runAction(ScaleTo::create(0.2f, 0.f));
    pointer_->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.2f, 0.f)));
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), RemoveSelf::create(true)));
}
