#include "ui/overlays/TipPopUpBox.h"

#include <algorithm>
#include <initializer_list>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Color3B kTextGrey{88, 89, 91};

bool rectContains(const Rect& rect, const Vec2& point) {
    return rect.containsPoint(point);
}

}  // namespace

std::shared_ptr<TipPopUpBox> TipPopUpBox::create(const std::string& text, TPUB_Orientation orientation) {
    auto box = std::make_shared<TipPopUpBox>();
    if (!box->init(text, orientation))
        return nullptr;
    box->addEvents();
    return box;
}

bool TipPopUpBox::init(const std::string& text, TPUB_Orientation orientation) {
    if (!Node::init())
        return false;
    text_ = text;
    orientation_ = orientation;

    const float B = bodySide();
    const float u = 0.1f * B;
    const float g = pointerReach();
    const float t = 1.02f * u;

    pointer_ = NodeTools::pictureOrEmpty("TipPopUpBoxPointer.png");
    if (pointer_->getContentSize().height > 0)
        pointer_->setScale(u / pointer_->getContentSize().height);
    pointer_->setAnchorPoint({0.5f, 1.f});
    pointer_->setPosition(0, 0);
    addChild(pointer_, 1);

    background_ = NodeTools::pictureOrEmpty("TipPopUpBoxBG.png");
    NodeTools::stretchTo(*background_, B, B);
    addChild(background_, 0);

    titleLabel_ = Label::createWithTTF(kTitle, "Bryant-Bold.ttf", u, Size(0.9f * B, 1.2f * u),
                                       TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!titleLabel_)
        return false;
    titleLabel_->setTextColor(Color4B(255, 255, 255, 255));
    addChild(titleLabel_, 2);

    textLabel_ = Label::createWithTTF(text, "Archer-Semibold.otf", u, Size(0.9f * B, 0), TextHAlignment::LEFT,
                                      TextVAlignment::TOP);
    if (!textLabel_)
        return false;
    textLabel_->setTextColor(Color4B(kTextGrey.r, kTextGrey.g, kTextGrey.b, 255));
    const float textHeight = textLabel_->getContentSize().height;
    if (textHeight > 4.5f * u)
        textLabel_->setScale(4.5f * u / textHeight);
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
            textLabel_->setPosition(0, -g - B / 2);
            closeButton_->setPosition(B / 2 - u, -g - t);
            pointer_->setColor(kTextGrey);
            break;
        case TPUB_ABOVE:
            background_->setAnchorPoint({0.5f, 0.f});
            background_->setPosition(0, g);
            titleLabel_->setPosition(0, g + B - t);
            textLabel_->setPosition(0, g + B / 2);
            closeButton_->setPosition(B / 2 - u, g + B - t);
            pointer_->setRotation(180);
            break;
        case TPUB_RIGHT:
            background_->setAnchorPoint({0.f, 0.5f});
            background_->setPosition(g, 0);
            titleLabel_->setPosition(g + B / 2, B / 2 - t);
            textLabel_->setPosition(g + B / 2, 0);
            closeButton_->setPosition(g + B - u, B / 2 - t);
            pointer_->setRotation(-90);
            break;
        case TPUB_LEFT:
            background_->setAnchorPoint({1.f, 0.5f});
            background_->setPosition(-g, 0);
            titleLabel_->setPosition(-g - B / 2, B / 2 - t);
            textLabel_->setPosition(-g - B / 2, 0);
            closeButton_->setPosition(-g - u, B / 2 - t);
            pointer_->setRotation(90);
            break;
        default:  // every piece stays centred on the origin
            break;
    }
    setContentSize({B, B});
    return true;
}

float TipPopUpBox::bodySide() {
    return 0.4f * UITools::getScaleScreen().width;
}

float TipPopUpBox::pointerReach() {
    return 0.065f * bodySide();
}

float TipPopUpBox::slideLimit() {
    return 0.4f * bodySide();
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
