/*
 * Opens the recurring payments screen with a chosen set of payments and gives tests the means to
 * act on it and read back its rows, its banner and the requests it caused. SetUp() signs in, loads
 * the players and registers successful replies; a test then calls open(), acts, and checks the
 * result. open() empties the request log as its last step, so sent() covers what happened after
 * the screen appeared. The players are shared between the fixture and the data model, and
 * loadPlayers() can be called again to restore their balances.
 */
#pragma once
// The recurring payments screen against the loopback service: a signed-in parent ("Pat") managing
// Ada (Spending 3.50, Savings 12.00) beside Ben, her payments loaded through the real data manager
// ("getrecurrings"), and the screen opened by its title on a fixed today (15 June 2017).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/ErrorManager.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "screens/parent/ParentRecurringScene.h"
#include "shell/SceneManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/forms/ParentRecurringOverlayBox.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/transactions/SbSParentTransOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lists/DynamicListItem.h"
#include "ui/widgets/lists/DynamicScrollView.h"

namespace recurringkit {

// Filled by position, as in {"r1", "5.00", "Allowance", "7"}; the start date comes last so that it
// can be left out.
struct Payment {
    std::string id;
    std::string amount;
    std::string note;
    std::string frequency;
    std::string startdate = "2017-06-01";
};

// The values are pasted in without escaping, so they must not contain quotes or backslashes. The
// account is Spending for every payment.
inline std::string paymentJson(const Payment& p) {
    return R"({"id":")" + p.id + R"(","amount":")" + p.amount + R"(","note":")" + p.note +
           R"(","startdate":")" + p.startdate + R"(","lastdate":"","frequency":")" + p.frequency +
           R"(","account":"Spending"})";
}

// A comma goes before each payment except the first, and an empty list gives a valid empty array.
inline std::string listJson(const std::vector<Payment>& list) {
    std::string joined;
    for (const auto& p : list) joined += (joined.empty() ? "" : ",") + paymentJson(p);
    return R"({"status":"success","recurrings":[)" + joined + "]}";
}

inline std::shared_ptr<AccountData> account(const std::string& balance) {
    auto a = std::make_shared<AccountData>();
    a->balance = balance;
    return a;
}

class RecurringFixture : public testkit::ScreenTest {
  protected:
    // The base class has to be set up first, since the service and the data manager used below
    // come from it. The replies are defaults: a test can register another one for the same action.
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        loadPlayers();
        testkit::setScreenBuilder("Parent Recurring", [] { return ParentRecurringScene::scene(); });
        service.on("addtransaction", R"({"status":"success","id":"t1","balance":"1.00"})");
        service.on("addnotification", R"({"status":"success","notificationid":"n1"})");
        service.on("addrecurring", R"({"status":"success","id":"r90"})");
    }

    // Ada with Spending 3.50 and Savings 12.00 (a saved transaction moves her balances), and Ben.
    void loadPlayers() {
        // New objects are built on each call, so balances changed by an earlier submit are back at
        // 3.50 and 12.00. Ben is given no accounts here.
        ada = datakit::makePlayer("7", "Ada");
        ada->spendingAccount = account("3.50");
        ada->savingsAccount = account("12.00");
        ben = datakit::makePlayer("8", "Ben");
        dm->apply([&](DataModel& m) { m.players = {ada, ben}; });
        dm->setManagedPlayer(ada);
    }

    ParentRecurringScene* open(const std::vector<Payment>& payments) {
        // The reply has to be in place before the screen is shown, because the payments are loaded
        // on the way in.
        service.on("getrecurrings", listJson(payments));
        auto* screen = show<ParentRecurringScene>("Parent Recurring");
        // An ASSERT can't be used in a function that returns a value, so callers must check the
        // result for null.
        EXPECT_NE(screen, nullptr);
        if (screen)
            screen->getScapeBG()->destroyAllClouds();
        // Drops the requests made while opening, so that later counts start at zero.
        service.clearRequests();
        return screen;
    }

    static std::vector<std::shared_ptr<DynamicListItem>> rows(ParentRecurringScene& screen) {
        return screen.getListView() ? screen.getListView()->getAllItems()
                                    : std::vector<std::shared_ptr<DynamicListItem>>{};
    }
    static std::vector<std::string> ids(ParentRecurringScene& screen) {
        std::vector<std::string> out;
        for (const auto& r : rows(screen)) out.push_back(r->getListData().id);
        return out;
    }
    // Returns null after recording a failure when the id isn't listed, which is why edit() and
    // remove() test the result.
    static std::shared_ptr<DynamicListItem> row(ParentRecurringScene& screen, const std::string& id) {
        for (const auto& r : rows(screen))
            if (r->getListData().id == id)
                return r;
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    // The row's pencil and X, as their buttons run them.
    static void edit(ParentRecurringScene& screen, const std::string& id) {
        // The local shared pointer keeps the row alive while its action runs, even if that action
        // takes the row out of the list.
        if (auto r = row(screen, id))
            r->getListData().firstAction(r.get());
    }
    static void remove(ParentRecurringScene& screen, const std::string& id) {
        if (auto r = row(screen, id))
            r->getListData().secondAction(r.get());
    }
    // A text button is drawn around its position.
    void tapButton(const engine::Node& button) {
        // The button's local origin is its middle, so that point is tapped. The frame afterwards
        // lets the tap take effect.
        touch.tap(button.convertToWorldSpace({0, 0}));
        driver.frame();
    }
    // The requests of these actions, in the order the service received them.
    std::vector<testkit::RecordedRequest> sent(const std::vector<std::string>& actions) const {
        std::vector<testkit::RecordedRequest> out;
        for (const auto& r : service.requests())
            for (const auto& a : actions)
                if (r.action == a)
                    out.push_back(r);
        return out;
    }
    // Gives an empty string when there is no error manager or label.
    std::string banner(ParentRecurringScene& screen) const {
        auto* label = screen.getErrorMgr() ? screen.getErrorMgr()->getLabel() : nullptr;
        return label ? label->getString() : "";
    }

    std::shared_ptr<PlayerData> ada;
    std::shared_ptr<PlayerData> ben;
};

}  // namespace recurringkit
