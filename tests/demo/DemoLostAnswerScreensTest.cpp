// A person's write on its screen against the demo family service, with the service's answer lost once
// the database shows the write: the app shows Connection Lost, signs in again and goes home; the person
// comes back to the same screen and does what they would (approves the chore still listed, buys the mask
// still for sale). One effect in the database, and the screen's own rows and labels show it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DemoScreenFixture.h"
#include "api/ChoreTransactionData.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ClosetStoreScroller.h"
#include "host/common/ScreenEntry.h"
#include "screens/chores/ParentChoresScene.h"
#include "shell/SceneManager.h"
#include "support/LoopbackProxy.h"
#include "tools/demo-service/DemoDatabase.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

// Puts a loopback proxy between the app and the demo service, so a test can drop one answer after
// the write behind it has been stored. The tests read the database directly through number(), past
// the proxy, both for their starting values and for the condition that triggers the cut. Each test
// arms the cut, taps through the write, checks that one cut happened, waits for home and enters
// the screen anew. It repeats the action only if the screen still offers it, then compares
// database and screen with the starting values.
class DemoLostAnswerScreens : public demotest::DemoScreenFixture {
  protected:
    void SetUp() override {
        DemoScreenFixture::SetUp();
        proxy = std::make_unique<testkit::LoopbackProxy>(demo->port());
        ASSERT_NE(proxy->port(), 0);
        // Must come before the sign-in below: requests sent straight to the service's port could
        // not have their answer cut.
        GlobalConfigs::API_URL = proxy->url("/api");
        const auto& parent = demo::DemoSeed::parentLogin();
        ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, [this] { return settle(30.0); }), "");
    }
    void TearDown() override {
        DemoScreenFixture::TearDown();
        // Released after the base teardown, so API_URL still has a listener for any request made
        // while the app is being taken down.
        proxy.reset();
    }
    // A failed entry is recorded without stopping the test, so callers check the returned pointer
    // themselves. Call it again after leaving a screen instead of reusing the old pointer.
    template <class Screen>
    Screen* enter(const std::string& title) {
        EXPECT_TRUE(ScreenEntry::enter(title, [this] { return settle(30.0); }));
        auto* screen = show<Screen>(title, 10.0);
        settleAll();
        return screen;
    }
    // After the lost answer: Connection Lost, its sign-in, then home.
    void throughConnectionLost() {
        // The wait also ends when its 60 seconds run out, so the title is checked again
        // afterwards.
        driver.until([] { return SceneManager::getCurrentSceneTitle() == "Home"; }, 60.0);
        ASSERT_EQ(SceneManager::getCurrentSceneTitle(), "Home");
        settleAll();
    }
    // Gives -1 when no row matches, which keeps a missing row apart from a count of 0. Select a
    // single numeric column: the value comes from columns.begin(), and std::stoll throws on text
    // that is not a number.
    int64_t number(const std::string& sql, const std::vector<demo::SqlValue>& args = {}) {
        auto rows = demo->database().query(sql, args);
        return rows.empty() ? -1 : std::stoll(rows.front().columns.begin()->second);
    }
    // Converts the node's own origin, which is its middle only if the node is laid out around that
    // point. centre() converts the node's position through its parent instead, so it needs a node
    // that has one.
    static Vec2 middleOf(const Node& node) { return node.convertToWorldSpace({0, 0}); }
    static Vec2 centre(const Node& n) { return n.getParent()->convertToWorldSpace(n.getPosition()); }
    // The list keeps ownership of the row returned. Null means the occurrence is not listed, which
    // the test reads as already decided.
    static CheckListItem* row(CheckListScrollView& list, const std::string& id) {
        for (const auto& r : list.getAllItems())
            if (r->getListData().id == id)
                return r.get();
        return nullptr;
    }

    std::unique_ptr<testkit::LoopbackProxy> proxy;
};

TEST_F(DemoLostAnswerScreens, AChoreApprovedAgainAfterALostRewardAnswerPaysOnce) {
    const char* kRewards =
        "SELECT COUNT(*) FROM transactions t JOIN players p ON p.id = t.player_id "
        "WHERE p.playername = 'Leo' AND t.note = 'Take out the trash'";
    const char* kLeoSpending =
        "SELECT a.balance FROM accounts a JOIN players p ON p.id = a.player_id "
        "WHERE p.playername = 'Leo' AND a.type = 'Spending'";
    const auto occurrence = demo->database().one(
        "SELECT o.id, o.chore_id FROM occurrences o JOIN players p ON p.id = o.player_id "
        "WHERE p.playername = 'Leo' AND o.note = 'Take out the trash' AND o.status = 'Submitted'",
        {}, "no handed-in chore");
    const std::string id = occurrence["id"];
    // Taken before any tap, because the checks at the end compare differences and so do not depend
    // on what the seed already holds.
    const int64_t rewards = number(kRewards), spending = number(kLeoSpending);
    const int64_t approved =
        number("SELECT approved FROM chores WHERE id = ?", {occurrence.integer("chore_id")});
    const int64_t notices = number("SELECT COUNT(*) FROM notifications WHERE type = 'Approval' AND note = ?",
                                   {std::string("Take out the trash")});

    auto* screen = enter<ParentChoresScene>("Parent Chores");
    ASSERT_TRUE(screen);
    // The condition turns true once the reward row is stored, so the app loses the answer to a
    // write that did take effect.
    proxy->cutAnswerOnceWhen([&] { return number(kRewards) > rewards; });
    auto approve = [&](ParentChoresScene& s) {
        auto* r = row(*s.getSubmittedList(), id);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(touch.tap(middleOf(*r)));
        // Gives the panel time to come out before its button is tapped.
        driver.seconds(0.5);
        auto& panel = *s.getSingleChorePanel();
        ASSERT_TRUE(panel.getIsOut());
        ASSERT_TRUE(touch.tap(middleOf(*panel.getOptionButton(0))));
        settleAll();
    };
    approve(*screen);
    // Without this check the test could pass with no answer lost at all.
    ASSERT_EQ(proxy->cuts(), 1u);
    throughConnectionLost();

    // Back on the approval screen: a chore still listed as handed in is approved again.
    screen = enter<ParentChoresScene>("Parent Chores");
    ASSERT_TRUE(screen);
    // The reward is already stored here, but the occurrence may still be Submitted. Approving it
    // again must complete the rest without a second reward.
    if (row(*screen->getSubmittedList(), id)) {
        approve(*screen);
        screen = enter<ParentChoresScene>("Parent Chores");
        ASSERT_TRUE(screen);
    }
    EXPECT_EQ(row(*screen->getSubmittedList(), id), nullptr) << "no longer waiting for a decision";
    EXPECT_EQ(number(kRewards), rewards + 1) << "rewards paid";
    // Balances are stored in cents, so the $2.00 reward adds 200.
    EXPECT_EQ(number(kLeoSpending), spending + 200);
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM occurrences WHERE id = ? AND status = 'Approved'", {std::stoll(id)}), 1);
    EXPECT_EQ(number("SELECT approved FROM chores WHERE id = ?", {occurrence.integer("chore_id")}),
              approved + 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM notifications WHERE type = 'Approval' AND note = ?",
                     {std::string("Take out the trash")}),
              notices + 1);
    // From here the app's own copy is checked: its balance is text with two decimals, so 1750
    // cents would have to read "17.50".
    auto leo = dm->getPlayerDataByName("Leo");
    ASSERT_TRUE(leo && leo->spendingAccount);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", double(spending + 200) / 100.0);
    EXPECT_EQ(leo->spendingAccount->balance, shown);
}

// Maya buys the Calico Mask (60 of her 250 points); the answer to one of the purchase's saves is lost.
class DemoLostPurchaseAnswer : public DemoLostAnswerScreens,
                               public testing::WithParamInterface<const char*> {};

TEST_P(DemoLostPurchaseAnswer, TheMaskIsOwnedAndPaidOnce) {
    const std::string lostAfter = GetParam();
    const char* kPoints = "SELECT value FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints'";
    const char* kHats = "SELECT value FROM gamedata WHERE player_id = 1 AND name = 'ClosetHats'";
    auto hats = [&] { return demo->database().one(kHats, {}, "no hats")["value"]; };
    const std::string hatsBefore = hats();
    // Fixes the start that the cut condition and the final 190 both rely on.
    ASSERT_EQ(number(kPoints), 250);
    // "points" cuts once the balance is no longer 250; any other parameter cuts once the stored
    // hat list differs from its starting text. Arming this before entering the store is fine, as
    // neither changes until the purchase.
    proxy->cutAnswerOnceWhen(
        [&] { return lostAfter == "points" ? number(kPoints) != 250 : hats() != hatsBefore; });

    auto* store = enter<ClosetStoreScene>("Closet Store");
    ASSERT_TRUE(store);
    auto buy = [&](ClosetStoreScene& s) {
        ClosetStoreItem* mask = s.getRack("hats")->getItemByName("CalicoMask");
        ASSERT_TRUE(mask);
        ASSERT_TRUE(touch.tap(mask->getParent()->convertToWorldSpace(mask->getPosition())));
        // One frame lets the tap on the mask take effect before the buy button is looked up by its
        // text.
        driver.frame();
        LabeledButton* b = s.getButton("Buy it!");
        ASSERT_TRUE(b);
        ASSERT_TRUE(touch.tap(centre(*b)));
        driver.seconds(1.0);
        ASSERT_TRUE(s.getPurchasePanel()->getIsOut());
        ASSERT_TRUE(touch.tap(centre(*s.getPurchasePanel()->getOptionButton(0))));
        settleAll();
    };
    buy(*store);
    ASSERT_EQ(proxy->cuts(), 1u);
    throughConnectionLost();

    // Back in the store: a mask still for sale is bought again.
    store = enter<ClosetStoreScene>("Closet Store");
    ASSERT_TRUE(store);
    ClosetStoreItem* mask = store->getRack("hats")->getItemByName("CalicoMask");
    // A mask missing from the rack or marked purchased is not bought again.
    if (mask && !mask->getItemPurchased()) {
        buy(*store);
        store = enter<ClosetStoreScene>("Closet Store");
        ASSERT_TRUE(store);
    }
    // 250 - 60 = 190; a second charge would leave 130.
    EXPECT_EQ(number(kPoints), 190);
    // Each name in the list ends with a comma and a space, so comparing the whole text also
    // catches a mask added twice.
    EXPECT_EQ(hats(), hatsBefore + "CalicoMask, ");
    // The label's stored number and the text actually shown are checked separately.
    EXPECT_EQ(store->getPointsLabel()->getSnoutlyPoints(), 190);
    EXPECT_TRUE(labelShown("190"));
    EXPECT_EQ(store->getRack("hats")->getItemByName("CalicoMask"), nullptr) << "owned: off the rack";
}

// Runs the whole test once per lost save; "points" must match the text compared in the cut
// condition.
INSTANTIATE_TEST_SUITE_P(AnswerLost, DemoLostPurchaseAnswer, testing::Values("points", "hats"));

}  // namespace
