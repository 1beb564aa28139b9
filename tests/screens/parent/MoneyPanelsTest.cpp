// The two money panels that save by themselves, against the loopback service: the recurring payment
// panel and the parent deposit panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ErrorManager.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "support/ScreenTest.h"
#include "ui/overlays/forms/ParentDepositOverlayBox.h"
#include "ui/overlays/forms/ParentRecurringOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

// Fills in the two money panels, submits them against a loopback service and checks the requests
// that service recorded. SetUp signs in, makes Ada the managed player and loads a success answer
// for the three save actions. A test then builds a panel, passes it through opened() so that it is
// in the running scene and slid out, sets its fields, submits, and lets simulated time pass until
// the answer has been handled. The saves() helper gives the recorded requests in order, while
// calls counts how often the recurring panel ran its callback. A test that needs a failure
// replaces the canned answer first.
class MoneyPanelsTest : public testkit::ScreenTest {
  protected:
    // Tests that need another answer call service.on() again for the same action, so these success
    // bodies are only the starting state. The id "r42" is what the recurring panel must later
    // report as its own.
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        ada = datakit::makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) { m.players = {ada}; });
        dm->setManagedPlayer(ada);
        service.on("addrecurring", R"({"status":"success","id":"r42"})");
        service.on("updaterecurring", R"({"status":"success"})");
        service.on("addnotification", R"({"status":"success","notificationid":"n1"})");
    }
    // Works for both panel classes. It returns a value, so it can only use EXPECT: gtest's ASSERT
    // macros need a void function. A null panel is handed back as it is, which is why the callers
    // assert on the result again.
    template <class Panel>
    std::shared_ptr<Panel> opened(std::shared_ptr<Panel> panel) {
        EXPECT_TRUE(panel);
        if (!panel)
            return panel;
        panel->setPosition(270, 100);
        running()->addChild(panel, 5);
        panel->slideOut();
        // Gives the slide time to finish, so that later taps land on the panel where it comes to
        // rest.
        driver.seconds(0.4);
        return panel;
    }
    void press(GenericButton& button) {
        // The point is the button's own origin turned into world coordinates, so the tap follows
        // the button wherever the panel was placed.
        touch.tap(button.convertToWorldSpace({0, 0}));
        driver.frame();
    }
    // Gives an empty string both when there is no error manager or label and when the label has no
    // text, so an empty result means "no banner" in either case.
    static std::string bannerOf(OverlayBox& panel) {
        auto* label = panel.getErrorMgr() ? panel.getErrorMgr()->getLabel() : nullptr;
        return label ? label->getString() : "";
    }
    // Keeps the three saving actions and drops other traffic, such as loads, so that sizes and
    // indexes in the tests count saves alone. The order is the order in which the service recorded
    // them.
    std::vector<testkit::RecordedRequest> saves() const {
        std::vector<testkit::RecordedRequest> out;
        for (const auto& r : service.requests())
            if (r.action == "addrecurring" || r.action == "updaterecurring" || r.action == "addnotification")
                out.push_back(r);
        return out;
    }

    std::shared_ptr<PlayerData> ada;
    int calls = 0;
    // Handed to the recurring panel as its callback. It captures this, so it must not outlive the
    // fixture.
    std::function<void(Node*)> count = [this](Node*) { ++calls; };
};

// The two panels mark a missing pick in different reds, so each test has to compare with its own
// panel's colour.
const Color3B kRecurringRed(224, 32, 39);
const Color3B kRed(255, 58, 78);
const Color3B kBlue(38, 169, 210);

}  // namespace

TEST_F(MoneyPanelsTest, RecurringPanelChecksItsFormAndSendsNewAndEditBodies) {
    // One row is one fresh panel. An empty fields list means that the form must refuse to send;
    // otherwise it names the body fields to compare, and action tells which request should carry
    // them.
    struct Case {
        const char* name;
        std::string mode, amount, note, date, frequency;
        bool noteRed, freqRed;
        // Expected body fields; none: nothing sent.
        std::vector<std::pair<std::string, std::string>> fields;
        std::string action = "addrecurring";
    };
    // The last date lies one period before the start: from 2017-06-15, daily gives 06-14, weekly
    // 06-08 and monthly, counted as 30 days, 05-16. A picked January 5 with a weekly period goes
    // back over the year's end to 2016-12-29. The "no money" row expects no red picker, since both
    // picks are made.
    const Case cases[] = {
        {"no note", "new", "5.00", "", "", "Weekly", true, false, {}},
        {"no frequency", "new", "5.00", "Job", "", "", false, true, {}},
        {"neither", "new", "5.00", "", "", "", true, true, {}},
        {"no money", "new", "0.001", "Job", "", "Weekly", false, false, {}},
        {"no date, daily: today and yesterday",
         "new",
         "5.00",
         "Job",
         "",
         "Daily",
         false,
         false,
         {{"playername", "Ada"},
          {"amount", "5.00"},
          {"note", "Job"},
          {"startdate", "2017-06-15"},
          {"lastdate", "2017-06-14"},
          {"frequency", "1"},
          {"account", "Spending"}}},
        {"no date, weekly",
         "new",
         "5.00",
         "Job",
         "",
         "Weekly",
         false,
         false,
         {{"startdate", "2017-06-15"}, {"lastdate", "2017-06-08"}, {"frequency", "7"}}},
        {"no date, monthly",
         "new",
         "5.00",
         "Job",
         "",
         "Monthly",
         false,
         false,
         {{"startdate", "2017-06-15"}, {"lastdate", "2017-05-16"}, {"frequency", "30"}}},
        {"a picked date",
         "new",
         "2.50",
         "Reward",
         "January 05, 2017",
         "Weekly",
         false,
         false,
         {{"amount", "2.50"}, {"note", "Reward"}, {"startdate", "2017-01-05"}, {"lastdate", "2016-12-29"}}},
        {"an unknown frequency is daily",
         "new",
         "1.00",
         "Job",
         "",
         "Unrecognized Freq",
         false,
         false,
         {{"frequency", "1"}, {"lastdate", "2017-06-14"}}},
        {"edit: no last date and no account",
         "edit",
         "6.00",
         "Allowance",
         "June 01, 2017",
         "Weekly",
         false,
         false,
         {{"playername", "Ada"},
          {"recurringid", "r7"},
          {"new_amount", "6.00"},
          {"new_note", "Allowance"},
          {"new_startdate", "2017-06-01"},
          {"new_frequency", "7"}},
         "updaterecurring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the recorded requests belong to the fixture and outlive a row, so both
        // are reset before the next panel opens.
        calls = 0;
        service.clearRequests();
        auto panel = opened(ParentRecurringOverlayBox::create(Size(540, 700), "Ada", count));
        ASSERT_TRUE(panel);
        panel->setMode(c.mode);
        // Set for the "new" rows too; only the edit row expects it in the body, as recurringid.
        panel->setRecurID("r7");
        panel->setAmount(c.amount);
        panel->setNote(c.note);
        panel->setDate(c.date);
        panel->setFrequency(c.frequency);
        driver.frame();
        // Called directly and not by a tap, so the form's own check is reached whatever state the
        // button is in.
        panel->submitDepositCallback(nullptr);
        driver.seconds(1.0);

        // Compared both ways: a missing pick must be red and a pick that was made must not be.
        EXPECT_EQ(panel->getNotePicker()->getMainButton()->getButtonColor() == kRecurringRed, c.noteRed);
        EXPECT_EQ(panel->getFrequencyPicker()->getMainButton()->getButtonColor() == kRecurringRed, c.freqRed);
        const auto got = saves();
        if (c.fields.empty()) {
            EXPECT_TRUE(got.empty());
            EXPECT_EQ(calls, 0);
            EXPECT_FALSE(panel->isSubmitting());
        } else {
            // Fatal on a mismatch, because got[0] is read next.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].action, c.action);
            // Only the listed fields are compared, so an extra field would pass unnoticed. The
            // edit request therefore gets its own checks for the two fields it must leave out.
            for (const auto& [key, value] : c.fields) EXPECT_EQ(got[0].field(key), value) << key;
            if (c.action == "updaterecurring") {
                EXPECT_FALSE(got[0].has("new_lastdate"));
                EXPECT_FALSE(got[0].has("new_account"));
            }
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(panel->getIsOut());
            if (c.date.empty()) {
                EXPECT_EQ(panel->getDatePicker()->getText(), "June 15, 2017") << "today shown on the picker";
            }
        }
        // Takes the panel out of the scene, so the next row's panel does not lie over an old one.
        panel->removeFromParent();
    }
}

TEST_F(MoneyPanelsTest, RecurringPanelSendsOnceTakesTheNewIdAndKeepsItsValuesAfterAnError) {
    auto panel = opened(ParentRecurringOverlayBox::create(Size(540, 700), "Ada", count));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getRecurID(), "none");
    // The send button follows the amount.
    driver.frame();
    EXPECT_FALSE(panel->getSubmitButton()->getButtonEnabled());
    EXPECT_EQ(panel->getSubmitButton()->getLabel()->getOpacity(), 155);
    panel->setAmount("1500.00");
    // Amounts are capped at 1000: 1500.00 becomes 1000.00, both in the text and in the number the
    // box holds.
    EXPECT_EQ(panel->getAmount(), "1000.00");
    EXPECT_DOUBLE_EQ(panel->getAmountBox()->getAmount(), 1000.0);
    driver.frame();
    EXPECT_TRUE(panel->getSubmitButton()->getButtonEnabled());
    EXPECT_EQ(panel->getSubmitButton()->getLabel()->getOpacity(), 255);

    // A failure: the banner, the panel stays open with its values, and it may send again.
    service.on("addrecurring", R"({"status":"error","message":"Too many","code":"R02"})");
    panel->setNote("Job");
    panel->setFrequency("Weekly");
    // Two taps a frame apart, with no time for the answer to be handled in between. The sending
    // state set by the first must swallow the second.
    press(*panel->getSubmitButton());
    press(*panel->getSubmitButton());
    driver.seconds(1.0);
    EXPECT_EQ(service.count("addrecurring"), 1u) << "a second tap while sending does nothing";
    EXPECT_TRUE(panel->getIsOut());
    EXPECT_FALSE(panel->isSubmitting());
    EXPECT_FALSE(bannerOf(*panel).empty());
    EXPECT_EQ(panel->getNotePicker()->getSelectedOption(), "Job");
    EXPECT_EQ(calls, 0);
    // The manager must be ready again after the error, or the retry below could not go out.
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);

    service.on("addrecurring", R"({"status":"success","id":"r42"})");
    press(*panel->getSubmitButton());
    driver.seconds(1.0);
    // The requests were not cleared, so this total is the failed send plus the retry.
    EXPECT_EQ(service.count("addrecurring"), 2u);
    EXPECT_EQ(panel->getRecurID(), "r42");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(panel->getIsOut());
    // One sound over both sends: the successful one plays it and the failed one stays silent.
    EXPECT_EQ(effectsPlayed("coins.wav"), 1u);

    panel->clearAllFields();
    EXPECT_EQ(panel->getDatePicker()->getText(), "Start date?");
    EXPECT_EQ(panel->getFrequencyPicker()->getText(), "Frequency");
    EXPECT_EQ(panel->getNotePicker()->getMainButton()->getText(), "What for?");
}

TEST_F(MoneyPanelsTest, DepositPanelSendsChildByChildOneSaveAtATime) {
    struct Case {
        const char* name;
        std::string child, frequency;
        // The outer list holds the requests in the order they must arrive, each with the fields to
        // compare.
        std::vector<std::vector<std::pair<std::string, std::string>>> bodies;
    };
    // For each child the notification goes first and the recurring payment second, and "Once"
    // leaves the second out. "All Kids" with "Weekly" thus makes 2 x 2 = 4 requests, Ann's pair
    // before Ben's. Unlike the recurring panel, this one sends the picked date as both startdate
    // and lastdate.
    const Case cases[] = {
        {"all kids weekly",
         "All Kids",
         "Weekly",
         {{{"action", "addnotification"}, {"playername", "Ann"}, {"target", "Player"}, {"type", "Income"}},
          {{"action", "addrecurring"}, {"playername", "Ann"}, {"frequency", "7"}},
          {{"action", "addnotification"}, {"playername", "Ben"}},
          {{"action", "addrecurring"}, {"playername", "Ben"}, {"frequency", "7"}}}},
        {"once", "Ann", "Once", {{{"action", "addnotification"}, {"amount", "3.00"}, {"note", "Job"}}}},
        {"monthly",
         "Ben",
         "Monthly",
         {{{"action", "addnotification"}, {"playername", "Ben"}},
          {{"action", "addrecurring"},
           {"frequency", "30"},
           {"account", "Spending"},
           {"startdate", "2017-01-05"},
           {"lastdate", "2017-01-05"},
           {"amount", "3.00"}}}},
        {"daily",
         "Ann",
         "Daily",
         {{{"action", "addnotification"}}, {{"action", "addrecurring"}, {"frequency", "1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        auto panel =
            opened(ParentDepositOverlayBox::create(Size(540, 700), c.child, {"All Kids", "Ann", "Ben"}));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getChildSelector()->getSelected(), c.child);
        panel->getAmountBox()->setAmount(3);
        panel->getNotePicker()->setSelectedOption("Job");
        panel->getDatePicker()->setSelectedOption("January 05, 2017");
        panel->getFrequencyPicker()->setSelectedOption(c.frequency);
        driver.frame();
        press(*panel->getSubmitButton());
        EXPECT_LE(dm->getActionQueue().size(), 1u) << "queued one at a time";
        // Waits for the whole chain, not for one answer, and gives up after five simulated
        // seconds.
        ASSERT_TRUE(driver.until([&] { return !panel->isSending(); }, 5.0));
        const auto got = saves();
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(got.size(), c.bodies.size());
        for (size_t i = 0; i < got.size(); ++i)
            for (const auto& [key, value] : c.bodies[i])
                EXPECT_EQ(got[i].field(key), value) << i << " " << key;
        EXPECT_EQ(panel->getSubmitButton()->getText(), "Success!");
        driver.seconds(0.4);
        EXPECT_FALSE(panel->getIsOut());
        panel->removeFromParent();
    }
}

TEST_F(MoneyPanelsTest, DepositPanelMarksMissingPicksSendsNoZeroAndReportsAFailure) {
    auto panel = opened(ParentDepositOverlayBox::create(Size(540, 700), "Ann", {"All Kids", "Ann", "Ben"}));
    ASSERT_TRUE(panel);
    auto colour = [](GenericPickerButton* p) { return p->getMainButton()->getButtonColor(); };

    // A date but no note and no frequency: those two turn red, the date stays.
    panel->getAmountBox()->setAmount(3);
    panel->getDatePicker()->setSelectedOption("January 05, 2017");
    driver.frame();
    press(*panel->getSubmitButton());
    driver.seconds(0.5);
    EXPECT_EQ(colour(panel->getNotePicker()), kRed);
    EXPECT_EQ(colour(panel->getFrequencyPicker()), kRed);
    EXPECT_EQ(colour(panel->getDatePicker()), kBlue);
    EXPECT_TRUE(saves().empty());
    EXPECT_FALSE(panel->isSending());

    // Filled in, but an amount that shows as 0.00: still nothing.
    panel->getNotePicker()->setSelectedOption("Job");
    panel->getFrequencyPicker()->setSelectedOption("Once");
    // Above zero but 0.00 at two decimals, so a plain test for zero would let it through.
    panel->getAmountBox()->setAmount(0.004);
    driver.frame();
    panel->submitDepositCallback(nullptr);
    driver.seconds(0.5);
    EXPECT_TRUE(saves().empty());

    // A failure shows in the panel's banner, not as a success.
    service.on("addnotification", R"({"status":"error","message":"Nope","code":"N01"})");
    panel->getAmountBox()->setAmount(3);
    driver.frame();
    press(*panel->getSubmitButton());
    ASSERT_TRUE(driver.until([&] { return !panel->isSending(); }, 5.0));
    // "Once" makes a single request. As nothing was cleared, the count also confirms that the two
    // earlier attempts sent nothing.
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0].field("amount"), "3.00");
    EXPECT_NE(panel->getSubmitButton()->getText(), "Success!");
    EXPECT_FALSE(bannerOf(*panel).empty());
    EXPECT_TRUE(panel->getIsOut());
    EXPECT_EQ(effectsPlayed("coins.wav"), 0u);

    // Clearing also puts the button's own text back, beside the pickers' prompts.
    panel->clearAllFields();
    EXPECT_EQ(panel->getDatePicker()->getText(), "Date");
    EXPECT_EQ(panel->getFrequencyPicker()->getText(), "Frequency");
    EXPECT_EQ(panel->getSubmitButton()->getText(), "Send it!");
}
