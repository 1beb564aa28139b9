#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class SMCard;
class SMPlayer;

// The dealer and referee of one memory game: deals n cards in pairs into the slots of a grid sized to
// the window, turns the card under a touch, checks the two turned cards, scores a pair for the active
// player and turns a failed pair back. The cards live beside the grid, in its parent.
class SMCardGrid : public engine::Node {
  public:
    static constexpr const char* kSheet = "SMcards.plist";
    static constexpr int kCardZOrder = 10;
    // The values that pair cards, in the order the deal draws them by index.
    static const std::vector<std::string>& allCardValues();

    // A whole number in [lo, hi]; every draw of the deal goes through it.
    using Draw = std::function<int(int lo, int hi)>;

    // Where the cards go for a count in a window with a design box.
    struct Layout {
        int columns = 0;
        int fullRows = 0;
        int extraRows = 0;
        int perExtraRow = 0;
        int rows = 0;
        float side = 0;
        float pitch = 0;
        std::vector<engine::Vec2> slots;  // top row first, left to right
    };
    static Layout layoutFor(int cards, const engine::Size& window, const engine::Size& design);

    static std::shared_ptr<SMCardGrid> create(int cards);
    using Node::init;
    virtual bool init(int cards);

    void setActivePlayer(SMPlayer* player) { activePlayer_ = player; }
    SMPlayer* getActivePlayer() const { return activePlayer_; }
    // Deals the cards into the grid's parent; true.
    virtual bool buildCardGrid();
    // A card of that value (a placeholder when the card pictures are missing) scaled to the slot side,
    // centred on the point and added to the grid's parent.
    virtual std::shared_ptr<SMCard> addCard(const engine::Vec2& point, const std::string& value);
    // The slot centres for this window; sets the card size.
    virtual std::vector<engine::Vec2> getCardConfiguration();

    // Turns the first face-down card of the board under the window point; false when there is none.
    bool checkCardTouched(const engine::Vec2& point);
    // True when the first two turned cards pair: both fly off, the active player scores one.
    bool checkMatch();
    // Turns every turned card back down.
    void flipCardsDown();
    int getNumCardsLeft();
    int getCardsFlipped() const { return static_cast<int>(flipped_.size()); }

    void setDrawFunction(Draw draw) { draw_ = std::move(draw); }
    int getCardCount() const { return cardCount_; }
    const engine::Size& getCardSize() const { return cardSize_; }
    const std::vector<std::shared_ptr<SMCard>>& getBoard() const { return board_; }
    const std::vector<std::shared_ptr<SMCard>>& getFlippedCards() const { return flipped_; }

  private:
    int draw(int lo, int hi);
    void releaseFromBoard(SMCard* card);

    int cardCount_ = 0;
    int cardsLeft_ = 0;
    engine::Size cardSize_;
    std::vector<std::string> cardValues_;
    std::vector<std::shared_ptr<SMCard>> board_;
    std::vector<std::shared_ptr<SMCard>> flipped_;
    SMPlayer* activePlayer_ = nullptr;
    Draw draw_;
};
