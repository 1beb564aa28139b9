/*
 * Makes a sprite that switches between two frame names, or a coloured square with a text when the
 * back frame is missing. Both kinds share the value and the flipped and matched flags, so callers
 * flip and match them alike. cardFlip changes the look at once, while cardMatch starts actions
 * that run on after it returns.
 */
#include "games/memory/SMCard.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
const Color3B kPlaceholderBack(88, 89, 91);
const Color3B kPlaceholderFace(255, 255, 255);
}  // namespace

std::shared_ptr<SMCard> SMCard::createCard(const std::string& value) {
    auto card = std::make_shared<SMCard>();
    if (!card->initCard(value))
        return nullptr;
    return card;
}

bool SMCard::initCard(const std::string& value) {
    // Only the back is checked here; the face, "SMgold.png" for "gold", is first asked for when
    // the card is turned.
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kBack);
    if (!frame || !initWithSpriteFrame(frame))
        return false;
    value_ = value;
    face_ = "SM" + value + ".png";
    return true;
}

std::shared_ptr<SMCard> SMCard::createPlaceholder(const std::string& value, float side) {
    auto card = std::make_shared<SMCard>();
    if (!card->init())
        return nullptr;
    card->value_ = value;
    card->face_ = "SM" + value + ".png";
    card->setContentSize(Size(side, side));
    card->placeholder_ = ColorLayer::create(
        Color4B(kPlaceholderBack.r, kPlaceholderBack.g, kPlaceholderBack.b, 255), side, side);
    if (card->placeholder_)
        card->addChild(card->placeholder_, 0);
    card->placeholderText_ = Label::createWithTTF(value, "Bryant-Bold.ttf", side * 0.14f, Size(side, side),
                                                  TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (card->placeholderText_) {
        // Puts the text box's lower left corner on the card's origin, so that its side by side
        // area covers the square.
        card->placeholderText_->setAnchorPoint(Vec2::zero());
        card->placeholderText_->setTextColor(Color4B(0, 0, 0, 255));
        card->placeholderText_->setVisible(false);
        card->addChild(card->placeholderText_, 1);
    }
    // The children fade with the card when it is matched.
    card->setCascadeOpacityEnabled(true);
    return card;
}

void SMCard::cardFlip(int) {
    SoundManager::playSound(kFlipSound);
    flipped_ = !flipped_;
    if (placeholder_) {
        placeholder_->setColor(flipped_ ? kPlaceholderFace : kPlaceholderBack);
        if (placeholderText_)
            placeholderText_->setVisible(flipped_);
        return;
    }
    setSpriteFrame(flipped_ ? face_ : back_);
}

// Any number other than 2, 3 or 4 gets player 1's upper left corner. In a window of 1000 by 800,
// player 3 gets (250, 80).
Vec2 SMCard::cornerFor(int player) {
    const Size win = Director::getInstance()->getWinSize();
    const bool right = player == 2 || player == 4;
    const bool low = player == 3 || player == 4;
    return Vec2(win.width * (right ? 0.75f : 0.25f), win.height * (low ? 0.1f : 0.9f));
}

void SMCard::cardMatch(int player) {
    // A second call would start another flight and fade on top of the running ones.
    if (matched_)
        return;
    matched_ = true;
    runAction(MoveTo::create(kFlightSeconds, cornerFor(player)));
    // Runs alongside the flight and outlasts it by half a second, so the card finishes fading in
    // the corner. It stays a child of its parent afterwards.
    runAction(FadeOut::create(kFadeSeconds));
}
