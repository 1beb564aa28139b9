// A parent works through the chore approval screen against the demo family service, as a new user
// would: approves one handed-in chore and rejects another, re-assigns one missed chore and cancels
// another, assigns a new chore for a day of the week and orders the weekly report, each by touches,
// and the service's own records show every decision afterwards.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/LoginData.h"
#include "core/DateManager.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "screens/chores/ChoresSubscriptionOB.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "screens/chores/ParentChoresScene.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/chores/DaySelector.h"
#include "ui/widgets/chores/DaySwitch.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"

using namespace engine;

namespace {

class DemoParentChores : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The demo family's chores are dated around the computer's today; the screen reads the same day.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        today.set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        weekday = local.tm_wday;
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // quick sign-ins under the sanitizers
        demo = std::make_unique<demo::DemoService>(options);
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        testkit::setScreenBuilder("Parent Chores", [] { return ParentChoresScene::scene(); });
    }
    void TearDown() override {
        ScreenTest::TearDown();
        demo.reset();
    }
    void settleAll() {
        for (int i = 0; i < 8; ++i) {
            settle();
            driver.seconds(0.3);
        }
    }
    void loadFamily() {
        dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
        settleAll();
    }
    // The occurrence of the chore with this description and status, as the model holds it.
    std::shared_ptr<ChoreTransactionData> find(const std::string& description, const std::string& status) {
        return dm->read([&](const DataModel& m) {
            for (const auto& o : m.choreTransactions)
                if (o && o->note == description && o->status == status)
                    return o;
            return std::shared_ptr<ChoreTransactionData>();
        });
    }
    std::shared_ptr<ChoreData> chore(const std::string& description) {
        return dm->read([&](const DataModel& m) {
            for (const auto& c : m.userChores)
                if (c && c->note == description)
                    return c;
            return std::shared_ptr<ChoreData>();
        });
    }
    double spendingOf(const std::string& child) {
        for (const auto& p : dm->getAllShownPlayersForUser())
            if (p->playername == child && p->spendingAccount)
                return std::stod(p->spendingAccount->balance);
        return -1;
    }
    static CheckListItem* row(CheckListScrollView& list, const std::string& id) {
        for (const auto& r : list.getAllItems())
            if (r->getListData().id == id)
                return r.get();
        return nullptr;
    }
    static Vec2 middleOf(const Node& button) { return button.convertToWorldSpace({0, 0}); }
    void press(const std::string& label) {
        for (const auto& b : screen->getBotButtons())
            if (b->getLabelText() == label && b->isVisible()) {
                ASSERT_TRUE(touch.tap(middleOf(*b))) << label;
                driver.seconds(0.5);
                return;
            }
        FAIL() << "no button " << label;
    }
    // Taps the row, which opens its panel, and taps the option (0 the first answer, 1 the second).
    void decide(CheckListScrollView& list, const std::string& id, int option) {
        auto* r = row(list, id);
        ASSERT_NE(r, nullptr) << id;
        ASSERT_TRUE(touch.tap(middleOf(*r))) << id;  // a row is drawn around its own origin
        driver.seconds(0.5);
        auto& panel = *screen->getSingleChorePanel();
        ASSERT_TRUE(panel.getIsOut()) << id;
        ASSERT_TRUE(touch.tap(middleOf(*panel.getOptionButton(option)))) << id;
        settleAll();
    }

    testkit::TempFolder folder{"coinwick-demo-parent-chores"};
    std::unique_ptr<demo::DemoService> demo;
    ParentChoresScene* screen = nullptr;
    int weekday = 0;  // today's, Sunday 0
};

TEST_F(DemoParentChores, AParentDecidesAssignsAndOrdersTheReport) {
    const auto& parent = demo::DemoSeed::parentLogin();
    dm->queueDataAction(DM_ACTION(login), {parent.email, md5(parent.password), "Droid"}, 1);
    settleAll();
    ASSERT_TRUE(DataManager::getCurrentLogin());
    loadFamily();

    const auto bed = find("Make your bed", "Submitted");
    const auto trash = find("Take out the trash", "Submitted");
    const auto cat = find("Feed the cat", "Assigned");
    const auto missedTrash = find("Take out the trash", "Assigned");
    ASSERT_TRUE(bed && trash && cat && missedTrash) << "the demo family has chores handed in and missed";
    ASSERT_TRUE(DateManager::isDateInPast(cat->date) && DateManager::isDateInPast(missedTrash->date));
    const std::string bedApproved = chore("Make your bed")->approved;
    const double mayaSpending = spendingOf("Maya");

    screen = show<ParentChoresScene>("Parent Chores");
    ASSERT_TRUE(screen);
    settleAll();
    auto& submitted = *screen->getSubmittedList();
    ASSERT_TRUE(row(submitted, bed->id) && row(submitted, trash->id));

    // Approve the bed, reject the trash: both leave the list.
    decide(submitted, bed->id, 0);
    EXPECT_EQ(row(submitted, bed->id), nullptr);
    decide(submitted, trash->id, 1);
    EXPECT_EQ(row(submitted, trash->id), nullptr);

    // The missed chores: re-assign the cat, cancel the trash.
    press("Missed");
    ASSERT_TRUE(screen->getMissedList());
    auto& missed = *screen->getMissedList();
    ASSERT_TRUE(row(missed, cat->id) && row(missed, missedTrash->id));
    decide(missed, cat->id, 0);
    EXPECT_EQ(row(missed, cat->id), nullptr);
    decide(missed, missedTrash->id, 1);
    EXPECT_EQ(row(missed, missedTrash->id), nullptr);
    press("Submitted");  // back to the handed-in list

    // A new chore for Leo on the next day of the week.
    press("Assign");
    auto& assign = *screen->getAssignPanel();
    ASSERT_TRUE(assign.getIsOut());
    TipManager::getInstance()->clearAllShownTips();
    driver.seconds(0.5);
    assign.setPlayerSelected("Leo");
    assign.setChore("Water the plants");
    const int tomorrow = (weekday + 1) % 7;
    ASSERT_TRUE(touch.tap(middleOf(*assign.getDaySelector()->getSwitches().at(size_t(tomorrow)))));
    ASSERT_TRUE(touch.tap(middleOf(*assign.getSubmitButton())));
    settleAll();
    EXPECT_FALSE(assign.getIsOut());

    // The weekly report: the demo parent gets it; stop it, then order it again.
    auto& report = *screen->getSubscriptionPanel();
    for (const char* wanted : {"F", "T"}) {
        press("PDF");
        ASSERT_TRUE(report.getIsOut()) << wanted;
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*report.getCheckBox())));
        ASSERT_TRUE(touch.tap(middleOf(*report.getButton())));
        settleAll();
        EXPECT_EQ(DataManager::getCurrentLogin()->subscription, wanted);
        EXPECT_FALSE(report.getIsOut());
    }

    // The service's own records, loaded afresh.
    loadFamily();
    auto status = [&](const std::string& id) {
        return dm->read([&](const DataModel& m) {
            for (const auto& o : m.choreTransactions)
                if (o && o->id == id)
                    return o->status;
            return std::string("(closed)");
        });
    };
    EXPECT_EQ(status(bed->id), "Approved") << "an approved occurrence counts towards the year's earnings";
    EXPECT_EQ(chore("Make your bed")->approved, std::to_string(std::stoi(bedApproved) + 1));
    EXPECT_NEAR(spendingOf("Maya"), mayaSpending + 1.00, 0.001) << "the bed's reward, paid once";
    EXPECT_EQ(status(trash->id), "Rejected");
    // The service's own rows: the missed occurrences closed, the re-assignment a new chore sent back
    // to the child with a request notice.
    auto& db = demo->database();
    auto storedStatus = [&](const std::string& id) {
        return db.one("SELECT status FROM occurrences WHERE id = ?", {id}, "no occurrence")["status"];
    };
    EXPECT_EQ(storedStatus(trash->id), "Rejected");
    EXPECT_EQ(storedStatus(cat->id), "Inactive") << "re-assigned";
    EXPECT_EQ(storedStatus(missedTrash->id), "Inactive") << "cancelled";
    EXPECT_EQ(
        db.query("SELECT 1 FROM occurrences WHERE note = 'Feed the cat' AND status = 'Rejected'").size(), 1u)
        << "the re-assigned chore's new occurrence";
    EXPECT_EQ(
        db.query("SELECT 1 FROM notifications WHERE type = 'Request' AND note = 'do my missed Feed the cat'")
            .size(),
        1u)
        << "the child is asked again";
    ASSERT_TRUE(chore("Water the plants")) << "the new chore is on the service";
    EXPECT_EQ(chore("Water the plants")->playername, "Leo");
}

}  // namespace
