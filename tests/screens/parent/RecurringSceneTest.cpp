// The recurring payments screen: its rows, deletion, editing by id, the refusals while a panel is
// out and the rebuild after a save.
#include "screens/parent/RecurringFixture.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace recurringkit;

namespace {
class RecurringSceneTest : public RecurringFixture {};

// Returns a row's three cells in the order the list shows them (frequency word, amount, memo), so
// a whole row can be compared with one vector.
std::vector<std::string> texts(const DynamicListItem& row) {
    const auto d = row.getListData();
    return {d.firstText, d.secondText, d.thirdText};
}
}  // namespace

// The frequency arrives as a number in a string and is shown as a word: 1 is Daily, 7 Weekly and
// 30 Monthly, while 14 falls through to "Unrecognized Freq". The amount just gets a dollar sign in
// front, so "12.5" becomes "$12.5" and is not padded to two decimals.
TEST_F(RecurringSceneTest, RowsShowFrequencyAmountAsStoredAndTheMemoWhole) {
    auto* screen = open({{"r1", "5.00", "Chores", "1"},
                         {"r2", "12.5", "Allowan", "7"},
                         {"r3", "20.00", "Gift", "30"},
                         {"r4", "1.00", "Bonus", "14"},
                         {"r5", "2.00", "Caf\xc3\xa9s!", "7"}});  // "Cafés!": 7 bytes, é across 4..5
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getHeaderLabel()->getString(), "Recurring Payments: Ada");
    // The ids must come back in the order they were sent, because the loop below pairs rows with
    // expected texts by index.
    ASSERT_EQ(ids(*screen), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
    const std::vector<std::vector<std::string>> expected = {{"Daily", "$5.00", "Chores"},
                                                            {"Weekly", "$12.5", "Allowan"},
                                                            {"Monthly", "$20.00", "Gift"},
                                                            {"Unrecognized Freq", "$1.00", "Bonus"},
                                                            {"Weekly", "$2.00", "Caf\xc3\xa9s!"}};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(texts(*rows(*screen)[i]), expected[i]) << i;
    EXPECT_EQ(screen->getPairs().size(), 5u);

    // A cut never splits a character, still counting bytes.
    EXPECT_EQ(ParentRecurringScene::truncateStringTo("Caf\xc3\xa9s!", 4), "Caf...");
    // The limit is inclusive: six bytes with a limit of 6 come back unchanged. With seven, the
    // first six are kept and the dots are added on top, so the result is nine bytes long, more
    // than the limit itself.
    EXPECT_EQ(ParentRecurringScene::truncateStringTo("abcdef", 6), "abcdef");
    EXPECT_EQ(ParentRecurringScene::truncateStringTo("abcdefg", 6), "abcdef...");
}

TEST_F(RecurringSceneTest, WithoutPaymentsThereIsNoListAndNewRecurringStillOpensTheWizard) {
    auto* screen = open({});
    ASSERT_TRUE(screen);
    // With no payments the list view is not built at all, so code that uses getListView() has to
    // allow for null. The column headings are absent too, which the label loop checks through
    // "Freq.".
    EXPECT_EQ(screen->getListView(), nullptr);
    for (const auto& l : visibleLabels()) EXPECT_NE(l.text, "Freq.");
    EXPECT_EQ(service.count("getrecurrings"), 0u) << "cleared after the load";

    tapButton(*screen->getNewButton());
    driver.seconds(0.5);
    EXPECT_TRUE(screen->getNewWizard()->getIsOut());
    // Opened from this screen, the wizard has to be in its recurring mode, not merely out.
    EXPECT_TRUE(screen->getNewWizard()->getMustRecur());
}

// Walks one confirmation panel through a refusal, a failed removal and a successful one, in that
// order, so that an id left behind by an earlier round would show up as the wrong row
// disappearing.
TEST_F(RecurringSceneTest, DeletingAsksRemovesOnlyThatRowAndAFailedRemovalRemovesNothingLater) {
    auto* screen =
        open({{"r1", "5.00", "Chores", "7"}, {"r2", "20.00", "Gift", "30"}, {"r3", "1.00", "X", "1"}});
    ASSERT_TRUE(screen);
    auto* confirm = screen->getConfirmPanel();

    // "No" only closes.
    remove(*screen, "r2");
    driver.seconds(0.4);
    ASSERT_TRUE(confirm->getIsOut());
    // The question names the payment by frequency word and amount: r2, with 30 and 20.00, reads
    // "Monthly $20.00".
    EXPECT_EQ(confirm->getConfirmSubject(), "Monthly $20.00");
    tapButton(*confirm->getDenyButton());
    driver.seconds(0.4);
    EXPECT_FALSE(confirm->getIsOut());
    EXPECT_EQ(service.count("removerecurring"), 0u);

    // A failure keeps the row, and clears the pending removal.
    service.on("removerecurring", R"({"status":"error","message":"Server busy","code":"R01"})");
    remove(*screen, "r2");
    driver.seconds(0.4);
    tapButton(*confirm->getConfirmButton());
    ASSERT_TRUE(settle());
    // Exactly one request in total also proves that the earlier "No" did not send one late.
    ASSERT_EQ(service.count("removerecurring"), 1u);
    EXPECT_EQ(service.last("removerecurring").field("recurringid"), "r2");
    EXPECT_EQ(service.last("removerecurring").field("playername"), "Ada");
    // The flag has to drop on failure as well as on success, otherwise the screen would still
    // count a removal as under way. The row list and the silent coin sound show that nothing was
    // treated as removed.
    EXPECT_FALSE(screen->getDeleting());
    EXPECT_EQ(ids(*screen), (std::vector<std::string>{"r1", "r2", "r3"}));
    EXPECT_EQ(effectsPlayed("coins.wav"), 0u);

    // The next success belongs to the next removal: r1 goes, r2 stays.
    service.on("removerecurring", R"({"status":"success"})");
    // A different row is chosen on purpose. If the failed removal of r2 were still pending, this
    // success would take r2 away and leave r1.
    remove(*screen, "r1");
    driver.seconds(0.4);
    EXPECT_EQ(confirm->getConfirmSubject(), "Weekly $5.00");
    tapButton(*confirm->getConfirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(*screen), (std::vector<std::string>{"r2", "r3"}));
    // The stored pairs shrink together with the visible rows, here from three to two; a row
    // without its pair, or the reverse, would break later lookups by id.
    EXPECT_EQ(screen->getPairs().size(), 2u);
    EXPECT_EQ(effectsPlayed("coins.wav"), 1u);
    EXPECT_EQ(service.count("getrecurrings"), 0u) << "not rebuilt from the service";
}

// r1 and r2 agree in amount, memo and frequency and differ in id and start date, so a lookup by
// the visible texts could pick the wrong one. The date picker and the id sent with the save show
// which payment was really loaded.
TEST_F(RecurringSceneTest, EditingALookAlikeRowSavesOntoItsOwnPayment) {
    auto* screen = open({{"r1", "5.00", "Allowance", "7", "2017-06-01"},
                         {"r2", "5.00", "Allowance", "7", "2017-06-08"},
                         {"r3", "2.00", "Job", "99"}});
    ASSERT_TRUE(screen);
    auto* panel = screen->getEditPanel();
    edit(*screen, "r2");
    driver.seconds(0.4);
    ASSERT_TRUE(panel->getIsOut());
    EXPECT_EQ(panel->getRecurID(), "r2");
    EXPECT_EQ(panel->getMode(), "edit");
    // The stored "2017-06-08" appears in the picker's own format; r1 would have given June 01.
    EXPECT_EQ(panel->getDatePicker()->getSelectedOption(), "June 08, 2017");
    EXPECT_EQ(panel->getSubmitButton()->getText(), "Save it!");
    EXPECT_FALSE(screen->getListView()->isEnabled()) << "the list waits while the panel is out";

    service.on("updaterecurring",
               R"({"status":"success","amount":"5.00","note":"Allowance",)"
               R"("startdate":"2017-06-08","lastdate":"","frequency":"7","account":"Spending"})");
    service.on("getrecurrings", listJson({}));
    tapButton(*panel->getSubmitButton());
    // Both conditions are needed: the panel must have slid back in and the submission must have
    // ended before the next edit can be tried.
    ASSERT_TRUE(driver.until([&] { return !panel->getIsOut() && !panel->isSubmitting(); }, 3.0));
    ASSERT_EQ(service.count("updaterecurring"), 1u);
    EXPECT_EQ(service.last("updaterecurring").field("recurringid"), "r2");

    // An unknown frequency goes to the panel as its word and is saved as daily.
    driver.seconds(1.0);
    edit(*screen, "r3");
    driver.seconds(0.4);
    EXPECT_EQ(panel->getFrequency(), "Unrecognized Freq");
    EXPECT_EQ(panel->getRecurID(), "r3");
}

TEST_F(RecurringSceneTest, AnEditWhosePaymentIsGoneDoesNotOpenThePanel) {
    auto* screen = open({{"r1", "5.00", "Allowance", "7"}, {"r2", "3.00", "Job", "1"}});
    ASSERT_TRUE(screen);
    edit(*screen, "r1");  // the panel now holds r1
    driver.seconds(0.4);
    screen->getEditPanel()->slideIn();
    driver.seconds(0.4);

    // r2 is removed elsewhere, its row is still there: its edit button opens nothing.
    auto stale = row(*screen, "r2");
    ASSERT_TRUE(stale);
    service.on("removerecurring", R"({"status":"success"})");
    remove(*screen, "r2");
    driver.seconds(0.4);
    tapButton(*screen->getConfirmPanel()->getConfirmButton());
    ASSERT_TRUE(settle());
    // The panel was filled with r1 earlier, so opening it here would offer r1's data under a click
    // meant for r2. It has to stay closed.
    screen->openEditOverlay(stale.get());
    driver.seconds(0.4);
    EXPECT_FALSE(screen->getEditPanel()->getIsOut());
    // Deletion follows the same rule: without a matching payment there is nothing to ask about,
    // and the confirmation stays in.
    screen->deleteRecurringCallback(stale.get());
    driver.seconds(0.4);
    EXPECT_FALSE(screen->getConfirmPanel()->getIsOut());
}

TEST_F(RecurringSceneTest, EditAndNewWaitForOpenPanelsAndPickersAndDeleteForTheConfirmationOrTheEditPanel) {
    auto* screen = open({{"r1", "5.00", "Allowance", "7"}, {"r2", "3.00", "Job", "1"}});
    ASSERT_TRUE(screen);
    auto* panel = screen->getEditPanel();
    auto* confirm = screen->getConfirmPanel();
    auto* wizard = screen->getNewWizard();

    // The confirmation is out: no edit, no new, no second delete.
    remove(*screen, "r1");
    driver.seconds(0.4);
    ASSERT_TRUE(confirm->getIsOut());
    // The handlers are called while the panel is out, so each has to refuse by itself, whatever
    // the disabled list does about touches.
    edit(*screen, "r2");
    screen->openNewOverlay(nullptr);
    remove(*screen, "r2");
    driver.seconds(0.4);
    EXPECT_FALSE(panel->getIsOut());
    EXPECT_FALSE(wizard->getIsOut());
    // The subject still describes r1. Had the second delete been accepted, it would read "Daily
    // $3.00".
    EXPECT_EQ(confirm->getConfirmSubject(), "Weekly $5.00");
    confirm->slideIn();
    driver.seconds(0.4);

    // The edit panel is out: no delete, no new.
    edit(*screen, "r2");
    driver.seconds(0.4);
    ASSERT_TRUE(panel->getIsOut());
    remove(*screen, "r1");
    screen->openNewOverlay(nullptr);
    driver.seconds(0.4);
    EXPECT_FALSE(confirm->getIsOut());
    EXPECT_FALSE(wizard->getIsOut());
    panel->slideIn();
    driver.seconds(0.4);

    // A picker is open: no edit, no new.
    panel->getNotePicker()->openPicker(nullptr);
    driver.frame();
    ASSERT_TRUE(SceneManager::getPickerOpen());
    edit(*screen, "r1");
    screen->openNewOverlay(nullptr);
    driver.seconds(0.4);
    EXPECT_FALSE(panel->getIsOut());
    EXPECT_FALSE(wizard->getIsOut());
    panel->getNotePicker()->closePicker(nullptr);
    driver.seconds(0.5);

    // With all closed, New Recurring opens the wizard over a disabled list.
    screen->openNewOverlay(nullptr);
    driver.seconds(0.4);
    EXPECT_TRUE(wizard->getIsOut());
    EXPECT_FALSE(screen->getListView()->isEnabled());
}

TEST_F(RecurringSceneTest, ASavedEditRebuildsTheWholeList045SecondsLater) {
    auto* screen = open({{"r1", "5.00", "Allowance", "7"}});
    ASSERT_TRUE(screen);
    auto* before = screen->getListView();
    ASSERT_NE(before, nullptr);
    // Kept alive, so the rebuilt list can never take its address: the comparisons mean identity.
    const auto kept = before->shared_from_this();
    service.on("updaterecurring",
               R"({"status":"success","amount":"8.00","note":"Reward",)"
               R"("startdate":"2017-06-01","lastdate":"","frequency":"30","account":"Spending"})");
    edit(*screen, "r1");
    driver.seconds(0.4);
    // The values are set on the panel directly, without going through its pickers; they match the
    // scripted answer, 8.00, Reward and 30 for Monthly.
    screen->getEditPanel()->setAmount("8.00");
    screen->getEditPanel()->setNote("Reward");
    screen->getEditPanel()->setFrequency("Monthly");
    tapButton(*screen->getEditPanel()->getSubmitButton());
    // Waiting for the scheduled key, not for a fixed time, puts the start of the measurement close
    // to the moment the save succeeds. From there 0.4 s must still show the old list, and 0.4 +
    // 0.1 = 0.5 s must show the new one.
    ASSERT_TRUE(driver.until([&] { return screen->isScheduled(ParentRecurringScene::kRebuildKey); }, 3.0));
    EXPECT_EQ(screen->getListView(), before);
    driver.seconds(0.4);
    EXPECT_EQ(screen->getListView(), before) << "not before 0.45 s";
    driver.seconds(0.1);
    ASSERT_NE(screen->getListView(), nullptr);
    EXPECT_NE(screen->getListView(), before);
    EXPECT_EQ(texts(*rows(*screen)[0]), (std::vector<std::string>{"Monthly", "$8.00", "Reward"}));
    EXPECT_EQ(effectsPlayed("coins.wav"), 1u);
}

TEST_F(RecurringSceneTest, TwoPaymentsOnA540By960WindowAsAPersonSeesThem) {
    auto* screen = open({{"r1", "5.00", "Allowance", "7"}, {"r2", "20.00", "Gift", "30"}});
    ASSERT_TRUE(screen);
    driver.seconds(1.0);
    std::vector<std::string> shown;
    // Texts are compared whole, so a label that was cut, such as a shortened "Allowance", would
    // count as missing.
    for (const auto& l : visibleLabels()) shown.push_back(l.text);
    for (const char* text :
         {"Recurring Income", "Recurring Payments: Ada", "Freq.", "Amt.", "Memo", "Actions", "Weekly",
          "$5.00", "Allowance", "Monthly", "$20.00", "Gift", "New Recurring"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    // Each label or widget outside the window is reported as its own failure, so one run names
    // them all.
    for (const auto& o : offWindow()) ADD_FAILURE() << o.what << " outside the window";
    EXPECT_FALSE(screen->getBackButton()->isVisible());
}
