/*
 * Declares the node on which a player picks a world and then one of its levels. The four world
 * callbacks funnel a fixed number, 1 to 4, into the private worldPressed(), so the four buttons
 * share a single path, while a level press arrives with its own button through
 * menuLevelCallback(). Progress, selection and the prompt and launch flags live in plain members
 * that outsiders can read through getters but not set.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "shell/ScreenPictures.h"

class SDLevelSelectorButton;

class GenericButton;
class SDLevelSelector;
class SDWorldSelectorButton;
namespace engine {
class Event;
class Label;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

// The dig game's front screen ("Dig Select"): four worlds, opened as levels are unlocked, then the
// chosen world's ten levels; on a player's first visit it offers the story intro.
class SDWorldSelect : public engine::Node {
  public:
    // The first-visit prompt's question, over its two buttons.
    static constexpr const char* kIntroQuestion = "Play the intro before you dig?";
    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SDWorldSelect> create();
    using Node::init;
    // The using line above keeps the inherited init overloads callable, since this override would
    // otherwise hide them.
    bool init() override;
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    virtual void addListener();

    // The sender is ignored in these four: the world is fixed by which callback a button is given,
    // so a button wired to the wrong one opens the wrong world.
    void menuWorldOneCallback(engine::Node*) { worldPressed(1); }
    void menuWorldTwoCallback(engine::Node*) { worldPressed(2); }
    void menuWorldThreeCallback(engine::Node*) { worldPressed(3); }
    void menuWorldFourCallback(engine::Node*) { worldPressed(4); }
    void menuLevelCallback(SDLevelSelectorButton* button);
    void menuIntroCallback(engine::Node* sender);
    void digIn(engine::Node* sender);
    void destroyIntroPrompt(float dt);
    void menuBackCallback(engine::Node* sender);
    void backgroundAnimate(float dt);
    void displayLevels();
    void isLocked();
    void addLockAtLocation(const engine::Vec2& point);

    int getUnlocked() const { return unlocked_; }
    int getSelectedWorld() const { return selectedWorld_; }
    bool isPromptShowing() const { return promptShowing_; }
    bool isLaunching() const { return launching_; }
    // The pointers handed out here and below are borrowed. Ownership stays with the shared
    // pointers of this node, and a getter returns null while its member is unset.
    engine::Label* getTitle() const { return title_.get(); }
    const std::vector<std::shared_ptr<SDWorldSelectorButton>>& getWorldButtons() const { return worlds_; }
    SDLevelSelector* getLevelSelector() const { return levels_.get(); }
    GenericButton* getExitButton() const { return exit_.get(); }
    engine::Sprite* getBackground() const { return background_.get(); }

  private:
    void worldPressed(int world);
    void showWorlds(bool shown);

    bool launching_ = false;
    engine::Size win_;
    std::shared_ptr<engine::Label> title_;
    std::vector<std::shared_ptr<SDWorldSelectorButton>> worlds_;
    std::shared_ptr<GenericButton> exit_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> logo_;
    std::shared_ptr<SDLevelSelector> levels_;
    int unlocked_ = 1;
    // Counted from 1, like the numbers passed to worldPressed().
    int selectedWorld_ = 1;
    bool promptShowing_ = false;
};
