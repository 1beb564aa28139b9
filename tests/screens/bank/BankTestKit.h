#pragma once
// The child's bank screens against the loopback service: a signed-in parent, the current player "Ada"
// (id "7") with a savings balance, transactions loaded through the data manager from scripted answers,
// and taps on the screens' buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "engine/base/Rect.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "screens/bank/BankScene.h"
#include "screens/bank/HistoryScene.h"
#include "shell/SceneManager.h"
#include "support/SceneTree.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"

namespace bankkit {

struct Entry {
    std::string id, amount, note, date = "2017-03-01";
};

inline std::string transactionsAnswer(const std::vector<Entry>& entries) {
    std::string list;
    for (const auto& e : entries) {
        if (!list.empty())
            list += ",";
        list += R"({"id":")" + e.id + R"(","amount":")" + e.amount + R"(","note":")" + e.note +
                R"(","date":")" + e.date + R"("})";
    }
    return R"({"status":"success","transactions":[)" + list + "]}";
}

// Entries t0 .. t(n-1), deposits of a dollar noted "Gift".
inline std::vector<Entry> deposits(int n, const std::string& prefix = "t") {
    std::vector<Entry> out;
    for (int i = 0; i < n; ++i) out.push_back({prefix + std::to_string(i), "1.00", "Gift"});
    return out;
}

inline std::shared_ptr<AccountData> account(const std::string& balance) {
    auto a = std::make_shared<AccountData>();
    a->balance = balance;
    return a;
}

class BankScreenTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Bank", [] { return BankScene::scene(); });
        testkit::setScreenBuilder("PFM", [] { return HistoryScene::scene(); });
        GlobalConfigs::SYNC_ENABLED = false;
        login = signIn();
        ada = datakit::makePlayer("7", "Ada");
        ada->savingsAccount = account("12.50");
        ada->spendingAccount = account("3.00");
        ada->givingAccount = account("1.00");
        dm->apply([&](DataModel& m) { m.players = {ada}; });
        dm->setCurrentPlayer(ada);
        service.on("addtransaction", R"({"status":"success","id":"t9","balance":"25.00",)"
                                     R"("ytdbalances":[{"accounttype":"Savings","balance":"25.00"}]})");
        service.on("updatetransaction", R"({"status":"success"})");
    }
    void TearDown() override {
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    // Loads one of Ada's accounts from a scripted answer.
    void load(const std::vector<Entry>& entries, const std::string& account = "Savings") {
        service.on("gettransactions", transactionsAnswer(entries));
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {"Ada", account}, 1);
        ASSERT_TRUE(settle());
    }
    // The bank screen once its first drawing (1 s after it is built) is done.
    BankScene* showBank() {
        auto* screen = show<BankScene>("Bank");
        if (screen) {
            driver.seconds(1.2);
            settleWorkers();
        }
        return screen;
    }
    // The screen's answer taken in: the rows' texts are laid out on a worker, then shown.
    void answer(BankScene& screen) {
        screen.successResponse();
        settleWorkers();
    }
    // What the workers lay out for the screen, handed back and shown.
    void settleWorkers() {
        engine::WorkerPool::shared().waitUntilIdle();
        driver.seconds(0.3);
    }
    // A tap in the middle of a labelled button's hit area; whether it was taken.
    bool tapButton(LabeledButton* button) {
        if (!button)
            return false;
        const engine::Rect hit = button->getHitRect();
        return touch.tap(button->convertToWorldSpace({hit.getMidX(), hit.getMidY()}));
    }
    bool tapButton(GenericButton* button) {
        if (!button || !button->getParent())
            return false;
        return touch.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    bool tapLabel(ControlButtonSet* set, const std::string& label) {
        return set && tapButton(set->getButtonByLabel(label));
    }
    bool labelShown(const std::string& text) {
        for (const auto& l : visibleLabels())
            if (l.text == text)
                return true;
        return false;
    }
    // The shown screen's parts, read from the running scene's tree by name or kind.
    template <class T = engine::Node>
    T* part(const std::string& name) {
        return testkit::findNamed<T>(running().get(), name);
    }
    template <class T>
    T* first() {
        return testkit::findFirst<T>(running().get());
    }
    ControlButtonSet* buttonRow(const std::string& name) { return part<ControlButtonSet>(name); }
    engine::ScrollView* list() { return part<engine::ScrollView>("scrollView"); }
    // The register's rows, top first, filled or not.
    std::vector<TransLineItem*> rows() { return testkit::findAll<TransLineItem>(list()); }
    // The line under each row, in the rows' order; a row the list no longer fills has its line hidden.
    std::vector<engine::ColorLayer*> dividers() {
        std::vector<engine::ColorLayer*> out;
        if (auto* view = list())
            for (const auto& child : view->getInnerContainer()->getChildren())
                if (auto* line = dynamic_cast<engine::ColorLayer*>(child.get()))
                    out.push_back(line);
        return out;
    }

    std::shared_ptr<LoginData> login;
    std::shared_ptr<PlayerData> ada;
};

}  // namespace bankkit
