#pragma once
// The matching screen against the loopback service: a signed-in parent whose linked account is
// "Youth Savings", the current player Ada, her Savings and Sync transactions loaded through the real
// data manager ("gettransactions"), and the screen opened by its title on a fixed today (15 June 2017).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "screens/parent/ReconcileScene.h"
#include "shell/SceneManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/cards/SyncWindow.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/text/TextInk.h"

namespace reconcilekit {

// One transaction as the service lists it.
struct Tx {
    Tx(std::string id, std::string amount, std::string date = "2017-06-03", std::string note = "Deposit",
       std::string syncdate = "", std::string syncid = "")
        : id(std::move(id)),
          amount(std::move(amount)),
          date(std::move(date)),
          note(std::move(note)),
          syncdate(std::move(syncdate)),
          syncid(std::move(syncid)) {}
    std::string id;
    std::string amount;
    std::string date;
    std::string note;
    std::string syncdate;
    std::string syncid;
};

inline std::string txJson(const Tx& t, const std::string& account) {
    return R"({"id":")" + t.id + R"(","amount":")" + t.amount + R"(","date":")" + t.date + R"(","note":")" +
           t.note + R"(","accounttype":")" + account + R"(","syncdate":")" + t.syncdate + R"(","syncid":")" +
           t.syncid + R"("})";
}

inline std::string listJson(const std::vector<Tx>& list, const std::string& account) {
    std::string joined;
    for (const auto& t : list) joined += (joined.empty() ? "" : ",") + txJson(t, account);
    return R"({"status":"success","transactions":[)" + joined + "]}";
}

// The service's answer to a transaction update: the record as it now stands.
inline std::string updated(const Tx& t, const std::string& account) {
    return R"({"status":"success","amount":")" + t.amount + R"(","date":")" + t.date + R"(","syncdate":")" +
           t.syncdate + R"(","syncid":")" + t.syncid + R"(","type":")" + account + R"("})";
}

inline std::vector<std::string> idsOf(const CheckListScrollView::Rows& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->getListData().id);
    return ids;
}

class ReconcileFixture : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        SceneManager::updateCurrentLogin([](LoginData& l) { l.ysa_name = "Youth Savings"; });
        ada = datakit::makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) { m.players = {ada}; });
        dm->setCurrentPlayer(ada);
        testkit::setScreenBuilder("Reconcile", [] { return ReconcileScene::scene(); });
        service.on("updategamedata", R"({"status":"success"})");
        // The first-visit tip would take the first touch; the tip's own test asks for it.
        engine::Settings::shared()->setBool("Reconcile7", true);
    }

    // Loads the two lists through the data manager, as the parent's bank screens do.
    void load(const std::vector<Tx>& savings, const std::vector<Tx>& sync) {
        service.onSequence("gettransactions", {listJson(savings, "Savings"), listJson(sync, "Sync")});
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {"Ada", "Savings"}, 1);
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {"Ada", "Sync"}, 1);
        ASSERT_TRUE(settle());
        ASSERT_EQ(dm->getAllSavingsForPlayer().size(), savings.size());
        ASSERT_EQ(dm->getAllSyncForPlayer().size(), sync.size());
        service.clearRequests();
    }

    ReconcileScene* open() {
        auto* screen = show<ReconcileScene>("Reconcile");
        EXPECT_NE(screen, nullptr);
        // Drifting clouds draw random numbers as they wrap; a test that scripts draws does without them.
        if (screen)
            screen->getScapeBG()->destroyAllClouds();
        return screen;
    }

    // Ticks until both steps of a match have been answered and the data manager is idle.
    bool finish(ReconcileScene& screen) {
        return driver.until([&] { return screen.getAwaiting() == ReconcileScene::Awaiting::Nothing; }, 5.0) &&
               settle();
    }
    std::shared_ptr<CheckListItem> row(CheckListScrollView& list, const std::string& id) {
        for (const auto& r : list.getShownItems())
            if (r->getListData().id == id)
                return r;
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    // Taps the row's text, as a parent picks it.
    void pick(CheckListScrollView& list, const std::string& id) {
        auto r = row(list, id);
        if (!r)
            return;
        touch.tap(r->convertToWorldSpace(engine::Vec2(0.2f * r->getContentSize().width, 0)));
        driver.frame();
    }
    void pressMatch(ReconcileScene& screen) {
        // The button is drawn around its origin.
        touch.tap(screen.getReconcileButton()->convertToWorldSpace(engine::Vec2(0, 0)));
        driver.frame();
    }
    static std::string prompt(ReconcileScene& screen) {
        auto* label = screen.getConfOB()->getChildByName<engine::Label>("promptText");
        return label ? label->getString() : "";
    }
    static engine::Color3B headerColour(SyncWindow& card) {
        const auto c = card.getHeaderLabel()->getTextColor();
        return engine::Color3B(c.r, c.g, c.b);
    }
    static void expectEmptyCard(SyncWindow& card) {
        EXPECT_EQ(card.getTransID(), "");
        EXPECT_EQ(card.getDate(), "--");
        EXPECT_EQ(card.getAmount(), "$0.00");
        EXPECT_EQ(card.getNote(), "--");
        // An empty card's heading is in the page's dark text colour, not a row's tint.
        EXPECT_EQ(headerColour(card), kDarkTextInk.rgb());
    }
    // The requests the match sent, in order, leaving out the navigation log and the game data.
    std::vector<testkit::RecordedRequest> matchRequests() const {
        std::vector<testkit::RecordedRequest> sent;
        for (const auto& r : service.requests())
            if (r.action == "updatetransaction" || r.action == "removetransaction" ||
                r.action == "addtransaction")
                sent.push_back(r);
        return sent;
    }

    std::shared_ptr<PlayerData> ada;
};

}  // namespace reconcilekit
