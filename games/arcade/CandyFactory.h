#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/input/Event.h"
#include "engine/scene/Node.h"
#include "shell/ScreenPictures.h"

namespace engine {
class MenuItemSprite;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace engine
class CFCoin;
class GameMenu;
class Snoutly;
class SnoutlyPointsLabel;
class SpeechBubble;

// The candy factory ("Candy Factory"): four coins on a board above a candy machine; the mascot asks
// for one by name and the child drags it into the machine. A right coin raises the bonus multiplier
// and pays 10 points per step of it; a wrong one sets the multiplier back to 1. After every second won
// round a bonus game follows (the jelly or the coin grab), which comes back to a new factory screen;
// the level and the multiplier travel in CFSessionData.
//
// The screen leaves once: the first switch (a bonus game, "Exit Game", the back key) wins and every
// later one, timed or tapped, does nothing.
class CandyFactory : public engine::Node {
  public:
    static constexpr const char* kTitle = "Candy Factory";
    static constexpr const char* kMusic = "Gaslamp Funworks.mp3";
    static constexpr const char* kNextKey = "nextSchedule";
    static constexpr const char* kPromptKey = "promptForward";
    static constexpr const char* kNameKey = "playTargetName";
    static constexpr const char* kTutorialPrefix = "CFTutorial";
    static constexpr const char* kMultiplierKey = "CandyFactoryMultiplier";
    static constexpr int kCoinCount = 4;
    // A whole number in [lo, hi]; every draw of the screen goes through it.
    using Draw = std::function<int(int lo, int hi)>;

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<CandyFactory> create();
    bool init() override;
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void resetGame(float dt = 0);
    void buildCoins();
    void playFindThe(engine::Node* sender);
    void playTargetName(float dt = 0);
    void playCoinByName(const std::string& name);
    void playVictory();
    void playTryAgain();
    void eatCandy(float duration);
    void setPromptForward(float dt = 0);
    void nextSchedule(float dt = 0);
    void showGameMenu(engine::Node* sender);
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void showHelpMenu(engine::Node* sender);
    void exitGame(engine::Node* sender);
    void closeTutorial(engine::Node* sender);

    void addEvents();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    bool isCoinInRect() const;
    bool isCoinCorrect() const;
    CFCoin* pickWinningCoin();
    void handleUserTouch(const engine::Vec2& point);

    // Replaces the screen's draws (tests script them); an empty function restores the engine's source.
    void setDrawFunction(Draw draw);
    int draw(int lo, int hi);

    // The name of the per-player keys: the current player's, or in the parent section the parent's own
    // record's; "" without a record.
    static std::string playerKeyName();
    // "Find the <coin> to buy the <treat>."
    static std::string promptFor(const CFCoin& coin);

    int getLevel() const { return level_; }
    int getMultiplier() const { return multiplier_; }
    bool getLeaving() const;
    bool getTapToContinue() const { return tapToContinue_; }
    const std::vector<std::shared_ptr<CFCoin>>& getCoins() const { return coins_; }
    CFCoin* getTargetCoin() const { return targetCoin_; }
    CFCoin* getHeldCoin() const { return heldCoin_; }
    const engine::Rect& getMachineZone() const { return machineZone_; }
    engine::Node* getMiddleLayer() const { return middle_.get(); }
    SpeechBubble* getSpeechBubble() const { return bubble_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }
    engine::Node* getPauseButton() const { return pauseButton_; }
    engine::Node* getReplayMenu() const { return replayMenu_; }
    engine::Node* getHelpMenu() const { return helpMenu_; }
    Snoutly* getMascot() const { return mascot_.get(); }
    engine::Sprite* getTreat() const { return treat_.get(); }

  private:
    // The one way off the screen: false (nothing done) once the screen is leaving.
    bool leave(const std::function<void()>& run);
    void endTouch(bool checkShown);

    std::shared_ptr<engine::Node> middle_;
    std::shared_ptr<engine::Node> back_;
    int level_ = 0;
    int multiplier_ = 0;
    int coinCount_ = kCoinCount;
    CFCoin* heldCoin_ = nullptr;
    CFCoin* targetCoin_ = nullptr;
    engine::Rect machineZone_;
    std::shared_ptr<SpeechBubble> bubble_;
    bool tapToContinue_ = false;
    bool advanced_ = false;
    bool victoryShown_ = false;
    std::vector<std::shared_ptr<CFCoin>> coins_;
    std::shared_ptr<Snoutly> mascot_;
    // The crumbs the mascot scatters as it eats, a frame of its debris sheet: held here, since no node
    // shows them until the first bite, so a clean-up does not drop them and that bite does not decode
    // the sheet again on the engine thread.
    std::shared_ptr<engine::SpriteFrame> crumbs_;
    std::shared_ptr<engine::Sprite> treat_;
    std::shared_ptr<engine::Sprite> board_;
    std::shared_ptr<engine::Sprite> candyBD_;
    std::shared_ptr<SnoutlyPointsLabel> pointsLabel_;
    engine::Node* replayMenu_ = nullptr;
    engine::MenuItemSprite* replayItem_ = nullptr;
    engine::Node* helpMenu_ = nullptr;
    engine::Node* pauseButton_ = nullptr;
    std::shared_ptr<GameMenu> gameMenu_;
    engine::Random random_;
    Draw draw_;
};
