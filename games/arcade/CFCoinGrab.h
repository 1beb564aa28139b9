#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/Event.h"
#include "engine/scene/Node.h"
#include "shell/ScreenPictures.h"

namespace engine {
class Label;
class Menu;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class CFCoin;
class GameMenu;
class MagicArrow;
class Snoutly;
class SpeechBubble;

// The coin grab bonus game ("CF Grab"): coins and now and then a candy fall from the top; the child
// taps the coins of one target kind and every candy before they fall out. 20 s of unfrozen play, then
// a results panel with the score and the reward, and a tap back to the candy factory.
//
// The screen leaves once: the results panel and "Exit Game" share one leaving flag.
class CFCoinGrab : public engine::Node {
  public:
    static constexpr const char* kTitle = "CF Grab";
    static constexpr const char* kFont = "Bryant-Bold.ttf";
    static constexpr const char* kMusic = "Gaslamp Funworks.mp3";
    static constexpr float kTimeLimit = 20.0f;
    static constexpr float kQuietSeconds = 4.0f;
    static constexpr int kRandMax = INT_MAX;
    // A whole number in [lo, hi]; every draw of the screen goes through it (rand() is draw(0, kRandMax)).
    using Draw = std::function<int(int lo, int hi)>;

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<CFCoinGrab> create();
    bool init() override;
    void update(float dt) override;

    void addEvents();
    void startGame();
    void grabThe();
    void playWinCoin(float dt = 0);
    void makeWinner(float dt = 0);
    void makeCoinRow(float dt = 0);
    void workerEffect(float dt = 0);
    CFCoin* makeCoin(int unused = 0);
    void moveAllCoins();
    void moveCoin(CFCoin* coin);
    void animateArrow(float dt = 0);
    void handleUserTouch(engine::Touch* touch);
    void valueEffect(CFCoin* coin);
    void gameEnd();
    void setGameEnded(float dt = 0);
    void menuNextCallback(engine::Node* sender);
    void menuOptionCallback(engine::Node* sender);
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void menuExitCallback(engine::Node* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    int pickCoin(int unused = 0);
    bool coinCorrect(const CFCoin& coin) const;
    static bool pastEdge(const CFCoin& coin);
    void deleteAllCoins();

    // The x of a new piece's column, clear of pieces still near the top.
    float chooseColumn();
    // The fall time of a piece now: 5.5 s, 4.5 s from two thirds of the time on, 3 s for a candy.
    float fallSeconds(const CFCoin& coin) const;
    // int(score / targets × 10), 0 without targets.
    static int accuracy(int score, int targets);

    void setDrawFunction(Draw draw) { draw_ = std::move(draw); }
    int draw(int lo, int hi);
    int rand() { return draw(0, kRandMax); }

    // What tests and the screen's owner read.
    int getScore() const { return score_; }
    int getTargetsReleased() const { return targetsReleased_; }
    int getCandies() const { return candies_; }
    int getTargetKind() const { return targetKind_; }
    float getElapsed() const { return elapsed_; }
    bool getStarted() const { return started_; }
    bool getEnded() const { return ended_; }
    bool getGameOver() const { return gameOver_; }
    bool getLeaving() const;
    bool getMenuOpen() const { return menuOpen_; }
    const std::vector<std::shared_ptr<CFCoin>>& getCoins() const { return coins_; }
    CFCoin* getFirstTarget() const { return firstTarget_; }
    MagicArrow* getArrow() const { return arrow_.get(); }
    SpeechBubble* getSpeechBubble() const { return bubble_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }
    engine::Node* getMenuButton() const { return menuButton_; }
    engine::Menu* getResultsMenu() const { return resultsMenu_; }
    engine::Sprite* getValueFlash() const { return valueFlash_.get(); }
    engine::Sprite* getWorker() const { return worker_.get(); }
    // For tests: the score and the targets released as if played.
    void setTally(int score, int targets, int candies) {
        score_ = score;
        targetsReleased_ = targets;
        candies_ = candies;
    }

  private:
    std::shared_ptr<engine::Label> standardLabel(const std::string& text);
    void removeCoin(CFCoin* coin);

    std::vector<std::shared_ptr<CFCoin>> coins_;
    std::shared_ptr<Snoutly> mascot_;
    std::shared_ptr<engine::Sprite> targetPicture_;
    std::shared_ptr<engine::Sprite> valueFlash_;
    std::shared_ptr<engine::Sprite> worker_;
    std::shared_ptr<MagicArrow> arrow_;
    CFCoin* firstTarget_ = nullptr;
    std::shared_ptr<engine::Label> scoreLabel_, pluralLabel_, timerLabel_, timesUpLabel_;
    std::shared_ptr<SpeechBubble> bubble_;
    std::shared_ptr<GameMenu> gameMenu_;
    engine::Node* menuButton_ = nullptr;
    engine::Menu* resultsMenu_ = nullptr;
    bool soundOn_ = true, musicOn_ = true;
    bool menuOpen_ = false;
    bool resumePending_ = false;
    bool instructionsShown_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool gameOver_ = false;
    bool firstTargetSet_ = false;
    float w_ = 0, h_ = 0;
    int score_ = 0;
    int targetsReleased_ = 0;
    int candies_ = 0;
    int targetKind_ = 0;
    std::string targetName_;
    float timeLimit_ = kTimeLimit;
    float elapsed_ = 0;
    engine::Random random_;
    Draw draw_;
};
