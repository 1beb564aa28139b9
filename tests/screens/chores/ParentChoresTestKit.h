#pragma once
// Shared by the parent chores tests: the screen test fixture with a signed-in parent "Pat", Amy
// (id 7, avatar 1) and Ben (id 8, avatar 2), today Wednesday 2026-12-23, and the family's chores:
//   c1 Amy "Sweep", 5.00, approved 4, assigned 6: s1 handed in (Mon, AM), s2 handed in (Wed, ANY),
//      m1 missed (yesterday, Tue, PM), a1 open today (not missed)
//   c2 Ben "Dishes", 0, approved "abc": s3 handed in (day "9", no time of day)
//   c3 Amy "Mop", inactive: s4 handed in (not listed)
//   c4 "Iron" of an unknown player: s5 handed in (not listed)
// The service answers every chore action with success; answer() scripts one otherwise.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "screens/chores/ChoresSubscriptionOB.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "screens/chores/ParentChoresScene.h"
#include "shell/SceneManager.h"
#include "support/SaveActionsFixture.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"

namespace parentchores {

using datakit::Queued;
using Texts = std::vector<std::string>;

inline std::shared_ptr<ChoreTransactionData> occurrence(const std::string& id, const std::string& chore,
                                                        const std::string& player, const std::string& note,
                                                        const std::string& status, const std::string& date,
                                                        const std::string& day,
                                                        const std::string& timeOfDay) {
    auto t = std::make_shared<ChoreTransactionData>();
    t->id = id;
    t->choreid = chore;
    t->playerid = player;
    t->note = note;
    t->status = status;
    t->date = date;
    t->day = day;
    t->timeofday = timeOfDay;
    t->amount = "9.99";  // never paid: the chore's amount is
    return t;
}

inline std::shared_ptr<ChoreData> chore(const std::string& id, const std::string& player,
                                        const std::string& name, const std::string& note,
                                        const std::string& amount,
                                        RecordList<ChoreTransactionData> occurrences) {
    auto c = std::make_shared<ChoreData>();
    c->id = id;
    c->playerid = player;
    c->playername = name;
    c->note = note;
    c->status = "Active";
    c->amount = amount;
    c->description = "properly";
    c->timeofday = "AM";
    c->assigned = "6";
    c->submitted = "3";
    c->approved = "4";
    c->activechores = std::move(occurrences);
    return c;
}

class ParentChoresTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        today.set(2026, 12, 23);
        testkit::setScreenBuilder("Parent Chores", [] { return ParentChoresScene::scene(); });
        login = signIn("Pat");
        amy = datakit::makePlayer("7", "Amy");
        amy->avatarid = "1";
        ben = datakit::makePlayer("8", "Ben");
        ben->avatarid = "2";
        s1 = occurrence("s1", "c1", "7", "Sweep", "Submitted", "2026-12-21", "1", "AM");
        s2 = occurrence("s2", "c1", "7", "Sweep", "Submitted", "2026-12-23", "3", "ANY");
        m1 = occurrence("m1", "c1", "7", "Sweep", "Assigned", "2026-12-22", "2", "PM");
        a1 = occurrence("a1", "c1", "7", "Sweep", "Assigned", "2026-12-23", "3", "AM");
        s3 = occurrence("s3", "c2", "8", "Dishes", "Submitted", "2026-12-20", "9", "");
        auto s4 = occurrence("s4", "c3", "7", "Mop", "Submitted", "2026-12-20", "0", "AM");
        auto s5 = occurrence("s5", "c4", "99", "Iron", "Submitted", "2026-12-20", "0", "AM");
        c1 = chore("c1", "7", "Amy", "Sweep", "5.00", {s1, s2, m1, a1});
        c2 = chore("c2", "8", "Ben", "Dishes", "0", {s3});
        c2->approved = "abc";
        auto c3 = chore("c3", "7", "Amy", "Mop", "1.00", {s4});
        c3->status = "Inactive";
        auto c4 = chore("c4", "99", "Zed", "Iron", "1.00", {s5});
        seed({amy, ben}, {c1, c2, c3, c4}, {s1, s2, m1, a1, s3, s4, s5});
        service.on("addtransaction", R"({"status":"success","id":"tx1","balance":"10.00"})");
        service.on("addnotification", R"({"status":"success"})");
        service.on("addchoredata", R"({"status":"success","choreid":"c9","chorestatus":"Active"})");
        service.on("addchoretransactiondata", R"({"status":"success","choretransactionid":"n1"})");
        service.on("updateuser", R"({"status":"success","subscription":"T"})");
        answerOccurrences("Approved");
        answerChores("5");
    }
    void seed(RecordList<PlayerData> players, RecordList<ChoreData> chores,
              RecordList<ChoreTransactionData> occurrences) {
        dm->apply([&](DataModel& m) {
            m.players = players;
            m.userChores = chores;
            m.choreTransactions = occurrences;
        });
    }
    // Every occurrence update answered with this status; every chore update with this count.
    void answerOccurrences(const std::string& status) {
        service.on("updatechoretransactiondata", occurrenceAnswer(status));
    }
    static std::string occurrenceAnswer(const std::string& status) {
        return R"({"status":"success","choreid":"c1","transactionstatus":")" + status +
               R"(","note":"Sweep","timeofday":"AM","date":"2026-12-21","day":"1"})";
    }
    void answerChores(const std::string& approved) {
        service.on(
            "updatechoredata",
            R"({"status":"success","chorestatus":"Active","note":"Sweep","amount":"5.00","assigned":"6","submitted":"3","approved":")" +
                approved + R"("})");
    }
    static testkit::Reply refused() {
        return testkit::Reply(R"({"status":"error","message":"Refused by the bank","code":""})");
    }

    ParentChoresScene* open() {
        screen = show<ParentChoresScene>("Parent Chores");
        return screen;
    }
    CheckListScrollView& submitted() { return *screen->getSubmittedList(); }
    CheckListScrollView& missed() { return *screen->getMissedList(); }
    // The ids of a list's rows, sorted (filtering and removal restack the rows).
    static Texts ids(const CheckListScrollView& list) {
        Texts out;
        for (const auto& row : list.getAllItems()) out.push_back(row->getListData().id);
        std::sort(out.begin(), out.end());
        return out;
    }
    static CheckListItem* row(CheckListScrollView& list, const std::string& id) {
        for (const auto& r : list.getAllItems())
            if (r->getListData().id == id)
                return r.get();
        return nullptr;
    }
    void check(CheckListScrollView& list, const std::string& id) {
        auto* r = row(list, id);
        ASSERT_NE(r, nullptr) << id;
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*r->getSelectorBub()))) << id;
    }
    LabeledButton* button(const std::string& label) {
        for (const auto& b : screen->getBotButtons())
            if (b->getLabelText() == label)
                return b.get();
        return nullptr;
    }
    void press(const std::string& label) {
        auto* b = button(label);
        ASSERT_NE(b, nullptr) << label;
        ASSERT_TRUE(b->isVisible()) << label;
        ASSERT_TRUE(touch.tap(middleOf(*b))) << label;
        driver.seconds(0.5);
    }
    // Taps a row (it opens the single-row panel) and answers with the option (0, 1; 2 closes).
    void decideOne(CheckListScrollView& list, const std::string& id, int option) {
        auto* r = row(list, id);
        ASSERT_NE(r, nullptr) << id;
        screen->viewActionItemCallback(r);
        driver.seconds(0.5);
        answer(*screen->getSingleChorePanel(), option);
    }
    void answer(FmtConfOB& panel, int option) {
        ASSERT_TRUE(panel.getIsOut());
        if (option == 2)
            panel.slideIn();
        else
            ASSERT_TRUE(touch.tap(middleOf(*panel.getOptionButton(option))));
    }
    // The centre of a button drawn around its own origin.
    static engine::Vec2 middleOf(const engine::Node& button) { return button.convertToWorldSpace({0, 0}); }
    std::vector<Queued> queued() const { return datakit::describe(dm->getActionQueue()); }
    // The chore actions the service received, in order, by action name.
    Texts sent() const {
        Texts out;
        for (const auto& r : service.requests()) {
            const std::string a = r.field("action");
            if (a != "addownerlog")
                out.push_back(a);
        }
        return out;
    }

    std::shared_ptr<LoginData> login;
    std::shared_ptr<PlayerData> amy, ben;
    std::shared_ptr<ChoreData> c1, c2;
    std::shared_ptr<ChoreTransactionData> s1, s2, m1, a1, s3;
    ParentChoresScene* screen = nullptr;
};

}  // namespace parentchores
