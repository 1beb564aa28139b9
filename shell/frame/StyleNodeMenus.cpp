// StyleNode's menus, their panels and every action behind the corner buttons and the menu entries.
#include <cstdio>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Director.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/widgets/VideoPlayer.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/SettingsMenu.h"
#include "shell/frame/StyleNode.h"
#include "ui/overlays/panels/AgreementsOverlayBox.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/panels/CreditsOverlayBox.h"
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"
#include "ui/overlays/panels/HelpTipOverlayBox.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/overlays/panels/PassConfOverlayBox.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {
// Shared by the help panel and the log-out confirmation, so changing it recolours both.
const Color3B kPanelColor(246, 146, 30);

// The answer depends on when it is asked: it is false until the director has a running scene. That
// affects which settings entries and panels are built.
bool sceneRunning() {
    return Director::getInstance()->getRunningScene() != nullptr;
}
}  // namespace

// --- Entries -------------------------------------------------------------------------------------------

std::vector<SideMenuItem> StyleNode::sideMenuEntries() {
    // Supplies this node's own binding to the overload below, which does the choosing. Each member
    // pointer becomes a callback that runs on this node.
    return sideMenuEntries(
        [this](SideMenuAction action) -> std::function<void(Node*)> { return bound(action); });
}

// The parameter hides the member function of the same name, so whoever calls this decides what a
// tap does. The list depends on the section flags at call time: a child gets nine entries, a
// parent five or six, and a screen in neither section six. The order of the pushes is the order of
// the returned list.
std::vector<SideMenuItem> StyleNode::sideMenuEntries(
    const std::function<std::function<void(Node*)>(SideMenuAction)>& bound) {
    const bool parent = SceneManager::getIsParentSection();
    const bool child = SceneManager::getIsChildSection();
    std::vector<SideMenuItem> entries;
    // Its own two-people picture: the options menu's "Change User" wears the wave.
    entries.push_back({"Change Player", "ChangePlayerButtonUnselected.png", "ChangePlayerButtonSelected.png",
                       bound(&StyleNode::sideMenuChangeUser)});
    // Both branches bind the same action and differ only in pictures, because sideMenuHome looks
    // at the section again when it is tapped.
    if (parent)
        entries.push_back({"Home", "ParentHomeButtonUnselected.png", "ParentHomeButtonSelected.png",
                           bound(&StyleNode::sideMenuHome)});
    else
        entries.push_back(
            {"Home", "HomeButtonUnselected.png", "HomeButtonSelected.png", bound(&StyleNode::sideMenuHome)});
    // Only the label changes for a credit union; the pictures and the action stay the same.
    entries.push_back({SceneManager::getIsCreditUnion() ? "Accounts" : "Bank", "BankButtonUnselected.png",
                       "BankButtonSelected.png", bound(&StyleNode::sideMenuBank)});
    if (child)
        entries.push_back({"Games", "GamesButtonUnselected.png", "GamesButtonSelected.png",
                           bound(&StyleNode::sideMenuGames)});
    if (parent) {
        auto manager = DataManager::getInstance();
        auto login = DataManager::getCurrentLogin();
        // Either source is enough: the manager's loaded list or the address in the current login.
        // These are the same two places sideMenuGoals looks, so keep the two tests in step, or the
        // entry could appear with nothing to open.
        const bool resources =
            (manager && !manager->getResources().empty()) || (login && !login->resources.empty());
        if (resources)
            entries.push_back({"Resources", "ResourcesButtonUnselected.png", "ResourcesButtonSelected.png",
                               bound(&StyleNode::sideMenuGoals)});
    } else {
        // Goals shares its handler with Resources; sideMenuGoals separates the two by section.
        entries.push_back({"Goals", "GoalsButtonUnselected.png", "GoalsButtonSelected.png",
                           bound(&StyleNode::sideMenuGoals)});
    }
    entries.push_back({"Chores", "ChoresButtonUnselected.png", "ChoresButtonSelected.png",
                       bound(&StyleNode::sideMenuChores)});
    if (child) {
        entries.push_back({"Lessons", "LessonsButtonUnselected.png", "LessonsButtonSelected.png",
                           bound(&StyleNode::sideMenuLessons)});
        entries.push_back({"Devevuzi", "DevevuziButtonUnselected.png", "DevevuziButtonSelected.png",
                           bound(&StyleNode::sideMenuDevevuzi)});
    }
    entries.push_back({"Options", "OptionsButtonUnselected.png", "OptionsButtonSelected.png",
                       bound(&StyleNode::sideMenuSettings)});
    return entries;
}

std::vector<SettingsMenuItem> StyleNode::settingsMenuEntries() {
    std::vector<SettingsMenuItem> entries;
    entries.push_back({"Credits", "CreditsButtonUnselected.png", "CreditsButtonSelected.png",
                       bound(&StyleNode::openCredits)});
    entries.push_back({"Agreements", "AgreementsButtonUnselected.png", "AgreementsButtonSelected.png",
                       bound(&StyleNode::openAgreements)});
    // A parent edits the account directly and a child edits the player. Outside both sections the
    // entry goes through the password panel, and it is offered only once a scene is running.
    if (SceneManager::getIsParentSection())
        entries.push_back({"Edit Account", "EditButtonUnselected.png", "EditButtonSelected.png",
                           bound(&StyleNode::settingsEditAccount)});
    else if (SceneManager::getIsChildSection())
        entries.push_back({"Edit Player", "EditButtonUnselected.png", "EditButtonSelected.png",
                           bound(&StyleNode::settingsEditPlayer)});
    else if (sceneRunning())
        entries.push_back({"Edit Account", "EditButtonUnselected.png", "EditButtonSelected.png",
                           bound(&StyleNode::settingsEditAccount)});
    return entries;
}

std::vector<StyleNode::HelpTip> StyleNode::helpTips() {
    const bool cu = SceneManager::getIsCreditUnion();
    const std::string app = SceneManager::getAppName();
    // The app name replaces the %s in whichever wording was chosen, so both texts must keep that
    // placeholder.
    std::string intro = StringTools::fillName(
        cu ? "With %s, you are the financial institution for your kids. You can manage your "
             "family accounts virtually, helping your child learn to manage their income in "
             "a fun and easy way, without the hassle of cash."
           : "With %s, you are the bank for your kids. You can manage your family bank "
             "virtually, helping your child learn to manage their income in a fun and easy "
             "way, without the hassle of cash.",
        app);
    // The help panel receives the tips in this order. Each pairs its text with an icon frame name,
    // and the introduction passes "None" in that place.
    return {
        {intro, "None"},
        {std::string(cu ? "My Accounts:" : "Bank:") +
             " View your child(ren)'s activity, manage accounts, create recurring payments, and review their "
             "account history.",
         "BankButtonUnselected.png"},
        {"Games: Play all of the same games your children love and have access to Snoutly's closet and "
         "store.",
         "GamesButtonUnselected.png"},
        {"Goal Setting: Your child(ren) can set three goals. How much do they want to save and give for the "
         "year as "
         "well as short-term spending goal.",
         "GoalsButtonUnselected.png"},
        {"Chores: Assign chores to various days of the week. You can even set them to recur each week.",
         "ChoresButtonUnselected.png"},
        {"Resources: Access financial resources for your family.", "ResourcesButtonUnselected.png"},
    };
}

// --- Building ------------------------------------------------------------------------------------------

void StyleNode::buildMenusAndPanels(const Size& panelSize, float botBound) {
    // Read once here and handed to the steps, so a scene that starts between this call and a later
    // step does not change which panels were planned.
    const bool running = sceneRunning();
    if (!menusWhenSheetReady_) {
        // Nothing of them shows in the entry frame: they are built one piece a frame after it, or all
        // at once when something asks for one before.
        menuSteps_ = menuBuildSteps(panelSize, botBound, running);
        scheduleOnce([this](float) { buildNextMenuStep(); }, 0.f, "buildMenus");
        return;
    }
    // The sheet may finish loading after this node is gone, so the callback checks the weak
    // pointer before it touches any member. shared_from_this also means the node must already be
    // owned by a shared pointer, so this cannot be called from a constructor. On this path the
    // steps never enter menuSteps_, so ensureMenus cannot hurry them and the menu pointers can
    // stay null until the callback runs.
    std::weak_ptr<Node> weak = shared_from_this();
    PicturePreloader::whenLoaded({"NavigationAndBGSpriteSheet.plist"}, {},
                                 [this, weak, panelSize, botBound, running] {
                                     if (weak.lock())
                                         for (auto& step : menuBuildSteps(panelSize, botBound, running))
                                             step();
                                 });
}

void StyleNode::buildNextMenuStep() {
    // An empty queue is normal here: ensureMenus may have run all the steps while this callback
    // was still scheduled.
    if (menuSteps_.empty())
        return;
    // The step leaves the queue before it runs. If it ran in place, a call to ensureMenus from
    // inside it would run it a second time and change the vector under it.
    auto step = std::move(menuSteps_.front());
    menuSteps_.erase(menuSteps_.begin());
    step();
    // Checked again after the step, so the chain of callbacks ends with the last piece. With six
    // steps queued, the sixth run schedules nothing.
    if (!menuSteps_.empty())
        scheduleOnce([this](float) { buildNextMenuStep(); }, 0.f, "buildMenus");
}

// Runs whatever is still queued, in order, before a handler relies on a menu or panel. It is const
// yet changes the queue and, through the steps, the node, so const methods may call it too. With
// nothing queued it costs one test.
void StyleNode::ensureMenus() const {
    if (menuSteps_.empty())
        return;
    // The steps move to a local list and the member is emptied first, so a nested call finds
    // nothing to do and no piece is built twice.
    auto steps = std::move(menuSteps_);
    menuSteps_.clear();
    for (auto& step : steps) step();
}

// Only plans the work; nothing is created until the steps are run. The side menu comes first, then
// the settings menu, then the panels. With a scene running that makes six steps inside a section
// and seven outside both; without one, three.
std::vector<std::function<void()>> StyleNode::menuBuildSteps(const Size& panelSize, float botBound,
                                                             bool running) {
    std::vector<std::function<void()>> steps;
    steps.push_back([this] {
        // The window size is read when the step runs, not when it is planned.
        const Size win = Director::getInstance()->getWinSize();
        sideMenu_ = NavigationSideMenu::create(sideMenuEntries(),
                                               [this](NavigationSideMenu* menu) { openSideMenu(menu); });
        if (sideMenu_) {
            // The menu starts hidden, one window width to the left and at half height. In a 1000
            // by 600 window that is (-1000, 300).
            sideMenu_->setPosition(-win.width, 0.5f * win.height);
            sideMenu_->setVisible(false);
            // At 100 the menus are drawn above the panels, which join the same layer at 15.
            overlayLayer_->addChild(sideMenu_, 100);
        }
    });
    steps.push_back([this] {
        const Size win = Director::getInstance()->getWinSize();
        settingsMenu_ = SettingsMenu::create(settingsMenuEntries(), bound(&StyleNode::openHelp),
                                             bound(&StyleNode::settingsMenuExit));
        if (settingsMenu_) {
            settingsMenu_->setPosition(-win.width, 0.5f * win.height);
            // A type given through setExitType before the menu existed wins. Otherwise a parent
            // gets "Log Out" and everyone else "Change User". settingsMenuExit compares these
            // exact words, so a changed label must be changed there too.
            settingsMenu_->setExitType(!exitType_.empty()                   ? exitType_
                                       : SceneManager::getIsParentSection() ? "Log Out"
                                                                            : "Change User");
            settingsMenu_->setVisible(false);
            overlayLayer_->addChild(settingsMenu_, 100);
        }
    });
    const bool parent = SceneManager::getIsParentSection();
    const bool child = SceneManager::getIsChildSection();
    // The password panels are wanted only outside both sections with a scene running, the same
    // case in which settingsEditAccount asks for a password.
    for (auto& step : panelSteps(panelSize, botBound, running, !parent && !child && running))
        steps.push_back(std::move(step));
    return steps;
}

// P arrives by reference, but the steps outlive this call. They therefore capture it by value,
// along with a copy of the place helper, which carries its own botBound.
std::vector<std::function<void()>> StyleNode::panelSteps(const Size& P, float botBound, bool running,
                                                         bool accountEdit) {
    auto place = [this, botBound](const std::shared_ptr<OverlayBox>& panel) {
        // A panel that could not be created is skipped and its member stays null, which is why the
        // handlers test their panel before using it.
        if (!panel)
            return;
        panel->setPosition(Vec2(0.5f * Director::getInstance()->getWinSize().width, botBound));
        overlayLayer_->addChild(panel, 15);
    };
    std::vector<std::function<void()>> steps;
    // Both panels are built in one step because settingsForgotPW slides one away and brings the
    // other out.
    if (accountEdit)
        steps.push_back([this, P, place] {
            passConfBox_ = PassConfOverlayBox::create(P, bound(&StyleNode::settingsEditAccountResponse),
                                                      bound(&StyleNode::settingsForgotPW));
            place(passConfBox_);
            forgotLoginBox_ = ForgotLoginOverlayBox::create(P);
            place(forgotLoginBox_);
        });
    steps.push_back([this, P, place] {
        std::vector<TipEntry> tips;
        for (const auto& tip : helpTips()) tips.push_back(TipEntry{tip.text, tip.iconFrame});
        auto login = DataManager::getCurrentLogin();
        // Without a login the panel is still built, with an empty video address.
        helpBox_ = HelpTipOverlayBox::create(P, tips, "Click to see our YouTube video!",
                                             login ? login->youtube : "", kPanelColor);
        place(helpBox_);
    });
    // Without a running scene, help is the only panel. The credits, agreements and log-out members
    // are then not set here.
    if (!running)
        return steps;
    steps.push_back([this, P, place] {
        creditsBox_ = CreditsOverlayBox::create(P);
        place(creditsBox_);
    });
    steps.push_back([this, P, place] {
        agreementsBox_ = AgreementsOverlayBox::create(P);
        place(agreementsBox_);
    });
    // Both buttons report to settingsMenuExitResponse, which tells them apart by their text. The
    // "Log Out" label is therefore also the value tested there.
    steps.push_back([this, P, place] {
        auto logout = ConfirmationOverlayBox::create(
            P, "Confirm Action",
            "Logging out will erase your saved login credentials "
            "and require you to re-enter them to access your "
            "accounts again.",
            "Log Out", "Cancel", kPanelColor,
            [this](GenericButton* button) { settingsMenuExitResponse(button); });
        if (logout) {
            logout->setConfirmSubject("Are you sure you want to log out?");
            logout->setTouchEnabled(false);
        }
        logoutBox_ = logout;
        place(logoutBox_);
    });
    return steps;
}

// --- Switches ------------------------------------------------------------------------------------------

void StyleNode::setDisplayMenus(bool on) {
    // The flags matter as well as the buttons: openSideMenu and openSettings check them, so a call
    // from elsewhere, such as the Options entry, is refused too.
    sideMenuEnabled_ = on;
    settingsMenuEnabled_ = on;
    for (auto* button : {sideMenuButton_.get(), settingsButton_.get(), helpButton_.get()})
        if (button)
            button->setVisible(on);
}

void StyleNode::setDisplaySideMenu(bool on) {
    sideMenuEnabled_ = on;
    if (sideMenuButton_)
        sideMenuButton_->setVisible(on);
}

void StyleNode::setDisplaySettingsMenu(bool on) {
    settingsMenuEnabled_ = on;
    if (settingsButton_)
        settingsButton_->setVisible(on);
    // The help button takes over when the settings button is off. When settings are on, help is
    // reached through the settings menu, which was given openHelp when it was built.
    if (helpButton_)
        helpButton_->setVisible(!on);
}

void StyleNode::setExitType(const std::string& type) {
    // A settings menu still to be built takes it when it is.
    exitType_ = type;
    if (settingsMenu_)
        settingsMenu_->setExitType(type);
}

// --- Corner actions ------------------------------------------------------------------------------------

void StyleNode::openSideMenu(Node*) {
    // Must come before the null test below, since the menu may still be waiting in the queue.
    ensureMenus();
    // A tap while the menu is sliding is ignored, so the visible test below is made only on a menu
    // at rest.
    if (SceneManager::getPickerOpen() || SceneManager::getOverlayOpen() || !sideMenu_ ||
        sideMenu_->getIsMoving() || !sideMenuEnabled_)
        return;
    SoundManager::playSound(kClickSound);
    if (sideMenu_->isVisible()) {
        sideMenu_->hideMenu();
        resumeVideo();
    } else {
        // The settings menu is put away first so that the two are not open together.
        if (settingsMenu_ && settingsMenu_->isVisible())
            settingsMenu_->hideMenu(this);
        sideMenu_->showMenu();
        pauseVideo();
    }
}

void StyleNode::openSettings(Node*) {
    ensureMenus();
    if (SceneManager::getPickerOpen() || SceneManager::getOverlayOpen() || !settingsMenu_ ||
        !settingsMenuEnabled_)
        return;
    SoundManager::playSound(kClickSound);
    if (settingsMenu_->isVisible()) {
        settingsMenu_->hideMenu(this);
        // Has an effect only if the side menu paused a video earlier and then gave way to this
        // menu; otherwise resumeVideo returns at once.
        resumeVideo();
    } else if (sideMenu_ && sideMenu_->isVisible()) {
        // The side menu is handed the settings menu to show after it has hidden. The video is not
        // resumed here, so it stays paused through the switch.
        sideMenu_->hideMenuThenShowMenu(settingsMenu_.get());
    } else {
        settingsMenu_->showMenu(this);
    }
}

void StyleNode::openHelp(Node*) {
    ensureMenus();
    if (SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (settingsMenu_ && settingsMenu_->isVisible())
        settingsMenu_->hideMenu(this);
    if (!helpBox_)
        return;
    // The same button opens and closes the panel. Before opening, the node's other pop-ups are
    // closed.
    if (helpBox_->getIsOut()) {
        helpBox_->slideIn();
    } else {
        closeOwnPopUps();
        helpBox_->slideOut();
    }
}

void StyleNode::pauseVideo() {
    // The cast gives null both when no child has that name and when the child is not a video
    // player, so screens without a video pass through unchanged.
    auto* video = dynamic_cast<VideoPlayer*>(frameLayer_->getChildByName(kVideoName));
    if (!video)
        return;
    engine::log("Video player found, pausing video");
    // The place is noted before pausing, and the flag below is set only when a player was found.
    // Together they are all that resumeVideo needs.
    videoResumeAt_ = video->getCurrentTime();
    video->pause();
    video->setVisible(false);
    videoPausedByMenu_ = true;
    engine::log("Video paused (%d)", 1);
}

void StyleNode::resumeVideo() {
    if (!videoPausedByMenu_)
        return;
    engine::log("Paused Video(%d)", videoPausedByMenu_ ? 1 : 0);
    // The player is looked up again by name because it may have been removed while the menu was
    // open. One paused at 12.5 plays again and then seeks to 12.5.
    if (auto* video = dynamic_cast<VideoPlayer*>(frameLayer_->getChildByName(kVideoName))) {
        video->setVisible(true);
        video->play();
        // Where it paused: pausing is the only thing that records a place.
        video->seekTo(videoResumeAt_);
        engine::log("Video resumed");
    }
    // Cleared even when the player is gone, so an old place is not applied to a later video.
    videoPausedByMenu_ = false;
}

// --- Leaving entries -----------------------------------------------------------------------------------

void StyleNode::callHideSV() {
    if (hideSVCallback_)
        hideSVCallback_(this);
}

// Claims the move to another screen for this node. When SceneManager refuses, there is no callback
// and no sound, and the caller must not start a scene. On success the hide callback runs before
// the caller changes screens.
bool StyleNode::beginLeaving() {
    if (!SceneManager::beginLeaving(this))
        return false;
    callHideSV();
    SoundManager::playSound(kClickSound);
    return true;
}

void StyleNode::sideMenuChangeUser(Node*) {
    if (beginLeaving())
        SceneManager::runHome();
}

void StyleNode::sideMenuHome(Node*) {
    if (!beginLeaving())
        return;
    if (SceneManager::getIsParentSection())
        SceneManager::runParentHome();
    else
        SceneManager::runPlayerHome();
}

void StyleNode::sideMenuGames(Node*) {
    if (beginLeaving())
        SceneManager::runGames();
}

void StyleNode::sideMenuLessons(Node*) {
    if (beginLeaving())
        SceneManager::runLessons();
}

void StyleNode::sideMenuDevevuzi(Node*) {
    if (beginLeaving())
        SceneManager::runAchievements();
}

void StyleNode::sideMenuChores(Node*) {
    if (!beginLeaving())
        return;
    if (SceneManager::getIsChildSection()) {
        SceneManager::runChores();
    } else if (SceneManager::getIsParentSection()) {
        auto manager = DataManager::getInstance();
        // A parent with chore tasks waiting goes to them; with a count of zero, or no manager, the
        // management screen opens instead.
        if (manager && manager->getNumParentChoreTasks() != 0)
            SceneManager::runParentChores();
        else
            SceneManager::runParentChoresManagement();
    }
}

void StyleNode::sideMenuSettings(Node* sender) {
    openSettings(sender);
}

void StyleNode::sideMenuBank(Node*) {
    if (!beginLeaving())
        return;
    auto manager = DataManager::getInstance();
    if (SceneManager::getIsParentSection()) {
        // One notification is enough to open the parent bank; with none, management opens.
        if (manager && manager->getNumParentNotifs() >= 1)
            SceneManager::runParentBank();
        else
            SceneManager::runParentManagement();
        return;
    }
    // A missing manager also leaves the player null, so the return below protects the later uses
    // of manager.
    auto player = manager ? manager->getCurrentPlayer() : nullptr;
    if (!player) {
        SceneManager::runAccount();
        return;
    }
    // The player must have a sync name and syncing must be switched on; either one missing means
    // the savings path.
    const bool linked = !player->syncname.empty() && GlobalConfigs::SYNC_ENABLED.load();
    if (linked) {
        // A linked player's transactions are queued for loading on each visit, while an unlinked
        // player's are queued only when no savings are held. In both cases no scene is started
        // here; the style check is scheduled instead. With savings already held, the account opens
        // at once.
        manager->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {player->playername, "Sync"}, 1);
        scheduleStyleCheck();
    } else if (manager->getAllSavingsForPlayer().empty()) {
        manager->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {player->playername, "Savings"}, 1);
        scheduleStyleCheck();
    } else {
        SceneManager::runAccount();
    }
}

void StyleNode::sideMenuGoals(Node*) {
    // Calls SceneManager directly rather than the helper because the helper would also run the
    // hide callback, which here belongs only to the goals path.
    if (!SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound(kClickSound);
    if (!SceneManager::getIsParentSection()) {
        callHideSV();
        SceneManager::runGoal();
        return;
    }
    auto manager = DataManager::getInstance();
    // The loaded list is preferred, and the login's address is used only when that list is empty
    // or there is no manager.
    if (manager && !manager->getResources().empty()) {
        SceneManager::runResources();
    } else if (auto login = DataManager::getCurrentLogin(); login && !login->resources.empty()) {
        // The browser refuses (and logs) anything but an http or https address.
        if (auto browser = Browser::shared())
            browser->openUrl(login->resources);
    }
    SceneManager::stayOnScreen(this);
}

// --- Settings actions ----------------------------------------------------------------------------------

void StyleNode::openCredits(Node*) {
    ensureMenus();
    if (SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (settingsMenu_ && settingsMenu_->isVisible())
        settingsMenu_->hideMenu(this);
    if (creditsBox_)
        creditsBox_->slideOut();
}

void StyleNode::openAgreements(Node*) {
    ensureMenus();
    if (SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (settingsMenu_ && settingsMenu_->isVisible())
        settingsMenu_->hideMenu(this);
    if (agreementsBox_)
        agreementsBox_->slideOut();
}

void StyleNode::settingsEditAccount(Node*) {
    ensureMenus();
    // Inside the parent section the account opens without the password panel, which is not built
    // there.
    if (SceneManager::getIsParentSection()) {
        callHideSV();
        SceneManager::runEditParent();
        return;
    }
    if (!passConfBox_ || passConfBox_->getIsOut())
        return;
    if (settingsMenu_ && settingsMenu_->isVisible())
        settingsMenu_->hideMenu(this);
    passConfBox_->slideOut();
}

void StyleNode::settingsEditAccountResponse(Node*) {
    ensureMenus();
    // Acts only while the panel is out, so a repeated response after it has begun to close does
    // nothing.
    if (!passConfBox_ || !passConfBox_->getIsOut())
        return;
    passConfBox_->slideIn();
    auto manager = DataManager::getInstance();
    auto parent = manager ? manager->getParentPlayer() : nullptr;
    // Without a parent player the panel still closes, but the section and current player are left
    // as they were.
    if (!parent) {
        SoundManager::playSound("menutick.mp3");
        return;
    }
    callHideSV();
    // The current player, the parent player and the section flag are all set before the edit
    // screen starts, so it begins in the parent section.
    manager->setCurrentPlayer(parent);
    SceneManager::setParentPlayer(parent);
    SceneManager::setIsParentSection(true);
    SceneManager::runEditParent();
}

void StyleNode::settingsForgotPW(Node*) {
    ensureMenus();
    if (!forgotLoginBox_ || forgotLoginBox_->getIsOut())
        return;
    if (passConfBox_)
        passConfBox_->slideIn();
    // The delay is this panel's own slide speed, giving the password panel time to leave. The
    // timing fits only while both panels slide at the same speed.
    forgotLoginBox_->slideOutWithDelay(forgotLoginBox_->getSlideSpeed());
}

void StyleNode::settingsEditPlayer(Node*) {
    callHideSV();
    SceneManager::runEditAccount();
}

void StyleNode::settingsMenuExit(Node*) {
    ensureMenus();
    if (settingsMenu_ && settingsMenu_->isVisible())
        settingsMenu_->hideMenu(this);
    // With no settings menu the exit counts as a change of user. "Log Out" only brings out the
    // confirmation, "Change User" goes home, and any other type leads to the games.
    const std::string type = settingsMenu_ ? settingsMenu_->getExitType() : "Change User";
    if (type == "Log Out") {
        if (logoutBox_)
            logoutBox_->slideOut();
    } else if (type == "Change User") {
        if (!SceneManager::beginLeaving(this))
            return;
        callHideSV();
        SceneManager::runHome();
    } else {
        // The leaving state is tested first but claimed only after the hide callback, so
        // getIsLeaving is still false while that callback runs.
        if (SceneManager::isLeaving(this))
            return;
        callHideSV();
        SceneManager::beginLeaving(this);
        SceneManager::runGames();
    }
}

void StyleNode::settingsMenuExitResponse(GenericButton* button) {
    ensureMenus();
    // A null button gives an empty text and so counts as a cancel, as does any label other than
    // "Log Out".
    const std::string text = button ? button->getText() : "";
    if (text != "Log Out") {
        if (logoutBox_)
            logoutBox_->slideIn();
        return;
    }
    if (SceneManager::isLeaving(this))
        return;
    callHideSV();
    SceneManager::beginLeaving(this);
    // The deletion is queued before the unlock screen starts; without a manager the screen still
    // changes.
    if (auto manager = DataManager::getInstance())
        manager->queueDeleteAll();
    SceneManager::runUnlock();
}

void StyleNode::runNewPlayer(Node*) {
    if (SceneManager::getOverlayOpen())
        return;
    SceneManager::beginLeaving(this);
    // The parent flag is dropped before the new-account screen starts, so that screen does not
    // open in the parent section.
    SceneManager::setIsParentSection(false);
    SceneManager::runNewAccount();
}

// The state is kept by SceneManager per node, so there is no member here to keep in step.
bool StyleNode::getIsLeaving() const {
    return SceneManager::isLeaving(this);
}
