#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextField.h"
#include "shell/SMGameSettings.h"
#include "shell/ScreenPictures.h"

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine
class GenericButton;

// The memory game's setup ("Memory Setup"): the number of players and of cards on two sliders and a
// name for each player. "Play!" hands the choice to the scene manager and starts the one-player or
// the multi-player game; "Exit Memory" goes back to the games hub. Each works once.
class SMHomeScene : public engine::Node {
  public:
    // An empty name field shows its player's default name dimmed, yet still readable on the white box.
    static constexpr uint8_t kHintOpacity = 130;

    static constexpr const char* kTitle = "Memory Setup";
    static constexpr const char* kMusic = "Go Cart.mp3";
    static constexpr const char* kTitleFont = "Archer-Bold-Pro.otf";
    static constexpr const char* kFieldFont = "Bryant-RegularAlt.ttf";
    static constexpr int kMaxNameLength = 10;
    static constexpr float kLaunchDelay = 0.2f;

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SMHomeScene> create();
    bool init() override;

    virtual void sliderCallback(engine::Slider* slider, engine::Slider::EventType type);
    void textFieldEvent(engine::TextField* field, engine::TextField::EventType type);
    virtual void setNumPlayerBoxes(int players);
    virtual void submitOptions(engine::Node* sender);
    virtual void launchGameAfterDelay(float dt);
    virtual void menuBackCallback(engine::Node* sender);
    virtual void addListener();
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The pure mappings of the two sliders, from a whole percent.
    static int playersForPercent(int percent, int maxPlayers = 4);
    static int cardsForPercent(int percent);

    // What tests and the screen's owner read.
    const SMGameSettings& getSettings() const { return settings_; }
    int getNumCards() const { return numCards_; }
    bool getSubmitted() const { return submitted_; }
    bool getLeaving() const;
    engine::Slider* getPlayersSlider() const { return playersSlider_.get(); }
    engine::Slider* getCardsSlider() const { return cardsSlider_.get(); }
    engine::TextField* getNameField(int i) const;
    engine::Sprite* getNameBox(int i) const;
    engine::Label* getPlayersLabel() const { return playersLabel_.get(); }
    engine::Label* getCardsLabel() const { return cardsLabel_.get(); }
    GenericButton* getPlayButton() const { return playButton_.get(); }
    GenericButton* getExitButton() const { return exitButton_.get(); }

  private:
    std::shared_ptr<engine::Slider> makeSlider(const std::string& name);

    bool submitted_ = false;
    SMGameSettings settings_;
    int maxPlayers_ = 4;
    int numCards_ = 18;
    std::vector<std::shared_ptr<engine::TextField>> nameFields_;
    std::vector<std::shared_ptr<engine::Sprite>> nameBoxes_;
    std::shared_ptr<engine::Node> backLayer_, formLayer_;
    std::shared_ptr<engine::Label> playersLabel_, cardsLabel_;
    std::shared_ptr<engine::Slider> playersSlider_, cardsSlider_;
    std::shared_ptr<GenericButton> playButton_, exitButton_;
    engine::Size window_, design_;
};
