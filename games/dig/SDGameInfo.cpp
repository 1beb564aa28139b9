/*
 * Lays out the dig game's status panel: level text on top, a balance bar with the cash amount over
 * it, and the points line below. init builds the parts at a size taken from the screen, and
 * setInfoSize lays them out again for a given size with slightly different proportions. setBalance
 * and setLevel then change only values and texts, not the layout.
 */
#include "games/dig/SDGameInfo.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "games/dig/SDRules.h"
#include "shell/SceneManager.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

// Stretches a node to exactly w by h without keeping its proportions. A node with no size is left
// alone, which avoids dividing by zero.
void scaleTo(Node& node, float w, float h) {
    const Size own = node.getContentSize();
    if (own.width > 0 && own.height > 0) {
        node.setScaleX(w / own.width);
        node.setScaleY(h / own.height);
    }
}

std::shared_ptr<Label> meterText(const std::string& text, float height) {
    auto label = Label::createWithTTF(text, "Bryant-Bold.ttf", height, Size::zero(), TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor(Color4B::white());
    label->enableOutline(Color4B(0, 0, 0, 255), 1);
    return label;
}
}  // namespace

std::shared_ptr<SDGameInfo> SDGameInfo::create(int level, int balance, const std::string& meterPicture) {
    return createNode<SDGameInfo>(level, balance, meterPicture);
}

bool SDGameInfo::init(int level, int balance, const std::string& meterPicture) {
    if (!Node::init())
        return false;
    const Size s = UITools::getScaleScreen();
    // The unit a is a fifth of the panel height. On an 800 by 600 screen the panel is 200 by 120
    // and a is 24, so the level text sits at 60 - 24 = 36 and the meter at 36 - 36 = 0, the
    // panel's centre.
    const float w = 0.25f * s.width, h = 0.2f * s.height, a = h / 5;
    setContentSize(Size(w, h));
    level_ = level;
    startingBalance_ = balance;
    balance_ = balance;

    auto bg = NodeTools::frameOrEmpty(meterPicture);
    scaleTo(*bg, w, h);
    bg->setPosition(0, 0);
    bg->setName("BG");
    addChild(bg, 0);

    levelLabel_ = meterText(getLevelFormattedString(level), a);
    levelLabel_->setDimensions(0.9f * w, a);
    levelLabel_->setPosition(0, 0.5f * h - a);
    addChild(levelLabel_, 1);

    auto frame = NodeTools::frameOrEmpty("SDbalmeterBG.png");
    scaleTo(*frame, 0.9f * w, a);
    frame->setPosition(0, levelLabel_->getPositionY() - 1.5f * a);
    frame->setName("meterBG");
    addChild(frame, 1);

    bar_ = ProgressTimer::create(NodeTools::frameOrEmpty("SDbalmetergreen.png"));
    bar_->setType(ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate of 1 across, 0 upward make the bar shrink
    // towards the left at full height.
    bar_->setMidpoint(Vec2(0, 0.5f));
    bar_->setBarChangeRate(Vec2(1, 0));
    scaleTo(*bar_, 0.95f * 0.9f * w, 0.84f * a);
    // With the anchor on its left end the bar is placed by where it starts, so the position is the
    // meter's left edge and not its centre.
    bar_->setAnchorPoint({0.f, 0.5f});
    bar_->setPosition(frame->getPositionX() - 0.45f * w, frame->getPositionY());
    bar_->setPercentage(100.f);
    addChild(bar_, 2);

    balanceLabel_ = meterText(getCashFormattedString(balance), a);
    balanceLabel_->setPosition(frame->getPosition());
    addChild(balanceLabel_, 3);

    points_ = SnoutlyPointsLabel::create(SceneManager::getPigPoints());
    // The points line is optional: if it could not be created the panel still works, and
    // setInfoSize makes the same check.
    if (points_) {
        points_->setSPSize(Size(0.8f * 0.9f * w, 0.2f * a));
        points_->alignLeft();
        points_->setPosition(frame->getPositionX(),
                             frame->getPositionY() - 0.5f * a - 0.75f * points_->getContentSize().height);
        addChild(points_, 3);
    }
    return true;
}

// Fonts are resized along with the boxes, so text is not stretched. At 200 by 100, a is 20, the
// level text sits at 40 and the meter at 0.
void SDGameInfo::setInfoSize(const Size& size) {
    const float w = size.width, h = size.height, a = h / 5, lw = 0.9f * w;
    setContentSize(size);
    if (auto* bg = getChildByName("BG"))
        scaleTo(*bg, w, h);
    levelLabel_->setFontSize(a);
    levelLabel_->setDimensions(lw, a);
    levelLabel_->setPosition(0, 0.5f * h - 0.5f * a);
    Node* frame = getChildByName("meterBG");
    const float mw = lw, mh = 1.15f * a;
    if (frame) {
        scaleTo(*frame, mw, mh);
        frame->setPosition(0, levelLabel_->getPositionY() - 2.f * a);
    }
    const Vec2 at = frame ? frame->getPosition() : Vec2::zero();
    scaleTo(*bar_, 0.95f * mw, 0.84f * mh);
    // The offset is half the bar's width of 0.95 mw, which centres the bar in the meter: for mw
    // 180 it runs from -85.5 to 85.5.
    bar_->setPosition(at.x - 0.475f * mw, at.y);
    balanceLabel_->setFontSize(a);
    balanceLabel_->setPosition(at);
    if (points_) {
        points_->setSPSize(Size(0.7f * lw, a));
        // The label's height is read after setSPSize, so the gap below the meter follows the new
        // size.
        points_->setPosition(at.x + 0.1f * 0.7f * lw,
                             at.y - 0.5f * mh - 0.75f * points_->getContentSize().height);
    }
}

std::string SDGameInfo::getLevelFormattedString(int level) {
    return SDRules::levelFormattedString(level);
}

std::string SDGameInfo::getCashFormattedString(int cents) {
    return SDRules::cashFormattedString(cents);
}

std::string SDGameInfo::getStringForNum(double number) {
    return SDRules::stringForNum(number);
}

// The bar is measured against the balance given at creation, which this call does not change; the
// amount is in cents.
void SDGameInfo::setBalance(int cents) {
    balance_ = cents;
    bar_->setPercentage(SDRules::barPercentage(cents, startingBalance_));
    balanceLabel_->setString(getCashFormattedString(cents));
}

void SDGameInfo::setLevel(int level) {
    level_ = level;
    levelLabel_->setString(getLevelFormattedString(level));
}
