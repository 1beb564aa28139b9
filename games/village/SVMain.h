#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/kit/GameDraws.h"
#include "games/village/SVBuildingData.h"
#include "shell/ScreenPictures.h"

class DoubleAreaButton;
class GameMenu;
class MagicHand;
class SVCharacter;
class SVGull;
class SVRoadStrip;
class SVSite;
class SVSiteMenu;
class SVTreat;
class SVVillage;
namespace engine {
class ColorLayer;
class Event;
class Menu;
class MenuItemToggle;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

// One village being played ("Village"): ten plots with their buildings and roads, the road strip
// with its vehicle, the summary panel, birds, residents and treats. A touch on a plot opens its
// menu, where buildings are bought, upgraded and demolished; every change recomputes the auras and
// saves the plots and the points. Treats and the daily pay-out live in SVMainTreats.cpp, the
// residents in SVMainResidents.cpp and the first-visit guide in SVMainTutorial.cpp.
class SVMain : public engine::Node {
  public:
    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<SVMain> create();
    using Node::init;
    bool init() override;
    // The per-frame treat step; stands still until set-up is done and while an overlay is open.
    void update(float dt) override;

    virtual void eraseTreats(const std::vector<SVTreat*>& treats);
    virtual void handleUserTouch(const engine::Vec2& point);
    virtual void addListener();
    virtual void menuToggleSoundCallback(engine::Node* sender);
    virtual void menuToggleMusicCallback(engine::Node* sender);
    virtual void menuExitCallback(engine::Node* sender);
    virtual void delayedExit(float dt);
    virtual void menuBackCallback(engine::Node* sender);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void addEvents();

    // --- Layout ---------------------------------------------------------------------------------------
    void createSites();
    void createASite(const std::string& name, int plot);
    void createRoads();
    void createVillage();
    void updateBuffs();

    // --- Data -----------------------------------------------------------------------------------------
    void getBuiltBuildings();
    void saveVillage(const std::vector<std::string>& names);
    // After a building change: auras, panel, road strip, the plot rows and the points.
    void updateVillage(float dt);

    // --- Called by the plot menu and the road strip (the plot argument is not used) -------------------
    void buyBldg(SVSite* site);
    void upgdBldg(SVSite* site);
    void destroyBldg(SVSite* site);
    void siteUnselected();
    void addTreat(SVTreat* treat);

    // --- Pause menu, help pages and lock --------------------------------------------------------------
    void menuOptionCallback(engine::Node* sender);
    void openHelpTip(engine::Node* sender);
    void prevHelpTip(engine::Node* sender);
    void nextHelpTip(engine::Node* sender);
    void closeHelpTip(engine::Node* sender);
    void toggleSiteLocked(engine::Node* sender);

    // --- Daily pay-out and treats (SVMainTreats.cpp) --------------------------------------------------
    void checkIfApply();
    std::string getLastDate() const;
    void updateTreatRoll(float dt);
    void generateTreat(SVSite* site);

    // --- Residents (SVMainResidents.cpp) --------------------------------------------------------------
    void createCharacters();
    void updateCharacters(float dt);
    SVCharacter* createCharacter(SVSite* site);
    // The tap on a resident with hit points: points paid, shown rising over it, saved.
    void flashCharacter(SVCharacter* resident);
    void playDoorOpen();
    void playDoorClose();
    static constexpr const char* kRewardName = "residentReward";

    // --- First-visit guide (SVMainTutorial.cpp) -------------------------------------------------------
    void setUpTutorial();
    void moveHand1(float dt);
    void moveHand2(float dt);
    void moveHand3(float dt);
    void moveHand4(float dt);
    void checkIndexPressed(float dt);
    void checkBuyPressed(float dt);
    void checkSigned(float dt);
    void checkOtherPressed(float dt);
    void handWriting(float dt);
    void startTapping(float dt);
    void stopTouch(float dt);

    // --- Draws ----------------------------------------------------------------------------------------
    // Every random draw of the village play scene and its pieces: a whole number from GameDraws (seeded
    // at set-up with the wall clock's whole seconds). `rand` stands for the process-wide generator,
    // `getRandomIntInRange` for the ranged draws.
    static constexpr int kRandMax = 2147483647;
    static int rand() { return GameDraws::draw(0, kRandMax); }
    static int getRandomIntInRange(int low, int high) { return GameDraws::draw(low, high); }

    // --- State, for the pieces -------------------------------------------------------------------
    static constexpr float kTouchGap = 0.2f;
    static constexpr int kHelpPages = 7;
    static constexpr const char* kLabelFont = "Bryant-Bold.ttf";
    static constexpr const char* kMusic = "Ambler.mp3";
    static constexpr const char* kClick = "menuclickv3.mp3";
    static constexpr const char* kImportantMenu = "importantMenu";
    static constexpr const char* kDetailsName = "detailsList";
    static constexpr const char* kMagicHand = "magicHand";
    static constexpr const char* kNightTint = "nightTint";
    static constexpr const char* kLeaveText = "Leave Village";

  protected:
    SVSite* getSite(int plot) const;
    MagicHand* getTutorialHand() const;
    // The frame the help picture shows for a page.
    static std::string helpFrame(int page);
    // Touch step 3: collects the first live treat under the point; false when there is none.
    bool collectTreatAt(const engine::Vec2& point);
    // Touch step 2: taps the first resident under the point; false when none was tapped.
    bool touchCharacters(const engine::Vec2& point);
    // Decodes and shows the help page `helpPage_` names, fitted above its buttons.
    void showHelpPage();
    void openSiteMenu(SVSite* site, bool fromGrid);
    void collectTreat(SVTreat* treat);

    engine::Size win_;
    float w_ = 0, h_ = 0;
    std::string villageName_;
    std::string prefix_ = "V1";
    std::vector<std::string> buildings_;
    std::vector<SVSite*> sites_;
    SVBuildingData catalogue_;
    SVVillage* panel_ = nullptr;
    SVRoadStrip* roadStrip_ = nullptr;
    SVGull* gulls_ = nullptr;
    std::vector<SVTreat*> treats_;
    std::vector<SVTreat*> removal_;
    float sweepTimer_ = 0;
    int points_ = 0;
    float villageScale_ = 1;
    float plotSize_ = 0;
    bool soundOn_ = true, musicOn_ = true;
    bool night_ = false;
    bool overlayOpen_ = false;
    bool plotMenuOpen_ = false;
    SVSiteMenu* openMenu_ = nullptr;
    SVSite* openSite_ = nullptr;
    bool ready_ = false;
    int helpPage_ = 1;
    int helpPageCount_ = kHelpPages;
    std::string helpPageFile_;
    float helpButtonHeight_ = 0.f;
    bool locked_ = false;
    double lastTouchTime_ = 0;
    bool tutorialOn_ = false;
    bool tutorialAbandoned_ = false;
    // The residents and their shadows, same index; children of the scene.
    std::vector<SVCharacter*> residents_;
    std::vector<engine::Sprite*> shadows_;

    std::shared_ptr<GameMenu> gameMenu_;
    std::shared_ptr<DoubleAreaButton> pauseButton_;
    std::shared_ptr<engine::MenuItemToggle> lockItem_;
    std::shared_ptr<engine::Menu> lockMenu_;
    std::shared_ptr<engine::Sprite> helpPicture_;
    std::shared_ptr<engine::Menu> helpButtons_;
    std::shared_ptr<engine::ColorLayer> helpShade_;
};
