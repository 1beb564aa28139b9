#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"
#include "shell/ScreenPictures.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItemImage;
class MenuItemToggle;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine
class SVGull;

// The village chooser ("Village Selector"): a signpost with the player's three village slots. A named
// slot opens its village, a free one is named and founded, and in delete mode a named slot is reset
// to a free one after a confirmation. Founding waits for its rows to be saved before the play scene.
class SVSelector : public engine::Node, public engine::EditBoxDelegate {
  public:
    static constexpr const char* kTitle = "Village Selector";
    static constexpr const char* kPollKey = "checkMgrState";
    static constexpr const char* kLaunchKey = "launchSelectedVillage";
    static constexpr const char* kPanKey = "animateBG";
    static constexpr const char* kErrorName = "saveError";
    static constexpr const char* kBackgroundName = "movingBG";
    // The writes of one founding or deletion, dropped together when one of them fails.
    static constexpr const char* kSaveGroup = "SVSelectorSlot";
    static constexpr int kBackTag = 99;
    static constexpr int kNamingNoTag = 100;
    static constexpr float kPanSeconds = 52.f;
    static constexpr int kPanTag = 52;
    static constexpr float kPollSeconds = 0.2f;
    static constexpr size_t kFontSwitchBytes = 18;

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SVSelector> create();
    using Node::init;
    bool init() override;
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    virtual void addListener();

    void getVillages();
    void menuVillageCallback(engine::Node* sender);
    void toggleDeleteMode(engine::Node* sender);
    void menuBackCallback(engine::Node* sender);
    void deletePrompt(engine::Node* sender);
    void deleteConfirm(engine::Node* sender);
    void submitVillageCallback(engine::Node* sender);
    void setVillageToDefaultsWithName(const std::string& nameKey, const std::string& villageName);
    void checkMgrState(float dt);
    void launchSelectedVillage(float dt);
    void animateBG(float dt);
    void createVillageCallback(engine::Node* sender);
    // "day" from 7:00 to 17:59 local time, else "night".
    static std::string getTimeofDay();
    // The moving backdrop for the time of day, the credit union's own where it has one.
    static std::string backgroundFor(const std::string& timeOfDay);
    static std::string timeOfDayForHour(int hour);
    // Lets the caches forget the pictures only the selector draws (its own sheet, its moving
    // backdrop): the village it opens calls it as it is built, so they go with the selector instead
    // of staying through the visit. The selector's list decodes them again when it next shows.
    static void releaseOwnPictures();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // --- What tests and the picture check look at ------------------------------------------------------
    bool isDeleteMode() const { return deleteMode_; }
    bool isLeaving() const;
    int getSelectedSlot() const { return selected_; }
    const std::array<std::string, 3>& getSlotNames() const { return names_; }
    const std::string& getTimeOfDay() const { return timeOfDay_; }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Menu* getSlotMenu() const { return slotMenu_.get(); }
    engine::MenuItemImage* getSlotButton(int slot) const { return slots_[size_t(slot - 1)].get(); }
    engine::Label* getNameLabel(int slot) const { return labels_[size_t(slot - 1)].get(); }
    engine::Menu* getDeleteMenu() const { return deleteMenu_.get(); }
    engine::MenuItemToggle* getDeleteToggle() const { return deleteToggle_.get(); }
    engine::MenuItemImage* getBackButton() const { return back_.get(); }
    engine::Menu* getNamingMenu() const { return namingMenu_.get(); }
    engine::MenuItemImage* getNamingNo() const { return namingNo_.get(); }
    engine::MenuItemImage* getNamingYes() const { return namingYes_.get(); }
    engine::EditBox* getEditBox() const { return editBox_.get(); }
    engine::Label* getConfirmText() const { return confirmText_.get(); }
    engine::Sprite* getConfirmBackground() const { return confirmBG_.get(); }
    engine::Menu* getConfirmMenu() const { return confirmMenu_.get(); }
    engine::MenuItemImage* getConfirmNo() const { return confirmNo_.get(); }
    engine::MenuItemImage* getConfirmYes() const { return confirmYes_.get(); }
    SVGull* getGull() const { return gull_.get(); }

  private:
    void buildScreen();
    void showSlots();
    void refuseName(const std::string& message);
    void showSaveError(const std::string& error);
    std::shared_ptr<engine::Label> makeLabel(const std::string& text, float height, const engine::Size& box);

    engine::Size win_;
    bool deleteMode_ = false;
    bool pollFounds_ = false;  // the poll ends in the play scene (a founding), not a deletion
    float u_ = 0.f;
    int selected_ = 0;
    std::string timeOfDay_ = "day";
    std::array<std::string, 3> names_;

    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Menu> slotMenu_;
    std::array<std::shared_ptr<engine::MenuItemImage>, 3> slots_;
    std::array<std::shared_ptr<engine::Label>, 3> labels_;
    std::shared_ptr<engine::Menu> deleteMenu_;
    std::shared_ptr<engine::MenuItemToggle> deleteToggle_;
    std::shared_ptr<engine::MenuItemImage> back_;
    std::shared_ptr<engine::Menu> namingMenu_;
    std::shared_ptr<engine::MenuItemImage> namingNo_, namingYes_;
    std::shared_ptr<engine::EditBox> editBox_;
    std::shared_ptr<engine::Label> confirmText_;
    std::shared_ptr<engine::Sprite> confirmBG_;
    std::shared_ptr<engine::Menu> confirmMenu_;
    std::shared_ptr<engine::MenuItemImage> confirmNo_, confirmYes_;
    std::shared_ptr<SVGull> gull_;
};
