#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class DDSnoutly;
class GameMenu;
class QuestionGenerator;
class QuestionNotePad;
class SnoutlyPointsMeter;
class TollBooth;
namespace engine {
class Event;
class Scene;
enum class KeyCode : int;
}  // namespace engine

// The toll stop between a lap's two runs ("Dash Toll"): the runner runs up to a booth whose arm is
// down and a notepad asks a money question. A right answer lifts the arm for free; a wrong one costs
// one of three tries, after which the child may try another question or pay 20 % of the lap's road
// points. With the arm up the runner runs off the top and the lap's second run starts. Engine
// thread only.
class ForkScene : public engine::Node {
  public:
    static constexpr int kTries = 3;
    static constexpr const char* kMusic = "Go Cart.mp3";

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<ForkScene> create();
    bool init() override;

    void snoutlyIntro(float dt);
    void getQuestion(float dt);
    void stopSnoutlyRunning(float dt);
    void switchNotePadUp(float dt);
    void evaluateState(float dt);
    void takeButtonsOffCooldown(float dt);
    void snoutlyOutro(float dt);
    void endScene(float dt);
    void transitionScene(float dt);

    void checkAnswer(QuestionNotePad* pad);
    void payOrPlayChoice(QuestionNotePad* pad);
    void payChoice(QuestionNotePad* pad);
    void triggerOutro(QuestionNotePad* pad);
    void showGameMenu(engine::Node* sender);
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void exitGame(engine::Node* sender);

    void addListener();
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    int getTriesLeft() const { return triesLeft_; }
    int getCorrectAnswers() const { return correctAnswers_; }
    bool getQuestionAnswered() const { return questionAnswered_; }
    bool getButtonsOnCooldown() const { return buttonsOnCooldown_; }
    bool getOutroStarted() const { return outroStarted_; }
    QuestionGenerator* getQuestionGenerator() const { return questionGenerator_.get(); }
    QuestionNotePad* getNotePad() const { return notePad_.get(); }
    TollBooth* getBooth() const { return booth_.get(); }
    DDSnoutly* getSnoutly() const { return snoutly_.get(); }
    SnoutlyPointsMeter* getPointsMeter() const { return pointsMeter_.get(); }
    GameMenu* getGameMenu() const { return gameMenu_.get(); }
    engine::Node* getMenuButton() const { return menuButton_.get(); }
    const std::string& getBackgroundFile() const { return backgroundFile_; }

  private:
    // The cool-down shared by the three pick handlers: false when a pick is to be ignored.
    bool takeCooldown();
    void loadPrompt(int mode, void (ForkScene::*handler)(QuestionNotePad*),
                    const std::vector<std::string>& texts);

    bool questionAnswered_ = false;
    engine::Size winSize_;
    int correctAnswers_ = 0;
    int triesLeft_ = kTries;
    std::shared_ptr<QuestionGenerator> questionGenerator_;
    std::shared_ptr<QuestionNotePad> notePad_;
    std::shared_ptr<TollBooth> booth_;
    std::shared_ptr<DDSnoutly> snoutly_;
    std::shared_ptr<SnoutlyPointsMeter> pointsMeter_;
    std::shared_ptr<GameMenu> gameMenu_;
    bool buttonsOnCooldown_ = false;
    std::shared_ptr<engine::Node> menuButton_;
    std::string backgroundFile_;
    // The outro starts once; the ways off the screen leave once through the scene manager.
    bool outroStarted_ = false;
};
