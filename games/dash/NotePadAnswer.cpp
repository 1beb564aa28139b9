/*
 * Builds one answer row around its own origin: the bar is centred there, and the letter and text
 * are placed from the bar's left end. Selection and outcome are shown by swapping sprite frames on
 * the sprites that init makes, so init has to succeed before a row is selected or revealed. A
 * reveal squeezes the letter flat and widens it again, with switchImage timed for the middle and
 * endReveal for the end; the flag they share keeps two flips from overlapping.
 */
#include "games/dash/NotePadAnswer.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

std::shared_ptr<NotePadAnswer> NotePadAnswer::create(bool isCorrect, const std::string& text,
                                                     const std::string& pictureFrame) {
    return engine::createNode<NotePadAnswer>(isCorrect, text, pictureFrame);
}

bool NotePadAnswer::init(bool isCorrect, const std::string& text, const std::string& pictureFrame) {
    if (!Node::init())
        return false;
    isCorrect_ = isCorrect;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");
    const engine::Size box = UITools::getScaleScreen();

    background_ = NodeTools::frameOrEmpty(kBackground);
    const engine::Size bgSize = background_->getContentSize();
    // An empty sprite has no size to divide by, so it keeps its scale. Otherwise the two axes
    // stretch separately: a 1000 by 2000 box gives a bar of 750 by 200.
    if (bgSize.width > 0 && bgSize.height > 0)
        background_->setScale(0.75f * box.width / bgSize.width, 0.1f * box.height / bgSize.height);
    addChild(background_, 0);
    const float bgW = 0.75f * box.width, bgH = 0.1f * box.height;

    // The letter stands out past its bar, but no taller than the rows' pitch leaves: the discs of
    // neighbouring rows stay apart.
    letter_ = NodeTools::frameOrEmpty(pictureFrame);
    // With the present constants the pitch decides: 1.1 * 0.1 is 0.11 of the height, while 0.105 -
    // 0.008 leaves 0.097.
    if (letter_->getContentSize().height > 0)
        NodeTools::scaleToHeight(*letter_, std::min(1.1f * bgH, (kRowPitch - kRowGap) * box.height));
    letter_->setPosition(-bgW / 2, 0);
    addChild(letter_, 1);
    const float letterW = letter_->getContentSize().width * letter_->getScaleX();

    const float fontSize = 0.02f * box.height * 1.2f;
    // The text starts 0.55 of a letter past the bar's left end, so this width ends it at 0.85 of
    // the bar less a tenth of a letter, inside the right end. Height 0 lets wrapped lines grow
    // freely.
    text_ =
        engine::Label::createWithTTF(text, kFont, fontSize, engine::Size(0.85f * bgW - 0.65f * letterW, 0),
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text_->setAnchorPoint({0, 0.5f});
    text_->setTextColor(engine::Color4B(0, 0, 0, 255));
    text_->setPosition(letter_->getPositionX() + 0.55f * letterW, letter_->getPositionY());
    addChild(text_, 1);

    setContentSize({bgW, bgH});
    return true;
}

engine::Rect NotePadAnswer::getDrawnRect() const {
    const engine::Size bar = getContentSize();
    engine::Rect drawn(-0.5f * bar.width, -0.5f * bar.height, bar.width, bar.height);
    if (letter_) {
        // At its resting scale: a flip narrows it only for a moment.
        const engine::Size own = letter_->getContentSize();
        // The flip animates the x scale and holds y at its resting value, so y gives the true size
        // even mid-flip.
        const float s = std::abs(letter_->getScaleY());
        const engine::Vec2 at = letter_->getPosition();
        drawn = drawn.unionWithRect(engine::Rect(at.x - 0.5f * own.width * s, at.y - 0.5f * own.height * s,
                                                 own.width * s, own.height * s));
    }
    return drawn;
}

void NotePadAnswer::setSelected() {
    selected_ = true;
    background_->setSpriteFrame(std::string(kSelected));
}

void NotePadAnswer::removeSelected() {
    selected_ = false;
    background_->setSpriteFrame(std::string(kBackground));
}

void NotePadAnswer::revealAnswer(float) {
    if (revealing_)
        return;
    revealing_ = true;
    // Read only when no flip is running; halfway through one, the narrowed width would be taken as
    // the full size and the letter would stay thin.
    const float s = letter_->getScaleX();
    letter_->runAction(engine::Sequence::create(engine::ScaleTo::create(kFlipSeconds, 0, s),
                                                engine::ScaleTo::create(kFlipSeconds, s, s)));
    // At 0.25 s the letter has shrunk to zero width, so the change of picture isn't seen; the
    // second half then widens the mark.
    scheduleOnce([this](float dt) { switchImage(dt); }, kFlipSeconds, "switchImage");
    scheduleOnce([this](float dt) { endReveal(dt); }, 2 * kFlipSeconds, "endReveal");
}

void NotePadAnswer::switchImage(float) {
    letter_->setSpriteFrame(std::string(isCorrect_ ? kCorrect : kIncorrect));
}

void NotePadAnswer::endReveal(float) {
    revealing_ = false;
}
