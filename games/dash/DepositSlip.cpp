/*
 * Builds a deposit slip from a background picture, a column of captions, a matching column of
 * amounts, the date and a signature pad. All of it is laid out once in init, in fractions of the
 * background's scaled size. Afterwards only the amounts change, through setAmount, and the pad
 * tells whether the slip has been signed.
 */
#include "games/dash/DepositSlip.h"

#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DashLabels.h"
#include "ui/widgets/touch/SVPen.h"

std::shared_ptr<DepositSlip> DepositSlip::create() {
    return engine::createNode<DepositSlip>();
}

// Takes the month counted from 1 and the full year, so a caller with a std::tm must convert both
// first.
std::string DepositSlip::dateText(int year, int month, int day) {
    char text[48];
    std::snprintf(text, sizeof text, "Date: %02d/%02d/%04d", month, day, year);
    return text;
}

// The line breaks mirror kCaptions, so each number keeps to its caption's row: 250 gives 250 for
// cash, 0 for checks, two blank rows, then 250 for subtotal and total. Changing one text's rows
// means changing the other's.
std::string DepositSlip::amountsText(int amount) {
    char text[96];
    std::snprintf(text, sizeof text, "%i\n0\n\n\n%i\n%i", amount, amount, amount);
    return text;
}

bool DepositSlip::init() {
    if (!Node::init())
        return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    const float h = winSize_.height;
    // A 9:16 portrait area based on the height alone: a window 1600 high gives 900, however wide
    // it is.
    const float areaWidth = 0.5625f * h;
    addChild(engine::Node::create(), 0, std::string("SpriteBatch"));
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");

    auto background = engine::Sprite::createWithSpriteFrameName("DDDepositSlipBG.png");
    // Without the picture an empty sprite stands in, and the size falls back to 0.9 by 0.45 of the
    // area width, so the labels and pad still have a box to sit in. The width checks also prevent
    // a division by zero.
    if (!background)
        background = engine::Sprite::create();
    const engine::Size cs = background->getContentSize();
    if (cs.width > 0)
        background->setScale(0.9f * areaWidth / cs.width);
    addChild(background, 1, std::string("BG"));
    const float bw = cs.width > 0 ? cs.width * background->getScaleX() : 0.9f * areaWidth;
    const float bh = cs.width > 0 ? cs.height * background->getScaleY() : 0.45f * areaWidth;
    const float fontSize = 0.027f * h;
    const engine::Color4B black(0, 0, 0, 255);

    captionsLabel_ = engine::Label::createWithTTF(
        kCaptions, "Archer-Semibold.otf", fontSize, engine::Size(0.25f * bw, 0.8f * bh),
        engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
    captionsLabel_->setTextColor(black);
    DashLabels::fitToBox(*captionsLabel_);
    captionsLabel_->setPosition(-0.35f * bw, 0);
    addChild(captionsLabel_, 3);

    // The day the slip is made; it does not change while the slip shows.
    const std::tm today = engine::Clock::localNow();
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 01.
    dateLabel_ = engine::Label::createWithTTF(
        dateText(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday), "Archer-Semibold.otf", fontSize,
        engine::Size(0.4f * bw, 0.1f * bh), engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    dateLabel_->setTextColor(black);
    DashLabels::fitToBox(*dateLabel_);
    dateLabel_->setPosition(0.25f * bw, 0.35f * bh);
    addChild(dateLabel_, 3);

    amount_ = 0;
    amountsLabel_ = engine::Label::createWithTTF(
        amountsText(0), "Architex.ttf", fontSize, engine::Size(0.25f * bw, 0.8f * bh),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    amountsLabel_->setTextColor(black);
    // Room for the largest lap's amounts.
    amountsLabel_->setString(amountsText(8888));
    // Fitted while the four-digit text is in place, then put back to zero, because setAmount
    // changes the string without fitting it again.
    DashLabels::fitToBox(*amountsLabel_);
    amountsLabel_->setString(amountsText(0));
    amountsLabel_->setPosition(-0.15f * bw, 0);
    addChild(amountsLabel_, 3);

    if (auto pad = SVPen::create({0.5f * bw, 0.3f * bh})) {
        pad->setPosition(0.2f * bw, -0.25f * bh);
        addChild(pad, 4, std::string(kSignature));
        signature_ = pad;
    }
    return true;
}

// Needs a finished init, since the label is used without a null check.
void DepositSlip::setAmount(int amount) {
    amount_ = amount;
    amountsLabel_->setString(amountsText(amount));
}

// Without a pad the slip never counts as signed.
bool DepositSlip::getIsSigned() const {
    return signature_ && signature_->hasDrawn();
}
