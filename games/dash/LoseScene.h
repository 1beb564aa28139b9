#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TextField.h"

class RepeaterButton;
class SlideOutDisplay;
namespace engine {
class Event;
class Label;
class Menu;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

// The runner's game-over screen ("Dash Gameover"): the final score with a message by how far the run
// went, the name entry when the score makes the player's top-5 board, the board to slide in and out,
// Close back to the games wheel and Replay for a new game.
class LoseScene : public engine::Node {
  public:
    static constexpr int kMaxNameLength = 12;
    static constexpr const char* kAnonName = "Anon";
    static constexpr const char* kCongratulations =
        "Congratulations!\nYou made the Top Dashes list!\nEnter name and tap okay!";
    static constexpr int kBoardZ = 10;

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<LoseScene> create();
    using Node::init;
    bool init() override;

    // The message for a final score.
    static std::string messageFor(int score);
    // Whether the run's final score makes the board.
    bool checkIfHighScore() const;

    void textFieldEvent(engine::Node* sender, engine::TextField::EventType type);
    void submitScore(engine::Node* sender);
    void showHighScores(engine::Node* sender);
    void closeGame(engine::Node* sender);
    void replay(engine::Node* sender);
    void coolDownButton(float dt);
    void transitionScene(float dt);

    virtual void addListener();
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    SlideOutDisplay* getBoard() const { return board_.get(); }
    engine::TextField* getNameField() const { return nameField_.get(); }
    engine::Sprite* getNameBackground() const { return nameBackground_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::Label* getMessage() const { return message_.get(); }
    RepeaterButton* getScoresButton() const { return scoresButton_.get(); }
    engine::Sprite* getHelicopter() const { return heli_.get(); }
    const engine::Vec2& getNameHome() const { return nameHome_; }
    bool getBoardShown() const { return boardShown_; }
    bool getScoreSubmitted() const { return scoreSubmitted_; }
    bool getReplayPressed() const { return replayPressed_; }

  private:
    void addNameEntry(float pw);
    // The name to store: the typed one cleaned and cut to the field's length, else the player's.
    std::string nameToStore() const;

    engine::Size winSize_;
    std::shared_ptr<engine::Menu> menu_;
    std::shared_ptr<SlideOutDisplay> board_;
    engine::Vec2 nameHome_;
    std::shared_ptr<engine::TextField> nameField_;
    std::shared_ptr<engine::Sprite> nameBackground_;
    bool boardShown_ = false;
    bool scoreSubmitted_ = false;
    std::shared_ptr<engine::Sprite> background_;
    bool scoresReady_ = true;
    bool replayPressed_ = false;
    std::shared_ptr<RepeaterButton> scoresButton_;
    std::shared_ptr<engine::Label> message_;
    std::shared_ptr<engine::Menu> enterMenu_;
    std::shared_ptr<engine::Sprite> heli_;
};
