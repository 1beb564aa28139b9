#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One player of the memory game: a panel in the player's colour with "name: score", and a highlight
// and a flame beside it while it is that player's turn. The score never drops below 0.
class SMPlayer : public engine::Node {
  public:
    static constexpr const char* kSheet = "SMcards.plist";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kHighlight = "SMplayerBGhighlight.png";
    static constexpr const char* kFlame = "SMplayerBGflame.png";

    static std::shared_ptr<SMPlayer> create(const std::string& name, int number);
    using Node::init;
    virtual bool init(const std::string& name, int number);

    void incrementScore();
    void incrementScoreFifteen();
    // Four points off, stopping at 0.
    void decrementScoreThree();
    // Shows the turn marks when hidden, hides them when shown.
    void toggleTurn();

    int getScore() const { return score_; }
    // The player's place, 1 to 4, whether or not it is that player's turn.
    int getTurn() const { return number_; }
    std::string getPName() const { return name_; }
    bool getTurnShown() const;

    // The label colour of a place; any other number gets player 1's.
    static engine::Color3B colorFor(int number);
    // "SMplayer%dBG.png" for the number.
    static std::string panelFrame(int number);

    engine::Label* getLabel() const { return label_.get(); }
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::Sprite* getHighlight() const { return highlight_.get(); }
    engine::Sprite* getFlame() const { return flame_.get(); }

  private:
    void refreshLabel();

    int score_ = 0;
    int number_ = 1;
    std::string name_;
    std::shared_ptr<engine::Sprite> panel_, highlight_, flame_;
    std::shared_ptr<engine::Label> label_;
};
