#pragma once
#include <memory>
#include <string>

#include "games/memory/SMPlayScreen.h"

namespace engine {
class Scene;
}
class SingleTouchButton;

// The memory game for two to four players on one device ("Memory Multiplayer"). A pair earns a
// point and another turn; a miss shows the next player's name and passes the turn on the next tap.
// After the last pair it names the winner or the players who tied. Leaving flushes the settings.
class SMGame : public SMPlayScreen {
  public:
    static constexpr const char* kTitle = "Memory Multiplayer";
    static constexpr float kEndDelay = 0.2f;
    // Above the player panels (6), below the cards (10).
    static constexpr int kCornerButtonZOrder = 7;

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<SMGame> create();
    bool init() override;

    virtual bool setPlayers();
    virtual void addPlayer(int number, const std::string& name);
    void correctMove() override;
    void incorrectMove() override;
    void nextTurn() override;
    void endGameSequence(float dt = 0);

    // "Ann won! Good game!", "Bob and Cy have tied!": the players with the best score, in order.
    static std::string resultText(const std::vector<std::pair<std::string, int>>& scores);

    int getTurn() const { return turn_; }
    SMPlayer* getNextPlayer() const { return nextPlayer_; }
    engine::Label* getMatchName() const { return matchName_.get(); }
    engine::Label* getNextName() const { return nextName_.get(); }
    SingleTouchButton* getRestartArrow() const { return restart_.get(); }

  protected:
    void lastPairFound() override;
    void leave(bool replay) override;

  private:
    std::shared_ptr<engine::Label> bannerLabel(engine::Sprite& banner, const std::string& text,
                                               const engine::Vec2& at, int number);
    void refreshBannerNames();

    int turn_ = 1;
    int playerCount_ = 0;
    int cardCount_ = 0;
    SMPlayer* nextPlayer_ = nullptr;
    std::shared_ptr<engine::Label> matchName_, nextName_;
    std::shared_ptr<SingleTouchButton> restart_;
};
