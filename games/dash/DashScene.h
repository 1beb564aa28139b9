#pragma once
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "shell/ScreenPictures.h"

class DDSnoutly;
class GameMenu;
class JoyStick;
class LevelGenerator;
class ProgressMeter;
class RepeaterButton;
class SideBuildings;
class SingleTouchButton;
class SnoutlyPointsMeter;
class TouchTracking;
namespace engine {
class Event;
class Label;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

// One run of the runner game ("Dash"): the mascot runs up a scrolling track of hazard sets, steered
// by touch or by an on-screen stick, jumping and dashing; hits cost points, coins add them. The
// first run of a lap ends at the toll stop, the second at the bank stop, and running out of points
// ends the game. The track update lives in DashSceneTrack.cpp, jump and dash in DashSceneDash.cpp,
// the controls in DashSceneControls.cpp. Engine thread only.
class DashScene : public engine::Node {
  public:
    static constexpr int kMaxRunPoints = 300;
    static constexpr int kStartPoints = 150;
    static constexpr float kJumpGateSeconds = 0.65f;
    static constexpr float kDashCooldownSeconds = 0.5f;
    static constexpr float kDashSpeedSeconds = 1.7f;
    static constexpr float kDashHighSeconds = 2.0f;
    static constexpr float kToggleBlockSeconds = 1.0f;
    static constexpr float kProgressCooldownSeconds = 1.0f;
    static constexpr int kGlowFadeTag = 1;
    static constexpr const char* kGlowName = "glowSprite";
    static constexpr const char* kTutorialName = "Tutorial";
    static constexpr const char* kToggleName = "ControlToggle";
    static constexpr const char* kMenuName = "menuShower";
    static constexpr const char* kGoBannerName = "goBanner";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kMusic = "Go Cart.mp3";
    static constexpr const char* kTutorialKey = "DDTutorial";
    // z-orders of the scene's layers.
    static constexpr int kGeneratorZ = -1;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kBuildingsZ = 1;
    static constexpr int kGlowZ = 2;
    static constexpr int kSetZ = 3;
    static constexpr int kHudZ = 4;
    static constexpr int kTutorialZ = 5;
    static constexpr int kBannerZ = 7;
    static constexpr int kControlZ = 10;
    static constexpr int kMenuZ = 15;

    static std::shared_ptr<engine::Scene> createScene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<DashScene> create();
    using engine::Node::init;
    bool init() override;
    ~DashScene() override;

    void generateBackground(float dt);
    void generateMenu(float dt);
    void generateLapLabel(float dt);
    void generateInitialSets(float dt);

    // Start sequences.
    void tutorialClosed(engine::Node* sender);
    void readySetDash(float dt);
    void playStartBeeps(float dt);
    void cueGoBanner(float dt);
    void startUpdate();

    // Points: every change goes through here; a negative loss adds. Kept within 0 and 300; 0 ends
    // the game.
    void changeMoney(int loss);
    void nextScene(float dt);

    void showGameMenu(engine::Node* sender);
    void toggleSound(engine::Node* sender);
    void toggleMusic(engine::Node* sender);
    void exitGame(engine::Node* sender);
    virtual void addListener();
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The track (DashSceneTrack.cpp).
    void update(float dt) override;
    void snoutlyHit(int damage);
    void setProgressCooldown(float dt);

    // Jump, dash and charges (DashSceneDash.cpp).
    void generateDashMeter(float dt);
    void jumpTapped(engine::Node* sender);
    void dashTapped(engine::Node* sender);
    void plusDashes(int count);
    void addDashButtonGlow(engine::Node* button);
    void addDashButtonGlowDelayed(float dt);
    void removeDashButtonGlow(float dt);
    void takeDashOffCooldown(float dt);
    void setSpeedNormal(float dt);
    void switchLow(float dt);

    // Controls (DashSceneControls.cpp).
    void generateControlToggle(float dt);
    void generateJoystickControls();
    void generateTouchControls();
    void switchControls(engine::Node* sender);
    void toggleCooldown(float dt);

  private:
    // Puts a set on the track at `at` (z 3), after the sets already there.
    void placeSet(const std::shared_ptr<engine::Node>& set, const engine::Vec2& at);
    // Whether a touching hazard hurts: same level as the runner, runner neither invulnerable nor
    // hit, and not the harmless id.
    static bool hazardHurts(int id, bool upperLevel, bool runnerInAir, bool invulnerable, bool hit);
    bool isLeaving() const;
    // The dash button of the current control mode (null when it could not be made).
    engine::Node* currentDashButton() const;
    // Whether a window point lies on the control toggle or the menu button.
    bool onHudButton(const engine::Vec2& at) const;
    engine::Sprite* getGlow() const;
    void tutorialGate();
    void setIconFrame(int tag, bool full);
    void testSectionChildren(engine::Node& set);

    int runPoints_ = kStartPoints;
    int beepStep_ = 1;
    engine::Size winSize_;
    engine::Size scaledScreen_;
    std::shared_ptr<engine::Node> background_;
    std::vector<std::shared_ptr<engine::Sprite>> backgroundTiles_;
    std::shared_ptr<engine::Label> lapLabel_;
    std::shared_ptr<SingleTouchButton> controlToggle_;
    std::shared_ptr<JoyStick> joyStick_;
    std::shared_ptr<RepeaterButton> stickDashButton_;
    std::shared_ptr<SingleTouchButton> touchDashButton_;
    std::shared_ptr<RepeaterButton> stickJumpButton_;
    std::shared_ptr<TouchTracking> touchTracking_;
    std::shared_ptr<ProgressMeter> progressMeter_;
    std::shared_ptr<engine::Node> dashMeter_;
    // No jump yet: the first tap always passes the gate.
    double lastJumpTime_ = -1e9;
    bool dashCooldown_ = false;
    std::shared_ptr<SnoutlyPointsMeter> pointsMeter_;
    bool toggleBlocked_ = false;
    bool progressCooldown_ = false;
    std::shared_ptr<DDSnoutly> runner_;
    std::shared_ptr<LevelGenerator> levelGenerator_;
    std::shared_ptr<engine::Node> firstSet_, secondSet_, thirdSet_;
    std::vector<std::shared_ptr<engine::Node>> activeSets_;
    int endMarkers_ = 0;
    std::vector<std::shared_ptr<engine::Node>> currentHazards_;
    std::shared_ptr<SideBuildings> sideBuildings_;
    std::shared_ptr<GameMenu> gameMenu_;
};
