#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class DDSnoutly;
class DialogBox;
class SliderControl;
class SnoutlyPointsMeter;
namespace engine {
class Action;
class Event;
class Menu;
class Scene;
enum class KeyCode : int;
}  // namespace engine

// The bank stop that closes every lap ("Dash Deposit"): the runner runs up to the bank and a dialog
// asks whether to stop. Dash on skips the deposit; bank brings in the deposit panel, where a signed
// slip books the deposit and the interest. Either way the next lap starts. The run state moves on to
// the next lap as soon as the screen is made. Engine thread only.
class WinScene : public engine::Node {
  public:
    static constexpr int kBounceTag = 10;
    static constexpr const char* kMeterName = "Meter";

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<WinScene> create();
    bool init() override;

    // The lap points left beside the deposit, shown without the change text.
    void setPointsMeter(int points);
    void moveSlider(float dt = 0);

    void celebrateGoodTimes(float dt);
    void bankOrNotDialog(float dt);
    void makeSnoutlyRunUp(float dt);
    void startNextLevel(float dt);
    void takeSaveItOffCooldown(float dt);
    void transitionScene(float dt);
    void noBankTapped(engine::Node* sender);
    void bankItTapped(engine::Node* sender);
    void nextLapTapped(engine::Node* sender);

    void addListener();
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The dialog's texts for these banked points (credit-union wording with the switch on).
    struct DialogTexts {
        std::string title;
        std::string body;
    };
    static DialogTexts dialogTexts(int banked, bool creditUnion);

    DialogBox* getDialog() const { return dialog_.get(); }
    engine::Menu* getSaveItMenu() const { return saveItMenu_.get(); }
    DDSnoutly* getSnoutly() const { return snoutly_.get(); }
    SliderControl* getSliderControl() const { return slider_.get(); }
    bool getSaveItOnCooldown() const { return saveItCooldown_; }
    const std::string& getBackgroundFile() const { return backgroundFile_; }
    const std::string& getBuildingFrame() const { return buildingFrame_; }

  private:
    void showProfile(bool mirrored, bool running);

    engine::Size winSize_;
    engine::Size playArea_;
    std::shared_ptr<engine::Action> spriteRunCycle_;
    std::shared_ptr<engine::Action> shadowRunCycle_;
    std::shared_ptr<DialogBox> dialog_;
    std::shared_ptr<engine::Menu> saveItMenu_;
    std::shared_ptr<DDSnoutly> snoutly_;
    std::shared_ptr<SnoutlyPointsMeter> meter_;
    std::shared_ptr<SliderControl> slider_;
    bool saveItCooldown_ = false;
    std::string backgroundFile_;
    std::string buildingFrame_;
    bool choiceMade_ = false;
    bool saved_ = false;
};
