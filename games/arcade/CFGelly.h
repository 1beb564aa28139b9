#pragma once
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
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class CFCoin;
class GameMenu;
class Snoutly;
class SnoutlyPointsLabel;
class SpeechBubble;

// The jelly bonus game ("CF Jelly"): after a 6 s intro in which the machine's blob grows into a jelly
// holding 5 to 15 coins, the child drags each coin into the bucket of its value. The last one starts
// the finale (+30 points) and the way back to the candy factory, 3 s later or at once on a tap.
//
// The screen leaves once: the finale's timer, a tap after the win, "Exit Game" and the back key all go
// through one leaving flag, so whichever comes first is the only switch.
class CFGelly : public engine::Node {
  public:
    static constexpr const char* kTitle = "CF Jelly";
    static constexpr const char* kTutorialPrefix = "CFGellyTutorial";
    static constexpr const char* kMusic = "Gaslamp Funworks.mp3";
    static constexpr float kTouchGate = 0.1f;
    static constexpr int kReactionGate = 2;
    static constexpr int kFinalePoints = 30;
    using Draw = std::function<int(int lo, int hi)>;

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<CFGelly> create();
    bool init() override;

    virtual void handleUserTouch(engine::Touch* touch);
    virtual void resetCoin(CFCoin* coin);
    virtual void resetAllCoins();

    void setBuckets();
    std::shared_ptr<engine::Sprite> addBucket(int kind);
    std::shared_ptr<CFCoin> addCoin(int unused = 0);
    void setCoins();
    void showCoinsBuckets();
    void pigIntro(float dt = 0);
    void pigIntroPartTwo(float dt = 0);
    void pigIntroPartThree(float dt = 0);
    void pigIntroPartFour(float dt = 0);
    void pigIntroSeen(float dt = 0);
    void generateTutorial(float dt = 0);
    void closeTutorial(engine::Node* sender);
    void addEvents();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void correctEffect(CFCoin* coin);
    void incorrectEffect();
    void coinWrong();
    void coinRight();
    bool isGameWon() const { return sortedCount_ == coinCount_; }
    bool isInBucket(const engine::Vec2& point);
    static int getLeftSide(const engine::Node& sprite);
    static int getRightSide(const engine::Node& sprite);
    static int getTopSide(const engine::Node& sprite);
    static int getBotSide(const engine::Node& sprite);

    void pigFinish();
    void pigFinishPartTwo(float dt = 0);
    void menuNextCallback(float dt = 0);
    void toggleMenu(engine::Node* sender);
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void menuExitCallback(engine::Node* sender);

    void setDrawFunction(Draw draw) { draw_ = std::move(draw); }
    int draw(int lo, int hi);

    // What tests and the screen's owner read.
    int getCoinCount() const { return coinCount_; }
    int getSortedCount() const { return sortedCount_; }
    bool getIntroDone() const { return introDone_; }
    bool getWon() const { return won_; }
    bool getLeaving() const;
    bool getFinished() const { return finished_; }
    CFCoin* getHeldCoin() const { return heldCoin_; }
    const std::vector<std::shared_ptr<CFCoin>>& getCoins() const { return coins_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getBuckets() const { return buckets_; }
    SpeechBubble* getSpeechBubble() const { return bubble_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }
    engine::Node* getMenuButton() const { return menuButton_; }
    engine::Sprite* getJelly() const { return jelly_.get(); }
    Snoutly* getMascot() const { return mascot_.get(); }

  private:
    bool leave(const std::function<void()>& run);
    void endTouch(engine::Touch* touch);
    static long wholeSeconds();
    // An effect picture (a value picture) that flashes at `at` and drifts up.
    void flashValue(const std::string& frame, const engine::Vec2& at, bool red);

    engine::Size win_;
    engine::Size design_;
    int coinCount_ = 0;
    int sortedCount_ = 0;
    int points_ = 0;
    unsigned finishSoundId_ = 0;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool introDone_ = false;
    bool holding_ = false;
    bool won_ = false;
    bool finished_ = false;
    double lastTouchTime_ = -1e9;
    long lastReactionTime_ = 0;
    int trackedTouch_ = -1;
    CFCoin* heldCoin_ = nullptr;
    engine::Sprite* lastBucket_ = nullptr;
    std::shared_ptr<engine::Sprite> jelly_;
    std::shared_ptr<engine::Sprite> glob_;
    std::shared_ptr<engine::Sprite> machine_;
    std::shared_ptr<engine::Sprite> pointsBackdrop_;
    std::shared_ptr<SnoutlyPointsLabel> pointsLabel_;
    std::shared_ptr<SpeechBubble> bubble_;
    std::shared_ptr<Snoutly> mascot_;
    std::shared_ptr<GameMenu> gameMenu_;
    engine::Node* menuButton_ = nullptr;
    std::vector<std::shared_ptr<CFCoin>> coins_;
    std::vector<std::shared_ptr<engine::Sprite>> buckets_;
    bool eventsAdded_ = false;
    engine::Random random_;
    Draw draw_;
};
