/*
 * Keeps one player's name and score and draws them as a small group of child nodes. init stacks
 * them in layers: the turn marks at z-order 1, the panel at 2 and the label at 3. The score
 * methods end in refreshLabel so the text follows the number, while toggleTurn flips the marks,
 * whose visibility is the only record of the turn.
 */
#include "games/memory/SMPlayer.h"

#include <algorithm>
#include <cstdio>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<SMPlayer> SMPlayer::create(const std::string& name, int number) {
    return createNode<SMPlayer>(name, number);
}

Color3B SMPlayer::colorFor(int number) {
    switch (number) {
        case 2:
            return Color3B(0, 120, 0);
        case 3:
            return Color3B(0, 0, 255);
        case 4:
            return Color3B(255, 0, 255);
        default:
            // A deep red: a bright one is faint on the pink panel.
            return Color3B(200, 0, 0);
    }
}

std::string SMPlayer::panelFrame(int number) {
    char name[32];
    // The 14 fixed characters, at most 11 for an int and the closing zero make 26 bytes, so 32 are
    // enough for any number.
    std::snprintf(name, sizeof name, "SMplayer%dBG.png", number);
    return name;
}

bool SMPlayer::init(const std::string& name, int number) {
    if (!Node::init())
        return false;
    // The sheet is loaded before the panel, flame and highlight frames are looked up by name
    // below.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    const float w = Director::getInstance()->getWinSize().width;
    const Size design = UITools::getScaleScreen();
    name_ = name;
    number_ = number;
    score_ = 0;
    const Color3B color = colorFor(number);

    const float textHeight = design.height * 0.03f;
    // As tall as its text, so the letters that hang below the line are not cut off.
    label_ = Label::createWithTTF("", kFont, textHeight, Size(w * 0.4f, 0), TextHAlignment::CENTER,
                                  TextVAlignment::TOP);
    if (label_) {
        label_->setTextColor(Color4B(color.r, color.g, color.b, 255));
        addChild(label_, 3);
    }
    refreshLabel();

    const Size panelSize(design.width * 0.4f, design.height * 0.1f);
    // A missing frame leaves an empty sprite so the panel still lays out.
    panel_ = NodeTools::frameOrEmpty(panelFrame(number));
    NodeTools::stretchTo(*panel_, panelSize.width, panelSize.height);
    addChild(panel_, 2);
    // The marks reuse the panel's stretch factors, so their art stays in proportion to it.
    const float sx = panel_->getScaleX(), sy = panel_->getScaleY();
    const float panelWidth = panel_->getContentSize().width * sx;

    flame_ = NodeTools::frameOrEmpty(kFlame);
    flame_->setScale(sx, sy);
    // The flame's right edge meets the panel's left edge: a panel 400 wide and a flame 100 wide,
    // both after scaling, give x = -200 - 50 = -250.
    flame_->setPosition(-panelWidth / 2 - flame_->getContentSize().width * sx / 2, 0);
    flame_->setVisible(false);
    addChild(flame_, 1);

    highlight_ = NodeTools::frameOrEmpty(kHighlight);
    highlight_->setScale(sx, sy);
    highlight_->setPosition(0.02f * panelSize.width, 0);
    highlight_->setVisible(false);
    addChild(highlight_, 1);

    setContentSize(panelSize);
    return true;
}

void SMPlayer::refreshLabel() {
    if (label_)
        label_->setString(name_ + ": " + std::to_string(score_));
}

void SMPlayer::incrementScore() {
    ++score_;
    refreshLabel();
}

void SMPlayer::incrementScoreFifteen() {
    score_ += 15;
    refreshLabel();
}

void SMPlayer::decrementScoreThree() {
    // A score of 10 becomes 6, and 3 becomes 0 rather than -1.
    score_ = std::max(0, score_ - 4);
    refreshLabel();
}

void SMPlayer::toggleTurn() {
    // The highlight answers for both marks. Two calls cancel out, so a turn needs one call at its
    // start and one at its end.
    const bool show = !getTurnShown();
    highlight_->setVisible(show);
    flame_->setVisible(show);
}

bool SMPlayer::getTurnShown() const {
    return highlight_ && highlight_->isVisible();
}
