#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/ColorLayer.h"
#include "shell/ScreenPictures.h"

class SingleTouchButton;
class SlideOutDisplay;
namespace engine {
class Action;
class Event;
class Node;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

// The runner's title screen ("Dash Intro"): a roadside scene where clouds drift right, a helicopter
// flies left and the mascot runs back and forth with a jump, under the game's two title pictures.
// Dash starts the first run of lap 1, Close goes back to the games wheel and Scores slides the top-5
// board down over a dark veil and back up. The buttons share a one-second cool-down after Scores.
class IntroScene : public engine::ColorLayer {
  public:
    static constexpr const char* kMusic = "Go Cart.mp3";
    static constexpr int kBoardZ = 7;
    static constexpr int kThinkerZ = 100;

    // Resets the run state, then builds the scene around a new title screen.
    static std::shared_ptr<engine::Scene> createScene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<IntroScene> create();
    using ColorLayer::init;
    bool init() override;
    ~IntroScene() override;

    // The repeating and one-shot steps.
    void cloudUpdate(float dt);
    void snoutlyUpdate(float dt);
    void heliUpdate(float dt);
    void startRunningAnimation(float dt);
    void stopRunningAnimation(float dt);
    void setInvisible(float dt);
    void buttonsOffCooldown(float dt);
    void transitionScene(float dt);

    // The buttons.
    void startGame(engine::Node* sender);
    void goBack(engine::Node* sender);
    void highScoreToggle(engine::Node* sender);

    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    virtual void addListener();

    engine::Sprite* getCloud(int which) const { return (which == 1 ? cloud1_ : cloud2_).get(); }
    engine::Sprite* getHelicopter() const { return heli_.get(); }
    engine::Sprite* getRunner() const { return runner_.get(); }
    SlideOutDisplay* getBoard() const { return board_.get(); }
    SingleTouchButton* getDashButton() const { return dashButton_.get(); }
    SingleTouchButton* getCloseButton() const { return closeButton_.get(); }
    SingleTouchButton* getScoresButton() const { return scoresButton_.get(); }
    bool getRunLeftNext() const { return runLeft_; }
    bool getOnCooldown() const { return onCooldown_; }
    bool getLeaving() const;
    bool getBoardShown() const { return boardShown_; }
    bool getRunningLoopActive() const;

  private:
    void setButtonsEnabled(bool enabled);
    float scaledWidth(const engine::Sprite* sprite) const;

    std::shared_ptr<engine::Sprite> cloud1_, cloud2_, heli_, runner_;
    std::shared_ptr<engine::Action> runningLoop_;
    bool cloudToggle_ = false;
    bool runLeft_ = true;
    bool onCooldown_ = false;
    bool boardShown_ = false;
    std::shared_ptr<SlideOutDisplay> board_;
    std::shared_ptr<SingleTouchButton> dashButton_, closeButton_, scoresButton_;
    engine::Size win_;
};
