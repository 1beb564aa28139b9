/*
 * Builds a small family with known dates and opens the chore management screen on it, so that
 * tests can compare rows, totals and buttons with fixed values. SetUp registers the screen, makes
 * the chores and occurrences, seeds the model and scripts the service. A test may then reseed or
 * change the answers, and calls manage() to open the screen. The helpers for the list, the
 * buttons, the selector and the meter all work through the office pointer that manage() sets, so
 * they must not be used before it.
 */
#pragma once
// Shared by the chore management tests: the parent chores fixture (Pat, Amy 7 and Ben 8, today
// Wednesday 2026-12-23) with the management screen registered and a family of upcoming chores:
//   u1 Amy "Dishes" Mon.Wed.Fri ANY: x1 assigned today
//   u2 Ben "Trash"  Tue.Thu AM:      x2 assigned tomorrow
//   u3 Amy "Beds"   Sat.Sun, no time: x3 rejected today
// Every chore update is answered with the chore made inactive.
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "screens/chores/ParentChoresManagementScene.h"
#include "support/TestScreens.h"
#include "tests/screens/chores/ParentChoresTestKit.h"
#include "ui/overlays/sheets/ChoreScoreFOO.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/selectors/PageSelector.h"

namespace choremanagement {

using namespace parentchores;

// The weekday is passed separately from the date and is not worked out from it, so a caller who
// checks weekdays must give a matching pair, such as 2026-12-24 with "4".
inline std::shared_ptr<ChoreTransactionData> dated(const std::string& id, const std::string& chore,
                                                   const std::string& player, const std::string& status,
                                                   const std::string& date, const std::string& day = "3") {
    auto t = occurrence(id, chore, player, "", status, date, day, "ANY");
    // Ids 7 and 8 get the names of the two seeded children. Any other id becomes "Zed", who is in
    // no seeded family, which suits tests of unknown players.
    t->playername = player == "7" ? "Amy" : player == "8" ? "Ben" : "Zed";
    return t;
}

// The days are numbers from 0 for Sunday to 6 for Saturday, each followed by a comma: "1,3,5," is
// Monday, Wednesday and Friday.
inline std::shared_ptr<ChoreData> upcoming(const std::string& id, const std::string& player,
                                           const std::string& note, const std::string& days,
                                           const std::string& timeOfDay,
                                           RecordList<ChoreTransactionData> occurrences) {
    const std::string name = player == "7" ? "Amy" : player == "8" ? "Ben" : "Zed";
    auto c = chore(id, player, name, note, "1.00", std::move(occurrences));
    c->days = days;
    // The text and the split list hold the same days and must stay in step, so both are set from
    // the one argument.
    c->daylist = GenericData::splitOnCommas(days);
    c->timeofday = timeOfDay;
    // The occurrences are shared with the caller, so the note written here also appears on the x1
    // to x3 that a test holds.
    for (const auto& t : c->activechores) t->note = note;
    return c;
}

// The fixture shared by the management tests. Its records are shared pointers, so a test can
// change one, for instance its status, and seed it again before opening the screen.
class ChoreManagementTest : public ParentChoresTest {
  protected:
    // The base fixture comes first, as it prepares the service and the children that the seeding
    // below relies on.
    void SetUp() override {
        ParentChoresTest::SetUp();
        // The builder is registered under the same title that manage() opens; the two texts must
        // match.
        testkit::setScreenBuilder("Parent Chores Management",
                                  [] { return ParentChoresManagementScene::scene(); });
        x1 = dated("x1", "u1", "7", "Assigned", "2026-12-23");
        x2 = dated("x2", "u2", "8", "Assigned", "2026-12-24", "4");
        x3 = dated("x3", "u3", "7", "Rejected", "2026-12-23");
        u1 = upcoming("u1", "7", "Dishes", "1,3,5,", "ANY", {x1});
        u2 = upcoming("u2", "8", "Trash", "2,4,", "AM", {x2});
        u3 = upcoming("u3", "7", "Beds", "6,0,", "", {x3});
        family({u1, u2, u3});
        answerChoresWith("Inactive");
    }
    // The family's chores and, as its occurrences, those the chores hold.
    void family(RecordList<ChoreData> chores, RecordList<PlayerData> players = {}) {
        // The occurrences are gathered from the chores so that the model's two collections cannot
        // disagree. An occurrence that hangs on no chore has to be seeded directly.
        RecordList<ChoreTransactionData> all;
        for (const auto& c : chores)
            for (const auto& t : c->activechores) all.push_back(t);
        // An empty player list stands for Amy and Ben, so a family without children cannot be made
        // through this method.
        seed(players.empty() ? RecordList<PlayerData>{amy, ben} : players, chores, all);
    }
    void answerChoresWith(const std::string& status) { service.on("updatechoredata", choreAnswer(status)); }
    // The status and note are put into the JSON as they are, so they must not contain quotes or
    // backslashes.
    static std::string choreAnswer(const std::string& status, const std::string& note = "Dishes") {
        return R"({"status":"success","chorestatus":")" + status + R"(","note":")" + note +
               R"(","amount":"1.00","assigned":"1","submitted":"0","approved":"0"})";
    }

    // Opening again replaces the office pointer, so references taken from the earlier screen must
    // not be used after a second call.
    ParentChoresManagementScene* manage() {
        office = show<ParentChoresManagementScene>("Parent Chores Management");
        return office;
    }
    // Requires a list to exist. With no chores the screen has none, and a test must check
    // getActionList() first.
    CheckListScrollView& list() { return *office->getActionList(); }
    static Texts shownIds(const CheckListScrollView& list) {
        Texts out;
        for (const auto& row : list.getShownItems()) out.push_back(row->getListData().id);
        // Sorted by id, so comparisons say which rows are shown but nothing about their order on
        // the screen.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Finds hidden buttons too, so a test can call a callback that no tap could reach. An unknown
    // label gives null.
    LabeledButton* bottom(const std::string& label) {
        for (const auto& b : office->getBotButtons())
            if (b->getLabelText() == label)
                return b.get();
        return nullptr;
    }
    void tapBottom(const std::string& label) {
        auto* b = bottom(label);
        // A failed ASSERT leaves only this helper, and the calling test runs on. The half second
        // at the end lets a panel slide before the next step.
        ASSERT_NE(b, nullptr) << label;
        ASSERT_TRUE(b->isVisible()) << label;
        ASSERT_TRUE(touch.tap(middleOf(*b))) << label;
        driver.seconds(0.5);
    }
    void checkRow(const std::string& id) { check(list(), id); }
    // Selecting and reporting are separate steps: without the callback the list, panel and meter
    // would keep the former child.
    void choose(const std::string& child) {
        office->getPlayerSelector()->selectOption(child);
        office->pageSelectorCallback(office->getPlayerSelector());
    }
    // Requires the meter, which the screen does not build when there are no occurrences.
    std::string meter() {
        return office->getYtdMeter()->getValueByBoxID(ParentChoresManagementScene::kMeterID);
    }
    // The chore updates the service received, in order.
    std::vector<testkit::RecordedRequest> choreUpdates() const {
        std::vector<testkit::RecordedRequest> out;
        for (const auto& r : service.requests())
            if (r.field("action") == "updatechoredata")
                out.push_back(r);
        return out;
    }

    std::shared_ptr<ChoreData> u1, u2, u3;
    std::shared_ptr<ChoreTransactionData> x1, x2, x3;
    // Not owned here, and null until manage() has run.
    ParentChoresManagementScene* office = nullptr;
};

}  // namespace choremanagement
