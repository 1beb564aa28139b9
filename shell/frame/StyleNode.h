#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/input/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/frame/SettingsMenuItem.h"
#include "shell/frame/SideMenuItem.h"

class DoubleAreaButton;
class ZovozIdoveBox;
class ZovozIdoveButton;
class ErrorManager;
class GenericButton;
class NavigationSideMenu;
class OverlayBox;
class ScapeBackgroundScroller;
class SettingsMenu;
class TopAndBotBars;

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

// Where a screen shows the institution logo: in the top bar, or (any other value) in the bottom bar.
enum LogoPosition : int { LOGO_TOP = 0, LOGO_BOTTOM = 1 };
// How a context icon name is read: a sprite frame, or (any other value) an image file.
enum IconImageType : int { ICON_IMAGE_FILE = 0, ICON_SPRITE_FRAME = 1 };
// Whether the context icon wears the avatar ring.
enum IconDisplayType : int { ICON_PLAIN = 0, ICON_RINGED = 1 };

// The base of every screen: three layers (background z 0, frame z 1, overlays z 2) and the banner
// (z 100000); the sky and clouds, the bars, the context bar, the corner buttons, the side and settings
// menus with the panels they open, and the two polls with which a screen waits for the data manager.
//
// A screen derives from it, overrides init() (calling init() or the full builder first) and usually
// successResponse and errorResponse, and starts scheduleCheck after queuing its data action.
class StyleNode : public engine::Node {
  public:
    // What the frame calls when its screen's scroll views are to be hidden: the frame is the sender.
    using HideCallback = std::function<void(StyleNode*)>;

    static constexpr const char* kPollKey = "checkMgrState";
    static constexpr const char* kStylePollKey = "checkStyleMgrState";
    static constexpr float kPollSeconds = 0.2f;
    static constexpr int kBannerZOrder = 100000;
    static constexpr const char* kClickSound = "menuclickv3.mp3";
    static constexpr const char* kVideoName = "videoplayer";

    static std::shared_ptr<StyleNode> create(const engine::Color4B& topBar, const engine::Color3B& sky,
                                             const std::string& header, const std::string& title,
                                             const std::string& scape, LogoPosition logoPos);
    ~StyleNode() override;

    // The frame from the style file's entry for the current title.
    bool init() override;
    // The full frame builder.
    virtual bool init(const engine::Color4B& topBar, const engine::Color3B& sky, const std::string& header,
                      const std::string& title, const std::string& scape, LogoPosition logoPos);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    virtual TopAndBotBars* getTopAndBot() const { return topAndBot_.get(); }
    virtual ScapeBackgroundScroller* getScapeBG() const { return scapeBG_.get(); }
    virtual ErrorManager* getErrorMgr() const { return errorMgr_.get(); }
    virtual engine::Label* getContextLabel() const { return contextLabel_.get(); }
    virtual engine::Sprite* getContextShadow() const { return contextShadow_.get(); }
    virtual void scheduleCheck();
    virtual void checkMgrState(float dt);
    virtual void successResponse();
    virtual void errorResponse();
    virtual void scheduleStyleCheck();
    virtual void checkStyleMgrState(float dt);
    virtual void styleSuccessResponse();
    virtual void runNewPlayer(engine::Node* sender);

    void onEnterTransitionDidFinish() override;
    // Moves the clouds; a screen that overrides it calls this one.
    void update(float dt) override;
    void addEvents();

    // --- Context bar ---------------------------------------------------------------------------------
    void setContextBarStr(const std::string& text);
    void updateContextBarPositioning();
    void setContextBarIcon(const std::string& name, IconImageType imageType, IconDisplayType displayType);
    engine::Sprite* getContextIcon() const { return contextIcon_.get(); }
    engine::Sprite* getContextIconRing() const { return contextIconRing_.get(); }

    void setScapeYPos(float y);

    // --- Corner actions and menus --------------------------------------------------------------------
    void openSideMenu(engine::Node* sender);
    void openSettings(engine::Node* sender);
    void openHelp(engine::Node* sender);
    // Called before the help opens: a screen closes its own pop-ups, so the help never opens over one.
    virtual void closeOwnPopUps() {}
    void sideMenuChangeUser(engine::Node* sender);
    void sideMenuHome(engine::Node* sender);
    void sideMenuBank(engine::Node* sender);
    void sideMenuGames(engine::Node* sender);
    void sideMenuGoals(engine::Node* sender);
    void sideMenuChores(engine::Node* sender);
    void sideMenuLessons(engine::Node* sender);
    void sideMenuDevevuzi(engine::Node* sender);
    void sideMenuSettings(engine::Node* sender);
    void openCredits(engine::Node* sender);
    void openAgreements(engine::Node* sender);
    void settingsEditAccount(engine::Node* sender);
    void settingsEditAccountResponse(engine::Node* sender);
    void settingsForgotPW(engine::Node* sender);
    void settingsEditPlayer(engine::Node* sender);
    void settingsMenuExit(engine::Node* sender);
    void settingsMenuExitResponse(GenericButton* button);

    void setDisplayMenus(bool on);
    void setDisplaySideMenu(bool on);
    void setDisplaySettingsMenu(bool on);
    void setExitType(const std::string& type);
    void setHideSVCallback(HideCallback callback) { hideSVCallback_ = std::move(callback); }

    // The entries the frame builds for the current section (also what the menus were built from).
    std::vector<SideMenuItem> sideMenuEntries();
    // The side menu's entries for the current section, each action made a callback by `bind` (none
    // for a list that is only counted).
    using SideMenuAction = void (StyleNode::*)(engine::Node*);
    static std::vector<SideMenuItem> sideMenuEntries(
        const std::function<std::function<void(engine::Node*)>(SideMenuAction)>& bind);
    std::vector<SettingsMenuItem> settingsMenuEntries();
    struct HelpTip {
        std::string text;
        std::string iconFrame;
    };
    static std::vector<HelpTip> helpTips();

    // --- What screens and tests reach ----------------------------------------------------------------
    engine::Node* getBackgroundLayer() const { return backgroundLayer_.get(); }
    engine::Node* getFrameLayer() const { return frameLayer_.get(); }
    engine::Node* getOverlayLayer() const { return overlayLayer_.get(); }
    bool getIsLeaving() const;
    bool getSideMenuEnabled() const { return sideMenuEnabled_; }
    bool getSettingsMenuEnabled() const { return settingsMenuEnabled_; }
    bool getVideoPausedByMenu() const { return videoPausedByMenu_; }
    DoubleAreaButton* getSideMenuButton() const { return sideMenuButton_.get(); }
    DoubleAreaButton* getSettingsButton() const { return settingsButton_.get(); }
    DoubleAreaButton* getHelpButton() const { return helpButton_.get(); }
    // The menus and panels are hidden until opened, so they are built after the entry frame; asking
    // for one builds them now if that has not happened yet.
    NavigationSideMenu* getSideMenu() const {
        ensureMenus();
        return sideMenu_.get();
    }
    SettingsMenu* getSettingsMenu() const {
        ensureMenus();
        return settingsMenu_.get();
    }
    OverlayBox* getPassConfBox() const {
        ensureMenus();
        return passConfBox_.get();
    }
    OverlayBox* getLogoutBox() const {
        ensureMenus();
        return logoutBox_.get();
    }
    OverlayBox* getCreditsBox() const {
        ensureMenus();
        return creditsBox_.get();
    }
    OverlayBox* getAgreementsBox() const {
        ensureMenus();
        return agreementsBox_.get();
    }
    OverlayBox* getForgotLoginBox() const {
        ensureMenus();
        return forgotLoginBox_.get();
    }
    OverlayBox* getHelpBox() const {
        ensureMenus();
        return helpBox_.get();
    }
    // The title this frame is built for (a placeholder stands for a title that is not current).
    virtual std::string frameTitle() const;

  protected:
    // Puts the service message button at the top bar's right end with its box beside it; the button
    // glows until the message is seen and hides when there is no message.
    void placeServiceMessage(ZovozIdoveButton& button, ZovozIdoveBox& box);
    // The style file's frame for `title`.
    bool initFromStyle(const std::string& title);
    // After an error: drops the actions at the queue's front while they are among `actions` (those a
    // screen queued behind the failed one, which would otherwise run with nobody polling for them).
    static void dropQueuedFollowers(const std::vector<std::string>& actions);

    // Set before init by a screen whose menus are off and that shows before the navigation sheet is
    // decoded (the splash): its menus and panels are built once the sheet is in, not for its first frame.
    bool menusWhenSheetReady_ = false;
    bool sideMenuEnabled_ = true;
    bool settingsMenuEnabled_ = true;
    bool videoPausedByMenu_ = false;
    HideCallback hideSVCallback_;

  private:
    void buildMenusAndPanels(const engine::Size& panelSize, float botBound);
    // Builds now what of the menus and panels is still waiting for a frame after the entry.
    void ensureMenus() const;
    // The next piece of them, in the next frame the one after it.
    void buildNextMenuStep();
    // Their build in pieces, in the order they go on the overlay layer: the side menu, the settings
    // menu, then each panel.
    std::vector<std::function<void()>> menuBuildSteps(const engine::Size& panelSize, float botBound,
                                                      bool sceneRunning);
    std::vector<std::function<void()>> panelSteps(const engine::Size& panelSize, float botBound,
                                                  bool sceneRunning, bool accountEdit);
    void pollStep(const char* key, bool stylePoll);
    // The leaving entries' common start: false when already leaving.
    bool beginLeaving();
    void callHideSV();
    void pauseVideo();
    void resumeVideo();
    // An action as the callback of whichever widget sends it: the widget's callback receives its own
    // type, and the action takes any sender.
    auto bound(void (StyleNode::*action)(engine::Node*)) {
        return [this, action](auto* sender) { (this->*action)(sender); };
    }

    std::shared_ptr<engine::Node> backgroundLayer_;
    std::shared_ptr<engine::Node> frameLayer_;
    std::shared_ptr<engine::Node> overlayLayer_;
    std::shared_ptr<TopAndBotBars> topAndBot_;
    std::shared_ptr<ScapeBackgroundScroller> scapeBG_;
    std::shared_ptr<ErrorManager> errorMgr_;
    std::shared_ptr<DoubleAreaButton> sideMenuButton_;
    std::shared_ptr<DoubleAreaButton> settingsButton_;
    std::shared_ptr<DoubleAreaButton> helpButton_;
    std::shared_ptr<NavigationSideMenu> sideMenu_;
    std::shared_ptr<SettingsMenu> settingsMenu_;
    std::shared_ptr<OverlayBox> passConfBox_;
    std::shared_ptr<OverlayBox> logoutBox_;
    std::shared_ptr<OverlayBox> creditsBox_;
    std::shared_ptr<OverlayBox> agreementsBox_;
    std::shared_ptr<OverlayBox> forgotLoginBox_;
    std::shared_ptr<OverlayBox> helpBox_;
    std::shared_ptr<engine::Sprite> contextIcon_;
    std::shared_ptr<engine::Sprite> contextIconRing_;
    std::shared_ptr<engine::Label> contextLabel_;
    std::shared_ptr<engine::Sprite> contextShadow_;
    float videoResumeAt_ = 0.f;
    // What is left of the build of the menus and panels.
    mutable std::vector<std::function<void()>> menuSteps_;
    // The settings menu's exit as last set (empty: the section's own).
    std::string exitType_;
};
