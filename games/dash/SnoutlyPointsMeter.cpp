/*
 * Shows a points total as two bars that fill one after the other. init builds the pictures and
 * draws the starting total; after that changeAmount is the way in: it stores the new total, lets
 * setCurrentPoints redraw both bars from it and, if the change text is on, passes the difference
 * to playChangeAnimation. currentPoints_ is the one value the drawing depends on, so it has to be
 * set before setCurrentPoints runs.
 */
#include "games/dash/SnoutlyPointsMeter.h"

#include <algorithm>
#include <cstdio>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

std::shared_ptr<SnoutlyPointsMeter> SnoutlyPointsMeter::create(int points, const engine::Size& size) {
    return engine::createNode<SnoutlyPointsMeter>(points, size);
}

bool SnoutlyPointsMeter::init(int points, const engine::Size& size) {
    if (!Node::init())
        return false;
    // Kept as a float so that the divisions in setCurrentPoints give fractions; whole numbers stay
    // exact up to 16,777,216.
    currentPoints_ = float(points);
    setContentSize(size);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");

    auto overlay = engine::Sprite::createWithSpriteFrameName("DDSPMeterOverlay.png");
    auto coin = engine::Sprite::create("DDSnoutlyCoin.png");
    // A picture without width or height has no scale that reaches a wanted size, so init gives up
    // before the scaling below.
    if (!overlay || !coin || overlay->getContentSize().width <= 0 || coin->getContentSize().height <= 0)
        return false;
    NodeTools::scaleToWidth(*overlay, size.width);
    overlay->setName(kOverlayName);
    const float overlayWidth = overlay->getContentSize().width * overlay->getScaleX();
    const float overlayHeight = overlay->getContentSize().height * overlay->getScaleY();
    NodeTools::scaleToHeight(*coin, overlayHeight);
    const float coinWidth = coin->getContentSize().width * coin->getScaleX();
    // Coin and overlay are laid out as one group centred on the node's origin. With an overlay 200
    // wide and a coin 40 wide, the coin's centre is at -102 and the overlay's at 22, so the group
    // runs from -122 to 122 with a gap of 4 between them.
    coin->setPosition(-0.5f * overlayWidth - 0.05f * coinWidth, 0);
    const float c = 0.55f * coinWidth;
    overlay->setPosition(c, 0);

    const float fontSize = 0.5f * size.height;
    auto makeBar = [&](float x, std::shared_ptr<engine::ProgressTimer>& fill,
                       std::shared_ptr<engine::Label>& label) {
        auto background = engine::Sprite::createWithSpriteFrameName("DDSPMeterBG.png");
        auto fillSprite = engine::Sprite::createWithSpriteFrameName("DDSPMeterFill.png");
        if (!background || !fillSprite)
            return false;
        background->setScale(overlay->getScaleX(), overlay->getScaleY());
        background->setPosition(x, 0);
        addChild(background, 0);
        fill = engine::ProgressTimer::create(fillSprite);
        if (!fill)
            return false;
        // The bar grows in width alone, starting from its left end: the midpoint's x is 0 and the
        // change rate has no y part.
        fill->setType(engine::ProgressTimer::Type::BAR);
        fill->setMidpoint({0.f, 0.5f});
        fill->setBarChangeRate({1.f, 0.f});
        fill->setScale(1.05f * overlay->getScaleX(), overlay->getScaleY());
        fill->setPosition(x, 0);
        fill->setPercentage(0);
        addChild(fill, 1);
        const engine::Size box(0.85f * background->getContentSize().width * background->getScaleX(),
                               background->getContentSize().height * background->getScaleY());
        label = engine::Label::createWithTTF("0", kFont, fontSize, box, engine::TextHAlignment::CENTER,
                                             engine::TextVAlignment::CENTER);
        if (!label)
            return false;
        label->setTextColor(engine::Color4B::white());
        label->enableOutline(engine::Color4B::black(), 1);
        label->setPosition(x, 0);
        addChild(label, 2);
        return true;
    };
    if (!makeBar(c - 0.25f * overlayWidth, firstFill_, firstLabel_) ||
        !makeBar(c + 0.25f * overlayWidth, secondFill_, secondLabel_))
        return false;
    // Needs the labels and fills of both bars, which it uses without a null check, so it comes
    // after the two makeBar calls.
    setCurrentPoints();

    changeLabel_ = engine::Label::createWithTTF("", kFont, fontSize);
    if (!changeLabel_)
        return false;
    changeLabel_->setTextColor(engine::Color4B::white());
    changeLabel_->enableOutline(engine::Color4B::black(), 1);
    changeLabel_->setPosition(c, 0);
    changeLabel_->runAction(engine::FadeOut::create(0.01f));
    addChild(overlay, 3);
    addChild(coin, 3);
    addChild(changeLabel_, 4);
    return true;
}

void SnoutlyPointsMeter::setCurrentPoints() {
    const float perBar = float(pointsPerBar_);
    const float cur = currentPoints_;
    // 200 points give 150 and 50, with the second bar at 33.3 %. Above 300 the second bar stays at
    // 150 and full, although currentPoints_ keeps the real total. Exactly 150 takes the other
    // branch and shows a full first bar and "0".
    if (cur > perBar) {
        const float second = std::min(perBar, cur - perBar);
        firstLabel_->setString(std::to_string(pointsPerBar_));
        secondLabel_->setString(format("%.0f", second));
        firstFill_->setPercentage(100.f);
        secondFill_->setPercentage(second / perBar * 100.f);
    } else {
        firstLabel_->setString(format("%.0f", cur));
        secondLabel_->setString("0");
        firstFill_->setPercentage(cur / perBar * 100.f);
        secondFill_->setPercentage(0.f);
    }
}

void SnoutlyPointsMeter::changeAmount(int total) {
    const float old = currentPoints_;
    currentPoints_ = float(total);
    setCurrentPoints();
    if (changeTextEnabled_)
        playChangeAnimation(static_cast<int>(currentPoints_ - old));
}

// The change floats down out of the meter: above it is the lap's line and the window's edge.
void SnoutlyPointsMeter::playChangeAnimation(int delta) {
    char text[24];
    std::snprintf(text, sizeof text, delta >= 0 ? "+%d" : "%d", delta);
    changeLabel_->setString(text);
    auto* overlay = getChildByName(kOverlayName);
    const engine::Vec2 p = overlay ? overlay->getPosition() : engine::Vec2();
    // A change that arrives while the last one still floats replaces it, so two sequences never
    // pull at the label together. The drop takes 0.5 s and the fade 0.75 s, so the text fades out
    // the rest of the way at its lowest point.
    changeLabel_->stopAllActions();
    changeLabel_->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.01f),
        engine::Spawn::create(engine::Place::create(p),
                              engine::MoveTo::create(0.5f, {p.x, p.y - getContentSize().height}),
                              engine::FadeOut::create(0.75f)),
        engine::Place::create(p)));
}
