#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class ScapeBackgroundScroller;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The chores mini-game: crumpled paper balls flicked from the strip at the bottom into the trash can
// under the backboard, against a 20-second clock after a 3-2-1 countdown. A paper that falls behind
// the can's front into it scores 2. At the end a banner crosses the screen; 5 s later the score is
// added to the child's Snoutly points, a better score replaces the best in the game data
// ("TrashShootOut", "HiScore"), and the chores screen comes back.
//
// A plain node scene: layers are local z-orders of the scene's children. All papers are made once;
// landed ones are reset and reused.
class TrashShootOutScene : public engine::Node {
  public:
    enum GameState : int { Countdown = 0, Playing = 1, Ended = 2 };
    // A paper's tag.
    static constexpr int kMoving = 0;
    static constexpr int kMissed = 777;
    static constexpr int kScored = 999;
    // Layers.
    static constexpr int kBackboardZ = 4;
    static constexpr int kCanZ = 6;
    static constexpr int kFrontOfCanZ = 8;
    static constexpr int kReusedZ = 11;
    static constexpr const char* kGame = "TrashShootOut";
    static constexpr const char* kKey = "HiScore";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<TrashShootOutScene> create();
    bool init() override;
    void update(float dt) override;

    void addEvents();
    int getHighScore() const;
    void setNewHighScore();
    void incrementScore();
    void playScoreFlash();
    void GSstartGame();
    void GSendGame();
    void updatePoints(float = 0.f);
    void backToChores(float = 0.f);
    float calcVelocity(float distance, float seconds) const;
    engine::Vec2 calcPointOfImpact(float angle, const engine::Vec2& origin, float strength) const;
    void throwBallWith(float duration, const engine::Vec2& impact);
    void dropMeBehindBackboard(engine::Node* node);
    void dropMeBehindBasket(engine::Node* node);
    void dropMeBehindPlayArea(engine::Node* node);
    void playWoosh();
    void playBonk();
    void playReadyBeep();
    void playGoBeep();
    void playCrumple();
    std::shared_ptr<engine::Sprite> createNewBall(float scale, const engine::Vec2& position);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int getGameState() const { return gameState_; }
    int getScore() const { return score_; }
    int getBest() const { return best_; }
    int getThrows() const { return throws_; }
    float getPlayTime() const { return playTime_; }
    float getFloor() const { return floorY_; }
    const engine::Vec2& getRestPosition() const { return restPosition_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getHeld() const { return held_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getReady() const { return ready_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getThrown() const { return thrown_; }
    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    engine::Label* getAccuracyLabel() const { return accuracyLabel_.get(); }
    engine::Label* getScoreLabel() const { return scoreLabel_.get(); }
    engine::Label* getBestLabel() const { return bestLabel_.get(); }
    engine::Label* getCountdownLabel() const { return countdownLabel_.get(); }
    engine::Sprite* getBackboard() const { return backboard_.get(); }
    engine::Sprite* getCan() const { return can_.get(); }
    engine::Sprite* getBanner() const { return banner_.get(); }
    // The flight time of the last throw (tests).
    float getLastFlightTime() const { return lastFlightTime_; }

  private:
    void layOut();
    void countdownStep();
    void scoringPass();
    void refill();
    void setLine(engine::Label& label, const std::string& text) const;

    int gameState_ = Countdown;
    int pointsPerPaper_ = 2;
    int gameLength_ = 20;
    int countdownLength_ = 3;
    int paperCount_ = 100;
    float playTime_ = 0.f;
    float countdownTime_ = 0.f;
    float startScale_ = 1.f;
    float bounceScale_ = 1.f;
    float flightScale_ = 1.f;
    float floorY_ = 0.f;
    int score_ = 0;
    int best_ = 0;
    int throws_ = 0;
    engine::Vec2 restPosition_;
    engine::Vec2 touchDownPoint_;
    double touchDownTime_ = 0.0;
    float lastFlightTime_ = 0.f;
    float labelWidth_ = 0.f;
    std::shared_ptr<engine::Label> timeLabel_, accuracyLabel_, scoreLabel_, bestLabel_, countdownLabel_;
    std::vector<std::shared_ptr<engine::Label>> scoreLabels_;
    std::vector<std::shared_ptr<engine::Sprite>> held_, ready_, thrown_;
    std::shared_ptr<ScapeBackgroundScroller> background_;
    std::shared_ptr<engine::Sprite> backboard_, can_, canGlow_, banner_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
