/*
 * Deals pairs of cards at random into computed slots and follows them through two lists. board_
 * holds the cards still in play, flipped_ those turned up and not yet settled, so a turned card is
 * in both. A touch goes through checkCardTouched, after which checkMatch takes a pair out of both
 * lists or flipCardsDown empties flipped_ alone. Add the grid to its parent before dealing,
 * because addCard and checkCardTouched each choose their coordinate space by asking for the
 * parent.
 */
#include "games/memory/SMCardGrid.h"

#include <algorithm>
#include <cstdlib>

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/memory/SMCard.h"
#include "games/memory/SMPlayer.h"

using namespace engine;

const std::vector<std::string>& SMCardGrid::allCardValues() {
    static const std::vector<std::string> values = {
        "onecent",          "fivecents",  "tencents",    "twentyfivecents", "fortyonecents",
        "fiftycents",       "onedollar",  "fivedollars", "tendollars",      "planet",
        "professorowl",     "rocketship", "snoutly",     "smashula",        "shovel",
        "seventyfivecents", "lollis",     "gumball",     "snoutlybar",      "gold",
        "molethief",        "zappy",      "spectacles",  "pigcorn"};
    return values;
}

std::shared_ptr<SMCardGrid> SMCardGrid::create(int cards) {
    return createNode<SMCardGrid>(cards);
}

bool SMCardGrid::init(int cards) {
    if (!Node::init())
        return false;
    // Must come before the deal: SMCard::createCard finds its back in the frame cache or fails,
    // and addCard then falls back to placeholders.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    cardCount_ = cards;
    cardsLeft_ = cards;
    return true;
}

int SMCardGrid::draw(int lo, int hi) {
    // The engine's random source, so a seeded run deals the same board again.
    return draw_ ? draw_(lo, hi) : Random::shared().nextInt(lo, hi);
}

// Splits the count into full rows and up to two shorter, centred ones, then sizes square cards to
// fit. 10 cards give 3 columns and rows of 3, 3, 2 and 2; 14 give four rows of 3 and one of 2.
SMCardGrid::Layout SMCardGrid::layoutFor(int n, const Size& window, const Size& design) {
    Layout out;
    if (n <= 0)
        return out;
    int cols = std::max(1, n / 2);
    if (n == 1) {
        cols = 1;
    } else if (n > 3) {
        // The fewest columns that leave a nearly square block with at most two cards over.
        for (int i = 1; i < n / 2; ++i) {
            const int q = n / i;
            if (n % i <= 2 && std::abs(q - n / q) < 2) {
                cols = i;
                break;
            }
        }
    }
    int full = n / cols;
    // A single card left over would sit alone, so one full row is given up to share with it: 10 in
    // 3 columns leaves 4 cards for two rows of 2. At least one full row remains, as there are
    // never more than n / 2 columns here.
    if (n % cols == 1)
        --full;
    const int inFull = full * cols;
    const int rest = n - inFull;
    const int extra = rest > 3 ? 2 : (rest >= 2 ? 1 : 0);
    const int per = extra > 0 ? rest / extra : 0;
    const int rows = full + extra;

    const float gap = 0.2f * design.width / float(cols);
    const float cellWidth = (0.9f * design.width - float(cols - 1) * gap) / float(cols);
    const float cellHeight = (0.65f * design.height - float(rows - 1) * gap) / float(rows);
    // The tighter direction decides. For 16 cards and a design box of 1000 by 800 the gap is 50,
    // the cell 187.5 wide but 92.5 high, so the side is 92.5 and the pitch 142.5.
    const float side = std::min(cellWidth, cellHeight);
    const float pitch = side + gap;

    out.columns = cols;
    out.fullRows = full;
    out.extraRows = extra;
    out.perExtraRow = per;
    out.rows = rows;
    out.side = side;
    out.pitch = pitch;
    const float left = window.width / 2 - float(cols) * pitch / 2 + pitch / 2;
    const float top = window.height / 2 + 0.27f * design.height;
    for (int slot = 0; slot < inFull; ++slot) {
        const int r = slot / cols, k = slot % cols;
        out.slots.emplace_back(left + float(k) * pitch, top - float(r) * pitch);
    }
    // Half a pitch for each column the short row lacks, which centres it under the full rows.
    const float shift = float(cols - per) * pitch / 2;
    // The test of per comes first because the body divides by it.
    for (int slot = 0; per > 0 && slot < rest; ++slot) {
        const int r = full + slot / per, k = slot % per;
        out.slots.emplace_back(left + shift + float(k) * pitch, top - float(r) * pitch);
    }
    return out;
}

std::vector<Vec2> SMCardGrid::getCardConfiguration() {
    Layout layout = layoutFor(cardCount_, Director::getInstance()->getWinSize(), UITools::getScaleScreen());
    // addCard scales by this size, so the configuration has to be computed before a card is added.
    cardSize_ = Size(layout.side, layout.side);
    // A member of a local is not moved implicitly; without std::move the list would be copied.
    return std::move(layout.slots);
}

std::shared_ptr<SMCard> SMCardGrid::addCard(const Vec2& point, const std::string& value) {
    auto card = SMCard::createCard(value);
    if (card) {
        const float width = card->getContentSize().width;
        if (width > 0)
            card->setScale(cardSize_.width / width);
    } else {
        // A broken asset set still deals every card, so the game can be played to its end.
        card = SMCard::createPlaceholder(value, cardSize_.width);
        if (!card)
            return nullptr;
    }
    card->setPosition(point);
    if (Node* parent = getParent())
        parent->addChild(card, kCardZOrder);
    else
        addChild(card, kCardZOrder);
    return card;
}

// Values are drawn without being put back, so no two pairs look alike and the 24 values cover at
// most 48 cards. An odd count leaves one slot empty.
bool SMCardGrid::buildCardGrid() {
    cardValues_ = allCardValues();
    board_.clear();
    std::vector<Vec2> slots = getCardConfiguration();
    auto takeSlot = [&]() {
        const int last = static_cast<int>(slots.size()) - 1;
        // The last slot is taken without a draw. Four cards therefore ask for (0, 23), (0, 3), (0,
        // 2), (0, 22) and (0, 1), a sequence that a scripted draw function must follow. Its
        // results are used as indexes unchecked.
        const int index = last > 0 ? draw(0, last) : 0;
        const Vec2 at = slots[size_t(index)];
        slots.erase(slots.begin() + index);
        return at;
    };
    for (int pair = 0; pair < cardCount_ / 2 && !cardValues_.empty() && slots.size() >= 2; ++pair) {
        const int index = draw(0, static_cast<int>(cardValues_.size()) - 1);
        const std::string value = cardValues_[size_t(index)];
        cardValues_.erase(cardValues_.begin() + index);
        for (int copy = 0; copy < 2; ++copy) {
            const Vec2 at = takeSlot();
            if (auto card = addCard(at, value))
                board_.push_back(card);
        }
    }
    cardsLeft_ = static_cast<int>(board_.size());
    return true;
}

// Sets no limit on turned cards: the caller settles two of them with checkMatch or flipCardsDown
// before passing on another touch.
bool SMCardGrid::checkCardTouched(const Vec2& point) {
    const Vec2 local = getParent() ? getParent()->convertToNodeSpace(point) : convertToNodeSpace(point);
    for (const auto& card : board_) {
        if (card->getFlipped() || !card->getTouchArea().containsPoint(local))
            continue;
        card->cardFlip(activePlayer_ ? activePlayer_->getTurn() : 1);
        flipped_.push_back(card);
        return true;
    }
    return false;
}

void SMCardGrid::releaseFromBoard(SMCard* card) {
    std::erase_if(board_, [card](const std::shared_ptr<SMCard>& c) { return c.get() == card; });
}

// False means either fewer than two turned cards or a failed pair; getCardsFlipped tells them
// apart. A failed pair stays face up until flipCardsDown is called.
bool SMCardGrid::checkMatch() {
    if (flipped_.size() < 2)
        return false;
    if (flipped_[0]->getCardValue() != flipped_[1]->getCardValue())
        return false;
    const int player = activePlayer_ ? activePlayer_->getTurn() : 1;
    for (const auto& card : flipped_) {
        card->cardMatch(player);
        // flipped_ still shares ownership here, so the card outlives its removal from the board;
        // the list is cleared only after the loop over it.
        releaseFromBoard(card.get());
    }
    flipped_.clear();
    // Without an active player the pair still leaves, towards player 1's corner, but nobody
    // scores.
    if (activePlayer_)
        activePlayer_->incrementScore();
    return true;
}

void SMCardGrid::flipCardsDown() {
    for (const auto& card : flipped_) card->cardFlip(1);
    flipped_.clear();
}

// Turned cards still count until they are matched, so 0 means that every pair dealt has been
// found.
int SMCardGrid::getNumCardsLeft() {
    cardsLeft_ = static_cast<int>(board_.size());
    return cardsLeft_;
}
