/*
 * Builds the busy overlay under one child node, with the wheel and the clock at the same spot and
 * the label below them. The chosen style and whether it is animated are kept apart, and both
 * setters end in runCurrentStyle, which brings the two indicators in line with them. Changing the
 * text moves the label and refits the panel around it. The other methods use the children
 * directly, so they need a layer whose init succeeded.
 */
#include "shell/SnoutlyThinkerLayer.h"

#include <cmath>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SnoutlyClock.h"
#include "shell/SnoutlyThinkerWheel.h"

using namespace engine;

// Touch blocking is attached here and not in init, so a layer made any other way must call
// addEvents itself.
std::shared_ptr<SnoutlyThinkerLayer> SnoutlyThinkerLayer::create() {
    auto layer = createNode<SnoutlyThinkerLayer>();
    if (layer)
        layer->addEvents();
    return layer;
}

Label::TextSpec SnoutlyThinkerLayer::workingText() {
    // As wide as the panel, which is half the screen's width.
    const float b = 0.5f * UITools::getScaleScreen().width;
    return {"Working...", "Archer-Semibold.otf",  0.1f * b,
            Size(b, 0),   TextHAlignment::CENTER, TextVAlignment::TOP};
}

bool SnoutlyThinkerLayer::init() {
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    // b is the side of the square panel and w the side of the wheel or clock on it. A scale width
    // of 1000 gives b = 500 and w = 325.
    const float b = 0.5f * UITools::getScaleScreen().width;
    const float w = 0.65f * b;

    thinkerNode_ = Node::create();
    thinkerNode_->setName("thinkerNode");
    addChild(thinkerNode_, 100);

    auto dim = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    dim->setPosition(0, 0);
    thinkerNode_->addChild(dim, 0);

    panelSprite_ = Sprite::create("ThinkerWheelBG.png");
    if (!panelSprite_)
        panelSprite_ = Sprite::create();
    const Size panel = panelSprite_->getContentSize();
    if (panel.width > 0 && panel.height > 0) {
        // Each axis is scaled on its own, so the panel becomes b by b whatever the picture's
        // proportions: with b = 500, a 200 by 400 picture gets 2.5 and 1.25.
        panelSprite_->setScaleX(b / panel.width);
        panelSprite_->setScaleY(b / panel.height);
    } else {
        // An empty sprite has no size to scale, so it gets the size itself; the box that
        // getThinkerSize and setWorkingText read then still holds.
        panelSprite_->setContentSize({b, b});
    }
    panelSprite_->setOpacity(220);
    panelSprite_->setPosition(0.5f * win.width, 0.5f * win.height);
    thinkerNode_->addChild(panelSprite_, 1);

    // Raised above the panel's centre to leave room for the label: w = 325 lifts it by 65.
    const Vec2 animAt(panelSprite_->getPositionX(), panelSprite_->getPositionY() + 0.2f * w);
    wheelNode_ = SnoutlyThinkerWheel::create(Size(w, w));
    if (!wheelNode_)
        return false;
    wheelNode_->setPosition(animAt);
    wheelNode_->setName("pigWheel");
    // The tag is the style this node stands for; setThinkerStyle compares it to decide which
    // indicator is visible.
    wheelNode_->setTag(TS_Wheel);
    thinkerNode_->addChild(wheelNode_, 2);

    clockNode_ = SnoutlyClock::create(0.1f);
    if (!clockNode_)
        return false;
    const float clockHeight = clockNode_->getContentSize().height;
    // The clock keeps its own content size and is scaled to height w, while the wheel is created
    // at that size.
    if (clockHeight > 0)
        clockNode_->setScale(w / clockHeight);
    clockNode_->setPosition(animAt);
    clockNode_->setName("pigClock");
    clockNode_->setVisible(false);
    clockNode_->setTag(TS_Clock);
    thinkerNode_->addChild(clockNode_, 2);

    const Label::TextSpec text = workingText();
    workingLabel_ = Label::createWithTTF(text.text, text.fontName, text.fontSize, text.dimensions,
                                         text.hAlignment, text.vAlignment);
    if (!workingLabel_)
        return false;
    workingLabel_->setTextColor(Color4B::white());
    workingLabel_->setAnchorPoint({0.5f, 0.5f});
    // Half of w reaches the wheel's lower edge. The label is anchored at its middle, so 0.55 of
    // its height leaves a gap of 0.05 of that height.
    workingLabel_->setPosition(animAt.x,
                               animAt.y - 0.5f * w - 0.55f * workingLabel_->getContentSize().height);
    thinkerNode_->addChild(workingLabel_, 2);
    return true;
}

void SnoutlyThinkerLayer::addEvents() {
    // While it shows, the dimmed screen under it gets nothing, whether the animation runs or not.
    swallowTouchesWhileVisible();
}

// Stops the indicator that is not in use, so a hidden one does not keep running. Any style but
// TS_Clock plays the wheel.
void SnoutlyThinkerLayer::runCurrentStyle() {
    if (!animationActive_) {
        clockNode_->stopAnimation();
        wheelNode_->stopAnimation();
    } else if (currentStyle_ == TS_Clock) {
        clockNode_->startAnimation();
        wheelNode_->stopAnimation();
    } else {
        wheelNode_->playAnimation();
        clockNode_->stopAnimation();
    }
}

void SnoutlyThinkerLayer::setThinkerStyle(ThinkerStyle style) {
    // TS_BankPopUp has no node here, so it leaves the current style showing. An unchanged style
    // returns early too and does not restart the running animation.
    if (style == currentStyle_ || style == TS_BankPopUp)
        return;
    currentStyle_ = style;
    wheelNode_->setVisible(wheelNode_->getTag() == style);
    clockNode_->setVisible(clockNode_->getTag() == style);
    runCurrentStyle();
}

void SnoutlyThinkerLayer::setAnimationActive(bool active) {
    animationActive_ = active;
    runCurrentStyle();
}

void SnoutlyThinkerLayer::setWorkingText(const std::string& text) {
    // The text goes in first, because the label height read below must be that of the new text.
    workingLabel_->setString(text);
    // The wheel's place serves for the clock as well, since init puts both at the same point and
    // the wheel's content size is w by w.
    const float wheelY = wheelNode_->getPositionY();
    const float wheelHeight = wheelNode_->getContentSize().height;
    const float labelHeight = workingLabel_->getContentSize().height;
    workingLabel_->setPositionY(wheelY - 0.5f * wheelHeight - 0.55f * labelHeight);

    const float margin = 0.133f * UITools::getScaleScreen().width;
    const float newHeight = wheelHeight + labelHeight + margin;
    const Rect box = panelSprite_->getBoundingBox();
    // The panel already has this height, so neither its scale nor its position needs to change.
    if (std::abs(box.size.height - newHeight) < 1e-3f)
        return;
    const Size own = panelSprite_->getContentSize();
    if (own.width > 0 && own.height > 0) {
        // The box is the size after scaling and own the size before it, so this keeps the shown
        // width and changes only the height.
        panelSprite_->setScaleX(box.size.width / own.width);
        panelSprite_->setScaleY(newHeight / own.height);
    } else {
        panelSprite_->setContentSize({box.size.width, newHeight});
    }
    // Puts the panel's top edge half a margin above the wheel, so a longer text extends the panel
    // downwards only. With a wheel of 325, a label of 60 and a margin of 133, the height is 518
    // and the centre lies 30 below the wheel's.
    panelSprite_->setPositionY(wheelY + 0.5f * wheelHeight + 0.5f * margin - 0.5f * newHeight);
}

std::string SnoutlyThinkerLayer::getWorkingText() const {
    return workingLabel_->getString();
}

Size SnoutlyThinkerLayer::getThinkerSize() const {
    return panelSprite_->getBoundingBox().size;
}

Vec2 SnoutlyThinkerLayer::getBottomOfThinker() const {
    // The box's origin is its lower left corner, so x is the panel's left edge and not its middle.
    return panelSprite_->getBoundingBox().origin;
}

// The style is kept, so a later setAnimationActive(true) resumes the same indicator; the layer
// must be made visible separately.
void SnoutlyThinkerLayer::destroyThinkerWheel(float) {
    setVisible(false);
    animationActive_ = false;
    clockNode_->stopAnimation();
    wheelNode_->stopAnimation();
}
