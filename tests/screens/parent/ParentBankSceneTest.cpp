// The parent's bank page: the children cards, one child's paged transactions, the routing of the
// link answers, a whole first link by touches, the help chain and what becomes of the secrets.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALMFAData.h"
#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/ErrorManager.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "screens/parent/ParentBankScene.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/LogCapture.h"
#include "support/RenderProbe.h"
#include "support/SceneTree.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/dialogs/BankThinkerPUB.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/dialogs/TrilemmaDialog.h"
#include "ui/widgets/bank/ListMoreButton.h"
#include "ui/widgets/bank/PanelDisplay.h"
#include "ui/widgets/bank/PipCounter.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/link/ALAccountListItem.h"
#include "ui/widgets/link/ALAccountListScroller.h"
#include "ui/widgets/link/ALAccountsContinue.h"
#include "ui/widgets/link/ALLoginNode.h"
#include "ui/widgets/link/ALMFAChoice.h"
#include "ui/widgets/link/ALMFAQuestion.h"
#include "ui/widgets/link/ALNode.h"

using namespace engine;

namespace {

// Drives the parent's bank page in a running scene, with canned service answers and simulated
// touches and typing. The helpers up here build those answers and the children; transactions(n),
// for one, gives a register of n rows. The fixture then shows the page, finds its parts in the
// scene tree and wraps the steps the tests share. A link runs from choosing a child through the
// explanation and sign-in, then challenges and polls, to the account list and a confirmation, each
// answer's detail deciding the next panel. Link state sits in the data manager, so tests that show
// the page repeatedly must reset it.
std::string transactions(int n) {
    std::string out = R"({"status":"success","transactions":[)";
    for (int i = 0; i < n; ++i) {
        if (i)
            out += ",";
        out += R"({"id":"t)" + std::to_string(i) + R"(","amount":"-1.00","date":"2017-06-0)" +
               std::to_string(1 + i % 9) + R"(","note":"Toys","accounttype":"Savings"})";
    }
    return out + "]}";
}

// The user name is listed before the password, yet the sign-in request is expected in guid order,
// with "g-pass" first.
const char* kCredentials = R"({"status":"success","code":200,"data":[
    {"guid":"g-user","label":"user name","type":"LOGIN","field_name":"username"},
    {"guid":"g-pass","label":"Password","type":"PASSWORD","field_name":"password"}]})";

// Builds one link answer; data must already be JSON. linkAnswer("denied") gives status "success",
// detail "denied" and an empty data list: the request worked, and only the detail says how the
// link went.
std::string linkAnswer(const std::string& detail, const std::string& data = "[]") {
    return R"({"status":"success","code":200,"detail":")" + detail + R"(","data":)" + data + "}";
}

// The type picks the panel: TEXT and TOKEN open the question panel, with one box for each entry,
// and OPTIONS opens the choice panel.
const char* kTwoQuestions = R"([{"guid":"q1","label":"First pet?","type":"TEXT","field_name":"a"},
                                {"guid":"q2","label":"First car?","type":"TEXT","field_name":"b"}])";
// Only the second option has a category, which the page puts before the label as "Phone:
// XXX-4444".
const char* kOptions = R"([{"guid":"o1","label":"Send a code to","type":"OPTIONS","field_name":"c",
    "options":[{"label":"XXX-5555","value":"0"},{"label":"XXX-4444","value":"1","category":"Phone"}]}])";
const char* kToken = R"([{"guid":"t1","label":"Type the code","type":"TOKEN","field_name":"d"}])";
const char* kAccounts = R"([{"id":"acc1","name":"Kids Savings","number":"1234","balance":{"current":12.5}},
                            {"id":"acc2","name":"Checking","type":"checking","balance":{"current":80}}])";

std::shared_ptr<PlayerData> child(const std::string& id, const std::string& name,
                                  const std::string& syncname = "") {
    auto p = std::make_shared<PlayerData>();
    p->id = id;
    p->playername = name;
    p->hidden = "False";
    p->avatarid = "1";
    p->syncname = syncname;
    p->savingsAccount = std::make_shared<AccountData>();
    p->savingsAccount->balance = "12.00";
    p->savingsAccount->goal = "50";
    if (!syncname.empty()) {
        p->syncAccount = std::make_shared<AccountData>();
        p->syncAccount->balance = "80.25";
    }
    return p;
}

class ParentBankTest : public testkit::ScreenTest {
  protected:
    // The sync switch and the host bridge are global, so they are changed here and put back in
    // TearDown.
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Parent Bank", [] { return ParentBankScene::scene(); });
        signIn("Pat");
        SceneManager::updateCurrentLogin([](LoginData& l) {
            l.ysa_name = "Youth Savers";
            l.ebanking_name = "North Online";
            l.ysa_email = "youth@ostrander.example";
        });
        GlobalConfigs::SYNC_ENABLED = true;
        // An empty pause lets link polls follow each other without real waiting.
        DataManagerTestPeer::setLinkPollPause(*dm, [] {});
        setChildren({child("2", "Maya"), child("3", "Leo")});
        // The page asks for the sign-in fields while sync is on, so this answer must be in place
        // before it is shown.
        service.on("getcredentials", kCredentials);
        service.on("gettransactions", transactions(0));
        bridge = std::make_shared<RecordingHostBridge>();
        // Installing hands back the bridge that was there, which is kept for TearDown. From here
        // on, calls to the host are recorded and can be read.
        oldBridge = HostBridge::install(bridge);
    }
    // Undone before the base class tears down. Left alone, the switch and the recording bridge
    // would carry over into the next test.
    void TearDown() override {
        HostBridge::install(oldBridge);
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    void setChildren(std::vector<std::shared_ptr<PlayerData>> kids) {
        // Replaces the whole list, so a test calling this drops the two children that SetUp made.
        dm->apply([&](DataModel& m) { m.players = RecordList<PlayerData>(kids.begin(), kids.end()); });
    }
    // Ticks through chains of answers: a link step often queues the next one from its answer.
    void settleAll() {
        // A fixed number of rounds, so a chain that never ends cannot hang the test. A chain
        // needing more rounds would be checked half done.
        for (int i = 0; i < 4; ++i) {
            settle();
            driver.seconds(0.3);
        }
    }
    // Null when the scene could not be shown, so callers assert before using it. Otherwise the
    // first requests are already answered on return.
    ParentBankScene* showPage() {
        auto* page = show<ParentBankScene>("Parent Bank");
        if (page)
            settle();
        return page;
    }
    // The page's parts, read from the running scene's tree.
    template <class T = Node>
    T* part(const std::string& name) {
        // Searches the running scene afresh on each call. A pointer from an earlier page must not
        // be kept once showPage() has run again.
        return testkit::findNamed<T>(running().get(), name);
    }
    std::vector<PanelDisplay*> cards() { return testkit::findAll<PanelDisplay>(part("childrenArea")); }
    PanelDisplay* card(ParentBankScene&, const std::string& name) {
        // Card nodes carry the child's name. The result is null when no card matches.
        for (auto* c : cards())
            if (c->getName() == name)
                return c;
        return nullptr;
    }
    LabeledButton* linkButton() { return part<LabeledButton>("linkButton"); }
    ControlButtonSet* stepButtons() { return part<ControlButtonSet>("stepButtons"); }
    PipCounter* pips() { return part<PipCounter>("pips"); }
    // Finds the panel even while it is hidden, so the tests can ask for its visibility and look at
    // its boxes after the wizard has closed.
    ALLoginNode* loginPanel() { return testkit::findFirst<ALLoginNode>(running().get()); }
    // The link panel shown: the one wizard panel in view (not one nested in another).
    Node* shownPanel() { return testkit::shownOutermost<ALNode>(running().get()); }
    // The register's rows and the rule under each.
    std::vector<TransLineItem*> rows() { return testkit::findAll<TransLineItem>(part("transArea")); }
    // Counts only colour layers that sit directly in the scroll view's inner container; anything
    // nested inside a row is left out. The list is empty when there is no scroll view.
    std::vector<ColorLayer*> rules() {
        std::vector<ColorLayer*> out;
        if (auto* view = testkit::findNamed<ScrollView>(part("transArea"), "scrollView"))
            for (const auto& child : view->getInnerContainer()->getChildren())
                if (auto* line = dynamic_cast<ColorLayer*>(child.get()))
                    out.push_back(line);
        return out;
    }
    // Null when the list has no further page, which the tests use as the sign of the last one.
    ListMoreButton* more() { return testkit::findFirst<ListMoreButton>(part("transArea")); }
    void choose(ParentBankScene& page, const std::string& name) {
        // Calls the page's handler directly, without a touch, then waits for the transactions it
        // loads.
        page.selectPlayer(card(page, name));
        settle();
    }
    static Vec2 origin(const Node& node) { return node.convertToWorldSpace(Vec2::zero()); }
    void tapButton(ControlButtonSet& set, const std::string& label) {
        auto* b = set.getButtonByLabel(label);
        // A fatal failure here leaves only this helper; the test goes on after the call.
        ASSERT_TRUE(b) << label;
        EXPECT_TRUE(touch.tap(origin(*b))) << label;
        driver.frames(2);
    }
    void typeInto(EditBox& box, const std::string& text) {
        // Goes through the simulated keyboard, as a user would, and not through a setter. The
        // closing frame lets the page react, for instance by enabling "Next".
        box.openKeyboard();
        keyboard.type(text);
        keyboard.close();
        driver.frames(1);
    }
    ConfirmationDialog* dialogTitled(ParentBankScene& page, const std::string& title) {
        // Looks at the overlay layer's direct children and skips dialogs that are not showing, so
        // one that has been dismissed counts as gone.
        for (const auto& c : page.getOverlayLayer()->getChildren())
            if (auto* d = dynamic_cast<ConfirmationDialog*>(c.get()))
                if (d->getTitleLabel() && d->getTitleLabel()->getString() == title && d->isShowing())
                    return d;
        return nullptr;
    }
    void tapDialog(GenericButton* button) {
        ASSERT_TRUE(button);
        driver.seconds(0.3);                      // slid in
        EXPECT_TRUE(touch.tap(origin(*button)));  // a button's origin is its centre
        driver.seconds(0.3);                      // slid out, the callback run
    }
    std::string banner(ParentBankScene& page) { return page.getErrorMgr()->getLabel()->getString(); }
    bool nextEnabled(ParentBankScene& page, const char* label = "Next") {
        // False both for a disabled button and for a missing label. On the account list the button
        // reads "Sync", so that label must be passed there.
        auto* b = stepButtons()->getButtonByLabel(label);
        return b && b->getButtonEnabled();
    }
    // Opens the sign-in step for Maya: the explanation first, since no link has begun.
    ALLoginNode* openSignIn(ParentBankScene& page) {
        // Returns a value, so it checks with EXPECT and gives null when the explanation did not
        // come up. It needs a child named Maya and a detail status of none; with accounts held,
        // for example, the continue panel opens first.
        choose(page, "Maya");
        EXPECT_TRUE(touch.tap(origin(*linkButton())));
        auto* explain = dialogTitled(page, "What is it?");
        EXPECT_TRUE(explain);
        if (!explain)
            return nullptr;
        tapDialog(explain->getConfirmButton());
        EXPECT_EQ(shownPanel(), loginPanel());
        return loginPanel();
    }

    std::shared_ptr<RecordingHostBridge> bridge;
    std::shared_ptr<HostBridge> oldBridge;
};

TEST_F(ParentBankTest, ChildrenCardsShowBalanceGoalAndTheLinkState) {
    setChildren({child("2", "Maya"), child("3", "Leo", "Kids Savings")});
    auto* page = showPage();
    ASSERT_TRUE(page);
    ASSERT_EQ(cards().size(), 2u);
    const auto maya = card(*page, "Maya")->getPanelData();
    // Fatal, because the three entries are read by index below.
    ASSERT_EQ(maya.size(), 3u);
    EXPECT_EQ(maya[0].header, "Balance");
    // "12.00" is shown as "$12": whole dollars lose their cents, while Leo's 80.25 keeps them.
    EXPECT_EQ(maya[0].value, "$12");
    EXPECT_EQ(maya[1].value, "$50");
    EXPECT_EQ(maya[2].header, "No Linked");
    EXPECT_EQ(maya[2].value, "Account");
    const auto leo = card(*page, "Leo")->getPanelData();
    EXPECT_EQ(leo[0].value, "$80.25") << "a linked child shows the linked account";
    EXPECT_EQ(leo[2].value, "Kids Savings");
    EXPECT_EQ(page->getContextLabel()->getString(), "Account List");
    EXPECT_TRUE(part("childrenArea")->isVisible());
    EXPECT_TRUE(offWindow(part("childrenArea")).empty());
}

TEST_F(ParentBankTest, WithSyncOffCardsHaveTwoPanelsAndTheLinkButtonIsOff) {
    // Switched off before the page is shown, since the page decides while it opens whether to
    // fetch the sign-in fields.
    GlobalConfigs::SYNC_ENABLED = false;
    auto* page = showPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(service.count("getcredentials"), 0u);
    EXPECT_EQ(card(*page, "Maya")->getPanelData().size(), 2u);
    EXPECT_NEAR(card(*page, "Maya")->getContentSize().width, 0.257f * UITools::getScaleScreen().width, 0.01f);
    choose(*page, "Maya");
    EXPECT_FALSE(linkButton()->getButtonEnabled());
}

TEST_F(ParentBankTest, TheLinkButtonAndTheAccountLoadedFollowTheChildsLink) {
    struct Case {
        const char* syncname;
        int status;
        const char* label;
        const char* account;
    };
    // A linked child normally loads the "Sync" account. The third row has the same link but an
    // open challenge, so the button still says "Edit Account" while the register falls back to
    // "Savings".
    const Case cases[] = {{"", AL_DETAIL_NONE, "Link Account", "Savings"},
                          {"Kids Savings", AL_DETAIL_NONE, "Edit Account", "Sync"},
                          {"Kids Savings", AL_DETAIL_MFA, "Edit Account", "Savings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + std::string(" ") + c.account);
        setChildren({child("2", "Maya", c.syncname)});
        auto* page = showPage();
        ASSERT_TRUE(page);
        // Set only after the page is shown, because a pending challenge found at opening would
        // start the wizard by itself.
        dm->setDetailStatus(c.status);
        dm->setMFAChallenges({});
        // Cleared so that the last gettransactions request can only come from choosing Maya.
        service.clearRequests();
        choose(*page, "Maya");
        EXPECT_EQ(linkButton()->getLabelText(), c.label);
        EXPECT_TRUE(linkButton()->getButtonEnabled());
        EXPECT_EQ(service.last("gettransactions").field("accounttype"), c.account);
        // The manager outlives the page, so the status is put back before the next row shows a new
        // one.
        dm->setDetailStatus(AL_DETAIL_NONE);
    }
}

TEST_F(ParentBankTest, TheRegisterShowsFourRowsAPageAndStartsAgainForAnotherChild) {
    struct Case {
        int transactions;
        size_t rows;
        bool more;
    };
    // Rows sit on both sides of the page size of four: exactly four needs no "More", five does,
    // and nine needs two further pages.
    const Case cases[] = {{0, 0, false}, {4, 4, false}, {5, 4, true}, {9, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transactions);
        service.on("gettransactions", transactions(c.transactions));
        auto* page = showPage();
        ASSERT_TRUE(page);
        choose(*page, "Maya");
        EXPECT_TRUE(part("transArea")->isVisible());
        EXPECT_TRUE(part("playerBar")->isVisible());
        EXPECT_EQ(page->getContextLabel()->getString(), "Maya's account");
        EXPECT_EQ(rows().size(), c.rows);
        EXPECT_EQ(rules().size(), c.rows);
        EXPECT_EQ(more() != nullptr, c.more);
        EXPECT_EQ(part("transArea")->getChildByName("noneFoundLabel") != nullptr, c.transactions == 0);
        if (c.transactions == 0) {
            bool shown = false;
            // The node alone does not prove that the parent can read it, so the text is also
            // looked for among the visible labels.
            for (const auto& l : visibleLabels()) shown |= l.text == "No Transactions Found";
            EXPECT_TRUE(shown);
        }
        if (!c.more)
            continue;
        // "More" pages on, a page a time; the last page has no "More".
        int pages = 0;
        // The button is looked up again after each page and not kept, and the loop ends when none
        // is found.
        while (auto* button = more()) {
            page->extendList(button);
            driver.frames(3);
            ++pages;
        }
        EXPECT_EQ(rows().size(), size_t(c.transactions));
        // Presses needed after the first four rows: 5 gives (5 - 1) / 4 = 1, and 9 gives 8 / 4 =
        // 2, the second adding just the ninth row.
        EXPECT_EQ(pages, (c.transactions - 1) / 4);

        // Another child after paging: four rows again, one rule under each, and "More" for the rest.
        page->backToList(page);
        // Leo gets the same canned register, so any rows or rules left from Maya's extended list
        // would push the counts above four.
        choose(*page, "Leo");
        EXPECT_EQ(rows().size(), 4u);
        EXPECT_EQ(rules().size(), 4u);
        EXPECT_NE(more(), nullptr);
    }
}

TEST_F(ParentBankTest, LinkAnswersRouteByTheirStatus) {
    struct Case {
        const char* what;
        std::string answer;
        std::string banner;  // empty: the frame's own message, or none
        bool signInStays;
    };
    const std::string issue = "Issue communicating with Ostrander Federal Credit Union";
    // The first four answers succeed as requests and end the link by their detail, which leads
    // back to the list. The last fails as a request, so the parent stays on the sign-in and can
    // try again.
    const Case cases[] = {
        {"failed", linkAnswer("failed"),
         "Link process failed. Please login @ your official eBanking portal or contact " +
             GlobalConfigs::SUPPORT_EMAIL,
         false},
        {"denied", linkAnswer("denied"), "Incorrect credentials", false},
        {"delayed", linkAnswer("delayed"), "Link process is delayed. Try again in a couple hours.", false},
        {"closed", linkAnswer("closed"), "", false},
        {"a failed sign-in", R"({"status":"error","code":500,"message":"Bank down"})", issue, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.on("loginaccountsync", c.answer);
        auto* page = showPage();
        ASSERT_TRUE(page);
        // Blanks the banner first, so the text read below was put there by this row's answer.
        page->getErrorMgr()->showUserMsg("", MSG_NEUTRAL);
        auto* form = openSignIn(*page);
        ASSERT_TRUE(form && form->getEditBoxes().size() == 2u);
        typeInto(*form->getEditBoxes()[0], "zq-user");
        typeInto(*form->getEditBoxes()[1], "zq-pass");
        ASSERT_TRUE(nextEnabled(*page));
        tapButton(*stepButtons(), "Next");
        settleAll();
        EXPECT_EQ(service.count("loginaccountsync"), 1u);
        // The "closed" row expects no particular text, so its banner is not compared.
        if (!c.banner.empty()) {
            EXPECT_EQ(banner(*page), c.banner);
        }
        EXPECT_EQ(loginPanel()->isVisible(), c.signInStays);
        EXPECT_EQ(part("childrenArea")->isVisible(), !c.signInStays);
        // Both resets matter to the next row: the request count must start from zero, and a status
        // other than none would keep openSignIn() from meeting the explanation first.
        service.clearRequests();
        dm->setDetailStatus(AL_DETAIL_NONE);
    }
}

TEST_F(ParentBankTest, AFailedChallengeFetchDropsTheChallengesAndReturnsToTheList) {
    // The answer asks for a challenge but its data list is empty, so the page has to fetch the
    // challenge, and that fetch fails.
    service.on("loginaccountsync", linkAnswer("mfa"));
    service.on("getmfa", R"({"status":"error","code":500})");
    auto* page = showPage();
    ASSERT_TRUE(page);
    auto* form = openSignIn(*page);
    ASSERT_TRUE(form);
    typeInto(*form->getEditBoxes()[0], "u");
    typeInto(*form->getEditBoxes()[1], "p");
    tapButton(*stepButtons(), "Next");
    settleAll();
    EXPECT_EQ(service.count("getmfa"), 1u) << "no challenge came with the answer: fetched";
    EXPECT_EQ(banner(*page), "Issue communicating with Ostrander Federal Credit Union");
    // Challenges that stayed behind could reopen the wizard the next time the page is shown.
    EXPECT_TRUE(dm->getMFAChallenges().empty());
    EXPECT_TRUE(part("childrenArea")->isVisible());
}

TEST_F(ParentBankTest, AChallengeNoPanelAnswersIsFetchedAgainOnlyThreeTimes) {
    // No panel handles the type "SMOKE". The sign-in and every getmfa return the same answer, so
    // only the page's own limit can stop the fetching.
    const std::string unknown =
        linkAnswer("mfa", R"([{"guid":"x","label":"?","type":"SMOKE","field_name":"s"}])");
    service.on("loginaccountsync", unknown);
    service.on("getmfa", unknown);
    auto* page = showPage();
    ASSERT_TRUE(page);
    auto* form = openSignIn(*page);
    ASSERT_TRUE(form);
    typeInto(*form->getEditBoxes()[0], "u");
    typeInto(*form->getEditBoxes()[1], "p");
    tapButton(*stepButtons(), "Next");
    settleAll();
    // Counts the fetches alone; the challenge that came with the sign-in answer is not one of
    // them.
    EXPECT_EQ(service.count("getmfa"), size_t(ParentBankScene::kMaxRefetches));
    EXPECT_EQ(banner(*page), "Issue communicating with Ostrander Federal Credit Union");
    EXPECT_TRUE(part("childrenArea")->isVisible());
}

TEST_F(ParentBankTest, AFirstLinkByTouchesFromSignInToTheLinkedCard) {
    // Starts before anything is typed, so the search for secrets at the end covers the whole link.
    testkit::LogCapture log;
    service.on("loginaccountsync", linkAnswer("mfa", kTwoQuestions));
    // One answer for each submit, in order: the questions bring the options, the choice brings the
    // code, and the code brings a poll.
    service.onSequence("submitmfa",
                       {linkAnswer("mfa", kOptions), linkAnswer("mfa", kToken), linkAnswer("poll")});
    // The first poll says to poll again and the second brings the accounts, which is why two polls
    // are expected.
    service.onSequence("poll", {linkAnswer("poll"), linkAnswer("accounts", kAccounts)});
    service.on("updateplayer",
               R"({"status":"success","code":201,"syncid":"acc1","syncname":"Kids Savings"})");
    auto* page = showPage();
    ASSERT_TRUE(page);
    // The waiting pop-up hangs under the data manager and not under the page, so it is looked for
    // there.
    auto* popUp = testkit::findFirst<BankThinkerPUB>(*dm);
    ASSERT_TRUE(popUp);

    auto* form = openSignIn(*page);
    ASSERT_TRUE(form && form->getEditBoxes().size() == 2u);
    EXPECT_EQ(pips()->getActivePip(), 0);
    EXPECT_FALSE(nextEnabled(*page));
    typeInto(*form->getEditBoxes()[0], "zq-user-71");
    // The characters &, = and % have a meaning in URL-encoded text, so this password shows that
    // they reach the service unchanged.
    typeInto(*form->getEditBoxes()[1], "p&ss=%w9");
    ASSERT_TRUE(nextEnabled(*page));
    tapButton(*stepButtons(), "Next");
    settleAll();
    // The values are paired with their guids and sorted by guid, so the password comes first
    // although it was typed second.
    EXPECT_EQ(service.last("loginaccountsync").field("credentials"),
              R"([{"guid" : "g-pass","value" : "p&ss=%w9"},{"guid" : "g-user","value" : "zq-user-71"}])");

    // Two questions in one panel.
    auto* questions = dynamic_cast<ALMFAQuestion*>(shownPanel());
    ASSERT_TRUE(questions);
    EXPECT_EQ(pips()->getActivePip(), 1);
    ASSERT_EQ(questions->getEditBoxes().size(), 2u);
    typeInto(*questions->getEditBoxes()[0], "ans-red-3");
    typeInto(*questions->getEditBoxes()[1], "ans-blue-4");
    tapButton(*stepButtons(), "Next");
    settleAll();
    // Both answers travel in one request, each with its question's guid.
    EXPECT_EQ(service.requestsFor("submitmfa")[0].field("mfa"),
              R"([{"guid" : "q1","value" : "ans-red-3"},{"guid" : "q2","value" : "ans-blue-4"}])");

    // A choice of where to send a code.
    auto* choice = dynamic_cast<ALMFAChoice*>(shownPanel());
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->getButtons().size(), 2u);
    EXPECT_EQ(choice->getButtons()[1]->getText(), "Phone: XXX-4444");
    EXPECT_TRUE(touch.tap(origin(*choice->getButtons()[1])));
    driver.frames(2);
    tapButton(*stepButtons(), "Next");
    settleAll();
    // The guid is the question's and the value is the chosen option's value, "1", not the label on
    // the button.
    EXPECT_EQ(service.requestsFor("submitmfa")[1].field("mfa"), R"([{"guid" : "o1","value" : "1"}])");

    // The code, typed; then the bank works a while.
    auto* code = dynamic_cast<ALMFAQuestion*>(shownPanel());
    ASSERT_TRUE(code);
    ASSERT_EQ(code->getEditBoxes().size(), 1u);
    typeInto(*code->getEditBoxes()[0], "778899");
    // Workers that wait to be run, as a thread would keep the manager busy while the bank works.
    auto deferred = std::make_shared<datakit::DeferredLauncher>();
    // With workers that run at once, the polls could be over before a frame shows the pop-up. Here
    // work is held until runNext() lets one piece go.
    dm->setWorkerLauncher(deferred);
    tapButton(*stepButtons(), "Next");
    // The pop-up is checked before another worker is released, so the loop stops with the bank's
    // work still open. Releasing first could run past the moment being looked for.
    bool waited = driver.until(
        [&] {
            if (popUp->isShowing())
                return true;
            deferred->runNext();
            return false;
        },
        5.0);
    EXPECT_TRUE(waited) << "the waiting pop-up is in while the bank works";
    // Runs what is still held before the launcher is swapped back; runNext() returns false once
    // nothing is left.
    while (deferred->runNext()) {
    }
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    settleAll();
    EXPECT_FALSE(popUp->isShowing());
    EXPECT_EQ(service.requestsFor("submitmfa")[2].field("mfa"), R"([{"guid" : "t1","value" : "778899"}])");
    EXPECT_EQ(service.count("poll"), 2u);

    // The accounts: "Sync" with the link images, enabled once one is chosen.
    auto* list = dynamic_cast<ALAccountListScroller*>(shownPanel());
    ASSERT_TRUE(list);
    EXPECT_EQ(pips()->getActivePip(), 2);
    auto* sync = stepButtons()->getButtonByLabel("Sync");
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->getNormalImage(), ParentBankScene::kLinkImage);
    // A list of accounts is not enough; the button waits until a row is tapped.
    EXPECT_FALSE(sync->getButtonEnabled());
    EXPECT_TRUE(touch.tap(origin(*list->getRows()[0])));
    driver.frames(2);
    EXPECT_EQ(list->getSelectedData()->id, "acc1");
    EXPECT_TRUE(nextEnabled(*page, "Sync"));
    tapButton(*stepButtons(), "Sync");
    EXPECT_EQ(pips()->getActivePip(), 3) << "past the last pip: none lit";
    // The label goes back to "Next" as soon as the step is left, even though the link has yet to
    // be confirmed.
    EXPECT_TRUE(stepButtons()->getButtonByLabel("Next"));

    auto* confirm = dialogTitled(*page, "Link Maya's account");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->getMessageLabel()->getString(), "Are you sure you want to link Kids Savings to Maya?");
    tapDialog(confirm->getConfirmButton());
    settle();
    EXPECT_EQ(service.count("updateplayer"), 1u);
    // The id comes from the tapped row: the first account, "acc1".
    EXPECT_EQ(service.last("updateplayer").field("new_syncid"), "acc1");
    EXPECT_TRUE(part("childrenArea")->isVisible());
    EXPECT_EQ(shownPanel(), nullptr) << "the wizard is closed";
    // The card follows the update's answer without the page being opened again.
    EXPECT_EQ(card(*page, "Maya")->getPanelData()[2].value, "Kids Savings");

    // Nothing typed for the bank was logged, nor is it held any longer.
    for (const char* secret : {"zq-user-71", "p&ss=%w9", "ans-red-3", "ans-blue-4", "778899"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    // The guids stay as keys and only their values are blanked, so the loop reads the entries that
    // held the user name and password.
    for (const auto& [guid, value] : loginPanel()->getParams()) EXPECT_EQ(value, "") << guid;
    for (const auto& box : loginPanel()->getEditBoxes()) EXPECT_EQ(box->getText(), "");

    // The page waits for no link answer any longer: a late one leaves the list as it is.
    page->successResponse();
    driver.frames(2);
    EXPECT_TRUE(part("childrenArea")->isVisible());
    EXPECT_EQ(shownPanel(), nullptr);
}

TEST_F(ParentBankTest, HelpAsksTheQuestionsThenRetriesOrWritesToSupport) {
    // Accounts are placed in the manager together with the matching status before the page opens,
    // as if an earlier link had got that far.
    auto accounts = std::make_shared<ALAccountData>();
    accounts->id = "acc1";
    accounts->name = "Kids Savings";
    dm->setALAccounts({accounts});
    dm->setDetailStatus(AL_DETAIL_ACCOUNTS);
    auto* page = showPage();
    ASSERT_TRUE(page);
    choose(*page, "Maya");
    page->linkPopUp(linkButton());
    // Accounts held from an earlier link: the continue panel first, "Next" ready at once.
    ASSERT_TRUE(dynamic_cast<ALAccountsContinue*>(shownPanel()));
    // The continue panel has nothing to fill in, so nothing holds the button back.
    EXPECT_TRUE(nextEnabled(*page));
    tapButton(*stepButtons(), "Next");
    auto* list = dynamic_cast<ALAccountListScroller*>(shownPanel());
    ASSERT_TRUE(list);
    driver.frames(10);
    EXPECT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*list->getHelpLabel())));

    auto* question = dialogTitled(*page, "Don't see Maya's account?");
    ASSERT_TRUE(question);
    // The texts are put together from the login set in SetUp: "Youth Savers" here is its ysa_name,
    // and "North Online" below is its ebanking_name.
    EXPECT_EQ(question->getMessageLabel()->getString(),
              "Does Maya have a Youth Savers at Ostrander Federal Credit Union?");
    tapDialog(question->getConfirmButton());
    auto* retry = dynamic_cast<TrilemmaDialog*>(dialogTitled(*page, "Maya has an account"));
    ASSERT_TRUE(retry);
    EXPECT_EQ(
        retry->getMessageLabel()->getString(),
        "Perhaps the incorrect North Online login credentials were used.\nWould you like to try again?");
    EXPECT_EQ(retry->getThirdButton()->getText(), "Contact Ostrander Federal Credit Union for assistance");
    // Waits for the dialog to slide in before the tap, as tapDialog() does. That helper is not
    // used, since the checks follow a few frames after the tap.
    driver.seconds(0.3);
    EXPECT_TRUE(touch.tap(origin(*retry->getThirdButton())));
    driver.frames(2);
    ASSERT_EQ(bridge->calls().size(), 1u);
    // The arguments are the recipient line, the subject and the opening text of the message. The
    // address in the brackets is the login's ysa_email.
    EXPECT_EQ(bridge->calls()[0].args,
              (std::vector<std::string>{"Ostrander Federal Credit Union Support <youth@ostrander.example>",
                                        "Marlow. YOUTH ACCOUNT SUPPORT", "Let us know how we can help:"}));
    EXPECT_FALSE(dialogTitled(*page, "Maya has an account")) << "the retry dialog went";
    EXPECT_EQ(shownPanel(), list) << "the wizard stays on the list";

    // Try again: the link starts over at the sign-in.
    page->dontSeeAccount(list);
    // Walks the same two dialogs again, this time taking the confirm button of the second.
    tapDialog(dialogTitled(*page, "Don't see Maya's account?")->getConfirmButton());
    tapDialog(dialogTitled(*page, "Maya has an account")->getConfirmButton());
    // Status and user id are both cleared, so neither can lead the page back to the accounts of
    // the earlier link.
    EXPECT_EQ(dm->getDetailStatus(), AL_DETAIL_NONE);
    EXPECT_EQ(SceneManager::getCurrentLogin()->mx_userid, "");
    EXPECT_EQ(shownPanel(), loginPanel());
    // The step button reads "Next" again (it kept the account list's "Sync"), and the next answer is
    // the sign-in's: what the form sends is a new sign-in.
    EXPECT_FALSE(stepButtons()->getButtonByLabel("Sync"));
    service.on("loginaccountsync", linkAnswer("denied"));
    typeInto(*loginPanel()->getEditBoxes()[0], "u");
    typeInto(*loginPanel()->getEditBoxes()[1], "p");
    auto* next = stepButtons()->getButtonByLabel("Next");
    ASSERT_TRUE(next);
    EXPECT_TRUE(touch.tap(origin(*next)));
    driver.frames(2);
    settleAll();
    // Shows which request the form made: one sign-in, not an answer to some older step.
    EXPECT_EQ(service.count("loginaccountsync"), 1u);
    EXPECT_EQ(banner(*page), "Incorrect credentials");
}

TEST_F(ParentBankTest, OnlyOnePlainAddressReachesTheSupportLine) {
    struct Case {
        const char* given;
        const char* passed;
    };
    // Only the first address is passed on. The others are empty, hold a line break that would
    // start a further mail header, list a second recipient after a comma, or close the angle
    // bracket early. Each of these leaves the brackets empty, as in "Support <>".
    const Case cases[] = {{"youth@ostrander.example", "youth@ostrander.example"},
                          {"", ""},
                          {"a@b.c\r\nBcc: x@y.z", ""},
                          {"a@b.c, x@y.z", ""},
                          {"a@b.c>; x@y.z", ""}};
    auto* page = showPage();
    ASSERT_TRUE(page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        SceneManager::updateCurrentLogin([&](LoginData& l) { l.ysa_email = c.given; });
        // The bridge keeps its calls from row to row, so each row counts from where the last one
        // stopped.
        const size_t before = bridge->calls().size();
        page->contactFI(nullptr);
        // The call is made even when the address is refused; only the address is dropped.
        ASSERT_EQ(bridge->calls().size(), before + 1);
        ASSERT_FALSE(bridge->calls().back().args.empty());
        EXPECT_EQ(bridge->calls().back().args[0],
                  "Ostrander Federal Credit Union Support <" + std::string(c.passed) + ">");
    }
}

TEST_F(ParentBankTest, APendingChallengeOpensTheWizardForTheFirstChild) {
    // The status and the challenge must both be there before the page is shown, since it looks for
    // an open link as it opens.
    dm->setDetailStatus(AL_DETAIL_MFA);
    dm->setMFAChallenges({std::make_shared<ALMFAData>("a", "q1", "First pet?")});
    auto* page = showPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(part("wizardBar")->isVisible()) << "the link resumes without a tap";
    auto* question = dynamic_cast<ALMFAQuestion*>(shownPanel());
    ASSERT_TRUE(question);
    // The challenge names no child, so the page takes the first in the list, Maya.
    EXPECT_EQ(page->getContextLabel()->getString(), "Sync Maya");
    // The page waits on the challenge: its answer is what Next sends.
    service.on("submitmfa", linkAnswer("denied"));
    ASSERT_EQ(question->getEditBoxes().size(), 1u);
    typeInto(*question->getEditBoxes()[0], "Rex");
    tapButton(*stepButtons(), "Next");
    settleAll();
    ASSERT_EQ(service.count("submitmfa"), 1u);
    // The guid is the one given with the stored challenge, so the resumed panel answers that very
    // question.
    EXPECT_EQ(service.last("submitmfa").field("mfa"), R"([{"guid" : "q1","value" : "Rex"}])");
}

TEST_F(ParentBankTest, TheChildrenListAndTheSignInStepShowTheirTextsInsideTheWindow) {
    // The app's own styles, so the pictures show the page's real colours.
    std::ifstream styles(testkit::sourceDir() + "/assets/SceneStyles.json");
    // Written before the page is built, so that the page picks these styles up. A file that cannot
    // be opened would give an empty text here.
    writeStyles(std::string(std::istreambuf_iterator<char>(styles), {}));
    auto* page = showPage();
    ASSERT_TRUE(page);
    driver.seconds(0.6);  // the list's scroll to the top
    const Rect window(0, 0, 540, 960);
    // True only if a visible label has exactly this text and both opposite corners of its box lie
    // in the 540 x 960 window. A label cut off at an edge does not count.
    auto shownInside = [&](const std::string& text) {
        for (const auto& l : visibleLabels())
            if (l.text == text && window.containsPoint(l.box.origin) &&
                window.containsPoint({l.box.getMaxX(), l.box.getMaxY()}))
                return true;
        return false;
    };
    // Only the saving is checked, not what the picture shows. The files go to the binary
    // directory, for example parent-bank-list-540x960.png, for someone to look at.
    auto shoot = [&](const std::string& name) {
        testkit::RenderProbe probe(540, 960);
        probe.render(*running());
        EXPECT_TRUE(probe.save(testkit::binaryDir() + "/" + name + "-540x960.png"));
    };
    for (const char* text :
         {"Account List", "Tap a player's name to view details", "Maya", "Leo", "Balance", "Goal"})
        EXPECT_TRUE(shownInside(text)) << text;
    EXPECT_TRUE(offWindow(part("childrenArea")).empty());
    shoot("parent-bank-list");

    auto* form = openSignIn(*page);
    ASSERT_TRUE(form);
    driver.seconds(0.3);
    EXPECT_TRUE(shownInside("Enter your Ostrander Federal Credit Union online banking credentials"));
    EXPECT_TRUE(offWindow(form).empty());
    // Each part that sticks out is reported with its place and size, and as ADD_FAILURE does not
    // stop the test, one run names them all.
    for (const auto& o : offWindow(part("wizardBar")))
        ADD_FAILURE() << o.what << " at " << o.box.origin.x << "," << o.box.origin.y << " "
                      << o.box.size.width << "x" << o.box.size.height;
    shoot("parent-bank-sign-in");
}

// What the parent sees of the children list and of one child's register, line by line.
TEST_F(ParentBankTest, ThePagesSceneTreeIsAsExpected) {
    // Five transactions are one more than a page, so the register's tree holds four rows and the
    // "More" button.
    service.on("gettransactions", transactions(5));
    auto* page = showPage();
    ASSERT_TRUE(page);
    // The list scrolls to its top after opening. A tree taken during the scroll would hold
    // positions that differ from the stored ones.
    driver.seconds(0.6);
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*page), "parent-bank-list"));
    choose(*page, "Maya");
    // The same wait for the register, so its tree too is taken at rest.
    driver.seconds(0.6);
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*page), "parent-bank-register"));
}

}  // namespace
