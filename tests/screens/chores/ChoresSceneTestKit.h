#pragma once
// Shared by the chores screen tests: the screen test fixture with Amy (id 7, the current child) and
// Ben (id 8), today Wednesday 2026-12-23, and Amy's chores in the model:
//   c1 "Sweep" (submitted 2): t1 today, any time, "use the big broom"; t2 Thursday, AM
//   c2 "Dishes": t3 today, PM; t4 a week ago, "Rejected"
//   c3 "Mop", inactive: t5 today
// and Ben's c4 "Vacuum": t6 today.
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "screens/chores/ChoresScene.h"
#include "screens/chores/TrashShootOutScene.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/chores/ChoreButton.h"
#include "ui/widgets/chores/ChorePagingSelector.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/text/MarqueeTextBox.h"

namespace chorescreen {

inline std::shared_ptr<ChoreTransactionData> occurrence(const std::string& id, const std::string& chore,
                                                        const std::string& note, const std::string& date,
                                                        const std::string& timeOfDay,
                                                        const std::string& status = "Assigned",
                                                        const std::string& description = "") {
    auto t = std::make_shared<ChoreTransactionData>();
    t->id = id;
    t->choreid = chore;
    t->playerid = chore == "c4" ? "8" : "7";
    t->playername = chore == "c4" ? "Ben" : "Amy";
    t->note = note;
    t->date = date;
    t->timeofday = timeOfDay;
    t->status = status;
    t->description = description;
    t->amount = "1.50";
    return t;
}

inline std::shared_ptr<ChoreData> chore(const std::string& id, const std::string& note,
                                        const std::string& status,
                                        RecordList<ChoreTransactionData> occurrences) {
    auto c = std::make_shared<ChoreData>();
    c->id = id;
    c->playerid = id == "c4" ? "8" : "7";
    c->playername = id == "c4" ? "Ben" : "Amy";
    c->note = note;
    c->status = status;
    c->amount = "1.50";
    c->assigned = "5";
    c->submitted = "2";
    c->approved = "1";
    c->activechores = std::move(occurrences);
    return c;
}

class ChoresSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        today.set(2026, 12, 23);
        testkit::setScreenBuilder("Chores", [] { return ChoresScene::scene(); });
        signIn("Pat");
        amy = datakit::makePlayer("7", "Amy");
        ben = datakit::makePlayer("8", "Ben");
        seed(true);
        dm->setCurrentPlayer(amy);
    }
    // Amy's chores; without `rejected`, t4 is an open "Assigned" ticket of a week ago.
    void seed(bool rejected) {
        const std::string today = "2026-12-23";
        t1 = occurrence("t1", "c1", "Sweep", today, "ANY", "Assigned", "use the big broom");
        auto t2 = occurrence("t2", "c1", "Sweep", "2026-12-24", "AM");
        auto t3 = occurrence("t3", "c2", "Dishes", today, "PM");
        auto t4 = occurrence("t4", "c2", "Dishes", "2026-12-16", "ANY", rejected ? "Rejected" : "Assigned");
        auto t5 = occurrence("t5", "c3", "Mop", today, "ANY");
        auto t6 = occurrence("t6", "c4", "Vacuum", today, "ANY");
        RecordList<ChoreData> chores = {
            chore("c1", "Sweep", "Active", {t1, t2}), chore("c2", "Dishes", "Active", {t3, t4}),
            chore("c3", "Mop", "Inactive", {t5}), chore("c4", "Vacuum", "Active", {t6})};
        dm->apply([&](DataModel& m) {
            m.players = {amy, ben};
            m.userChores = chores;
            m.choreTransactions = {t1, t2, t3, t4, t5, t6};
        });
    }
    // The child's landing screen has the player's chore list built first; then the screen opens.
    ChoresScene* open() {
        dm->queueDataAction(DM_ACTION(parseChoresForPlayer), {}, 1);
        settle();
        screen = show<ChoresScene>("Chores");
        return screen;
    }
    ChorePagingSelector& row() { return *screen->getChoreSelector(); }
    FmtConfOB& panel() { return *screen->getConfirmPanel(); }
    std::string selectedId() { return row().getSelected() ? row().getSelected()->getChoreID() : ""; }
    std::vector<std::string> visibleIds() {
        std::vector<std::string> ids;
        for (const auto& t : row().getVisibleButtons()) ids.push_back(t->getChoreID());
        return ids;
    }
    std::string ticker() { return screen->getMarquee()->getMarqueeText(); }
    // Holds the centre ticket until it crumples and flicks it up; the panel is out afterwards.
    void throwSelected(float up = 300.f) {
        const engine::Vec2 start = row().getSelected()->convertToWorldSpace({0, 0});
        touch.begin(start);
        driver.seconds(0.4);
        touch.end(start + engine::Vec2(10, up));
        driver.seconds(1.5);
    }
    void answer(int option) {
        auto* button = panel().getOptionButton(option);
        ASSERT_TRUE(touch.tap(button->getParent()->convertToWorldSpace(button->getPosition())));
    }
    // The occurrence update's answer as the service gives it: the whole record.
    static std::string occurrenceAnswer(const std::string& status = "Submitted") {
        return R"({"status":"success","choreid":"c1","day":"3","date":"2026-12-23","description":"use the big broom","amount":"1.50","reward":"","transactionstatus":")" +
               status + R"(","note":"Sweep","timeofday":"ANY"})";
    }
    static std::string choreAnswer(const std::string& submitted) {
        return R"({"status":"success","submitted":")" + submitted +
               R"(","assigned":"5","approved":"1","chorestatus":"Active","note":"Sweep","amount":"1.50","timeofday":"ANY"})";
    }

    std::shared_ptr<PlayerData> amy, ben;
    std::shared_ptr<ChoreTransactionData> t1;
    ChoresScene* screen = nullptr;
};

}  // namespace chorescreen
