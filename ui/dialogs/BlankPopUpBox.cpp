#include "ui/dialogs/BlankPopUpBox.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/art/WidgetArt.h"

using namespace engine;

std::shared_ptr<BlankPopUpBox> BlankPopUpBox::create() {
    return createNode<BlankPopUpBox>();
}

bool BlankPopUpBox::init() {
    if (!Node::init())
        return false;
    const Size s = UITools::getScaleScreen();
    bgWhiteSize_ = Size(0.9f * s.width, 0.5f * s.height);
    setVisible(false);
    return true;
}

void BlankPopUpBox::addSwallowListener() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        // Children (the dialog's buttons) stand in front of the pop-up and hear a touch first.
        // Hidden (by code, or with an ancestor), the pop-up blocks nothing.
        listener_->onTouchBegan = [this](Touch*, Event*) { return showing_ && isVisibleInTree(); };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void BlankPopUpBox::onEnter() {
    // Registered on entering, so every derived pop-up blocks touches, also after a clean-up dropped
    // the listener.
    addSwallowListener();
    Node::onEnter();
}

Size BlankPopUpBox::getBGGraySize() const {
    const float inset = 0.02f * UITools::getScaleScreen().width;
    return Size(bgWhiteSize_.width - inset, bgWhiteSize_.height - inset);
}

Vec2 BlankPopUpBox::getBGGrayPos() const {
    const Size g = getBGGraySize();
    return Vec2(0.5f * (bgWhiteSize_.width - g.width), 0.5f * (bgWhiteSize_.height - g.height));
}

Vec2 BlankPopUpBox::centredWhitePos() const {
    const Size w = Director::getInstance()->getWinSize();
    return Vec2(0.5f * w.width - 0.5f * bgWhiteSize_.width, 0.5f * w.height - 0.5f * bgWhiteSize_.height);
}

void BlankPopUpBox::setBGWhiteSize(const Size& size) {
    bgWhiteSize_ = size;
    updateView();
}

void BlankPopUpBox::updateView() {
    const Size w = Director::getInstance()->getWinSize();
    const Size g = getBGGraySize();
    setContentSize(w);
    if (!blackBG_) {
        blackBG_ = ColorLayer::create(Color4B(0, 0, 0, 225), w.width, w.height);
        blackBG_->setPosition(0, 0);
        blackBG_->setVisible(false);
        addChild(blackBG_, 0);
    }
    if (!bgWhite_) {
        bgWhite_ = Node::create();
        addChild(bgWhite_, 1);
        // The slide-in overlays' sheet, so a confirmation reads as one of the app's panels.
        sheet_ = WidgetArt::panelSheet(bgWhiteSize_);
        bgWhite_->addChild(sheet_, 0);
    }
    if (!bgGray_) {
        bgGray_ = Node::create();
        bgWhite_->addChild(bgGray_, 2);
    }
    bgWhite_->setContentSize(bgWhiteSize_);
    bgWhite_->setPosition(centredWhitePos());
    stretchSheet();
    bgGray_->setContentSize(g);
    bgGray_->setPosition(getBGGrayPos());
    setVisible(false);
}

void BlankPopUpBox::stretchSheet() {
    if (sheet_)
        NodeTools::stretchTo(*sheet_, bgWhiteSize_.width, bgWhiteSize_.height);
}

void BlankPopUpBox::popIn(Node*) {
    if (!bgWhite_)
        updateView();
    showing_ = true;
    setVisible(true);
    bgWhite_->stopAllActions();
    const Vec2 centre = centredWhitePos();
    bgWhite_->setPosition(-bgWhiteSize_.width, centre.y);
    showBlackBG(this);
    bgWhite_->runAction(MoveTo::create(kSlideSeconds, centre));
}

void BlankPopUpBox::popOut(Node*) {
    if (!bgWhite_)
        return;
    const Size w = Director::getInstance()->getWinSize();
    bgWhite_->stopAllActions();
    // The action runs on a child, so it cannot outlive the pop-up.
    bgWhite_->runAction(
        Sequence::create(MoveTo::create(kSlideSeconds, Vec2(w.width, bgWhite_->getPositionY())),
                         CallFunc::create([this] { hideSelf(this); })));
}

void BlankPopUpBox::showBlackBG(Node*) {
    if (blackBG_)
        blackBG_->setVisible(true);
}

void BlankPopUpBox::hideSelf(Node*) {
    if (blackBG_)
        blackBG_->setVisible(false);
    setVisible(false);
    showing_ = false;
}
