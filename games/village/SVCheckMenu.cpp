/*
 * Lays out a cheque from the top down and answers whether its pad was signed. init builds the
 * pieces in a fixed order, because later ones take their position or their allowed width from
 * labels already placed. The static signature checks reach the pad through one shared weak pointer
 * that each newly built cheque overwrites, so they need no cheque object. The source of the cheque
 * number is shared in the same way and can be swapped.
 */
#include "games/village/SVCheckMenu.h"

#include <chrono>
#include <climits>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/village/SVLabels.h"
#include "games/village/SVSite.h"
#include "ui/widgets/touch/SVPen.h"

using namespace engine;

std::shared_ptr<SVCheckMenu> SVCheckMenu::create(const SVBuilding& building, const std::string& action) {
    return createNode<SVCheckMenu>(building, action);
}

// The draw is static, so it serves cheques built from now on; one already built keeps its number.
// An empty function brings back the time-seeded source.
void SVCheckMenu::setNumberDraw(NumberDraw draw) {
    numberDraw_ = std::move(draw);
}

// The result lies from 1000 to 3999: a draw of 7 gives 1007, 3000 gives 1000 and -1 gives 3999.
// Taking the remainder before adding 3000 keeps a large draw from overflowing.
int SVCheckMenu::drawNumber() {
    int n = 0;
    if (numberDraw_) {
        n = numberDraw_();
    } else {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(Clock::wallNow().time_since_epoch()).count();
        Random source(Random::seedFromTime(static_cast<uint64_t>(seconds)));
        n = source.nextInt(0, INT_MAX);
    }
    // A negative draw still gives a number of the cheque book's range.
    return ((n % 3000) + 3000) % 3000 + 1000;
}

// x and y place the centre of a box 0.9 of the cheque wide, not the start of the text:
// left-aligned text at x = 0 begins at -0.45 of the width. A box cut at the cheque's edge no
// longer has the full boxWidth_, so code that needs its edges must read the label's own position
// and dimensions.
std::shared_ptr<Label> SVCheckMenu::addText(const std::string& text, const std::string& font, float size,
                                            bool alignRight, const Color4B& colour, float x, float y) {
    const Size box(boxWidth_, boxHeight_);
    auto label = SVLabels::text(text, font, size, box,
                                alignRight ? TextHAlignment::RIGHT : TextHAlignment::LEFT, colour);
    label->setPosition(x, y);
    // A box shifted sideways would reach past the cheque; its empty end is cut at the edge.
    if (!alignRight && x > 0)
        SVLabels::placeLeftWithin(*label, x, y, box, 0.5f * width_);
    if (alignRight && x < 0)
        SVLabels::placeRightWithin(*label, x, y, box, -0.5f * width_);
    addChild(label, 3);
    return label;
}

bool SVCheckMenu::init(const SVBuilding& building, const std::string& action) {
    if (!Node::init())
        return false;
    SVSite::loadSheets();
    building_ = building;
    amountText_ = std::to_string(building.cost);
    amountWords_ = building.costInWords;
    action_ = action;
    const Size win = Director::getInstance()->getWinSize();
    winWidth_ = win.width;
    winHeight_ = win.height;

    // Shifted by half the window because this node's origin is the centre of the cheque; the
    // dimming then covers the window when the node stands in the middle of it.
    auto dim = ColorLayer::create(Color4B(0, 0, 0, 150), win.width, win.height);
    dim->setPosition(-0.5f * win.width, -0.5f * win.height);
    addChild(dim, 1);

    cheque_ = NodeTools::frameOrEmpty("SVcheckBG.png");
    NodeTools::scaleToWidth(*cheque_, 0.98f * win.width);
    cheque_->setPosition(0, 0);
    addChild(cheque_, 2);
    width_ = cheque_->getContentSize().width * cheque_->getScaleX();
    height_ = cheque_->getContentSize().height * cheque_->getScaleY();
    // Without a usable picture size the layout falls back to fixed proportions, as all positions
    // below are fractions of these two: a window 1000 wide gives 980 by 441.
    if (width_ <= 0 || height_ <= 0) {
        width_ = 0.98f * win.width;
        height_ = 0.45f * width_;
    }
    const float W = width_, H = height_;
    // r is the row step and the size of the printed text, a the larger size of the filled-in text:
    // a height of 440 gives 40 and 55.
    const float r = H / 11.f, a = H / 8.f;
    boxWidth_ = 0.9f * W;
    boxHeight_ = 3.f * r;

    number_ = addText(std::to_string(drawNumber()), SVLabels::kRegularFont, 0.75f * r, true, SVLabels::kBrown,
                      0, 0.5f * H - r);
    addText("Mayor Snoutly\n1 Main St", SVLabels::kRegularFont, 0.75f * r, false, SVLabels::kBrown, 0,
            number_->getPositionY() - r);

    std::string memoText = building.name;
    // A demolition has its own fixed price and memo instead of the building's cost and name. The
    // texts must be swapped before the labels below are made from them; building_ keeps the
    // original values.
    if (action == "Demolition") {
        amountText_ = "20";
        amountWords_ = "Twenty Points";
        memoText = "Smashing";
    }

    // The amount comes first on its line: the coin, "Pay to:", the payee and its rule all use its
    // height, and the amount in words sits two row steps lower.
    amount_ = addText(amountText_, SVLabels::kTitleFont, a, true, SVLabels::kDarkBlue, -1.25f * a, r);
    const float amountY = amount_->getPositionY();
    coin_ = NodeTools::pictureOrEmpty("snoutlycoin.png");
    NodeTools::scaleToHeight(*coin_, a);
    coin_->setPosition(amount_->getPositionX() + 0.45f * W + a / 1.3f, amountY);
    addChild(coin_, 3);

    auto payTo = addText("Pay to:", SVLabels::kRegularFont, r, false, SVLabels::kBrown, 0, amountY);
    // The action is concatenated, not formatted: the payee names the company of the action.
    payee_ = addText("Smashula's " + action + " Co.", SVLabels::kTitleFont, a, false, SVLabels::kDarkBlue,
                     4.f * r, amountY);
    fitPayee(a);
    auto payeeLine = NodeTools::pictureOrEmpty("line.png");
    NodeTools::stretchTo(*payeeLine, 0.8f * 0.9f * W, payeeLine->getContentSize().height);
    payeeLine->setPosition(0, amountY - r / 3.f);
    addChild(payeeLine, 2);

    words_ = addText(amountWords_, SVLabels::kTitleFont, a, false, SVLabels::kDarkBlue, 0, amountY - 2.f * r);
    auto wordsLine = NodeTools::pictureOrEmpty("line.png");
    NodeTools::stretchTo(*wordsLine, 0.9f * W, wordsLine->getContentSize().height);
    wordsLine->setPosition(0, words_->getPositionY() - r / 3.f);
    addChild(wordsLine, 2);

    const Size design = UITools::getScaleScreen();
    const Size padSize(0.4f * design.width, 0.07f * design.height);
    auto pad = SVPen::create(padSize);
    float padY = -0.3f * H;
    if (pad) {
        pad->setName(kPenName);
        pad->setPosition(0.27f * W, padY);
        addChild(pad, 3);
    }
    // Assigned even when no pad could be made: the pointer is then empty, and the signature checks
    // answer false instead of asking an earlier cheque's pad.
    pen_ = pad;

    addText("For:", SVLabels::kRegularFont, r, false, SVLabels::kBrown, payTo->getPositionX(), padY);
    memo_ = addText(memoText, SVLabels::kTitleFont, a, false, SVLabels::kDarkBlue,
                    payTo->getPositionX() + 2.f * r, padY);
    // A long memo ("Junior Credit Union") would run under the signature pad beside it.
    const float memoLeft = memo_->getPositionX() - 0.5f * memo_->getDimensions().width;
    // The room runs from the memo's left edge to the pad's left edge, less half a text height.
    // With the pad starting at 65, the memo at -361 and a at 55, that is 65 + 361 - 27.5 = 398.5.
    memo_->shrinkFontToWidth(0.27f * W - 0.5f * padSize.width - memoLeft - 0.5f * a);
    auto memoLine = NodeTools::pictureOrEmpty("line.png");
    NodeTools::stretchTo(*memoLine, 0.3f * 0.9f * W, memoLine->getContentSize().height);
    memoLine->setPosition(-0.25f * 0.9f * W, padY - r / 3.f);
    addChild(memoLine, 2);
    return true;
}

// A long payee in a wide font would run into the amount printed on its line: it shrinks to end
// half a text height before the amount's first digit.
void SVCheckMenu::fitPayee(float a) {
    // The amount is right-aligned, so its first digit stands at the box's right edge less the
    // natural text width. A right edge of 380 and a text of 90 give 290; a payee starting at -280
    // with a at 55 may then be 290 + 280 - 27.5 = 542.5 wide. Both labels must already be placed.
    const float amountLeft =
        amount_->getPositionX() + 0.5f * amount_->getDimensions().width - SVLabels::naturalWidth(*amount_);
    const float payeeLeft = payee_->getPositionX() - 0.5f * payee_->getDimensions().width;
    payee_->shrinkFontToWidth(amountLeft - payeeLeft - 0.5f * a);
}

// Looks among this cheque's own children, unlike the static checks, which follow the newest
// cheque. Null when the pad was not made.
SVPen* SVCheckMenu::getPen() const {
    return dynamic_cast<SVPen*>(getChildByName(kPenName));
}

// Asking has a side effect only when the pad exists and is still blank: it is then told to show
// the missing signature.
bool SVCheckMenu::isSigned() {
    auto pad = pen_.lock();
    if (!pad)
        return false;
    if (pad->hasDrawn())
        return true;
    pad->notSigned();
    return false;
}

bool SVCheckMenu::isSignedForTutorial() {
    auto pad = pen_.lock();
    return pad && pad->hasDrawn();
}
