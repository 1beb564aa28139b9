// A parent uses the chore management screen against the demo family service, as a new user would:
// a chore is given to a child, the upcoming chores are filtered by child, one chore gets another day,
// and two chores of different children are deleted;
// a fresh load from the service shows the same as the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "api/ChoreData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "screens/chores/ParentChoresManagementScene.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/chores/DaySelector.h"
#include "ui/widgets/chores/DaySwitch.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/selectors/PageSelector.h"

using namespace engine;

namespace {

using Texts = std::vector<std::string>;
using testkit::TouchInjector;

// The helpers read the list, buttons and selector through `office`, which stays null until the
// test has shown the screen, so none but `settleAll`, `loadFamily`, `middleOf` and `chooseOn` may
// run before that. `chooseOn` takes its selector as an argument because the assignment panel has
// one of its own.
class DemoChoreManagement : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The demo family's chores are dated around the computer's today; the screen reads the same day.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // `tm_year` counts from 1900 and `tm_mon` from 0: 126, 2 and 5 become 2026, 3 and 5.
        today.set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // quick sign-ins under the sanitizers
        demo = std::make_unique<demo::DemoService>(options);
        // The certificate and the address both come from the running service, so it is created
        // first, and both are in place before a test queues its first action.
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        testkit::setScreenBuilder("Parent Chores Management",
                                  [] { return ParentChoresManagementScene::scene(); });
    }
    void TearDown() override {
        // The screen side is torn down while the service still exists; only then is the service
        // destroyed.
        ScreenTest::TearDown();
        demo.reset();
    }
    // Alternates settling with 0.3 s of driver time, 1.8 s in all, so that work started by the
    // frames of one round is settled in a later one.
    void settleAll() {
        for (int i = 0; i < 6; ++i) {
            settle();
            driver.seconds(0.3);
        }
    }
    void loadFamily() {
        dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
        settleAll();
    }
    // Maps the node's local origin, which is its middle only where the content is laid out around
    // that origin. Labels and the check bubbles are tapped through `TouchInjector::centreOf`
    // instead.
    static Vec2 middleOf(const Node& node) { return node.convertToWorldSpace({0, 0}); }
    // Finds the first shown row of that name, or null when the filter hides it or it doesn't
    // exist. The pointer doesn't keep the row alive, so look the row up again after the list
    // changes.
    CheckListItem* rowFor(const std::string& chore) {
        for (const auto& r : office->getActionList()->getShownItems())
            if (r->getValueForKey("Chore") == chore)
                return r.get();
        return nullptr;
    }
    Texts shownChores() {
        Texts out;
        for (const auto& r : office->getActionList()->getShownItems())
            out.push_back(r->getValueForKey("Chore"));
        // Sorted, so the result doesn't depend on the list's order; equal names stay in, which
        // makes the size a count of rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    // A failed assertion here leaves only this helper, not the test, so callers check the effect
    // of the tap next.
    void tapButton(const std::string& label) {
        for (const auto& b : office->getBotButtons())
            if (b->getLabelText() == label && b->isVisible()) {
                ASSERT_TRUE(touch.tap(middleOf(*b))) << label;
                driver.seconds(0.5);
                return;
            }
        FAIL() << label << " is not shown";
    }
    // Taps the dimmed neighbour towards the text until the selector shows it.
    void chooseOn(PageSelector& selector, const std::string& text) {
        const Texts options = selector.getOptions();
        const auto target = std::find(options.begin(), options.end(), text);
        ASSERT_NE(target, options.end()) << text;
        // One step per tap, and never more taps than there are options, so a selector that doesn't
        // move ends in the assertion below instead of an endless loop.
        for (size_t step = 0; step < options.size() && selector.getSelected() != text; ++step) {
            const auto current = std::find(options.begin(), options.end(), selector.getSelected());
            ASSERT_NE(current, options.end());
            // The selected text differs from the target here, so a step towards it stays inside
            // the list. With the target at 0 and the selection at 2, the taps go to entry 1, then
            // entry 0.
            const std::string& next = *(current < target ? current + 1 : current - 1);
            for (const auto& label : selector.getLabels()) {
                if (label->getString() == next) {
                    ASSERT_TRUE(touch.tap(TouchInjector::centreOf(*label))) << next;
                }
            }
            driver.seconds(0.5);
        }
        ASSERT_EQ(selector.getSelected(), text);
    }
    void tapSelectorEntry(const std::string& text) { chooseOn(*office->getPlayerSelector(), text); }

    // Declared before `demo`, so the folder outlives the service that keeps its data there.
    testkit::TempFolder folder{"coinwick-demo-chore-management"};
    std::unique_ptr<demo::DemoService> demo;
    ParentChoresManagementScene* office = nullptr;
};

TEST_F(DemoChoreManagement, AParentFiltersByChildEditsOneChoreAndDeletesTwo) {
    const auto& parent = demo::DemoSeed::parentLogin();
    dm->queueDataAction(DM_ACTION(login), {parent.email, md5(parent.password), "Droid"}, 1);
    settleAll();
    ASSERT_TRUE(DataManager::getCurrentLogin());
    loadFamily();
    office = show<ParentChoresManagementScene>("Parent Chores Management");
    ASSERT_TRUE(office);
    settleAll();
    for (const auto& tip : TipManager::getInstance()->getShownTips()) tip->handleTouchClose();
    driver.seconds(1.0);
    ASSERT_TRUE(office->getActionList());
    const Texts seeded = shownChores();
    ASSERT_FALSE(seeded.empty()) << "the demo family has upcoming chores";

    // The demo family's upcoming chores are all one child's: give the other child one first.
    const Texts options = office->getPlayerSelector()->getOptions();
    ASSERT_GE(options.size(), 3u) << "two children";
    // Entry 0 is "All Kids", so the children start at 1. The new chore goes to entry 2 and the
    // filter below uses entry 1, which must be the child with the seeded chores.
    const std::string other = options.at(2);
    tapButton("Assign");
    auto& panel = *office->getAssignPanel();
    ASSERT_TRUE(panel.getIsOut());
    for (const auto& tip : TipManager::getInstance()->getShownTips()) tip->handleTouchClose();
    driver.seconds(0.5);
    chooseOn(*panel.getPlayerSelector(), other);
    ASSERT_EQ(panel.getPlayerSelected(), other);
    panel.setChore("Sweep");
    // The switches run from Sunday, as `week` below does, so index 3 is Wednesday.
    ASSERT_TRUE(touch.tap(middleOf(*panel.getDaySelector()->getSwitches().at(3))));
    ASSERT_TRUE(touch.tap(middleOf(*panel.getSubmitButton())));
    settleAll();
    EXPECT_FALSE(panel.getIsOut());
    // The assignment panel moved the screen's selector along; back to every child.
    tapSelectorEntry("All Kids");
    ASSERT_EQ(office->getPlayerSelector()->getSelected(), "All Kids");
    const Texts upcoming = shownChores();
    ASSERT_EQ(upcoming.size(), seeded.size() + 1) << "the new chore is listed";

    // Filter by the first child on the selector: only that child's chores, without the Kid column.
    const std::string child = options.at(1);
    tapSelectorEntry(child);
    ASSERT_EQ(office->getPlayerSelector()->getSelected(), child);
    const auto shown = office->getActionList()->getShownItems();
    ASSERT_FALSE(shown.empty());
    for (const auto& r : shown) EXPECT_EQ(r->getValueForKey("Kid"), child);
    // At least the chore just given to the other child must have dropped out.
    EXPECT_LT(shown.size(), upcoming.size());
    EXPECT_EQ(office->getActionList()->getShownHeaders().size(), 2u);
    EXPECT_NE(office->getYtdMeter(), nullptr);

    // Edit the child's first chore: tap its row, add the one weekday it lacks, update.
    const std::string edited = shown.front()->getListData().id;
    const std::string editedName = shown.front()->getValueForKey("Chore");
    ASSERT_TRUE(touch.tap(TouchInjector::centreOf(*shown.front()->getFieldLabels().at(1))));
    driver.seconds(0.5);
    ASSERT_TRUE(panel.getIsOut());
    ASSERT_EQ(panel.getPCOBMode(), PCOB_EDIT);
    for (const auto& tip : TipManager::getInstance()->getShownTips()) tip->handleTouchClose();
    driver.seconds(0.5);
    const Texts before = panel.getDays();
    const Texts week = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The size, 7, stands for "none found". For a chore on Sunday and Monday the loop stops at
    // `added` = 2, Tuesday.
    size_t added = week.size();
    for (size_t d = 0; d < week.size() && added == week.size(); ++d)
        if (std::find(before.begin(), before.end(), week[d]) == before.end())
            added = d;
    ASSERT_LT(added, week.size()) << "the chore has a free weekday";
    ASSERT_TRUE(touch.tap(middleOf(*panel.getDaySelector()->getSwitches().at(added))));
    ASSERT_TRUE(touch.tap(middleOf(*panel.getSubmitButton())));
    settleAll();
    EXPECT_FALSE(panel.getIsOut()) << "the edit went through";
    ASSERT_TRUE(office->findChoreWithID(edited));
    EXPECT_EQ(office->findChoreWithID(edited)->daylist.size(), before.size() + 1);
    ASSERT_TRUE(rowFor(editedName));
    // Kept for the last check, which compares it with the text built from freshly loaded data.
    const std::string daysText = rowFor(editedName)->getValueForKey("Days");

    // Back to all children; delete two chores of different children.
    tapSelectorEntry("All Kids");
    ASSERT_EQ(office->getPlayerSelector()->getSelected(), "All Kids");
    std::vector<std::string> doomed;
    for (const auto& r : office->getActionList()->getShownItems()) {
        // The edited chore is passed over so that it survives the deletion and can be checked
        // after the reload.
        if (r->getListData().id == edited || doomed.size() == 2)
            continue;
        doomed.push_back(r->getListData().id);
        ASSERT_TRUE(touch.tap(TouchInjector::centreOf(*r->getSelectorBub())));
    }
    ASSERT_EQ(doomed.size(), 2u);
    EXPECT_EQ(office->getBotButtonState(), SeveralChecked);
    tapButton("Delete All Selected");
    auto& confirm = *office->getDeletePanel();
    ASSERT_TRUE(confirm.getIsOut());
    auto* yes = confirm.getOptionButton(0);
    ASSERT_TRUE(touch.tap(middleOf(*yes)));
    settleAll();
    for (const auto& id : doomed) {
        // Looks through all items, not just the shown ones, so a deleted row that was merely
        // hidden would still be caught.
        for (const auto& r : office->getActionList()->getAllItems()) EXPECT_NE(r->getListData().id, id);
    }
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);

    // What the service holds now says the same.
    loadFamily();
    for (const auto& id : doomed) {
        // A deleted chore is still delivered by the service; only its status tells it apart.
        ASSERT_TRUE(dm->getChoreByID(id)) << id;
        EXPECT_EQ(dm->getChoreByID(id)->status, "Inactive") << id;
    }
    ASSERT_TRUE(dm->getChoreByID(edited));
    EXPECT_EQ(dm->getChoreByID(edited)->status, "Active");
    EXPECT_EQ(dm->getChoreByID(edited)->daylist.size(), before.size() + 1);
    // The list is rebuilt from the reloaded data before its row is read; otherwise the comparison
    // could meet the old text.
    office->updateActionListView(0);
    ASSERT_TRUE(rowFor(editedName));
    EXPECT_EQ(rowFor(editedName)->getValueForKey("Days"), daysText);
}

}  // namespace
