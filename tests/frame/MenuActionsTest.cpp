// The frame's menus: which entries each section gets, and what the entries and corner buttons do.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <typeinfo>

#include "api/CWResourceData.h"
#include "api/LoginData.h"
#include "api/TransactionData.h"
#include "core/ErrorManager.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/VideoPlayer.h"
#include "shell/SceneManager.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/SettingsMenu.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"
#include "support/TestClips.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"

namespace {

// Shared setup for the menu tests. build() puts a frame screen for a chosen section into the
// running scene. The tests then call its menu handlers directly, mostly passing the screen itself
// as the sender, and read the result from the current scene title, the menus and boxes, and the
// recorded requests, sounds and opened addresses. The section flags, title and login belong to
// SceneManager rather than to the screen, so a test sets them before it builds.
class MenuActionsTest : public testkit::ScreenTest {
  protected:
    // SYNC_ENABLED is global and BankEntryBranches turns it on. Resetting it here also covers a
    // test body that ended early, so no later test starts with sync on.
    void TearDown() override {
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    // A frame screen built in the running scene with the sections as given.
    PlaceholderScreen* build(bool parent, bool child, const std::string& title = "Goals") {
        // Flags and title go in before create(), so whatever the screen reads from SceneManager
        // while it is being built already belongs to the section asked for.
        SceneManager::setIsParentSection(parent);
        SceneManager::setIsChildSection(child);
        SceneManager::setCurrentSceneTitle(title);
        auto screen = PlaceholderScreen::create(title);
        running()->addChild(screen);
        kept.push_back(screen);  // a screen switch drops the scene it was in
        return screen.get();
    }
    // Owns the built screens until the fixture goes away. This is why the raw pointers from
    // build() can still be read after removeFromParent() or after a handler has switched scenes.
    std::vector<std::shared_ptr<engine::Node>> kept;
    // The two menus have unrelated item types, hence two overloads. Order is kept, so comparing
    // the result with an expected list checks the order of the entries too.
    static std::vector<std::string> labels(const std::vector<SideMenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.label);
        return out;
    }
    static std::vector<std::string> labels(const std::vector<SettingsMenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.label);
        return out;
    }
    // The tests tell which screen was asked for by this title. build() sets it as well, so a test
    // has to start from a title other than the one it expects to reach.
    std::string title() const { return SceneManager::getCurrentSceneTitle(); }
    // Edits the current login, so sign in first.
    void brandAsBank() {
        SceneManager::updateCurrentLogin([](LoginData& login) { login.ownertype = "Bank"; });
    }
};

TEST_F(MenuActionsTest, EntriesPerSection) {
    // One row per kind of section with the full lists expected, so a missing, extra or moved entry
    // fails. Resources shows up only for the parent that has them, and the credit union row
    // differs from the child row in one label: "Accounts" in place of "Bank".
    struct Case {
        const char* what;
        bool parent, child, resources, creditUnion;
        std::vector<std::string> side;
        std::vector<std::string> settings;
    };
    const Case cases[] = {
        {"parent, no resources",
         true,
         false,
         false,
         false,
         {"Change Player", "Home", "Bank", "Chores", "Options"},
         {"Sound: On", "Music: On", "Help", "Credits", "Agreements", "Edit Account", "Reset Tips",
          "Log Out"}},
        {"parent with resources",
         true,
         false,
         true,
         false,
         {"Change Player", "Home", "Bank", "Resources", "Chores", "Options"},
         {"Sound: On", "Music: On", "Help", "Credits", "Agreements", "Edit Account", "Reset Tips",
          "Log Out"}},
        {"child",
         false,
         true,
         false,
         false,
         {"Change Player", "Home", "Bank", "Games", "Goals", "Chores", "Lessons", "Devevuzi", "Options"},
         {"Sound: On", "Music: On", "Help", "Credits", "Agreements", "Edit Player", "Reset Tips",
          "Change User"}},
        {"neither",
         false,
         false,
         false,
         false,
         {"Change Player", "Home", "Bank", "Goals", "Chores", "Options"},
         {"Sound: On", "Music: On", "Help", "Credits", "Agreements", "Edit Account", "Reset Tips",
          "Change User"}},
        {"credit union child",
         false,
         true,
         false,
         true,
         {"Change Player", "Home", "Accounts", "Games", "Goals", "Chores", "Lessons", "Devevuzi", "Options"},
         {"Sound: On", "Music: On", "Help", "Credits", "Agreements", "Edit Player", "Reset Tips",
          "Change User"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        // Both fields are written in each round, so a case never inherits the owner type or the
        // resources of the one before. It has to happen before build(), as the entries depend on
        // it.
        SceneManager::updateCurrentLogin([&](LoginData& login) {
            login.ownertype = c.creditUnion ? "Credit Union" : "Bank";
            login.resources = c.resources ? "https://example.com/resources" : "";
        });
        auto* screen = build(c.parent, c.child);
        EXPECT_EQ(labels(screen->getSideMenu()->getItems()), c.side);
        EXPECT_EQ(labels(screen->getSettingsMenu()->getItems()), c.settings);
        // The password and forgotten-login boxes belong to the section that is neither parent nor
        // child. With both flags false the right side is true and a box is expected; with either
        // flag set the getter must give null.
        EXPECT_EQ(screen->getPassConfBox() != nullptr, !c.parent && !c.child);
        EXPECT_EQ(screen->getForgotLoginBox() != nullptr, !c.parent && !c.child);
        EXPECT_NE(screen->getLogoutBox(), nullptr);
        EXPECT_NE(screen->getHelpBox(), nullptr);
        // Takes the screen out of the scene so the next case does not share it.
        screen->removeFromParent();
    }
}

// Each entry of the two menus wears its own picture: the side menu's "Change Player" and the options
// menu's "Change User" mean different things and must not look alike.
TEST_F(MenuActionsTest, EveryMenuEntryOfASectionWearsItsOwnPicture) {
    signIn();
    for (bool parent : {true, false}) {
        SCOPED_TRACE(parent ? "parent" : "child");
        auto* screen = build(parent, !parent);
        // A picture is its sheet and its place on it.
        std::map<std::tuple<const void*, float, float>, std::string> worn;
        // An ASSERT inside a lambda returns from the lambda only, so one entry without a picture
        // is reported and the remaining entries are still checked.
        auto wear = [&](engine::Menu* icons, const std::string& name) {
            // The icon nodes are named after the item labels. A label without a node gives null,
            // the cast keeps it null, and the assertion below names the entry.
            auto* item = dynamic_cast<engine::MenuItemSprite*>(icons->getChildByName(name));
            ASSERT_NE(item, nullptr) << name;
            auto* face = dynamic_cast<engine::Sprite*>(item->getNormalImage());
            ASSERT_NE(face, nullptr) << name;
            const auto frame = face->getSpriteFrame();
            // emplace() leaves the map as it is when the key is taken and returns the element
            // already there. So a false fresh means a shared picture, and at->second is the entry
            // that wore it first. One map serves both menus of a section, which catches a clash
            // between them as well as within one.
            const auto [at, fresh] =
                worn.emplace(std::make_tuple(static_cast<const void*>(frame->getTexture().get()),
                                             frame->getRect().origin.x, frame->getRect().origin.y),
                             name);
            EXPECT_TRUE(fresh) << name << " looks like " << at->second;
        };
        for (const auto& item : screen->getSideMenu()->getItems())
            wear(screen->getSideMenu()->getIconMenu(), item.label);
        for (const auto& item : screen->getSettingsMenu()->getItems())
            wear(screen->getSettingsMenu()->getIconMenu(), item.label);
        // build(parent, !parent) makes this round the child section, the one whose options menu
        // ends in "Change User".
        if (!parent) {
            EXPECT_EQ(screen->getSettingsMenu()->getExitType(), "Change User");
        }
        screen->removeFromParent();
    }
}

TEST_F(MenuActionsTest, HelpTipsFollowTheInstitution) {
    auto tips = StyleNode::helpTips();
    // Must stop the test on a mismatch, because tips[5] is read below.
    ASSERT_EQ(tips.size(), 6u);
    EXPECT_EQ(tips[0].iconFrame, "None");
    // rfind() with position 0 can match only at the start of the text, so a result of 0 means
    // "starts with" and the rest of the tip stays unchecked.
    EXPECT_EQ(tips[0].text.rfind("With Marlow, you are the financial institution for your kids.", 0), 0u);
    EXPECT_EQ(tips[1].text.rfind("My Accounts: View", 0), 0u);
    EXPECT_EQ(tips[5].iconFrame, "ResourcesButtonUnselected.png");
    signIn();
    brandAsBank();
    // The tips are worded when they are asked for. The list fetched above is a separate value and
    // would keep the old wording, so it is fetched again after the login changed.
    tips = StyleNode::helpTips();
    EXPECT_EQ(tips[0].text.rfind("With Marlow, you are the bank for your kids.", 0), 0u);
    EXPECT_EQ(tips[0].text.back(), '.');
    EXPECT_EQ(tips[1].text.rfind("Bank: View", 0), 0u);
}

TEST_F(MenuActionsTest, LeavingEntriesGoOnceAndOnlyOnce) {
    struct Case {
        const char* what;
        bool parent, child;
        // The handler behind the entry, called on the screen through this member pointer without a
        // touch or an open menu.
        void (StyleNode::*entry)(engine::Node*);
        // The title expected after the call. One handler can lead to two places: sideMenuHome
        // gives "Player Home" for a child and "Parent Home" for a parent.
        const char* target;
    };
    const Case cases[] = {
        {"change player", false, true, &StyleNode::sideMenuChangeUser, "Home"},
        {"home, child", false, true, &StyleNode::sideMenuHome, "Player Home"},
        {"home, parent", true, false, &StyleNode::sideMenuHome, "Parent Home"},
        {"games", false, true, &StyleNode::sideMenuGames, "Games"},
        {"lessons", false, true, &StyleNode::sideMenuLessons, "Lessons"},
        {"devevuzi", false, true, &StyleNode::sideMenuDevevuzi, "Achievements"},
        {"chores, child", false, true, &StyleNode::sideMenuChores, "Chores"},
        {"chores, parent", true, false, &StyleNode::sideMenuChores, "Parent Chores Management"},
        {"goals", false, true, &StyleNode::sideMenuGoals, "Goals"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from "Summary", which is no case's target. With the default title "Goals" the
        // last case would pass without any switch.
        auto* screen = build(c.parent, c.child, "Summary");
        int hidden = 0;
        screen->setHideSVCallback([&](engine::Node*) { ++hidden; });
        // Counted before the calls because the number of played sounds may already include earlier
        // cases; only the difference of one matters.
        const size_t clicks = effectsPlayed(StyleNode::kClickSound);
        (screen->*c.entry)(screen);
        (screen->*c.entry)(screen);
        // The two calls stand for a double tap. The first marks the screen as leaving, and the
        // second must then add neither a click nor a hide callback.
        EXPECT_TRUE(screen->getIsLeaving());
        EXPECT_EQ(effectsPlayed(StyleNode::kClickSound), clicks + 1);
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(title(), c.target);
        // Lets the switch finish before the next case adds its screen to the running scene.
        settle();
    }
}

TEST_F(MenuActionsTest, BankEntryBranches) {
    service.on("gettransactions", R"({"status":"success","transactions":[]})");
    signIn();
    // Without a current player: the bank screen at once.
    auto* screen = build(false, true, "Summary");
    // The title is read before settle(), which shows that the switch happened within the call and
    // waited for no reply.
    screen->sideMenuBank(screen);
    EXPECT_EQ(title(), "Bank");
    settle();

    // Prepares a current player with the given link and savings state, then uses the bank entry on
    // a new screen. It returns without settling, so the caller can look at the screen while a load
    // may still be under way.
    auto withPlayer = [&](const std::string& syncname, bool savingsLoaded) {
        settle();
        driver.seconds(1.0);  // the last switch's page turn is over
        dm->apply([&](DataModel& model) {
            auto player = datakit::makePlayer("3", "Mia");
            player->syncname = syncname;
            model.currentPlayer = player;
            // The model outlives the screens, so savings from an earlier step are cleared before
            // this step chooses its own. One blank record is enough to count as loaded.
            model.savingsTransactions.clear();
            if (savingsLoaded)
                model.savingsTransactions.push_back(std::make_shared<TransactionData>());
        });
        // Forgets the requests of earlier steps, so last() and requestsFor() below speak of this
        // tap alone.
        service.clearRequests();
        auto* s = build(false, true, "Summary");
        s->sideMenuBank(s);
        return s;
    };
    // With sync on, a linked player is reloaded although savings are present: the poll is
    // scheduled first, then the request goes out as accounttype=Sync, and the bank opens once the
    // reply is in.
    GlobalConfigs::SYNC_ENABLED = true;
    screen = withPlayer("Checking", true);
    EXPECT_TRUE(screen->isScheduled(StyleNode::kStylePollKey)) << "linked: always reloads";
    settle();
    EXPECT_NE(service.last("gettransactions").body.find("accounttype=Sync"), std::string::npos);
    EXPECT_EQ(title(), "Bank") << screen->getErrorMgr()->getLabel()->getString();

    // The same link with sync off is ignored. As no savings are loaded, the preload still runs,
    // this time as accounttype=Savings.
    GlobalConfigs::SYNC_ENABLED = false;
    screen = withPlayer("Checking", false);
    settle();
    EXPECT_NE(service.last("gettransactions").body.find("accounttype=Savings"), std::string::npos)
        << "a link counts only with sync on";
    EXPECT_EQ(title(), "Bank") << screen->isScheduled(StyleNode::kStylePollKey) << screen->isRunning()
                               << (screen->getScene() == running().get());

    // There is no settle() after this step: the title must have changed within the call, and the
    // empty request list shows that nothing was loaded on the way.
    screen = withPlayer("", true);
    EXPECT_EQ(title(), "Bank") << "savings loaded: straight to the bank";
    EXPECT_TRUE(service.requestsFor("gettransactions").empty());
}

TEST_F(MenuActionsTest, AFailedBankPreloadLeavesTheMenuUsable) {
    service.on("gettransactions", R"({"status":"error","message":"Nope","code":"B36"})");
    signIn();
    // A current player without loaded savings is what makes the bank entry ask the service first;
    // without a player it would switch at once and never meet the error.
    dm->apply([](DataModel& model) { model.currentPlayer = datakit::makePlayer("3", "Mia"); });
    auto* screen = build(false, true, "Summary");
    screen->sideMenuBank(screen);
    settle();
    EXPECT_EQ(title(), "Summary") << "the screen stays";
    EXPECT_TRUE(screen->getErrorMgr()->isVisible());
    // The label shows a general sentence; the service's own text "Nope" does not reach it.
    EXPECT_EQ(screen->getErrorMgr()->getLabel()->getString(), "Error: It's not clear what went wrong");
    // A screen still marked as leaving would swallow the next entry, so this flag must be down for
    // sideMenuGames() below to work.
    EXPECT_FALSE(screen->getIsLeaving());
    screen->sideMenuGames(screen);
    EXPECT_EQ(title(), "Games") << "a later entry still works";
}

TEST_F(MenuActionsTest, ParentBankChoosesByNotifications) {
    auto* screen = build(true, false, "Summary");
    // The same handler takes a child to "Bank"; in the parent section it switches to "Parent Bank"
    // within the call, here without a login or player being set up.
    screen->sideMenuBank(screen);
    EXPECT_EQ(title(), "Parent Bank");  // the management row shows the parent bank page too
}

TEST_F(MenuActionsTest, ResourcesOpenTheAddressAndWorkAgain) {
    signIn();
    SceneManager::updateCurrentLogin([](LoginData& login) { login.resources = "https://example.com/help"; });
    auto* screen = build(true, false, "Parent Home");
    // sideMenuGoals serves two entries: in the child section it leads to "Goals", in the parent
    // section it opens the resources.
    screen->sideMenuGoals(screen);
    screen->sideMenuGoals(screen);
    EXPECT_EQ(browser->opened(),
              (std::vector<std::string>{"https://example.com/help", "https://example.com/help"}));
    // Opening an address keeps the player on this screen, so it must not count as leaving. That is
    // why the second call opened the address again, unlike the entries that switch screens.
    EXPECT_FALSE(screen->getIsLeaving());

    // An address the browser refuses is logged and nothing else happens.
    SceneManager::updateCurrentLogin([](LoginData& login) { login.resources = "file:///etc/passwd"; });
    // Drops the two openings from above, so the empty list speaks of the refused address only.
    browser->clear();
    screen->sideMenuGoals(screen);
    EXPECT_TRUE(browser->opened().empty());
    EXPECT_EQ(title(), "Parent Home");

    // With resource records the resources screen runs instead.
    dm->apply([](DataModel& model) { model.resources.push_back(std::make_shared<CWResourceData>()); });
    // The refused address is still in the login, so reaching "Resources" shows that the records
    // win over it.
    screen->sideMenuGoals(screen);
    EXPECT_EQ(title(), "Resources");
}

TEST_F(MenuActionsTest, VideoPausesUnderTheSideMenuAndPlaysAfterEitherMenu) {
    auto* screen = build(false, true, "Lessons");
    auto video = engine::VideoPlayer::create();
    video->setFileName(testkit::sharedClip(30));
    // The screen is never handed the video itself; the name and the frame layer are what it can
    // find it by.
    screen->getFrameLayer()->addChild(video, 3, StyleNode::kVideoName);
    video->play();
    driver.seconds(1.0);

    // The second round relies on the first leaving the video playing and the menus closed.
    for (bool throughSettings : {false, true}) {
        SCOPED_TRACE(throughSettings ? "closed by the settings menu" : "closed by the side menu");
        screen->openSideMenu(screen);
        EXPECT_TRUE(video->isPaused());
        EXPECT_FALSE(video->isVisible());
        EXPECT_TRUE(screen->getVideoPausedByMenu());
        // Taken after the pause, so any progress made while a menu is open would show in the
        // comparison below.
        const float at = video->getCurrentTime();
        driver.seconds(0.3);
        if (throughSettings) {
            // openSettings toggles. With the side menu out, the first call swaps the menus and the
            // second closes the settings, and only that closing lets the video go on.
            screen->openSettings(screen);  // side menu out, settings in: the video stays paused
            driver.seconds(0.3);
            EXPECT_TRUE(video->isPaused());
            screen->openSettings(screen);
        } else {
            screen->openSideMenu(screen);
        }
        EXPECT_TRUE(video->isPlaying());
        EXPECT_TRUE(video->isVisible());
        // Checked before another frame runs. The position must equal the one noted, although 0.3
        // seconds passed with the side menu alone and 0.6 with the settings menu in between.
        EXPECT_FLOAT_EQ(video->getCurrentTime(), at) << "it goes on where it paused";
        EXPECT_FALSE(screen->getVideoPausedByMenu());
        // Gives the closing menu time to slide out before the next round opens one.
        driver.seconds(0.3);
    }
}

TEST_F(MenuActionsTest, LogOutConfirmAndCancel) {
    signIn();
    auto* screen = build(true, false, "Parent Home");
    EXPECT_EQ(screen->getSettingsMenu()->getExitType(), "Log Out");
    // For a parent this only asks the question; the title changes after the answer below.
    screen->settingsMenuExit(screen);
    driver.seconds(0.4);
    ASSERT_TRUE(screen->getLogoutBox()->getIsOut());
    // Both answers go to one handler, and the two buttons differ only in their name. The sender
    // therefore decides between closing the box and logging out, so the screen cannot be passed
    // here as elsewhere.
    auto cancel = GenericButton::create("Cancel", {0, 0, 0}, nullptr);
    screen->settingsMenuExitResponse(cancel.get());
    driver.seconds(0.4);
    EXPECT_FALSE(screen->getLogoutBox()->getIsOut());
    EXPECT_EQ(title(), "Parent Home");

    auto confirm = GenericButton::create("Log Out", {0, 0, 0}, nullptr);
    screen->settingsMenuExitResponse(confirm.get());
    EXPECT_EQ(title(), "Unlock");
    settle();
    EXPECT_EQ(SceneManager::getCurrentLogin(), nullptr) << "the stored login and the model are gone";
}

TEST_F(MenuActionsTest, ChangeUserNeedsNoConfirmation) {
    auto* screen = build(false, true, "Player Home");
    EXPECT_EQ(screen->getSettingsMenu()->getExitType(), "Change User");
    // Switches within the call, where the parent's "Log Out" would first slide out a box.
    screen->settingsMenuExit(screen);
    EXPECT_EQ(title(), "Home");
}

TEST_F(MenuActionsTest, ForgotPasswordOpensTheResetPanelAfterOneSlide) {
    auto* screen = build(false, false, "Home");
    ASSERT_NE(screen->getPassConfBox(), nullptr);
    // In the section that is neither parent nor child, this entry asks for the password first.
    screen->settingsEditAccount(screen);
    driver.seconds(0.4);
    ASSERT_TRUE(screen->getPassConfBox()->getIsOut());
    screen->settingsForgotPW(screen);
    driver.seconds(0.2);
    // Passes while the reset panel is still in or still sliding. It fails only if the panel is
    // already out and at rest after 0.2 seconds, which would mean it had not waited for the
    // password box.
    EXPECT_FALSE(screen->getForgotLoginBox()->getIsOut() && !screen->getForgotLoginBox()->getIsSliding());
    driver.seconds(0.6);
    EXPECT_FALSE(screen->getPassConfBox()->getIsOut());
    EXPECT_TRUE(screen->getForgotLoginBox()->getIsOut());
}

TEST_F(MenuActionsTest, PasswordAcceptedWithoutAParentRecordOnlyTicks) {
    auto* screen = build(false, false, "Home");
    screen->settingsEditAccount(screen);
    driver.seconds(0.4);
    // Nobody signed in, so there is no parent record to edit and the accepted password leads
    // nowhere.
    screen->settingsEditAccountResponse(screen);
    // An absolute count: opening the password box before must not have played this sound either.
    EXPECT_EQ(effectsPlayed("menutick.mp3"), 1u);
    EXPECT_EQ(title(), "Home");
}

TEST_F(MenuActionsTest, MenuSwitchesShowAndHideTheButtons) {
    auto* screen = build(false, true);
    // The settings button shows and the help button is hidden.
    screen->setDisplaySettingsMenu(true);
    EXPECT_TRUE(screen->getSettingsButton()->isVisible());
    EXPECT_FALSE(screen->getHelpButton()->isVisible());
    screen->setDisplayMenus(false);
    EXPECT_FALSE(screen->getSideMenuButton()->isVisible());
    EXPECT_FALSE(screen->getSettingsButton()->isVisible());
    // With the menus switched off, the open handlers must do nothing. The 0.3 seconds give a menu
    // that opened by mistake time to show.
    screen->openSideMenu(screen);
    screen->openSettings(screen);
    driver.seconds(0.3);
    EXPECT_FALSE(screen->getSideMenu()->isVisible());
    EXPECT_FALSE(screen->getSettingsMenu()->isVisible());
    // Switches the side menu button back on by itself, after setDisplayMenus() had hidden both
    // buttons.
    screen->setDisplaySideMenu(true);
    EXPECT_TRUE(screen->getSideMenuButton()->isVisible());
}

TEST_F(MenuActionsTest, NewPlayerTurnsTheParentSectionOff) {
    auto* screen = build(true, false, "Parent Chores");
    // While an overlay is open the call is ignored and the title stays. The flag is global, so it
    // is lowered again before the second call, which has to go through.
    SceneManager::setOverlayOpen(true);
    screen->runNewPlayer(screen);
    EXPECT_EQ(title(), "Parent Chores");
    SceneManager::setOverlayOpen(false);
    screen->runNewPlayer(screen);
    EXPECT_EQ(title(), "New Player");
    // build() had set this flag, so it was the switch to "New Player" that cleared it.
    EXPECT_FALSE(SceneManager::getIsParentSection());
}

}  // namespace

// The menus and panels are hidden until opened, so they are built after the entry frame, one piece a
// frame: nothing of them in the entry frame, then one more on the overlay layer each frame, in the same
// order as when a tap asks for all of them at once. Whatever frame the first tap comes in, what it
// opens opens on that tap and works.
TEST_F(MenuActionsTest, MenusBuiltAPieceAFrameOpenOnTheFirstTapInAnyFrame) {
    signIn();
    // Lists the actual class of each child in child order, so two equal lists mean the same pieces
    // built in the same order. The names are compared only within one run, so their spelling does
    // not matter.
    auto typesOf = [](const engine::Node& layer) {
        std::vector<std::string> out;
        for (const auto& child : layer.getChildren()) out.push_back(typeid(*child).name());
        return out;
    };
    auto* eager = build(true, false, "Parent Home");
    // Has to be read before the getter below, which builds the hidden pieces and so changes the
    // count.
    const size_t frameOwn = eager->getOverlayLayer()->getChildrenCount();
    eager->getSideMenu();  // asks for one: every piece now
    const auto allAtOnce = typesOf(*eager->getOverlayLayer());
    ASSERT_GT(allAtOnce.size(), frameOwn + 2) << "two menus and the panels";

    auto* staged = build(true, false, "Parent Home");
    std::vector<size_t> counts{staged->getOverlayLayer()->getChildrenCount()};
    // One frame per hidden piece and two to spare. With 2 children of the frame's own and 9 in
    // all, that is 7 + 2 = 9 frames. The spare frames would also reveal a piece built once too
    // often.
    for (size_t i = 0; i < allAtOnce.size() - frameOwn + 2; ++i) {
        driver.frame();
        counts.push_back(staged->getOverlayLayer()->getChildrenCount());
    }
    EXPECT_EQ(counts.front(), frameOwn) << "nothing of them in the entry frame";
    // A frame may add nothing or one piece: going from 4 to 5 passes, from 4 to 6 fails.
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i], counts[i - 1] + 1) << "frame " << i << " built more than one piece";
    EXPECT_EQ(typesOf(*staged->getOverlayLayer()), allAtOnce);

    struct FirstTap {
        const char* what;
        void (StyleNode::*open)(engine::Node*);
        // Tells whether the tapped thing is open: the menus by being visible, the boxes by being
        // out.
        std::function<bool(StyleNode&)> opened;
    };
    const FirstTap taps[] = {
        {"the side menu", &StyleNode::openSideMenu,
         [](StyleNode& s) { return s.getSideMenu()->isVisible(); }},
        {"the settings menu", &StyleNode::openSettings,
         [](StyleNode& s) { return s.getSettingsMenu()->isVisible(); }},
        {"the credits", &StyleNode::openCredits, [](StyleNode& s) { return s.getCreditsBox()->getIsOut(); }},
        {"the log-out question", &StyleNode::settingsMenuExit,
         [](StyleNode& s) { return s.getLogoutBox()->getIsOut(); }},
    };
    // A new screen for each pair, so the tap meets the building at different stages, from nothing
    // built at 0 frames onwards.
    for (const FirstTap& tap : taps)
        for (int frames : {0, 1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(tap.what) + " tapped " + std::to_string(frames) +
                         " frames after the entry");
            auto* screen = build(true, false, "Parent Home");
            driver.frames(frames);
            (screen->*tap.open)(screen);
            driver.seconds(0.5);
            // The getters used here can build missing pieces themselves, but building leaves a
            // piece hidden, so a true result still proves that the tap opened it.
            EXPECT_TRUE(tap.opened(*screen));
            // The tap has to complete what was missing without building the finished pieces twice
            // or in another order.
            EXPECT_EQ(typesOf(*screen->getOverlayLayer()), allAtOnce);
        }
}

// The frame's own touch rule on a screen just entered: the side menu, not built yet, opens on the first
// tap of the top bar's left quarter.
TEST_F(MenuActionsTest, TheTopBarsFirstTapInTheEntryFrameOpensTheSideMenu) {
    // No frame runs between this and the tap, so the staged building has not begun.
    auto* screen = build(false, true, "Goals");
    // Goes through touch instead of calling the handler. x is 0.2 * 540 = 108, inside the left
    // quarter that ends at 135; y counts from the bottom, which puts the tap halfway down the top
    // bar. The result says whether the touch was taken.
    EXPECT_TRUE(touch.tap({0.2f * 540, 960 - 0.5f * UITools::getTopBarHeight()}));
    driver.seconds(0.3);
    EXPECT_TRUE(screen->getSideMenu()->isVisible());
    // Visible alone is not enough: the menu must also have slid in from the left edge.
    EXPECT_GT(screen->getSideMenu()->getPositionX(), 0.f);
}
