#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "shell/ScreenPictures.h"

class Snoutly;
namespace engine {
class Event;
class Label;
class Menu;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

// The dig game's story intro ("Dig Intro"): the client at her desk and the mascot speak in turn, one
// line per tap on the text; the last tap starts level 1.
class SDIntro : public engine::Node {
  public:
    static constexpr int kLines = 8;
    static const char* const kDialogue[kLines];

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SDIntro> create();
    using Node::init;
    bool init() override;

    void menuNextSpeechCallback(engine::Node* sender);
    void startDialog(float dt);
    void smashulaOpenMouth(float dt);
    void smashulaCloseMouth(float dt);
    void smashulaStartTalk(float interval);
    void smashulaStopTalk();
    void menuPlayCallback(engine::Node* sender);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    int getStep() const { return step_; }
    engine::Label* getText() const { return text_.get(); }
    engine::Menu* getTextMenu() const { return textMenu_.get(); }
    engine::Sprite* getBubble() const { return bubble_.get(); }
    engine::Sprite* getClient() const { return client_.get(); }
    Snoutly* getSnoutly() const { return snoutly_.get(); }

  private:
    void effect(const char* file);
    void clientTalks();
    void mascotTalks();

    engine::Size win_;
    engine::Size box_;
    bool soundOn_ = false;
    int step_ = 0;
    float mouthInterval_ = 0.35f;
    std::shared_ptr<engine::Sprite> client_;
    std::shared_ptr<Snoutly> snoutly_;
    std::shared_ptr<engine::Sprite> bubble_;
    std::shared_ptr<engine::Menu> textMenu_;
    std::shared_ptr<engine::Label> text_;
};
