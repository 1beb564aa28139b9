// The savings goal screen against the loopback service: the view of each kind of goal account, the
// touches that open the dialog and the details, and the goal save with its refusal, its request, and
// its success and error answers.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <memory>
#include <string>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "data/DataModel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/goals/EditGoalDialog.h"
#include "screens/goals/GoalScene.h"
#include "screens/goals/InfoPopUpBox.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/goals/GoalSnoutly.h"
#include "ui/widgets/goals/GoalStandNode.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

// Fills only the goal and the year-to-date balance. Both are strings, so a test can tell a goal
// that was never set ("") from a goal of zero ("0.00"), and the screen answers the two
// differently.
std::shared_ptr<AccountData> account(const std::string& goal, const std::string& ytd) {
    auto a = std::make_shared<AccountData>();
    a->goal = goal;
    a->ytdbalance = ytd;
    return a;
}

// Tests give `ada` her accounts first and call open() afterwards, because the screen takes its
// first view from the current player at the time it is shown.
class GoalSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Goals", [] { return GoalScene::scene(); });
        // The sync switch is a static shared by the whole test program, so it is set here and
        // again in TearDown rather than left as the previous test had it.
        GlobalConfigs::SYNC_ENABLED = false;
        signIn();
        ada = datakit::makePlayer("7", "Ada");
    }
    void TearDown() override {
        // The save test ends on a case with the switch on; without this reset that value would
        // outlive the test.
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    // Makes `ada` the sole player and the current one before the screen is built. The result can
    // be null, so callers assert on it before use.
    GoalScene* open() {
        dm->apply([&](DataModel& m) {
            m.players = {ada};
            m.currentPlayer = ada;
        });
        return show<GoalScene>("Goals");
    }
    // An empty row gives "" instead of calling front() on an empty vector, so a missing button
    // shows up as a failed comparison and not a crash.
    std::string buttonLabel(GoalScene& screen) {
        auto& buttons = screen.getControlButtons()->getButtons();
        return buttons.empty() ? "" : buttons.front()->getLabelText();
    }
    // Reads the text from the box's data and not from its label, so tests can check it while the
    // box is hidden.
    std::string details(GoalScene& screen) { return screen.getGoalInfoBox()->getData().body; }
    // Matches a whole label, not a part of one, among those visible at this moment. The caller has
    // to run the clock first if the banner needs time to appear.
    bool bannerShows(const std::string& text) {
        for (const auto& l : visibleLabels())
            if (l.text == text)
                return true;
        return false;
    }
    // Types into the dialog's field as a child would.
    void typeGoal(GoalScene& screen, const std::string& text) {
        // Opens the dialog through its callback, without a touch, and then runs the clock so the
        // field is in place before its centre is tapped.
        screen.editGoalCallback(nullptr);
        driver.seconds(0.3);
        auto* field = screen.getEditGoalBox()->getEditBox();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(field);
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*field)));
        ASSERT_TRUE(field->isEditing());
        // Clears the goal the dialog already holds, such as "40.00". Twenty is more than the
        // length of any goal these tests put there.
        keyboard.backspace(20);
        keyboard.type(text);
        keyboard.pressReturn();
    }
    // Taps the button without running the clock afterwards. That lets a test look at the queued
    // action before settle() sends it; other callers advance the time themselves.
    void save(GoalScene& screen) {
        auto* saveButton = screen.getEditGoalBox()->getConfirmButton();
        ASSERT_TRUE(touch.tap(saveButton->convertToWorldSpace({0, 0})));
    }

    std::shared_ptr<PlayerData> ada;
};

TEST_F(GoalSceneTest, TheViewOfEachGoalAccount) {
    const std::string year = std::to_string(2017);
    // The percentage is savings over goal: 50.00 of 100.00 is 50. Text and mascot part ways beyond
    // the ends, as 150.00 of 100.00 reads 150% while the mascot stops at 100. A goal of "0.00"
    // counts as reached, yet reads 0%.
    struct Case {
        const char* name;
        std::shared_ptr<AccountData> savings;
        std::shared_ptr<AccountData> sync;
        std::string syncName;
        std::string context;
        // The mascot's expected percentage. A negative value is the plain ratio, and the check
        // below turns it into 0.
        float fill;
        std::string label;
        std::string goalText;
    } cases[] = {
        {"none", nullptr, nullptr, "", "Set Savings Goal for " + year, 0, "New",
         "Goal: $0.00\n\nYou've saved $0.00 which is 0%"},
        {"goal 0.00", account("0.00", "5.00"), nullptr, "",
         "Congratulations!\nYou've reached your " + year + " goal of", 0, "New",
         "Goal: $0.00\n\nYou've saved $5.00 which is 0%"},
        {"half", account("100.00", "50.00"), nullptr, "", "Savings Goal for " + year, 50, "Edit",
         "Goal: $100.00\n\nYou've saved $50.00 which is 50%"},
        {"one and a half", account("100.00", "150.00"), nullptr, "",
         "Congratulations!\nYou've reached your " + year + " goal of", 100, "New",
         "Goal: $100.00\n\nYou've saved $150.00 which is 150%"},
        {"minus a tenth", account("100.00", "-10.00"), nullptr, "", "Savings Goal for " + year, -10, "Edit",
         "Goal: $100.00\n\nYou've saved $-10.00 which is -10%"},
        // The switch is off: the context bar and the mascot follow the savings, the rest the linked
        // account.
        {"sync name, switch off", account("", "0.00"), account("80.00", "20.00"), "Bank",
         "Set Savings Goal for " + year, 0, "Edit", "Goal: $80.00\n\nYou've saved $20.00 which is 25%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each case keeps accounts and sync name from carrying over from the case
        // before.
        ada = datakit::makePlayer("7", "Ada");
        ada->savingsAccount = c.savings;
        ada->syncAccount = c.sync;
        ada->syncname = c.syncName;
        auto* screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getContextLabel()->getString(), c.context);
        EXPECT_NEAR(screen->getGoalPig()->getPercent(), c.fill < 0 ? 0.f : c.fill, 1e-3f);
        EXPECT_EQ(buttonLabel(*screen), c.label);
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" check. The table's texts stop at the percent sign and leave out the closing words.
        EXPECT_EQ(details(*screen).rfind(c.goalText, 0), 0u) << details(*screen);
        EXPECT_FALSE(screen->getGoalInfoBox()->isVisible());
        EXPECT_FALSE(screen->getEditGoalBox()->isVisible());
    }
}

TEST_F(GoalSceneTest, ATinyGoalWithLargeSavingsKeepsThePercentInRange) {
    // 99999999.00 over 0.0000001, times 100, is about 1e17 percent, far beyond a 32-bit int. The
    // text must stop at the largest int, and for negative savings at the smallest, because
    // converting such a value unchecked is undefined in C++.
    ada->savingsAccount = account("0.0000001", "99999999.00");
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_NE(details(*screen).find("which is 2147483647% of your goal!"), std::string::npos)
        << details(*screen);
    // The temporary account lives until the end of the full expression, so the raw pointer stays
    // valid throughout the call.
    EXPECT_EQ(GoalScene::percentTextFor(account("0.0000001", "-99999999.00").get()), "-2147483648%");
}

TEST_F(GoalSceneTest, TheMoneyBoxOpensTheDialogAndTheMascotTheDetails) {
    ada->savingsAccount = account("40.00", "10.00");
    auto* screen = open();
    ASSERT_TRUE(screen);
    GoalStandNode* stand = screen->getGoalStand();
    const Rect box = stand->getMoneyBoxRect();
    // The money box's rectangle is in the stand's own coordinates, so its middle is converted to
    // window space before it can serve as a touch point.
    const Vec2 moneyBox = stand->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    const Vec2 mascot = screen->getGoalPig()->convertToWorldSpace(Vec2(0, 0));
    EXPECT_EQ(stand->getMoneyBox()->getEditBox()->getText(), "$40.00");

    // Begun elsewhere: nothing, wherever it ends.
    touch.begin(Vec2(10, 500));
    touch.end(moneyBox);
    driver.seconds(0.3);
    EXPECT_FALSE(screen->getEditGoalBox()->isVisible());
    EXPECT_FALSE(screen->getGoalInfoBox()->isVisible());

    // Begun on the mascot and ended on the money box: the dialog.
    ASSERT_TRUE(touch.begin(mascot));
    // The release point chooses what opens, here the dialog although the press was on the mascot.
    // The case above shows that the press still matters: one begun elsewhere opens nothing.
    touch.end(moneyBox);
    driver.seconds(0.3);
    EXPECT_TRUE(screen->getEditGoalBox()->isVisible());
    EXPECT_EQ(screen->getEditGoalBox()->getTitleLabel()->getString(), "Edit Savings Goal");
    // The field holds the bare amount, while the money box shows the same goal as "$40.00".
    EXPECT_EQ(screen->getEditGoalBox()->getEditBox()->getText(), "40.00");
    // The button row stays under the open dialog's backdrop.
    EXPECT_LT(screen->getControlButtons()->getLocalZOrder(), screen->getEditGoalBox()->getLocalZOrder());
    EXPECT_LT(screen->getControlButtons()->getLocalZOrder(), screen->getGoalInfoBox()->getLocalZOrder());
    // Closes the dialog and lets it leave, so that its backdrop is not in the way of the next tap
    // on the mascot.
    screen->getEditGoalBox()->popOut(nullptr);
    driver.seconds(0.3);

    // On the mascot: the details, closed by their button.
    ASSERT_TRUE(touch.tap(mascot));
    driver.seconds(0.3);
    auto* info = screen->getGoalInfoBox();
    ASSERT_TRUE(info->isVisible());
    EXPECT_EQ(info->getTitleLabel()->getString(), "Goal Details");
    EXPECT_EQ(info->getBodyLabel()->getString(),
              "Goal: $40.00\n\nYou've saved $10.00 which is 25% of your goal!");
    ASSERT_TRUE(touch.tap(info->getButton()->convertToWorldSpace({0, 0})));
    driver.seconds(0.3);
    EXPECT_FALSE(info->isVisible());
}

TEST_F(GoalSceneTest, AGoalBelowTenDollarsIsRefused) {
    ada->savingsAccount = account("", "0.00");
    auto* screen = open();
    ASSERT_TRUE(screen);
    // The title follows the stored goal: "" gives "Set", while the "40.00" of the test above gives
    // "Edit".
    EXPECT_EQ(screen->getEditGoalBox()->getTitleLabel()->getString(), "Set Savings Goal");
    // One cent below the limit. The save test sends exactly 10.00 and goes through, so ten dollars
    // itself is accepted.
    typeGoal(*screen, "9.99");
    EXPECT_FLOAT_EQ(screen->getEditGoalBox()->getAmount(), 9.99f);
    save(*screen);
    driver.seconds(0.3);
    EXPECT_TRUE(bannerShows("Goal amount must be greater than $10.00"));
    // The refusal comes before anything is queued, so neither an action nor a request may exist.
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_TRUE(service.requestsFor("updateaccount").empty());
    EXPECT_FALSE(screen->getEditGoalBox()->isVisible());
    EXPECT_EQ(screen->getEditGoalBox()->getEditBox()->getText(), "9.99") << "kept for the next opening";
}

TEST_F(GoalSceneTest, SavingSendsOneUpdateAndRefreshesFromTheAnswer) {
    // `type` is the account the request must name. "Sync" needs both a sync name and the switch
    // on; a name alone still saves to "Savings".
    struct Case {
        std::string syncName;
        bool syncOn;
        const char* type;
    } cases[] = {{"", false, "Savings"}, {"Bank", false, "Savings"}, {"Bank", true, "Sync"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        GlobalConfigs::SYNC_ENABLED = c.syncOn;
        ada = datakit::makePlayer("7", "Ada");
        // Both accounts start out alike, so a later difference between them can come only from the
        // answer.
        ada->savingsAccount = account("", "2.50");
        ada->syncAccount = account("", "2.50");
        ada->syncname = c.syncName;
        service.clearRequests();
        // The answer's account type is spliced in to match the case. Its balance of 5.00 against
        // the goal of 10.00 gives the 50% expected below.
        service.on("updateaccount", std::string(R"({"status":"success","goal":"10.00","note":"Saving",)") +
                                        R"("ytdbalances":[{"accounttype":")" + c.type +
                                        R"(","balance":"5.00"}]})");
        auto* screen = open();
        ASSERT_TRUE(screen);
        typeGoal(*screen, "10.00");
        save(*screen);
        // The queue is read before settle(), while the action is still waiting in it.
        auto queue = dm->getActionQueue();
        ASSERT_EQ(queue.size(), 1u);
        EXPECT_EQ(queue.front().action.name(), "updateAccount");
        EXPECT_EQ(queue.front().priority, 1);
        ASSERT_TRUE(settle());

        auto sent = service.requestsFor("updateaccount");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("playername"), "Ada");
        EXPECT_EQ(sent[0].field("accounttype"), c.type);
        // The save sends goal, note and dates but no balance; the new balance comes back in the
        // answer.
        EXPECT_FALSE(sent[0].has("new_balance"));
        EXPECT_EQ(sent[0].field("new_goal"), "10.00");
        EXPECT_EQ(sent[0].field("new_note"), "Saving");
        EXPECT_EQ(sent[0].field("new_start"), "2017-06-15");
        EXPECT_EQ(sent[0].field("new_end"), "2017-12-31");

        // The view comes from the account the answer filled. With the switch off a linked player's goal
        // goes to the savings account, which the context bar and the mascot follow; the details and the
        // button stay with the linked account.
        EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Goal for 2017");
        EXPECT_NEAR(screen->getGoalPig()->getPercent(), 50.f, 1e-3f);
        // False only for "Bank" with the switch off. The details then still read the linked
        // account, with goal "" and balance "2.50", hence "Goal: $" and 0%.
        const bool detailsMoved = c.syncName.empty() || c.syncOn;
        EXPECT_EQ(screen->getGoalInfoBox()->getData().body,
                  detailsMoved ? "Goal: $10.00\n\nYou've saved $5.00 which is 50% of your goal!"
                               : "Goal: $\n\nYou've saved $2.50 which is 0% of your goal!");
        EXPECT_EQ(buttonLabel(*screen), detailsMoved ? "Edit" : "New");
    }
}

TEST_F(GoalSceneTest, AFailedSaveLeavesTheView) {
    ada->savingsAccount = account("20.00", "5.00");
    service.on("updateaccount", R"({"status":"failure","message":"Nope","code":"A99"})");
    auto* screen = open();
    ASSERT_TRUE(screen);
    // Kept to compare by address later: the same box after the answer is taken as the sign that
    // the view was not rebuilt.
    auto* before = screen->getGoalInfoBox();
    typeGoal(*screen, "30");
    save(*screen);
    settle();
    // The request did go out, so it is the failure answer that leaves the view alone, not the ten
    // dollar limit.
    EXPECT_EQ(service.requestsFor("updateaccount").size(), 1u);
    EXPECT_EQ(screen->getGoalInfoBox(), before) << "no refresh";
    EXPECT_EQ(screen->getGoalInfoBox()->getData().body,
              "Goal: $20.00\n\nYou've saved $5.00 which is 25% of your goal!");
    // The model must keep the old goal too, or the next opening would show an amount the service
    // turned down.
    EXPECT_EQ(dm->getCurrentPlayer()->savingsAccount->goal, "20.00");
}

TEST_F(GoalSceneTest, TheScreenAsAChildSeesIt) {
    ada->savingsAccount = account("250.00", "100.00");
    auto* screen = open();
    ASSERT_TRUE(screen);
    driver.seconds(0.5);
    std::vector<std::string> texts;
    for (const auto& l : visibleLabels()) texts.push_back(l.text);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Savings Goal for 2017"));
    EXPECT_TRUE(has("$250.00"));
    EXPECT_TRUE(has("Edit"));
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    // The picture is written for a person to look at; the test checks only that it could be saved,
    // not what it shows.
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/goals-540x960.png"));
    // Adds a failure for each node and goes on, so one run lists everything that leaves the
    // window.
    for (const auto& off : offWindow(screen))
        ADD_FAILURE() << off.what << " leaves the window: " << off.box.origin.x << "," << off.box.origin.y
                      << " " << off.box.size.width << "x" << off.box.size.height;
}

}  // namespace
