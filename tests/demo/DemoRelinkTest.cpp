// A child's savings matched against one bank account, then linked to another: the register forgets the
// old account's matches, the new account's rows get ids no row ever had, and on the matching screen a row
// of the new account is matched to an old entry only when the parent picks both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoLinkScreenFixture.h"
#include "api/ALAccountData.h"
#include "api/TransactionData.h"
#include "data/DataModel.h"
#include "host/common/ScreenEntry.h"
#include "screens/parent/ReconcileScene.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoRequest.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/cards/SyncWindow.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"

namespace {

class DemoRelink : public demotest::DemoLinkScreenFixture {
  protected:
    void SetUp() override {
        DemoLinkScreenFixture::SetUp();
        dm->setCurrentPlayer(dm->getPlayerDataByName("Maya"));
    }
    std::vector<demo::SqlRow> rows(const std::string& where, const std::vector<demo::SqlValue>& args = {}) {
        return demo->database().query(
            "SELECT t.* FROM transactions t JOIN players p ON p.id = t.player_id WHERE p.playername = 'Maya' "
            "AND " +
                where + " ORDER BY t.date, t.id",
            args);
    }
    ReconcileScene* openReconcile() {
        EXPECT_TRUE(ScreenEntry::enter("Reconcile", settled()));
        auto* screen = dynamic_cast<ReconcileScene*>(showTitle("Reconcile", 10.0));
        if (screen) {
            screen->getScapeBG()->destroyAllClouds();
            driver.seconds(1.5);
        }
        return screen;
    }
    // Picks the bank row alone and presses the match button, as a parent does, and lets the answers come.
    void pickBankRowAndMatch(ReconcileScene& screen, const std::string& id) {
        std::shared_ptr<CheckListItem> row;
        for (const auto& r : screen.getYSAScroller()->getShownItems())
            if (r->getListData().id == id)
                row = r;
        ASSERT_TRUE(row) << "no bank row " << id;
        touch.tap(row->convertToWorldSpace(engine::Vec2(0.2f * row->getContentSize().width, 0)));
        driver.frame();
        ASSERT_EQ(screen.getYSAWindow()->getTransID(), id);
        touch.tap(screen.getReconcileButton()->convertToWorldSpace(engine::Vec2(0, 0)));
        driver.seconds(0.5);
        ASSERT_TRUE(settle(30.0));
    }
    std::string points() { return dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"); }
};

}  // namespace

TEST_F(DemoRelink, TheNewAccountsRowsAreNeverMatchedToAnOldEntryUnlessBothArePicked) {
    linkMaya(0);
    // A savings deposit paired with the first account's booking of it, as the matching screen sends it.
    const auto entries = rows("t.accounttype = 'Savings'");
    ASSERT_FALSE(entries.empty());
    const demo::SqlRow entry = entries.back();
    const auto booked = rows("t.accounttype = 'Sync' AND t.amount = ? AND t.date = ?",
                             {entry.integer("amount"), entry["date"]});
    ASSERT_EQ(booked.size(), 1u);
    const std::string oldRow = booked.front()["id"], today = demo->today();
    run(DM_ACTION(updateTransaction),
        {"Maya", entry["id"], demo::money(entry.integer("amount")), entry["date"], today, oldRow, ""});
    run(DM_ACTION(updateTransaction), {"Maya", oldRow, "", "", today, "", ""});
    const int64_t highest =
        demo->database().one("SELECT MAX(id) AS n FROM transactions", {}, "").integer("n");

    linkMaya(1);
    // The old account's rows are gone, and so is every match with them.
    EXPECT_TRUE(rows("t.accounttype <> 'Sync' AND (t.syncid <> '' OR t.syncdate <> '')").empty());
    const auto fresh = rows("t.accounttype = 'Sync'");
    ASSERT_FALSE(fresh.empty());
    for (const auto& row : fresh) EXPECT_GT(row.integer("id"), highest) << "an id handed out before";

    // On the matching screen a bank row picked alone is never matched to the old entry.
    auto* screen = openReconcile();
    ASSERT_TRUE(screen);
    const std::string before = points();
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(screen->getYSAScroller()->getShownItems().empty()) << "this month's bank rows";
    const std::string target = screen->getYSAScroller()->getShownItems().front()->getListData().id;
    const auto targetRow =
        demo->database().one("SELECT * FROM transactions WHERE id = ?", {target}, "no row");
    pickBankRowAndMatch(*screen, target);
    EXPECT_TRUE(rows("t.syncid <> '' OR t.syncdate <> ''").empty()) << "nothing was matched";

    // Even an entry that names a row of the new account as its match, as a service that hands out freed
    // ids again could leave it, is no partner of a row with another date and amount.
    ASSERT_NE(targetRow["date"], entry["date"]);
    demo->database().run("UPDATE transactions SET syncid = ?, syncdate = ? WHERE id = ?",
                         {target, today, entry.integer("id")});
    screen = openReconcile();
    ASSERT_TRUE(screen);
    pickBankRowAndMatch(*screen, target);
    EXPECT_EQ(
        demo->database().one("SELECT syncdate FROM transactions WHERE id = ?", {target}, "")["syncdate"], "")
        << "the bank row stays unmatched";
    EXPECT_EQ(points(), before) << "no match points";
}
