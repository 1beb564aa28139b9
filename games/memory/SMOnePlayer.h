#pragma once
#include <memory>
#include <string>

#include "games/memory/SMPlayScreen.h"
#include "shell/ScreenPictures.h"

namespace engine {
class Scene;
}
class SnoutlyPointsLabel;

// The memory game for one player ("Memory Singleplayer"): a pair is worth 16 points, a miss costs 4
// (never below 0), and the moves are counted. At the end the score joins the player's reward points
// and a new best is saved as the "Memory" / "SMHighScore" game datum.
class SMOnePlayer : public SMPlayScreen {
  public:
    static constexpr const char* kTitle = "Memory Singleplayer";
    static constexpr const char* kGame = "Memory";
    static constexpr const char* kHighScoreKey = "SMHighScore";

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SMOnePlayer> create();
    bool init() override;

    virtual void setUpGame(float dt = 0);
    virtual bool setBoard();
    virtual bool setPlayers();
    void addPlayer(int number, const std::string& name);
    void correctMove() override;
    void incorrectMove() override;
    void nextTurn() override;
    void endGameSequence();

    // "Victory!\nFinal Score: ...\nMoves Made: ..." and, with a best score, "\nHigh Score: ...".
    static std::string endText(int score, int moves, int highScore);

    int getMoves() const { return moves_; }
    int getHighScore() const { return highScore_; }
    engine::Label* getHighScoreLabel() const { return highScoreLabel_.get(); }
    SnoutlyPointsLabel* getPointsLabel() const { return pointsLabel_.get(); }

  protected:
    void lastPairFound() override { endGameSequence(); }
    void leave(bool replay) override;

  private:
    // The high score at the start: the service's value, else the older local copy moved up.
    void loadHighScore();
    // Queues the background save of the best score.
    static void saveHighScore(int score);
    // The player the game data belongs to: the parent's own record in the parent section.
    static std::string playerName();

    int moves_ = 0;
    int cardCount_ = 0;
    int highScore_ = 0;
    std::shared_ptr<engine::Label> highScoreLabel_;
    std::shared_ptr<SnoutlyPointsLabel> pointsLabel_;
};
