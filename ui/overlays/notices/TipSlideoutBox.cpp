/*
 * Builds the box with its icon tab and moves it between its resting place and the screen. A tap on
 * the tab goes through onTouchBegan to slideOut or slideIn, which set the flags, work out a target
 * and hand it to runSlide; a scheduled finishingSliding ends the move. out_ changes as soon as a
 * slide starts and tells where the box is heading, while sliding_ stays true until the move is
 * over and blocks a second one.
 */
#include "ui/overlays/notices/TipSlideoutBox.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<TipSlideoutBox> TipSlideoutBox::create(const std::string& header, const std::string& iconFile,
                                                       const std::string& side, const Size& size) {
    auto box = std::make_shared<TipSlideoutBox>();
    if (!box->init(header, iconFile, side, size))
        return nullptr;
    box->addEvents();
    return box;
}

// Returns false when the node or the header label cannot be made, and create then returns null.
// Missing pictures do not fail it.
bool TipSlideoutBox::init(const std::string& header, const std::string& iconFile, const std::string& side,
                          const Size& size) {
    if (!Node::init())
        return false;
    const float w = size.width, h = size.height;
    setContentSize(size);
    side_ = side;
    iconFile_ = iconFile;
    header_ = header;

    // A missing picture is logged by the loader; the box keeps its shape with an empty one.
    background_ = Sprite::create("AlertBackground.png");
    if (!background_)
        background_ = Sprite::create();
    const Size bg = background_->getContentSize();
    // An empty sprite has no size to divide by, so it is given the box's size directly instead of
    // a scale.
    if (bg.width > 0 && bg.height > 0)
        background_->setScale(w / bg.width, h / bg.height);
    else
        background_->setContentSize(size);
    background_->setAnchorPoint({0, 0});
    background_->setPosition(0, 0);
    addChild(background_, 0);

    const Size win = Director::getInstance()->getWinSize();
    dimLayer_ = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    dimLayer_->setPosition(0, 0);
    dimLayer_->setVisible(false);
    // Below the background in z-order, so it darkens what lies around the box and not the box
    // itself.
    addChild(dimLayer_, -1);

    icon_ = Sprite::create(iconFile);
    if (!icon_)
        icon_ = Sprite::create();
    if (icon_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*icon_, 0.4f * w);
    // Read after scaling, so the tab's top lines up with the box's top. With h = 600 and a tab 120
    // high, its lower edge sits at 480.
    const float ih = icon_->getContentSize().height * icon_->getScaleY();
    // The tab hangs outside the body on the side facing the screen: left of x = 0 for a right-hand
    // box, right of x = w for a left-hand one. That keeps it in view while the body rests beyond
    // the edge.
    if (isRightSide()) {
        icon_->setAnchorPoint({1, 0});
        icon_->setPosition(0, h - ih);
    } else {
        icon_->setAnchorPoint({0, 0});
        icon_->setPosition(w, h - ih);
    }
    addChild(icon_, 1);

    const float fontSize = 0.07f * h;
    headerLabel_ = Label::createWithTTF(header, "Archer-Bold-Pro.otf", fontSize);
    if (!headerLabel_)
        return false;
    headerLabel_->setAnchorPoint({0.5f, 0.5f});
    headerLabel_->setTextColor(Color4B(255, 255, 255, 255));
    headerLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    headerLabel_->setPosition(0.5f * w, h - 0.85f * fontSize);
    headerLabel_->setName("headerLabel");
    addChild(headerLabel_, 1);
    return true;
}

void TipSlideoutBox::addEvents() {
    listener_.attach(this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); });
    // out_ is already true while the box is sliding out; slideIn's own guard then leaves the
    // running move alone.
    backKey_.attach(
        this, [this] { return out_; }, [this] { slideIn(); });
}

void TipSlideoutBox::onEnter() {
    // Back in a scene after a clean-up dropped the listener, the tab must work again.
    listener_.reattach(this);
    backKey_.reattach(this);
    Node::onEnter();
}

bool TipSlideoutBox::onTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getPickerOpen() || SceneManager::getOverlayOpen())
        return false;
    // Box coordinates, because the icon's bounding box is given in the space of its parent.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (icon_->getBoundingBox().containsPoint(p)) {
        if (sliding_)
            return true;  // taken, so a tap on the moving tab reaches nothing beneath
        if (out_)
            slideIn();
        else
            slideOut();
        return true;
    }
    const Size& s = getContentSize();
    if ((out_ || sliding_) && Rect(0, 0, s.width, s.height).containsPoint(p))
        return true;
    // Reached for touches away from tab and body: swallowed while the dim layer shows, but they do
    // not close the box.
    return dimLayer_->isVisible();
}

void TipSlideoutBox::runSlide(const Vec2& target) {
    const float t = slideTime_;
    // The four quarter moves cancel out, so the box still ends exactly on target. In a window 1000
    // high it rises and falls by 20 twice, each move taking 0.125 s at the default slide time.
    const float bob = 0.02f * Director::getInstance()->getWinSize().height;
    auto bobbing = Sequence::create(MoveBy::create(t / 4, {0, bob}), MoveBy::create(t / 4, {0, -bob}),
                                    MoveBy::create(t / 4, {0, bob}), MoveBy::create(t / 4, {0, -bob}));
    // Both moves are relative, so the bob adds to the slide instead of being overwritten by it.
    runAction(EaseOut::create(Spawn::create(MoveBy::create(t, target - getPosition()), bobbing), 2));
    // Slightly later than the move itself, because finishingSliding reads the box's final
    // position.
    scheduleOnce([this](float dt) { finishingSliding(dt); }, t + 0.01f, "finishingSliding");
}

void TipSlideoutBox::slideOut() {
    if (out_ || sliding_)
        return;
    SoundManager::playSound("menuclickv3.mp3");
    const float w = getContentSize().width;
    Vec2 target = getPosition() + Vec2{isRightSide() ? -w : w, 0};
    out_ = sliding_ = true;
    // A box resting below the window's lower edge is also lifted to y = 0. Its old height is kept
    // for slideIn, where a rememberedY_ of 0 means there is none to restore.
    if (getPositionY() < 0) {
        rememberedY_ = getPositionY();
        target.y = 0;
    }
    runSlide(target);
}

void TipSlideoutBox::slideIn() {
    if (!out_ || sliding_)
        return;
    SoundManager::playSound("menuclickv3.mp3");
    // Hidden before the move starts, because as a child it would travel along with the box.
    dimLayer_->setVisible(false);
    out_ = false;
    sliding_ = true;
    const float w = getContentSize().width;
    Vec2 target = getPosition() + Vec2{isRightSide() ? w : -w, 0};
    if (rememberedY_ != 0)
        target.y = rememberedY_;
    runSlide(target);
}

void TipSlideoutBox::finishingSliding(float) {
    sliding_ = false;
    if (out_) {
        // The window's lower-left corner in box coordinates, so the layer covers the window
        // wherever the box stopped. For an unscaled box standing at (600, 0) that is (-600, 0).
        dimLayer_->setPosition(convertToNodeSpace({0, 0}));
        dimLayer_->setVisible(true);
    }
}

void TipSlideoutBox::addGlowEffect(const Color3B& colour) {
    const Size scaled{icon_->getContentSize().width * icon_->getScaleX(),
                      icon_->getContentSize().height * icon_->getScaleY()};
    Vec2 p = icon_->getPosition();
    // The icon is anchored at its edge next to the box, so the offset points into the tab on
    // either side. A tab drawn 200 by 100 on a right-hand box puts the mark 33 left of and 68.5
    // above the icon's position.
    p.x += (isRightSide() ? -0.165f : 0.165f) * scaled.width;
    p.y += 0.685f * scaled.height;
    auto glow = Sprite::create("AlertIcon.png");
    if (!glow)
        return;
    glow->setColor(colour);
    glow->setPosition(p);
    if (glow->getContentSize().width > 0)
        NodeTools::scaleToWidth(*glow, scaled.width / 3);
    glow->setRotation(icon_->getRotation());
    glow->setAdditiveBlending(true);
    addChild(glow, 2);
    // Read after the mark was fitted to a third of the tab, so the pulse runs between that size
    // and three quarters of it.
    const float s = glow->getScale();
    glow->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.9f, s), ScaleTo::create(0.9f, 0.75f * s))));
}

void TipSlideoutBox::showAllChildren(float) {
    for (const auto& child : getChildren()) child->setVisible(true);
}

// The dim layer is a child too, so this also changes what onTouchBegan returns for touches away
// from tab and body.
void TipSlideoutBox::hideAllChildren(float) {
    for (const auto& child : getChildren()) child->setVisible(false);
}
