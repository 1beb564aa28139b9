/*
 * Builds one of two displays, by the init overload used: a live points count beside a coin, or a
 * fixed bank total with an optional interest line. In the count form setSnoutlyPoints writes plain
 * digits below the cap and hands over to showMaxPoints at it, which lays a pulsing copy over the
 * count. Whether that copy is visible is the record that MAX is showing, so resizing and
 * re-aligning check it and redo the display. A null count_ marks the bank form, and the count's
 * text, layout and glow methods then do nothing.
 */
#include "ui/widgets/text/SnoutlyPointsLabel.h"

#include <cstdio>

#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

namespace {

const Color4B kGlowCopyColor(250, 175, 64, 200);

// Pads to two digits, so 7 gives "07" while 120 stays "120". Sixteen bytes hold any 32-bit int
// with its sign and terminator.
std::string countText(int points) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", points);
    return text;
}

}  // namespace

std::shared_ptr<SnoutlyPointsLabel> SnoutlyPointsLabel::create(int points) {
    return createNode<SnoutlyPointsLabel>(points);
}

std::shared_ptr<SnoutlyPointsLabel> SnoutlyPointsLabel::create(int interest, int total) {
    return createNode<SnoutlyPointsLabel>(interest, total);
}

bool SnoutlyPointsLabel::init(int points) {
    if (!Node::init())
        return false;
    const Size design = UITools::getScaleScreen();
    const float c = 0.02f * design.height;
    const float box = 0.1f * design.width;

    // The box has a fixed width, so the coin placed beside it need not move as the number of
    // digits changes.
    count_ =
        Label::createWithTTF("POINTS", kFont, c, Size(box, 0), TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    glowCopy_ = Label::createWithTTF("POINTS", kFont, c);
    if (!count_ || !glowCopy_)
        return false;
    count_->setTextColor(Color4B::white());
    count_->enableOutline(Color4B(0, 0, 0, 255), 1);
    count_->setPosition(0, 0);
    addChild(count_, 1);
    glowCopy_->setTextColor(kGlowCopyColor);
    glowCopy_->setPosition(0, 0);
    glowCopy_->setVisible(false);
    addChild(glowCopy_, 0);

    coin_ = NodeTools::pictureOrEmpty("snoutlycoin.png");
    coin_->setAnchorPoint({0.f, 0.5f});
    NodeTools::scaleToHeight(*coin_, c);
    // The coin's left edge goes a tenth of the text height past the box's right half. With c = 10
    // and box = 100 that is x = 1 + 50 = 51, and the content size below becomes 120 by 10.
    coin_->setPosition(0.1f * c + 0.5f * box, 0);
    addChild(coin_, 1);

    setContentSize({box + 2 * c, c});
    // Comes last because a count at the cap goes straight to the MAX display, which needs both
    // labels in place.
    setSnoutlyPoints(points);
    return true;
}

// Leaves count_, glowCopy_ and coin_ null and points_ at 0. Both lines are fixed once built, as no
// pointer to their labels is kept.
bool SnoutlyPointsLabel::init(int interest, int total) {
    if (!Node::init())
        return false;
    const float F = 0.035f * UITools::getScaleScreen().height;
    const float H = Director::getInstance()->getWinSize().height;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");

    // Adds one line of text with its icon to the left, scaled to the text's height. For a label
    // 100 wide and an icon 20 wide after scaling, the icon sits at x = -50 - 13 = -63, which
    // leaves a gap of 3 between them when it is anchored at its centre.
    auto row = [&](const std::string& text, float fontSize, float y, const std::string& frame,
                   const std::string& iconName) -> bool {
        auto label = Label::createWithTTF(text, kFont, fontSize);
        if (!label)
            return false;
        label->setTextColor(Color4B::black());
        label->setPosition(0, y);
        addChild(label, 2);
        const Size ls = label->getContentSize();
        auto icon = NodeTools::frameOrEmpty(frame);
        NodeTools::scaleToHeight(*icon, ls.height);
        const float iconWidth = icon->getContentSize().width;
        icon->setPosition(-0.5f * ls.width - 0.65f * iconWidth * icon->getScale(), y);
        addChild(icon, 2, iconName);
        setContentSize({iconWidth * icon->getScale() + 0.5f * iconWidth + ls.width, 0.1f * H});
        return true;
    };
    char text[48];
    std::snprintf(text, sizeof text, "%i", total);
    if (!row(text, F, 0, SceneManager::getIsCreditUnion() ? "DDCreditUnionTiny.png" : "DDBankTiny.png",
             "Sprite1"))
        return false;
    // With no interest, or a negative one, only the total is shown.
    if (interest > 0) {
        std::snprintf(text, sizeof text, "%i in interest!", interest);
        if (!row(text, 0.6f * F, 0.06f * H, "DDSnoutlyCoin8.png", "Sprite2"))
            return false;
    }
    return true;
}

// ---- Count ----

void SnoutlyPointsLabel::setSnoutlyPoints(int points) {
    if (!count_)
        return;  // the bank form has no count
    // A count over the cap is stored as the cap, so neither the getter nor a later save sees more
    // than MAX_POINTS.
    if (points >= GlobalConfigs::MAX_POINTS) {
        points_ = GlobalConfigs::MAX_POINTS;
        showMaxPoints();
        return;
    }
    points_ = points;
    // Coming down from MAX: the endless pulse is stopped, the scale it may have left part-way is
    // reset and the count goes back to white.
    if (glowCopy_->isVisible()) {
        glowCopy_->setVisible(false);
        glowCopy_->stopAllActions();
        glowCopy_->setScale(1.f);
        count_->setTextColor(Color4B::white());
    }
    count_->setString(countText(points));
}

float SnoutlyPointsLabel::boxWidth() const {
    return count_->getContentSize().width;
}

// The copy has no box of its own, so it is shifted to where the word sits inside the count's wider
// box. With a box of 100 and a copy 30 wide the offset is 50 - 15 = 35, to the right or, when
// aligned left, to the left.
void SnoutlyPointsLabel::placeMaxCopy() {
    const float offset = 0.5f * boxWidth() - 0.5f * glowCopy_->getContentSize().width;
    const float x = count_->getPositionX() + (alignment_ == "LEFT" ? -offset : offset);
    glowCopy_->setPosition(x, count_->getPositionY());
}

void SnoutlyPointsLabel::showMaxPoints() {
    if (!count_)
        return;
    count_->setTextColor(kMaxColor);
    count_->setString(kMax);
    glowCopy_->setString(kMax);
    // Must follow the new string, since the offset is worked out from the copy's width.
    placeMaxCopy();
    glowCopy_->setVisible(true);
    // Restarted, not stacked, when the display is redone after a resize or a re-align.
    glowCopy_->stopAllActions();
    // A pulse stopped midway leaves the copy enlarged, and the new one should start from normal
    // size.
    glowCopy_->setScale(1.f);
    // One beat lasts a second: half growing to 1.45, half shrinking back to 1.
    glowCopy_->runAction(
        RepeatForever::create(Sequence::create(EaseIn::create(ScaleTo::create(0.5f, 1.45f), 2.f),
                                               EaseOut::create(ScaleTo::create(0.5f, 1.0f), 2.f))));
}

// ---- Layout ----

void SnoutlyPointsLabel::setSPSize(const Size& size) {
    if (!count_)
        return;
    float w = size.width;
    const float h = size.height;
    count_->setFontSize(h);
    glowCopy_->setFontSize(h);
    count_->setDimensions(w, 0);
    // The font size and box width have just changed, and the copy's place depends on both.
    if (glowCopy_->isVisible())
        showMaxPoints();
    // A width of 0 means the text sets its own width, so the coin is placed by the measured one.
    // This has to wait until the font and string are final.
    if (w == 0)
        w = count_->getContentSize().width;
    NodeTools::scaleToHeight(*coin_, h);
    const float x = 0.5f * w + 0.1f * h;
    // The coin is anchored on the edge facing the text, so a larger coin grows away from it. For a
    // size of 100 by 20 it stands at 52 or -52, and the content size is 140 by 20.
    if (alignment_ == "LEFT") {
        coin_->setAnchorPoint({1.f, 0.5f});
        coin_->setPosition(-x, 0);
    } else {
        coin_->setAnchorPoint({0.f, 0.5f});
        coin_->setPosition(x, 0);
    }
    setContentSize({w + 2 * h, h});
}

void SnoutlyPointsLabel::setFontColor(const Color3B& color) {
    if (count_)
        count_->setColor(color);
}

void SnoutlyPointsLabel::alignLeft() {
    if (!count_)
        return;
    count_->setHorizontalAlignment(TextHAlignment::LEFT);
    coin_->setAnchorPoint({1.f, 0.5f});
    coin_->setPositionX(-0.5f * boxWidth());
    // Set before the MAX display is redone, because placeMaxCopy reads it to choose the side.
    alignment_ = "LEFT";
    if (glowCopy_->isVisible())
        showMaxPoints();
}

void SnoutlyPointsLabel::alignRight() {
    if (!count_)
        return;
    count_->setHorizontalAlignment(TextHAlignment::RIGHT);
    coin_->setAnchorPoint({0.f, 0.5f});
    coin_->setPositionX(0.5f * boxWidth());
    alignment_ = "RIGHT";
    if (glowCopy_->isVisible())
        showMaxPoints();
}

// ---- Effects ----

void SnoutlyPointsLabel::enableGlow() {
    // Draws an outline like the one from init but at alpha 200 instead of 255; the engine's glow
    // effect is used by enableAchievementGlow.
    if (count_)
        count_->enableOutline(Color4B(0, 0, 0, 200), 1);
}

void SnoutlyPointsLabel::enableAchievementGlow(const Color4B& color) {
    if (count_)
        count_->enableGlow(color);
}

void SnoutlyPointsLabel::disableGlow() {
    if (count_)
        count_->disableEffect();
}

// ---- Touch ----

void SnoutlyPointsLabel::enableTouchWithFunction(Callback callback) {
    touchEnabled_ = true;
    callback_ = std::move(callback);
    if (listener_)
        return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void SnoutlyPointsLabel::disableTouch() {
    // The listener stays registered; onTouchBegan turns touches down while this is false, so they
    // pass to whatever lies behind.
    touchEnabled_ = false;
    callback_ = nullptr;
}

bool SnoutlyPointsLabel::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !callback_ || !touch || !isVisibleInTree())
        return false;
    const Vec2& p = getPosition();
    const Size& s = getContentSize();
    const Rect area = alignment_ == "LEFT" ? Rect(p.x - s.width, p.y, s.width, s.height)
                                           : Rect(p.x, p.y, s.width, s.height);
    // The area is in the parent's coordinates; so is the touch once converted.
    const Vec2 at =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!area.containsPoint(at))
        return false;
    // A pulse still running is left to finish, so quick taps never leave a piece grown.
    for (Node* piece : {static_cast<Node*>(count_.get()), static_cast<Node*>(coin_.get())}) {
        if (piece->getActionByTag(kPulseTag))
            continue;
        // The two factors multiply to 1, so a piece returns to the scale it had: a coin at 0.4
        // grows to 0.5 and comes back to 0.4.
        auto pulse = Sequence::create(ScaleBy::create(0.5f, 1.25f), ScaleBy::create(0.5f, 1.f / 1.25f));
        pulse->setTag(kPulseTag);
        piece->runAction(pulse);
    }
    auto callback = callback_;  // the callback may replace itself
    callback(this);
    return true;
}

void SnoutlyPointsLabel::saveSnoutlyPoints() {
    // The count is handed over first, because the save call takes no value of its own.
    SceneManager::setPigPoints(points_);
    SceneManager::savePigPoints();
}
