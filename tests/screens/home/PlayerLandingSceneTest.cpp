// The child's hub against the real data manager and the loopback service: the captions of the six
// sections, the once-per-child load, the bank entry, the refresh, the birthday greeting, the goal
// certificates and the account-sync warning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/home/PlayerLandingScene.h"
#include "screens/home/SyncIssuePrompt.h"
#include "shell/SceneManager.h"
#include "support/SceneTree.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/notices/NotificationSlideoutBox.h"
#include "ui/overlays/panels/BirthdayOverlayBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/sheets/GoalMetFOO.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"

using namespace engine;

namespace {

// A bare success without data, enough for requests whose answer the test doesn't look at.
constexpr const char* kOk = R"({"status":"success","code":200})";

// Wraps one JSON object as the single row of a successful answer. The row is inserted as it is, so
// it must be a complete object: "{}" gives "data":[{}], an empty bundle and not an empty list.
std::string rowAnswer(const std::string& row) {
    return R"({"status":"success","code":200,"execution_time":"0.5","data":[)" + row + "]}";
}

// What the service holds for the family and for the child Ada (id "2"); today is 2017-06-15.
struct Family {
    // A run of fields without braces, since load puts it inside the child's object right after a
    // comma. It must hold at least one field and neither start nor end with a comma, or the whole
    // answer stops being valid JSON.
    std::string player = R"("syncname":"","birthday":"0000-01-01","accounts":[
        {"type":"Savings","balance":"12.50","goal":"","ytdbalance":"0.00"}])";
    // Unlike the player's fields this is a complete JSON array, which the chore and occurrence
    // helpers fill.
    std::string chores = "[]";
    // A complete JSON object, used as the row of the child's own bundle.
    std::string playerHome = "{}";
};

// Tests describe the data as a Family and go through load, which brings it in by the real loading
// path, and then showHub. Where the link status or flag matters, it is set between the two.
class PlayerLandingSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Player Home", [] { return PlayerLandingScene::scene(); });
        signIn("Pat");
        // This name is what the sync warning later puts in front of "not responding".
        SceneManager::updateCurrentLogin([](LoginData& l) { l.ebanking_name = "NetTeller"; });
        GlobalConfigs::SYNC_ENABLED = false;
    }
    void TearDown() override {
        // The flag is shared by the whole test program, so a test that raised it must not pass it
        // on.
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }

    // Loads the family's home bundle, makes Ada current with nothing of hers loaded yet and scripts
    // her home bundle.
    void load(const Family& family) {
        // With the default Family the row reads
        // {"players":[{"id":"2",...,"hidden":"False","syncname":"",...}],"chores":[]}. The comma
        // before the inserted fields is written here, which is why they may not bring their own.
        service.on("gethome", rowAnswer(R"({"players":[{"id":"2","playername":"Ada","hidden":"False",)" +
                                        family.player + "}],\"chores\":" + family.chores + "}"));
        service.on("getplayerhome", rowAnswer(family.playerHome));
        // As the home screen does when it is shown again.
        dm->queueDataAction(DM_ACTION(deleteAllPlayer), {}, 0);
        // Queued behind the delete, so the old player data is gone before the new family arrives;
        // settle then runs both.
        dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
        ASSERT_TRUE(settle());
        // The record can be looked up only once the family is in. The second settle lets anything
        // this change sets going finish before the stamp is reset.
        dm->setCurrentPlayer(dm->getPlayerDataByName("Ada"));
        ASSERT_TRUE(settle());
        // Done last, so nothing run above can overwrite it. The next show then counts as this
        // child's first and loads her bundle.
        dm->setLastPlayerUpdateTime(0);
    }
    PlayerLandingScene* showHub() {
        auto* hub = show<PlayerLandingScene>("Player Home");
        if (hub)
            driver.frames(15);  // the first poll
        return hub;
    }
    PlayerLandingScene* showHubFor(const Family& family) {
        load(family);
        return showHub();
    }
    static std::string caption(PlayerLandingScene& hub, const std::string& name) {
        auto* label = hub.getCaption(name);
        return label ? label->getString() : "<none>";
    }
    // Looks only at the section's direct children and returns the first labelled button, or null
    // when the section was not built. Callers have to check before they use it.
    static LabeledButton* button(PlayerLandingScene& hub, const std::string& name) {
        Node* section = hub.getSection(name);
        if (!section)
            return nullptr;
        for (const auto& child : section->getChildren())
            if (auto* b = dynamic_cast<LabeledButton*>(child.get()))
                return b;
        return nullptr;
    }
    // Used both to prove that no section exists after a failed load and to compare the sections
    // pairwise. The loops there count to 6, so a section added here needs that bound changed too.
    static constexpr const char* kSections[] = {
        PlayerLandingScene::kBankName,    PlayerLandingScene::kGamesName,
        PlayerLandingScene::kChoresName,  PlayerLandingScene::kGoalsName,
        PlayerLandingScene::kLessonsName, PlayerLandingScene::kAchievementsName};
};

// ---- Captions ------------------------------------------------------------------------------------

std::string chore(const std::string& status, const std::string& occurrences) {
    // The id comes from the status, for instance "cActive", so two chores of the same status in
    // one family would share it. The occurrences go in as ready, comma-separated objects.
    return R"({"id":"c)" + status + R"(","playerid":"2","status":")" + status + R"(","activechores":[)" +
           occurrences + "]}";
}

// The id comes from the date, for instance "o2017-06-15", and the child is fixed to "2", the id
// load gives to Ada.
std::string occurrence(const std::string& status, const std::string& date) {
    return R"({"id":"o)" + date + R"(","playerid":"2","status":")" + status + R"(","date":")" + date +
           R"("})";
}

// Each quiz is a JSON text stored inside a JSON string, hence the escaped quotes. The constant has
// no outer braces, so a case can add the child's results behind it. Three lessons make the "/3" of
// the caption.
constexpr const char* kLessons = R"("lessons":[
    {"id":"l1","name":"Coins","quiz":"[{\"question\":\"Q\",\"correct\":\"A\",\"wrong\":[\"B\"]}]"},
    {"id":"l2","name":"Banks","quiz":"[{\"question\":\"Q\",\"correct\":\"A\",\"wrong\":[\"B\"]}]"},
    {"id":"l3","name":"Taxes","quiz":"[{\"question\":\"Q\",\"correct\":\"A\",\"wrong\":[\"B\"]}]"}])";

// What the child sees of the hub once its first load is in: the greeting, the six sections and their
// captions, line by line.
TEST_F(PlayerLandingSceneTest, TheHubsSceneTreeIsAsExpected) {
    auto* hub = showHubFor(Family{});
    ASSERT_TRUE(hub);
    // Compares the whole dumped tree with the stored baseline "player-home", so any change to the
    // hub's nodes or texts has to be accompanied by a new baseline.
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*hub), "player-home"));
}

TEST_F(PlayerLandingSceneTest, CaptionsFollowTheModel) {
    struct Case {
        const char* what;
        Family family;
        const char* section;
        const char* expected;
    };
    // Starts from the default Family and applies one edit, so each case in the table states only
    // what differs from an ordinary child.
    auto with = [](auto edit) {
        Family f;
        edit(f);
        return f;
    };
    // The two accounts carry different figures on purpose: $250.00 and $300.00 can only come from
    // the linked account, $5.00 and $10.00 only from the child's own savings.
    const std::string linked = R"("syncname":"Youth Savings","accounts":[
        {"type":"Savings","balance":"5.00","goal":"10.00"},{"type":"Sync","balance":"250.00","goal":"300.00"}])";
    // The balance is shown as the stored text, not reformatted: "3.5" stays "$3.5". Only an empty
    // text or a missing account falls back to "$0.00".
    const Case cases[] = {
        {"balance as stored", Family{}, PlayerLandingScene::kBankName, "Savings: $12.50"},
        {"odd decimals kept",
         with([](Family& f) { f.player = R"("accounts":[{"type":"Savings","balance":"3.5"}])"; }),
         PlayerLandingScene::kBankName, "Savings: $3.5"},
        {"empty balance",
         with([](Family& f) { f.player = R"("accounts":[{"type":"Savings","balance":""}])"; }),
         PlayerLandingScene::kBankName, "Savings: $0.00"},
        {"no account at all", with([](Family& f) { f.player = R"("accounts":[])"; }),
         PlayerLandingScene::kBankName, "Savings: $0.00"},
        {"linked balance", with([&](Family& f) { f.player = linked; }), PlayerLandingScene::kBankName,
         "Savings: $250.00"},
        {"linked goal", with([&](Family& f) { f.player = linked; }), PlayerLandingScene::kGoalsName,
         "$300.00"},
        {"no goal", Family{}, PlayerLandingScene::kGoalsName, "Not set!"},
        {"a goal", with([](Family& f) {
             f.player = R"("accounts":[{"type":"Savings","balance":"1","goal":"45.00"}])";
         }),
         PlayerLandingScene::kGoalsName, "$45.00"},
        {"no points", Family{}, PlayerLandingScene::kGamesName, "Points: 0"},
        {"points", with([](Family& f) {
             f.playerHome = R"({"games":[{"gameid":"SnoutlyPoints","name":"SnoutlyPoints","value":"120"}]})";
         }),
         PlayerLandingScene::kGamesName, "Points: 120"},
        {"no chores at all", Family{}, PlayerLandingScene::kChoresName, "No tasks today!"},
        {"due today and rejected last week count", with([](Family& f) {
             // The assigned one is due today and counts, the rejected one counts although it is a
             // week old, and the submitted one is already with the parent and doesn't: 2.
             f.chores = "[" +
                        chore("Active", occurrence("Assigned", "2017-06-15") + "," +
                                            occurrence("Rejected", "2017-06-08") + "," +
                                            occurrence("Submitted", "2017-06-15")) +
                        "]";
         }),
         PlayerLandingScene::kChoresName, "Tasks today: 2"},
        {"tomorrow and yesterday do not", with([](Family& f) {
             // An assigned task counts on its own day only. With today at 2017-06-15, the dates
             // one day later and one day earlier both drop out.
             f.chores = "[" +
                        chore("Active", occurrence("Assigned", "2017-06-16") + "," +
                                            occurrence("Assigned", "2017-06-14")) +
                        "]";
         }),
         PlayerLandingScene::kChoresName, "No tasks today!"},
        {"an inactive chore never", with([](Family& f) {
             // Under an active chore these two would count, one as due today and one as rejected,
             // so the caption shows that the chore's own status is tested as well.
             f.chores = "[" +
                        chore("Inactive", occurrence("Assigned", "2017-06-15") + "," +
                                              occurrence("Rejected", "2017-06-01")) +
                        "]";
         }),
         PlayerLandingScene::kChoresName, "No tasks today!"},
        {"no lessons taken", Family{}, PlayerLandingScene::kLessonsName, "Get started!"},
        {"4 of 5 passes, 3 of 5 does not", with([](Family& f) {
             // With 4, 3 and 5 right answers, the first and third lessons pass and the second
             // doesn't: "Completed: 2/3". The case name gives the mark: four of five is enough.
             f.playerHome = std::string("{") + kLessons + R"(,"player_lessons":[
                 {"id":"p1","lesson_id":"l1","questions_right":"4"},
                 {"id":"p2","lesson_id":"l2","questions_right":"3"},
                 {"id":"p3","lesson_id":"l3","questions_right":"5"}]})";
         }),
         PlayerLandingScene::kLessonsName, "Completed: 2/3"},
        {"no achievements", Family{}, PlayerLandingScene::kAchievementsName,
         "Earn these for Snoutly Points!"},
        {"earned ones counted", with([](Family& f) {
             // An empty date and the text "null" both mean not yet earned, which leaves a1 and a4.
             f.playerHome = R"({"achievements":[{"id":"a1","achieved":"2017-02-01"},{"id":"a2","achieved":""},
                                               {"id":"a3","achieved":"null"},{"id":"a4","achieved":"2017-03-01"}]})";
         }),
         PlayerLandingScene::kAchievementsName, "Earned: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case loads its family from the start, so nothing from the case before can feed the
        // caption.
        auto* hub = showHubFor(c.family);
        ASSERT_TRUE(hub);
        EXPECT_EQ(caption(*hub, c.section), c.expected);
    }
}

TEST_F(PlayerLandingSceneTest, PointsGoToTheSceneManagerAndTheBankTitleFollowsTheInstitution) {
    Family f;
    f.playerHome = R"({"games":[{"gameid":"SnoutlyPoints","name":"SnoutlyPoints","value":"75"}]})";
    auto* hub = showHubFor(f);
    ASSERT_TRUE(hub);
    // The points from the child's bundle also go to the SceneManager as a number, and not just
    // into the caption.
    EXPECT_EQ(SceneManager::getPigPoints(), 75);
    ASSERT_TRUE(button(*hub, PlayerLandingScene::kBankName));
    EXPECT_EQ(button(*hub, PlayerLandingScene::kBankName)->getLabelText(), "My Bank");

    SceneManager::updateCurrentLogin([](LoginData& l) { l.ownertype = "Credit Union"; });
    // The title is checked on a hub built after the login changed; the one already shown is not
    // expected to follow.
    hub = showHubFor(f);
    ASSERT_TRUE(hub);
    EXPECT_EQ(button(*hub, PlayerLandingScene::kBankName)->getLabelText(), "My Accounts");
}

TEST_F(PlayerLandingSceneTest, TheGreetingSectionsAndCaptionsShowInsideTheWindow) {
    auto* hub = showHubFor(Family{});
    ASSERT_TRUE(hub);
    const Rect window(0, 0, 540, 960);
    std::vector<std::string> wanted = {"Hi, Ada!",
                                       "My Bank",
                                       "Games",
                                       "Chores",
                                       "Goals",
                                       "Lessons",
                                       "Devevuzi",
                                       "Savings: $12.50",
                                       "Points: 0",
                                       "No tasks today!",
                                       "Not set!",
                                       "Get started!",
                                       "Earn these for Snoutly Points!"};
    for (const auto& text : wanted) {
        SCOPED_TRACE(text);
        // Starts as false, so a text that isn't shown at all fails in the same way as one that
        // sticks out of the window.
        bool inside = false;
        for (const auto& l : visibleLabels())
            if (l.text == text)
                inside = window.containsPoint(l.box.origin) &&
                         window.containsPoint({l.box.getMaxX(), l.box.getMaxY()});
        EXPECT_TRUE(inside);
    }
    // The notifications tab rests at the right edge, whole inside the window and a finger wide,
    // without covering the games title.
    ASSERT_TRUE(hub->getNotificationBox() && hub->getNotificationBox()->getIcon());
    // Measured in window coordinates, so the limits below are those of the 540 by 960 window. The
    // half unit on the right edge absorbs rounding.
    const Rect tab = worldBox(*hub->getNotificationBox()->getIcon());
    EXPECT_GE(tab.getMinX(), 0.f);
    EXPECT_LE(tab.getMaxX(), 540.5f);
    EXPECT_NEAR(tab.getMaxX(), 540.f, 1.f) << "at the edge";
    EXPECT_GE(tab.getMinY(), 0.f);
    EXPECT_LE(tab.getMaxY(), 960.f);
    EXPECT_GE(tab.size.width, 44.f);
    EXPECT_GE(tab.size.height, 44.f);
    auto* games = button(*hub, PlayerLandingScene::kGamesName);
    ASSERT_TRUE(games && games->getLabel());
    // Compared with the title's own label and not with the whole button, which the tab is allowed
    // to touch.
    EXPECT_FALSE(tab.intersectsRect(worldBox(*games->getLabel())));
    // No two sections overlap.
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i + 1; j < 6; ++j) {
            // Six sections give 15 pairs, each compared once because j starts behind i. The button
            // pictures are compared, since captions and other children could reach further.
            auto* a = button(*hub, kSections[i]);
            auto* b = button(*hub, kSections[j]);
            ASSERT_TRUE(a && b);
            EXPECT_FALSE(worldBox(*a->getButtonSprite()).intersectsRect(worldBox(*b->getButtonSprite())))
                << kSections[i] << " and " << kSections[j];
        }
}

TEST_F(PlayerLandingSceneTest, ALongCaptionShrinksToItsButtonAndAShortOneKeepsItsSize) {
    Family f;
    // Long enough that the caption can't fit at its normal size.
    f.player = R"("accounts":[{"type":"Savings","balance":"1234567890123456789.00"}])";
    auto* hub = showHubFor(f);
    ASSERT_TRUE(hub);
    // The width a caption may take, three tenths of the scaled screen: 162 when that is 540 wide.
    // The measured box may exceed it by half a unit.
    const float side = 0.3f * UITools::getScaleScreen().width;
    auto* longOne = hub->getCaption(PlayerLandingScene::kBankName);
    ASSERT_TRUE(longOne);
    EXPECT_LT(longOne->getScaleX(), 1.f);
    EXPECT_LE(worldBox(*longOne).size.width, side + 0.5f);
    auto* shortOne = hub->getCaption(PlayerLandingScene::kGamesName);
    ASSERT_TRUE(shortOne);
    // A caption that fits must not be scaled at all, so the short one keeps exactly 1.
    EXPECT_FLOAT_EQ(shortOne->getScaleX(), 1.f);
}

// ---- Loading -------------------------------------------------------------------------------------

TEST_F(PlayerLandingSceneTest, TheFirstShowLoadsAndTheSyncedBalanceOnlyForAUsableLink) {
    struct Case {
        bool linked;
        bool syncOn;
        int status;
        size_t syncLoads;
    };
    // The synced balance is asked for only when the child is linked, sync is on and the status is
    // usable. Statuses 1 and 7 pass; 4 and 8 don't, even with the other two conditions met.
    const Case cases[] = {{false, true, 1, 0}, {true, true, 1, 1}, {true, true, 7, 1},
                          {true, true, 4, 0},  {true, true, 8, 0}, {true, false, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linked << c.syncOn << " status " << c.status);
        Family f;
        if (c.linked)
            f.player = R"("syncname":"Youth Savings","accounts":[{"type":"Sync","balance":"9.00"}])";
        service.on("getsyncbalance", R"({"status":"success","code":200,"syncbalance":"42.00"})");
        load(f);
        // Flag and status are set after load, so its own requests can't change them before the hub
        // reads them.
        GlobalConfigs::SYNC_ENABLED = c.syncOn;
        dm->setDetailStatus(c.status);
        // Drops the requests made by load, so the counts below belong to the hub alone.
        service.clearRequests();
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        ASSERT_EQ(service.count("getplayerhome"), 1u);
        EXPECT_EQ(service.last("getplayerhome").field("playerid"), "2");
        EXPECT_EQ(service.count("getsyncbalance"), c.syncLoads);
        EXPECT_NE(dm->getLastPlayerUpdateTime(), 0);
        EXPECT_TRUE(hub->getSection(PlayerLandingScene::kBankName));
        if (c.syncLoads) {
            // The account was stored with 9.00, so 42.00 can only be the freshly fetched balance,
            // and the caption must have been built after it arrived.
            EXPECT_EQ(caption(*hub, PlayerLandingScene::kBankName), "Savings: $42.00");
        }

        // The next show in this visit sends nothing and builds at once.
        service.clearRequests();
        // Uses show and not showHub: no poll frames are run afterwards, so the sections have to be
        // there from data already held.
        hub = show<PlayerLandingScene>("Player Home");
        ASSERT_TRUE(hub);
        EXPECT_TRUE(hub->getSection(PlayerLandingScene::kBankName));
        EXPECT_EQ(service.count("getplayerhome"), 0u);
        EXPECT_EQ(service.count("getsyncbalance"), 0u);
    }
}

TEST_F(PlayerLandingSceneTest, ALinkedChildGetsTheBankSyncTip) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked);
        // The tip manager is a singleton and would carry tips from the round before. It is
        // destroyed first and then fetched anew, so the list holds only what this hub brings up.
        TipManager::destroyInstanceForTests();
        auto tips = TipManager::getInstance();
        Family f;
        if (linked)
            f.player = R"("syncname":"Youth Savings","accounts":[{"type":"Sync","balance":"9.00"}])";
        auto* hub = showHubFor(f);
        ASSERT_TRUE(hub);
        bool tipShown = false;
        // The key is searched for a part of its text, so whatever else it contains doesn't matter.
        // Other tips may be shown too.
        for (const auto& tip : tips->getShownTips())
            tipShown = tipShown || tip->getKeyToCheck().find("PlayerBankSync") != std::string::npos;
        EXPECT_EQ(tipShown, linked);
    }
}

TEST_F(PlayerLandingSceneTest, AFailedFirstLoadLeavesTheHubWithoutSections) {
    load(Family{});
    // Has to come after load, which sets a successful answer for the same request.
    service.on("getplayerhome", R"({"status":"error","message":"Server busy"})");
    auto* hub = showHub();
    ASSERT_TRUE(hub);
    settle();
    for (const char* name : kSections) EXPECT_FALSE(hub->getSection(name)) << name;
    // The stamp is still zero, so the next visit will try the load again.
    EXPECT_EQ(dm->getLastPlayerUpdateTime(), 0);
    EXPECT_TRUE(dm->getActionQueueEmpty()) << "the chore parse queued behind it is dropped";
    EXPECT_EQ(shownScreen(), hub);
}

// ---- Bank entry ----------------------------------------------------------------------------------

TEST_F(PlayerLandingSceneTest, BankEntryLoadsWhatTheBankScreenShowsThenOpensIt) {
    enum Link { Unlinked, LinkedOk, LinkedClosed };
    struct Case {
        bool savingsLoaded;
        Link link;
        std::vector<std::string> loads;  // account types of the register loads, in order
        size_t syncBalances;
    };
    // The choice depends on two things. Without a savings register held, a closed link falls back
    // to "Savings". With one held, an unlinked child needs nothing, while a linked one gets the
    // "Sync" register and its balance even if the link is closed.
    const Case cases[] = {
        {false, Unlinked, {"Savings"}, 0},     {false, LinkedOk, {"Sync"}, 1},
        {false, LinkedClosed, {"Savings"}, 0}, {true, Unlinked, {}, 0},
        {true, LinkedOk, {"Sync"}, 1},         {true, LinkedClosed, {"Sync"}, 1},
    };
    service.on("gettransactions",
               R"({"status":"success","transactions":[{"id":"t1","amount":"5.00","date":"2017-06-01"}]})");
    service.on("getsyncbalance", R"({"status":"success","code":200,"syncbalance":"42.00"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savingsLoaded << " link " << c.link);
        Family f;
        if (c.link != Unlinked)
            f.player = R"("syncname":"Youth Savings","accounts":[{"type":"Savings","balance":"1.00"},
                          {"type":"Sync","balance":"9.00"}])";
        load(f);
        // Needed in all cases, so that the link and its status decide and not the global switch.
        GlobalConfigs::SYNC_ENABLED = true;
        // A closed link loads no synced balance on the hub itself.
        dm->setDetailStatus(c.link == LinkedOk ? 1 : 4);
        // Loads the register beforehand, and the assertion makes sure it holds something; with an
        // empty one the "already loaded" cases would test the wrong branch.
        if (c.savingsLoaded) {
            dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {"Ada", "Savings"}, 1);
            ASSERT_TRUE(settle());
            ASSERT_FALSE(dm->getAllSavingsForPlayer().empty());
        }
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        // Exists only for the closed link. It has to be answered before the bank is pressed, and
        // answer 1 is the one that keeps the child on the hub.
        if (auto* prompt = hub->getSyncPrompt()) {
            // The closed link is warned about first; the child answers "Not right now".
            driver.seconds(0.5);
            prompt->menuOptionCallback(prompt->getOptionButton(1));
            driver.seconds(0.5);
        }
        // Drops the hub's own loads and the register load above, so only what the press sends is
        // compared.
        service.clearRequests();
        hub->menuBankCallback(nullptr);
        EXPECT_TRUE(hub->getBusy());
        driver.until([&] { return runningTitle() == "Bank"; }, 3.0);
        EXPECT_EQ(runningTitle(), "Bank");
        std::vector<std::string> loads;
        // Collected in the order sent, so the comparison covers both the number of register loads
        // and their account types.
        for (const auto& r : service.requestsFor("gettransactions")) {
            EXPECT_EQ(r.field("playername"), "Ada");
            loads.push_back(r.field("accounttype"));
        }
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(service.count("getsyncbalance"), c.syncBalances);
    }
}

TEST_F(PlayerLandingSceneTest, AFailedBankLoadShowsTheMessageAndASecondTapWorks) {
    auto* hub = showHubFor(Family{});
    ASSERT_TRUE(hub);
    // Scripted once the hub is up, so the hub itself loads normally and only the bank press fails.
    service.on("gettransactions", R"({"status":"error","message":"Vault closed"})");
    hub->menuBankCallback(nullptr);
    hub->menuBankCallback(nullptr);  // a tap while the first loads is ignored
    settle();
    driver.frames(15);
    EXPECT_EQ(service.count("gettransactions"), 1u);
    EXPECT_EQ(shownScreen(), hub);
    // A failure has to release the busy state, otherwise the retry below would be ignored like the
    // second tap above.
    EXPECT_FALSE(hub->getBusy());
    EXPECT_TRUE(labelShown(std::string(PlayerLandingScene::kBankFailure) + GlobalConfigs::SUPPORT_EMAIL));

    service.on("gettransactions", R"({"status":"success","transactions":[]})");
    hub->menuBankCallback(nullptr);
    driver.until([&] { return runningTitle() == "Bank"; }, 3.0);
    EXPECT_EQ(runningTitle(), "Bank");
    // The count runs over the whole test: one failed load and one from the retry. The ignored tap
    // added none.
    EXPECT_EQ(service.count("gettransactions"), 2u);
}

TEST_F(PlayerLandingSceneTest, SectionTapsAreIgnoredWhileTheNotificationBoxIsOut) {
    auto* hub = showHubFor(Family{});
    ASSERT_TRUE(hub);
    ASSERT_TRUE(hub->getNotificationBox());
    EXPECT_EQ(hub->getNotificationBox()->getName(), PlayerLandingScene::kNotificationsName);
    hub->getNotificationBox()->slideOut();
    driver.seconds(1.0);
    // Makes sure the box is really out, or the taps below would be refused for no visible reason
    // or not at all.
    ASSERT_TRUE(hub->getNotificationBox()->getIsOut());
    service.clearRequests();
    // Remembered before the taps, because an ignored tap must not even make the click sound.
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    hub->menuBankCallback(nullptr);
    hub->menuGamesCallback(nullptr);
    hub->menuChoresCallback(nullptr);
    settle();
    EXPECT_FALSE(hub->getBusy());
    EXPECT_EQ(service.count("gettransactions"), 0u);
    EXPECT_EQ(shownScreen(), hub);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks);
}

TEST_F(PlayerLandingSceneTest, SectionsLeadToTheirScreensOnce) {
    struct Case {
        // A pointer to a member function, so one loop can drive five callbacks with the same
        // signature. The bank isn't in the table because it loads data before it leaves.
        void (PlayerLandingScene::*tap)(Node*);
        const char* title;
    };
    const Case cases[] = {{&PlayerLandingScene::menuGamesCallback, "Games"},
                          {&PlayerLandingScene::menuChoresCallback, "Chores"},
                          {&PlayerLandingScene::menuGoalsCallback, "Goals"},
                          {&PlayerLandingScene::menuLessonsCallback, "Lessons"},
                          {&PlayerLandingScene::menuAchievementCallback, "Achievements"}};
    // Loaded once for all rounds: the first hub brings in the child's bundle, and the later ones
    // are built from it.
    load(Family{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        // Sounds add up over the rounds, so the check is on the difference. Two taps with one
        // click more show that the second was refused.
        const size_t clicks = effectsPlayed("menuclickv3.mp3");
        (hub->*c.tap)(nullptr);
        (hub->*c.tap)(nullptr);
        EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
        driver.until([&] { return runningTitle() == c.title; }, 3.0);
        EXPECT_EQ(runningTitle(), c.title);
    }
}

// ---- Refresh -------------------------------------------------------------------------------------

TEST_F(PlayerLandingSceneTest, NewPointsShowOnTheGamesCaptionWithinTwoSeconds) {
    Family f;
    f.playerHome = R"({"games":[{"gameid":"SnoutlyPoints","name":"SnoutlyPoints","value":"20"}]})";
    auto* hub = showHubFor(f);
    ASSERT_TRUE(hub);
    EXPECT_EQ(caption(*hub, PlayerLandingScene::kGamesName), "Points: 20");
    // Changes the held value directly while the hub is up. No new visit and no request takes
    // place, so only the hub's own refresh can bring it into the caption.
    dm->setGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints", "340");
    driver.seconds(2.0);
    EXPECT_EQ(caption(*hub, PlayerLandingScene::kGamesName), "Points: 340");
    EXPECT_EQ(caption(*hub, PlayerLandingScene::kAchievementsName), "Earn these for Points!");
}

// ---- Birthday ------------------------------------------------------------------------------------

TEST_F(PlayerLandingSceneTest, TheBirthdayWindowIsAWeekEachSideWithinTheYear) {
    struct Case {
        const char* today;
        const char* birthday;
        bool shown;
    };
    // Both ends belong to the window: 3 and 17 March are each seven days from the 10th, 2 and 18
    // March are eight. 30 December is three days before 2 January but in the year before, and the
    // window doesn't reach across. A zero or empty birthday never matches.
    const Case cases[] = {{"2017-03-03", "0000-03-10", true},
                          {"2017-03-17", "0000-03-10", true},
                          {"2017-03-10", "0000-03-10", true},
                          {"2020-03-03", "0000-03-10", true},
                          {"2017-03-02", "0000-03-10", false},
                          {"2017-03-18", "0000-03-10", false},
                          {"2017-12-30", "0000-01-02", false},
                          {"2017-01-05", "0000-00-00", false},
                          {"2017-01-05", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerLandingScene::compareTodayToBday(c.today, c.birthday), c.shown)
            << c.today << " " << c.birthday;
}

TEST_F(PlayerLandingSceneTest, TheBirthdayPanelOpensOnceADay) {
    struct Case {
        int month, day;
        const char* birthday;
        bool shown;
    };
    const Case cases[] = {{3, 3, "0000-03-10", true},    {3, 17, "0000-03-10", true},
                          {3, 2, "0000-03-10", false},   {3, 18, "0000-03-10", false},
                          {12, 30, "0000-01-02", false}, {1, 2, "0000-00-00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << " " << c.birthday);
        // The date must be set before the hub is built, since that is when the panel is decided
        // on.
        today.set(2017, c.month, c.day);
        Family f;
        f.player = std::string(R"("birthday":")") + c.birthday + R"(","accounts":[])";
        auto* hub = showHubFor(f);
        ASSERT_TRUE(hub);
        ASSERT_EQ(hub->getBirthdayBox() != nullptr, c.shown);
        if (!c.shown)
            continue;
        driver.seconds(0.6);
        EXPECT_TRUE(hub->getBirthdayBox()->getIsOut());
        EXPECT_TRUE(SceneManager::getBirthdaySeen());
        // The same day and birthday, with the family loaded again: only the seen mark can hold the
        // panel back. The next case moves to another day and the panel opens again, so the mark
        // lasts for the day and not for good.
        hub = showHubFor(f);
        ASSERT_TRUE(hub);
        EXPECT_FALSE(hub->getBirthdayBox()) << "not a second time that day";
    }
}

// ---- Goals ---------------------------------------------------------------------------------------

std::string goalsData(const std::string& amount, const std::string& date) {
    // Leaves out an entry whose argument is empty and writes the comma only when the amount came
    // first. Two empty arguments give {"games":[]}, a child with no celebration stored.
    std::string games = "[";
    if (!amount.empty())
        games += R"({"gameid":"Goals","name":"Savings Amount","value":")" + amount + R"("})";
    if (!date.empty())
        games += std::string(amount.empty() ? "" : ",") +
                 R"({"gameid":"Goals","name":"Savings Date","value":")" + date + R"("})";
    return R"({"games":)" + games + "]}";
}

TEST_F(PlayerLandingSceneTest, AReachedGoalIsCelebratedOncePerGoalAndYear) {
    struct Case {
        const char* what;
        const char* goal;
        const char* ytd;
        std::string stored;  // the "Goals" game data
        bool celebrated;
    };
    // Today is 2017-06-15. Reaching the goal exactly is enough, 49.99 of 50 isn't. A stored
    // celebration of 50 from February 2017 blocks the same goal, but not one from 2016 and not a
    // goal raised to 80. A goal of 0 or none is never celebrated.
    const Case cases[] = {
        {"reached, nothing stored", "50", "50", goalsData("", ""), true},
        {"not reached", "50", "49.99", goalsData("", ""), false},
        {"same goal this year", "50", "60", goalsData("50", "2017-02-01"), false},
        {"same goal last year", "50", "60", goalsData("50", "2016-02-01"), true},
        {"a higher goal this year", "80", "90", goalsData("50", "2017-02-01"), true},
        {"goal 0", "0", "90", goalsData("", ""), false},
        {"no goal", "", "90", goalsData("", ""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Family f;
        f.player = std::string(R"("accounts":[{"type":"Savings","balance":"1.00","goal":")") + c.goal +
                   R"(","ytdbalance":")" + c.ytd + R"("}])";
        f.playerHome = c.stored;
        auto* hub = showHubFor(f);
        ASSERT_TRUE(hub);
        driver.seconds(1.5);
        // Counts by type and name instead of looking for the first match, so a sheet put up twice
        // would be noticed.
        size_t sheets = 0;
        for (const auto& child : hub->getOverlayLayer()->getChildren())
            if (dynamic_cast<GoalMetFOO*>(child.get()) &&
                child->getName() == PlayerLandingScene::kGoalSheetName)
                ++sheets;
        EXPECT_EQ(sheets, c.celebrated ? 1u : 0u);
        // Zero in every case: a celebrated goal has left the queue for its sheet, and the others
        // never entered it.
        EXPECT_EQ(hub->getGoalQueueSize(), 0u);
    }
}

TEST_F(PlayerLandingSceneTest, TwoCelebrationsComeOneAfterTheOtherAndTheCaptionsAreRefreshedAfterTheLast) {
    // Covers the requests this test sends without scripting them one by one.
    service.setFallback(testkit::Reply(kOk));
    Family f;
    // Both goals are reached, 55.00 of 50.00 and 12.00 of 10.00.
    f.player = R"("accounts":[{"type":"Savings","balance":"1.00","goal":"50.00","ytdbalance":"55.00"},
                              {"type":"Giving","balance":"1.00","goal":"10.00","ytdbalance":"12.00"}])";
    f.playerHome = R"({"games":[{"gameid":"SnoutlyPoints","name":"SnoutlyPoints","value":"20"}]})";
    auto* hub = showHubFor(f);
    ASSERT_TRUE(hub);
    // Cued by hand while the savings goal is still waiting or showing, so there are two
    // celebrations to put in order.
    hub->cueGoalCelebration(dm->getCurrentPlayer()->givingAccount);
    // Looks the sheet up again at each call and gives null when there is none, because the first
    // sheet is gone by the time the second appears.
    auto sheet = [&] {
        return dynamic_cast<GoalMetFOO*>(
            hub->getOverlayLayer()->getChildByName(PlayerLandingScene::kGoalSheetName));
    };
    // Presses the sheet's prompt and waits until it reports completion. The assertion in here
    // leaves just this lambda, not the test, so the checks that follow still run after a failure.
    auto collect = [&](GoalMetFOO& s) {
        s.menuPromptCallback(&s);
        driver.until([&] { return s.getCompleted(); }, 5.0);
        ASSERT_TRUE(s.getCompleted());
    };
    driver.seconds(1.0);
    auto* first = sheet();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getTitleLabel() != nullptr, true);
    collect(*first);
    // The next sheet comes up after a pause, not in the same frame, so a little more than a second
    // is allowed.
    driver.seconds(1.1);
    auto* second = sheet();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The second goal left the queue when its sheet opened, so the queue is empty while a
    // celebration is still on screen.
    EXPECT_EQ(hub->getGoalQueueSize(), 0u);
    // rfind with position 0 tests only the start of the text. "Points: " is the wording of the
    // first build, and the refresh after the last sheet changes it to "Snoutly Points: ", so the
    // prefix tells which of the two wrote the caption.
    EXPECT_EQ(caption(*hub, PlayerLandingScene::kGamesName).rfind("Points: ", 0), 0u) << "not refreshed yet";
    collect(*second);
    driver.seconds(1.1);
    EXPECT_FALSE(sheet());
    EXPECT_EQ(caption(*hub, PlayerLandingScene::kGamesName).rfind("Snoutly Points: ", 0), 0u);
    EXPECT_EQ(caption(*hub, PlayerLandingScene::kGoalsName), "$50.00");
    // The repeating check has to end with the last celebration, so it doesn't go on running on an
    // idle hub.
    EXPECT_FALSE(hub->isScheduled(PlayerLandingScene::kGoalKey));
}

// ---- Account-sync warning ------------------------------------------------------------------------

TEST_F(PlayerLandingSceneTest, TheSyncWarningNeedsALinkedChildSyncOnAndABrokenLink) {
    // Statuses 1 and 7 make the hub fetch the synced balance, so that request needs an answer here
    // too.
    service.on("getsyncbalance", R"({"status":"success","code":200,"syncbalance":"42.00"})");
    struct Case {
        int status;
        bool syncOn;
        bool linked;
        bool warns;
    };
    // Statuses 0, 4 and 5 count as a broken link; 1, 7 and 8 don't. The last four rows take
    // warning statuses and remove one of the other conditions, and each time the prompt must stay
    // away.
    const Case cases[] = {{0, true, true, true},   {4, true, true, true},   {5, true, true, true},
                          {1, true, true, false},  {7, true, true, false},  {8, true, true, false},
                          {0, true, false, false}, {5, true, false, false}, {0, false, true, false},
                          {4, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "status " << c.status << " sync " << c.syncOn << " linked " << c.linked);
        Family f;
        if (c.linked)
            f.player = R"("syncname":"Youth Savings","accounts":[{"type":"Sync","balance":"9.00"}])";
        load(f);
        // Set after load and before the show, because the hub decides on the warning from the flag
        // and the status it finds then.
        GlobalConfigs::SYNC_ENABLED = c.syncOn;
        dm->setDetailStatus(c.status);
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        ASSERT_EQ(hub->getSyncPrompt() != nullptr, c.warns);
        if (!c.warns)
            continue;
        driver.seconds(0.5);
        EXPECT_TRUE(hub->getSyncPrompt()->getIsOut());
        EXPECT_TRUE(labelShown(SyncIssuePrompt::kHeader));
        EXPECT_TRUE(labelShown("NetTeller not responding"));
        // The prompt belongs in the overlay layer, the same one the goal sheets use.
        EXPECT_EQ(hub->getSyncPrompt()->getParent(), hub->getOverlayLayer());
    }
}

TEST_F(PlayerLandingSceneTest, NotRightNowStaysAndAnyOtherAnswerGoesHome) {
    enum Answer { Yes, No, Close };
    // The child stays after one answer only, so closing the prompt without choosing counts the
    // same as "Yes" and leads to the home screen.
    for (Answer answer : {No, Yes, Close}) {
        SCOPED_TRACE(answer);
        Family f;
        f.player = R"("syncname":"Youth Savings","accounts":[{"type":"Sync","balance":"9.00"}])";
        load(f);
        GlobalConfigs::SYNC_ENABLED = true;
        // A status that brings up the warning; without it there would be no prompt to answer.
        dm->setDetailStatus(4);
        auto* hub = showHub();
        ASSERT_TRUE(hub);
        driver.seconds(0.5);
        auto* prompt = hub->getSyncPrompt();
        ASSERT_TRUE(prompt && prompt->getIsOut());
        // Closing slides the prompt in without any option pressed. Otherwise option 0 is "Yes" and
        // option 1 is "Not right now".
        if (answer == Close)
            prompt->slideIn();
        else
            prompt->menuOptionCallback(prompt->getOptionButton(answer == Yes ? 0 : 1));
        driver.seconds(0.5);
        if (answer == No) {
            EXPECT_EQ(shownScreen(), hub);
            // Staying also means the hub is free again, so the sections react to taps.
            EXPECT_FALSE(hub->getBusy());
        } else {
            driver.until([&] { return runningTitle() == "Home"; }, 3.0);
            EXPECT_EQ(runningTitle(), "Home");
        }
    }
}

}  // namespace
