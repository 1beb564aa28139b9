#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/ScreenPictures.h"
#include "shell/frame/StyleNode.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine
class SpinnerSelectorWheel;

// The games hub ("Games"): the wheel of five games, the points, and the Play and Closet buttons.
// The first accepted choice leaves the hub for good; a choice while an overlay is open is ignored.
class GameScene : public StyleNode {
  public:
    static constexpr const char* kTitle = "Games";
    static constexpr const char* kWheelName = "wheelSelector";
    static constexpr const char* kGameLabelName = "gameLabel";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kClickSound = "menuclickv3.mp3";
    // The wheel's games, in wedge order.
    static const std::vector<std::string>& gameNames();

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<GameScene> create();
    ~GameScene() override;
    bool init() override;
    void update(float dt) override;

    // The Play button and the wheel's own confirmation.
    void wheelSelectorCallback(engine::Node* sender);
    void selectCloset(engine::Node* sender);
    // Timer forms of the launches (no reset, no leaving test).
    void launchFactory(float dt = 0);
    void launchDig(float dt = 0);
    void launchMemory(float dt = 0);
    void launchVillage(float dt = 0);
    void launchDash(float dt = 0);
    void launchCloset(float dt = 0);

    bool getLeaving() const;
    SpinnerSelectorWheel* getWheel() const;
    engine::Label* getGameLabel() const;
    engine::Node* getPlayButton() const { return playButton_; }
    engine::Node* getClosetButton() const { return closetButton_; }
    // The header text for the current section and records.
    static std::string headerText();

  private:
    engine::Node* playButton_ = nullptr;
    engine::Node* closetButton_ = nullptr;
    std::shared_ptr<SpinnerSelectorWheel> wheel_;
    std::shared_ptr<engine::Label> gameLabel_;
};
