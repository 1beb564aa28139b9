// The parent's hub: the first-visit loads, the three buttons and their texts, where each button leads,
// and which notifications are counted.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "api/CWResourceData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/LoginData.h"
#include "api/MessageData.h"
#include "api/NotificationData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "engine/base/Clock.h"
#include "engine/base/WorkerPool.h"
#include "engine/platform/Settings.h"
#include "engine/render/Font.h"
#include "engine/scene/Label.h"
#include "screens/home/ParentLandingScene.h"
#include "shell/SceneManager.h"
#include "shell/frame/PlaceholderScreen.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "support/TouchInjector.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/overlays/panels/NoPlayersOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/DescriptiveQuickButton.h"
#include "ui/widgets/host/ZovozIdoveButton.h"

using namespace engine;

namespace {

// Builds a record with just the three fields these tests need. The hidden flag is text, and its
// spelling matters: the cases below treat exactly "False" as a shown child, while "True" and the
// lower-case "false" both leave the child out. Keep the capital letter unless a case is about that
// difference.
std::shared_ptr<PlayerData> player(const std::string& id, const std::string& name,
                                   const std::string& hidden) {
    auto p = std::make_shared<PlayerData>();
    p->id = id;
    p->playername = name;
    p->hidden = hidden;
    return p;
}

// Each test shows the hub on its own model and scripted answers. Members used here but not
// declared, such as the service, the driver and the touch injector, come from ScreenTest, so its
// SetUp has to run first and its TearDown last.
class ParentLandingSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The builder has to be registered before a test shows "Parent Home". Destinations such as
        // "Parent Bank" get none here, and the tests recognise them by their PlaceholderScreen
        // title.
        testkit::setScreenBuilder("Parent Home", [] { return ParentLandingScene::scene(); });
        signIn("Pat");
        // Empty but successful answers for both first-visit loads, so a test that doesn't care
        // about loading still gets a built hub. Tests about failure replace an answer after SetUp.
        service.on("getgamedata", R"({"status":"success","gamedata":[]})");
        service.on("gettransactions", R"({"status":"success","transactions":[]})");
        GlobalConfigs::SYNC_ENABLED = false;
    }
    void TearDown() override {
        // The flag is a static shared by the whole test program. One test raises it, so it is
        // lowered again here as well as in SetUp, otherwise the next test would start with account
        // linking on.
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    // Whole seconds since the epoch, the unit in which the load stamp is compared. It reads Clock,
    // so the comparison uses the engine's notion of wall time.
    static long now() {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::seconds>(Clock::wallNow().time_since_epoch()).count());
    }
    // The parent's own record, hidden, and the children given.
    void setPlayers(std::vector<std::shared_ptr<PlayerData>> children) {
        // The list is built afresh and replaces the model's, so a round of a table test sees just
        // its own children and nothing from the round before. The parent's record comes first with
        // "True", which keeps it out of the shown children.
        RecordList<PlayerData> players{player("1", "7", "True")};
        for (auto& c : children) players.push_back(c);
        dm->apply([&](DataModel& m) { m.players = players; });
    }
    // The usual way to a finished hub: show it, let the first poll run, wait for the text layout,
    // then give it one tick to build the buttons. A null from show skips all that and is handed
    // back, so callers assert on the result before using it.
    ParentLandingScene* showHub() {
        auto* hub = show<ParentLandingScene>("Parent Home");
        if (hub) {
            driver.frames(15);  // the first poll
            // The buttons are built at the tick after a worker laid their texts out.
            engine::WorkerPool::shared().waitUntilIdle();
            driver.frames(1);
        }
        return hub;
    }
    std::string runningTitle() {
        // Anything that is not a PlaceholderScreen gives an empty title. While the hub itself is
        // still up the waits below therefore keep waiting instead of matching by accident.
        auto* shown = dynamic_cast<PlaceholderScreen*>(shownScreen());
        return shown ? shown->getTitle() : "";
    }
    bool labelShown(const std::string& text) {
        // The whole text must match, not a part of it, and the label must be among those currently
        // visible.
        for (const auto& l : visibleLabels())
            if (l.text == text)
                return true;
        return false;
    }
};

TEST_F(ParentLandingSceneTest, LoadsThePlayersDataOnlyWhileTheStampIsZero) {
    setPlayers({player("2", "Ada", "False")});
    dm->apply([](DataModel& m) {
        auto n = std::make_shared<NotificationData>();
        // The id that the second load has to ask for. It reappears below as the request's
        // "transactionids" field, which shows that the request is made from the notifications held
        // in the model.
        n->transactionid = "41";
        n->playerid = "2";
        m.userNotifications = {n};
    });
    // Zero marks the data as never loaded, and that is what makes this visit send its two
    // requests. It has to be set before the hub is shown.
    dm->setLastPlayerUpdateTime(0);
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(service.count("getgamedata"), 1u);
    ASSERT_EQ(service.count("gettransactions"), 1u);
    EXPECT_EQ(service.last("gettransactions").field("transactionids"), "41");
    // A successful load writes the current time into the stamp. Two seconds of slack cover the
    // clock moving on between the load and this check.
    EXPECT_NEAR(dm->getLastPlayerUpdateTime(), now(), 2);
    ASSERT_TRUE(hub->getBankButton() && hub->getChoresButton() && hub->getResourcesButton());

    // A later visit builds at once from the model.
    service.clearRequests();
    // The stamp is left as the first visit wrote it, not zero, so this visit must send neither
    // request and still have its buttons.
    hub = showHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(service.count("getgamedata"), 0u);
    EXPECT_EQ(service.count("gettransactions"), 0u);
    EXPECT_TRUE(hub->getBankButton() && hub->getChoresButton() && hub->getResourcesButton());
}

// The loads start on the shown hub, so the switch cannot clear their failure; the failure drops the
// hub's own follower and nothing another part of the app queued behind it.
TEST_F(ParentLandingSceneTest, AFailedFirstLoadBuildsNothingAndDropsOnlyItsOwnFollower) {
    setPlayers({player("2", "Ada", "False")});
    dm->setLastPlayerUpdateTime(0);
    // Replaces the successful answer from SetUp, so the first of the two loads fails and the
    // second, which depends on it, must not be sent.
    service.on("getgamedata", R"({"status":"error","message":"Server busy"})");
    service.on("addnotification", R"({"status":"success"})");
    // Uses show and not showHub, whose frames would already run the poll and the loads before the
    // unrelated action below could be queued behind them.
    auto* hub = show<ParentLandingScene>("Parent Home");
    ASSERT_TRUE(hub);
    dm->queueDataAction(DM_ACTION(addNotification), {"Ada", "Player", "", "Hello", "Request", ""}, 2);
    settle();
    EXPECT_EQ(service.count("getgamedata"), 1u);
    EXPECT_EQ(service.count("gettransactions"), 0u) << "the follower of the failed load is dropped";
    EXPECT_EQ(service.count("addnotification"), 1u) << "another's action still runs";
    // The three pointers are joined with "or", so a single button built from the failed load would
    // make this fail.
    EXPECT_FALSE(hub->getBankButton() || hub->getChoresButton() || hub->getResourcesButton());
    // The stamp stays zero, which means a later visit counts as the first again and asks for the
    // data once more.
    EXPECT_EQ(dm->getLastPlayerUpdateTime(), 0);
    EXPECT_EQ(shownScreen(), hub);
}

TEST_F(ParentLandingSceneTest, TheKidWordFollowsTheShownChildren) {
    struct Case {
        std::vector<std::string> hidden;
        const char* word;
    };
    // The word turns plural at two shown children. {"False", "false"} has one exact "False" and
    // stays "child"; {"True", "False", "False"} has three children but two shown ones and becomes
    // "children"; an empty family also reads "child".
    const Case cases[] = {{{}, "child"},
                          {{"False"}, "child"},
                          {{"False", "false"}, "child"},
                          {{"False", "False"}, "children"},
                          {{"True", "False", "False"}, "children"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + std::to_string(c.hidden.size()));
        std::vector<std::shared_ptr<PlayerData>> kids;
        // Ids start at 10, so they can't collide with the parent's id "1" that setPlayers puts at
        // the head of the list.
        for (size_t i = 0; i < c.hidden.size(); ++i)
            kids.push_back(player(std::to_string(10 + i), "Kid" + std::to_string(i), c.hidden[i]));
        setPlayers(kids);
        // A stamp other than zero skips the loads, so the texts come from the children just put
        // into the model.
        dm->setLastPlayerUpdateTime(1);
        auto* hub = showHub();
        ASSERT_TRUE(hub && hub->getBankButton() && hub->getChoresButton());
        const std::string word = c.word;
        EXPECT_EQ(hub->getBankButton()->getDescriptionLabel()->getString(),
                  "Manage your " + word + "'s accounts here!");
        EXPECT_EQ(hub->getChoresButton()->getDescriptionLabel()->getString(),
                  "Assign your " + word + "'s chores here!");
    }
}

TEST_F(ParentLandingSceneTest, OnlyAnExactOneTurnsTheAccountLinkOn) {
    struct Case {
        const char* sync;
        const char* title;
    };
    // The login's text is compared as it stands: "01" and " 1" would both read as the number one,
    // yet they keep the plain "Accounts" title.
    const Case cases[] = {
        {"1", "Account Link"}, {"0", "Accounts"}, {"", "Accounts"}, {"01", "Accounts"}, {" 1", "Accounts"}};
    // Two shown children, so both descriptions say "children's" and the cases differ by the link
    // setting alone.
    setPlayers({player("2", "Ada", "False"), player("3", "Ben", "False")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sync);
        // The login is changed before the hub is shown, because the title and description are
        // checked on the hub built afterwards.
        SceneManager::updateCurrentLogin([&](LoginData& l) { l.sync_enabled = c.sync; });
        dm->setLastPlayerUpdateTime(1);
        auto* hub = showHub();
        ASSERT_TRUE(hub && hub->getBankButton());
        EXPECT_EQ(hub->getBankButton()->getLabelText(), c.title);
        const std::string description = std::string(c.title) == "Account Link"
                                            ? "Link your children's accounts here!"
                                            : "Manage your children's accounts here!";
        EXPECT_EQ(hub->getBankButton()->getDescriptionLabel()->getString(), description);
    }
}

TEST_F(ParentLandingSceneTest, ShowsTheGreetingAndThreeButtonsInsideTheWindow) {
    setPlayers({player("2", "Ada", "False"), player("3", "Ben", "False")});
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    driver.frames(30);
    EXPECT_TRUE(labelShown("Hi, Pat!"));
    for (const char* title : {"Accounts", "Chores", "Resources"}) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(labelShown(title));
    }
    EXPECT_TRUE(
        labelShown("Learn more about what " + SceneManager::getBankBrandDisplay() + " has to offer!"));
    // One under the other, 1.55 button heights apart, with a wider gap above Chores for its tip.
    const float bh = 0.15f * UITools::getScaleScreen().height;
    // Accounts lies above Chores and y grows upwards, so the difference is positive. With a scaled
    // height of 960 a button height would be 144, giving gaps of 273.6 above Chores and 223.2
    // above Resources; half a unit is allowed for rounding.
    EXPECT_NEAR(hub->getBankButton()->getPositionY() - hub->getChoresButton()->getPositionY(), 1.9f * bh,
                0.5f);
    EXPECT_NEAR(hub->getChoresButton()->getPositionY() - hub->getResourcesButton()->getPositionY(),
                1.55f * bh, 0.5f);
    const Rect window(0, 0, 540, 960);
    // The casts give the braced list a single element type, so the loop can treat the three
    // buttons alike. Passing the button to visibleLabels limits the check to that button's own
    // labels.
    for (auto* b : {static_cast<Node*>(hub->getBankButton()), static_cast<Node*>(hub->getChoresButton()),
                    static_cast<Node*>(hub->getResourcesButton())}) {
        for (const auto& l : visibleLabels(b)) {
            SCOPED_TRACE(l.text);
            // A title's box is as wide as the button and starts at its middle; its left-aligned text
            // starts inside.
            EXPECT_TRUE(window.containsPoint(l.box.origin) &&
                        window.containsPoint({l.box.getMinX(), l.box.getMaxY()}));
        }
    }
}

TEST_F(ParentLandingSceneTest, AccountsWithoutSyncOpensTheParentBank) {
    setPlayers({player("2", "Ada", "False")});
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    // The callback is called directly and accepts a null sender, so this test is about where the
    // button leads and not about hit testing; real taps have a test of their own further down.
    hub->menuBankCallback(nullptr);
    EXPECT_TRUE(hub->getIsLeaving());
    // A second press while the hub is already leaving must not upset the switch under way.
    hub->menuBankCallback(nullptr);
    driver.until([&] { return runningTitle() == "Parent Bank"; }, 2.0);
    EXPECT_EQ(runningTitle(), "Parent Bank");
    // SetUp left account linking off, so the way to the bank must not ask for credentials.
    EXPECT_EQ(service.count("getcredentials"), 0u);
}

TEST_F(ParentLandingSceneTest, AccountsWithSyncLoadsTheCredentialsFirst) {
    struct Case {
        const char* answer;
        bool syncAfter;
    };
    // Both answers lead to the bank screen. What differs is the flag afterwards: success keeps
    // linking on, an error switches it off, so a failed credentials load doesn't block the parent.
    const Case cases[] = {{R"({"status":"success","code":200,"data":[]})", true},
                          {R"({"status":"error","code":500})", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        service.on("getcredentials", c.answer);
        // Requests of the previous round are dropped, otherwise the count of exactly one below
        // would fail in the second round.
        service.clearRequests();
        setPlayers({player("2", "Ada", "False")});
        dm->setLastPlayerUpdateTime(1);
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        // Raised once the hub is up and right before the press, since it is the press that has to
        // act on it. It must be set again in each round because the error case lowers it.
        GlobalConfigs::SYNC_ENABLED = true;
        hub->menuBankCallback(nullptr);
        driver.until([&] { return runningTitle() == "Parent Bank"; }, 3.0);
        EXPECT_EQ(runningTitle(), "Parent Bank");
        EXPECT_EQ(service.count("getcredentials"), 1u);
        EXPECT_EQ(GlobalConfigs::SYNC_ENABLED.load(), c.syncAfter);
        // Removes an error the answer may have left behind, so that it doesn't reach the next
        // round or the teardown.
        dm->clearError();
    }
}

TEST_F(ParentLandingSceneTest, AccountsWaitsForAnEmptyQueue) {
    setPlayers({player("2", "Ada", "False")});
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    // Actions queued and not yet run (the worker takes them on the next frames).
    dm->queueDataAction(DM_ACTION(loadGameData), {}, 1);
    // The premise of the test: no frame may run between queueing and pressing, or the queue would
    // drain and the press would rightly leave the hub.
    ASSERT_FALSE(dm->getActionQueueEmpty());
    hub->menuBankCallback(nullptr);
    EXPECT_FALSE(hub->getIsLeaving());
    // Lets the queued load finish inside this test.
    settle();
}

TEST_F(ParentLandingSceneTest, WithoutAShownChildAccountsAndChoresOpenTheNoPlayersPanel) {
    // There is a child in the list, but the lower-case "false" doesn't count as shown, so the hub
    // behaves as if the parent had no children.
    setPlayers({player("2", "Ada", "false")});
    auto* hub = showHub();
    ASSERT_TRUE(hub && hub->getNoPlayersBox());
    EXPECT_FALSE(hub->getNoPlayersBox()->getIsOut());
    hub->menuBankCallback(nullptr);
    driver.frames(30);
    EXPECT_TRUE(hub->getNoPlayersBox()->getIsOut());
    EXPECT_FALSE(hub->getIsLeaving());
    // Puts the panel away before the Chores press. Without this the last check would pass on the
    // panel that Accounts had opened.
    hub->getNoPlayersBox()->slideIn();
    driver.frames(30);
    hub->menuChoresCallback(nullptr);
    driver.frames(30);
    EXPECT_TRUE(hub->getNoPlayersBox()->getIsOut());
    EXPECT_FALSE(hub->getIsLeaving());
}

// The frame that builds the hub from its data measures no glyph on the engine thread: a worker laid out
// the buttons', the first-visit tip's and the no-child box's texts ahead (the fonts opened afresh
// here). The tip and the box then show their texts and take their first taps.
TEST_F(ParentLandingSceneTest, TheHubsTextsAreLaidOutAheadAndTheTipAndTheNoChildBoxTakeTheFirstTap) {
    // Counts how often the "New Player" screen is asked for. The builder below returns an empty
    // pointer, since the test needs the request and not the screen. The lambda holds a reference
    // to this local.
    int newPlayer = 0;
    testkit::setScreenBuilder("New Player", [&] {
        ++newPlayer;
        return std::shared_ptr<engine::Scene>();
    });
    setPlayers({player("2", "Ada", "false")});
    dm->setLastPlayerUpdateTime(1);  // no load: the hub is built from the data held
    // Glyph sizes and label fits kept from earlier tests would make the count below zero whatever
    // the hub did. Both stores are emptied so that the texts really have to be measured again.
    engine::FontCache::getInstance().reset();
    engine::Label::forgetFits();
    // Shown at once, so the frames before the data are seen one by one.
    auto scene = ParentLandingScene::scene();
    ASSERT_NE(scene, nullptr);
    driver.director().replaceScene(scene);
    auto* hub = dynamic_cast<ParentLandingScene*>(shownScreen());
    ASSERT_NE(hub, nullptr);
    size_t buildMeasured = 0;
    // The loop ends as soon as the Chores button exists, so buildMeasured keeps the figure of the
    // very frame that built the hub and not of a later, idle one. The limit of 120 frames stops it
    // when the button never appears.
    for (int frame = 0; frame < 120 && !hub->getChoresButton(); ++frame) {
        // The worker's layout is in before the frame that builds from it.
        engine::WorkerPool::shared().waitUntilIdle();
        // The counter runs on across frames, so the frame's share is the difference between the
        // readings before and after it.
        const size_t before = engine::Font::engineThreadMeasures();
        driver.frame();
        buildMeasured = engine::Font::engineThreadMeasures() - before;
    }
    ASSERT_NE(hub->getChoresButton(), nullptr);
    EXPECT_EQ(buildMeasured, 0u) << "glyphs measured on the engine thread in the frame that built the hub";

    // Through a screen switch, which puts the tips over the new screen.
    hub = showHub();
    ASSERT_NE(hub, nullptr);

    auto tips = TipManager::getInstance()->getShownTips();
    ASSERT_EQ(tips.size(), 1u);
    const auto tip = tips.front();
    EXPECT_EQ(tip->getTitleLabel()->getString(), TipPopUpBox::kTitle);
    EXPECT_NE(tip->getTextLabel()->getString().find("Try issuing chores"), std::string::npos);
    // A touch at the cross's centre goes through the real input path, so it also shows that
    // nothing lying above the tip swallows the first tap.
    EXPECT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*tip->getCloseButton())));
    driver.seconds(1.0);
    EXPECT_EQ(tip->getParent(), nullptr) << "the cross closed it";
    // Closing the tip records its key in the settings. The default is false, so a key that was
    // never written fails the check.
    EXPECT_TRUE(engine::Settings::shared()->getBool(tip->getKeyToCheck(), false));

    auto* box = hub->getNoPlayersBox();
    ASSERT_NE(box, nullptr);
    // A node's position is given in its parent's space, which is why the parent does the
    // conversion to world coordinates.
    ASSERT_TRUE(touch.tap(
        hub->getBankButton()->getParent()->convertToWorldSpace(hub->getBankButton()->getPosition())));
    driver.seconds(1.0);
    EXPECT_TRUE(box->getIsOut());
    EXPECT_TRUE(labelShown("Oops! Not yet!"));
    EXPECT_EQ(box->getMessageLabel()->getString(), NoPlayersOB::messageFor(SceneManager::getIsCreditUnion()));
    ASSERT_NE(box->getNewPlayerButton(), nullptr);
    auto* button = box->getNewPlayerButton();
    // The hit rectangle, unlike a position, is in the button's own space, so here the button
    // itself converts its middle point.
    const Rect hit = button->getHitRect();
    EXPECT_TRUE(touch.tap(button->convertToWorldSpace({hit.getMidX(), hit.getMidY()})));
    // Waits for the request to arrive; the check for exactly one then shows that a single tap asks
    // for the screen once.
    driver.until([&] { return newPlayer > 0; }, 2.0);
    EXPECT_TRUE(box->getPressed());
    EXPECT_EQ(newPlayer, 1);
}

TEST_F(ParentLandingSceneTest, ChoresGoesToApprovalWhenTasksWait) {
    struct Case {
        const char* status;
        bool badge;
        const char* destination;
    };
    // Both rounds use the same active chore and the same long past date, so the occurrence's
    // status alone decides. "Submitted" waits for the parent, raises the badge and leads to
    // approval; "Approved" needs nothing more and leads to management.
    const Case cases[] = {{"Submitted", true, "Parent Chores"},
                          {"Approved", false, "Parent Chores Management"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        setPlayers({player("2", "Ada", "False")});
        dm->apply([&](DataModel& m) {
            auto chore = std::make_shared<ChoreData>();
            chore->id = "c1";
            chore->status = "Active";
            auto occurrence = std::make_shared<ChoreTransactionData>();
            occurrence->id = "o1";
            occurrence->choreid = "c1";
            occurrence->playerid = "2";
            occurrence->status = c.status;
            occurrence->date = "2000-01-01";
            // One occurrence object is shared by the chore's own list and the model's flat list,
            // so the two can't disagree about its status.
            chore->activechores = {occurrence};
            m.userChores = {chore};
            m.choreTransactions = {occurrence};
        });
        dm->setLastPlayerUpdateTime(1);
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->getHasTasks(), c.badge);
        // The badge is looked up by name in the frame layer, so the drawn mark is checked against
        // the hub's own flag.
        EXPECT_EQ(hub->getFrameLayer()->getChildByName(UITools::alertTag) != nullptr, c.badge);
        hub->menuChoresCallback(nullptr);
        driver.until([&] { return runningTitle() == c.destination; }, 2.0);
        EXPECT_EQ(runningTitle(), c.destination);
    }
}

TEST_F(ParentLandingSceneTest, ResourcesGoesToTheListElseTheAddressElseNowhere) {
    // The three steps run on one hub and in this order: the first two must leave it in place, and
    // only the last one switches the screen.
    setPlayers({player("2", "Ada", "False")});
    dm->setLastPlayerUpdateTime(1);

    // No records and no address: only the click.
    SceneManager::updateCurrentLogin([](LoginData& l) { l.resources = ""; });
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    hub->menuResourcesCallback(nullptr);
    EXPECT_TRUE(browser->opened().empty());
    EXPECT_FALSE(hub->getIsLeaving());

    // The login's address.
    SceneManager::updateCurrentLogin([](LoginData& l) { l.resources = "https://example.org/kids"; });
    // The address is changed after the hub was built, so this press passes only if the login is
    // read at the time of the press.
    hub->menuResourcesCallback(nullptr);
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://example.org/kids"});
    EXPECT_FALSE(hub->getIsLeaving());

    // Records in the model: the list.
    dm->apply([](DataModel& m) {
        auto r = std::make_shared<CWResourceData>();
        r->title = "Saving";
        m.resources = {r};
    });
    // The address is still set here. Records win over it: the list opens, and the browser's count
    // stays at the one page from the step before.
    hub->menuResourcesCallback(nullptr);
    driver.until([&] { return runningTitle() == "Resources"; }, 2.0);
    EXPECT_EQ(runningTitle(), "Resources");
    EXPECT_EQ(browser->opened().size(), 1u);
}

TEST_F(ParentLandingSceneTest, CountsNewNotificationsOfShownPlayersOnly) {
    setPlayers({player("2", "Ada", "False"), player("3", "Cal", "True")});
    dm->apply([](DataModel& m) {
        auto make = [](const char* status, const char* playerid) {
            auto n = std::make_shared<NotificationData>();
            n->status = status;
            n->playerid = playerid;
            return n;
        };
        // Two of the six count: the first and the last. The others fall out because "99" is no
        // player in the model, "3" is hidden, "Approved" is not new, and "new" differs from "New"
        // by its capital.
        m.userNotifications = {make("New", "2"),      make("New", "99"), make("New", "3"),
                               make("Approved", "2"), make("new", "2"),  make("New", "2")};
    });
    dm->setLastPlayerUpdateTime(1);
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNotifCount(), 2);
    EXPECT_TRUE(hub->getHasNotifs());

    // Replaces the list with a single new notification for an unknown player, so the count has to
    // fall to zero and the flag with it.
    dm->apply([](DataModel& m) {
        auto n = std::make_shared<NotificationData>();
        n->status = "New";
        n->playerid = "99";
        m.userNotifications = {n};
    });
    hub = showHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNotifCount(), 0);
    EXPECT_FALSE(hub->getHasNotifs());
}

TEST_F(ParentLandingSceneTest, ActiveChoresCountOnlyWaitingOccurrencesOfShownChildren) {
    // The method under test is handed its chores but no players, so the shown and hidden children
    // have to be in the model beforehand.
    setPlayers({player("2", "Ada", "False"), player("3", "Cal", "True")});
    dm->setLastPlayerUpdateTime(1);
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    auto occurrence = [](const char* status, const char* date, const char* playerid) {
        auto o = std::make_shared<ChoreTransactionData>();
        o->status = status;
        o->date = date;
        o->playerid = playerid;
        return o;
    };
    auto active = std::make_shared<ChoreData>();
    active->status = "Active";
    // For the shown child "2" the submitted occurrence counts even though its date is far ahead,
    // and the assigned one counts because its date has passed. The assigned one of 2999 isn't due,
    // "3" is hidden and "Approved" is done, so this chore gives 2.
    active->activechores = {
        occurrence("Submitted", "2999-01-01", "2"), occurrence("Assigned", "2000-01-01", "2"),
        occurrence("Assigned", "2999-01-01", "2"), occurrence("Submitted", "2000-01-01", "3"),
        occurrence("Approved", "2000-01-01", "2")};
    // Its submitted occurrence would count under an active chore, so the total of 2 also shows
    // that an inactive chore is skipped whole. The null entry in the call must be passed over
    // without harm.
    auto inactive = std::make_shared<ChoreData>();
    inactive->status = "Inactive";
    inactive->activechores = {occurrence("Submitted", "2000-01-01", "2")};
    EXPECT_EQ(hub->hasActiveChores({active, inactive, nullptr}), 2);
}

TEST_F(ParentLandingSceneTest, TappingTheButtonsLeadsWhereTheyPoint) {
    struct Case {
        const char* button;
        const char* destination;
    };
    const Case cases[] = {
        {"Accounts", "Parent Bank"}, {"Chores", "Parent Chores Management"}, {"Resources", "Resources"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The model is filled again in each round, because the round before ended on another
        // screen.
        setPlayers({player("2", "Ada", "False")});
        dm->apply([](DataModel& m) {
            auto r = std::make_shared<CWResourceData>();
            r->title = "Saving";
            m.resources = {r};
        });
        dm->setLastPlayerUpdateTime(1);
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        TipManager::getInstance()->clearAllShownTips();  // the first-visit tip lies over the buttons
        driver.frames(30);
        // The casts bring the pointers to one type, which the conditional expression needs.
        Node* target = std::string(c.button) == "Accounts" ? static_cast<Node*>(hub->getBankButton())
                       : std::string(c.button) == "Chores" ? static_cast<Node*>(hub->getChoresButton())
                                                           : static_cast<Node*>(hub->getResourcesButton());
        ASSERT_TRUE(target);
        // The button's picture is centred on its position.
        EXPECT_TRUE(touch.tap(target->getParent()->convertToWorldSpace(target->getPosition())));
        driver.until([&] { return runningTitle() == c.destination; }, 2.0);
        EXPECT_EQ(runningTitle(), c.destination);
        // Sounds add up over the rounds, hence "at least one" and not an exact number.
        EXPECT_GE(effectsPlayed("menuclickv3.mp3"), 1u);
    }
}

TEST_F(ParentLandingSceneTest, TheMessageBubbleOpensTheMessageAndGlowsUntilSeen) {
    setPlayers({player("2", "Ada", "False")});
    dm->setLastPlayerUpdateTime(1);
    // No message: the bubble stays hidden.
    auto* hub = showHub();
    ASSERT_TRUE(hub && hub->getQCButton());
    EXPECT_FALSE(hub->getQCButton()->isVisible());

    // The id matters as much as the text: it is what gets stored as seen once the message has been
    // opened.
    auto message = std::make_shared<MessageData>();
    message->id = "m9";
    message->message = "Chores pay double this week.";
    dm->apply([&](DataModel& m) { m.message = message; });
    hub = showHub();
    ASSERT_TRUE(hub && hub->getQCButton() && hub->getQCBox());
    EXPECT_TRUE(hub->getQCButton()->isVisible());
    EXPECT_TRUE(hub->getQCButton()->getGlow());
    const Rect bubble = worldBox(*hub->getQCButton());
    // Checks that the bubble's centre is inside the window; its edges may reach beyond.
    EXPECT_TRUE(Rect(0, 0, 540, 960).containsPoint({bubble.getMidX(), bubble.getMidY()}));
    hub->showZovozIdoveCallback(hub->getQCButton());
    driver.frames(60);
    EXPECT_TRUE(hub->getQCBox()->getIsShown());
    EXPECT_TRUE(labelShown("Chores pay double this week."));
    EXPECT_GE(effectsPlayed("menuswipe.mp3"), 1u);
    // The same callback opens and closes the message, so the second call is the way back.
    hub->showZovozIdoveCallback(hub->getQCButton());
    driver.frames(60);
    EXPECT_FALSE(hub->getQCBox()->getIsShown());

    // Once read, the next visit shows the bubble without its glow.
    EXPECT_EQ(Settings::shared()->getString(ZovozIdoveBox::seenKeyFor("7"), ""), "m9");
    // Built anew from the same message. Its id now equals the stored one, so the bubble stays
    // visible and loses its glow.
    hub = showHub();
    ASSERT_TRUE(hub && hub->getQCButton());
    EXPECT_TRUE(hub->getQCButton()->isVisible());
    EXPECT_FALSE(hub->getQCButton()->getGlow());
}

}  // namespace
