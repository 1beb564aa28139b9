// The approval screen's two panels: the assignment panel (what a submit queues, its checks, the edit
// set-up, a failure among several children) and the weekly report panel (the subscription flag it
// sends, its offers, the report's address).
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "core/GlobalConfigs.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "tests/screens/chores/ParentChoresTestKit.h"
#include "ui/overlays/TipManager.h"
#include "ui/widgets/chores/DaySelector.h"
#include "ui/widgets/chores/DaySwitch.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace parentchores;

namespace {

// Builds the queue entry that a submit for one child should leave behind. The parameters do not
// come in the order of the entry: date is passed before recurring, but recurring sits third in the
// entry and date fourth. The chore "Sweep" and the time "ANY" are fixed, so a test comparing
// against this must choose Sweep and leave the time of day alone.
Queued addChore(const std::string& child, const std::string& days, const std::string& date,
                const std::string& recurring = "0", const std::string& reward = "0.00") {
    return {"addChore", {child, days, recurring, date, "", reward, "", "Sweep", "ANY"}, 1};
}

class AssignPanelTest : public ParentChoresTest {
  protected:
    ParentChoresOverlayBox& openPanel() {
        // ASSERT macros only work in functions returning void, so this helper, which returns a
        // reference, checks with EXPECT.
        EXPECT_NE(open(), nullptr);
        press("Assign");
        auto& panel = *screen->getAssignPanel();
        EXPECT_TRUE(panel.getIsOut());
        // Sets assign mode again with a callback that counts into done, so a test can tell how
        // often the panel reports that it has finished.
        panel.setPCOBType(PCOB_ASSIGN, nullptr, [this](engine::Node*) { ++done; });
        // The recurrence tip comes up with the open panel; it takes the next tap.
        tipShown = !TipManager::getInstance()->getShownTips().empty();
        // tipShown has to be read before this call, which empties the list it is read from.
        TipManager::getInstance()->clearAllShownTips();
        driver.seconds(0.5);
        return panel;
    }
    // Only taps and drives no time, so queued() can still be read before settle() lets the service
    // answer.
    void submit(ParentChoresOverlayBox& panel) { ASSERT_TRUE(touch.tap(middleOf(*panel.getSubmitButton()))); }
    void tapDay(ParentChoresOverlayBox& panel, size_t day) {
        // The index is the weekday number used in the queued days, with 0 for Sunday and 6 for
        // Saturday.
        auto& box = *panel.getDaySelector()->getSwitches().at(day);
        ASSERT_TRUE(touch.tap(middleOf(box)));
    }
    // gtest builds a new fixture for each test, so both members start from these values every
    // time.
    int done = 0;
    bool tipShown = false;
};

// No player is chosen here: the panel starts on "All Kids", which becomes one action each for Amy
// and Ben.
TEST_F(AssignPanelTest, AllKidsQueuesOneChorePerChildStartingOnTheFirstChosenDay) {
    auto& panel = openPanel();
    EXPECT_EQ(panel.getPlayerNames(), (Texts{"All Kids", "Amy", "Ben"}));
    EXPECT_TRUE(tipShown);
    panel.setChore("Sweep");
    // Friday is tapped before Monday, yet the days are expected as "1,5,". The first chosen day
    // goes by weekday number, not by nearness: Friday the 25th is closer, but the start is Monday
    // the 28th.
    tapDay(panel, 5);
    tapDay(panel, 1);
    submit(panel);
    // Wednesday 23rd: Monday is five days on.
    EXPECT_EQ(queued(), (std::vector<Queued>{addChore("Amy", "1,5,", "2026-12-28"),
                                             addChore("Ben", "1,5,", "2026-12-28")}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(service.count("addchoredata"), 2u);
    // The callback runs once for the whole submit, not once per child.
    EXPECT_EQ(done, 1);
    // Gives the panel time to slide away before its state is read.
    driver.seconds(0.5);
    EXPECT_FALSE(panel.getIsOut());
}

TEST_F(AssignPanelTest, TodayCountsWhenItIsTheFirstChosenDay) {
    // The date is moved before the panel opens. Monday is then zero days away, so the chore starts
    // on the 21st itself and not a week later.
    today.set(2026, 12, 21);  // a Monday
    auto& panel = openPanel();
    panel.setPlayerSelected("Ben");
    panel.setChore("Sweep");
    panel.setDays({"Monday", "Thursday"});
    submit(panel);
    EXPECT_EQ(queued(), (std::vector<Queued>{addChore("Ben", "1,4,", "2026-12-21")}));
}

// One submit with its inputs and the state expected afterwards. An empty queued list also means
// that the panel must not count as submitting.
struct CheckCase {
    const char* name;
    std::string chore;  // "" leaves the prompt
    Texts days;
    int recurringTaps = 0;
    std::string button;  // the submit button's text afterwards
    bool redPicker = false;
    bool dayError = false;
    std::vector<Queued> queued;
};

class AssignChecks : public AssignPanelTest, public ::testing::WithParamInterface<CheckCase> {};

// With both inputs absent, only the chore is reported: NoChoreNoDay expects the red picker and no
// day error, so the first failed check ends the submit.
TEST_P(AssignChecks, SubmitChecksTheChoreFirstThenTheDays) {
    const auto& c = GetParam();
    auto& panel = openPanel();
    panel.setPlayerSelected("Amy");
    if (!c.chore.empty())
        panel.setChore(c.chore);
    panel.setDays(c.days);
    // Each tap flips the toggle, so one tap queues recurring "1" and two taps bring it back to
    // "0".
    for (int i = 0; i < c.recurringTaps; ++i)
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*panel.getRecurringToggle())));
    submit(panel);
    EXPECT_EQ(panel.getSubmitButton()->getText(), c.button);
    // Compares two booleans, so the case fails both when the red is absent and when it appears
    // without being expected.
    EXPECT_EQ(panel.getChorePicker()->getMainButton()->getButtonColor() == engine::Color3B(224, 32, 39),
              c.redPicker);
    EXPECT_EQ(panel.getDaySelector()->getErrorState(), c.dayError);
    EXPECT_EQ(queued(), c.queued);
    EXPECT_EQ(panel.getSubmitting(), !c.queued.empty());
}

// The name field becomes part of the test's name, so it must be unique and made of letters and
// digits. Friday is two days after Wednesday the 23rd, hence the 25th in the last two cases.
INSTANTIATE_TEST_SUITE_P(
    ParentChores, AssignChecks,
    ::testing::Values(CheckCase{"NoChoreNoDay", "", {}, 0, "Select Task!", true, false, {}},
                      CheckCase{"NoChore", "", {"Monday"}, 0, "Select Task!", true, false, {}},
                      CheckCase{"NoDay", "Sweep", {}, 0, "Select Day(s)!", false, true, {}},
                      CheckCase{"Weekly",
                                "Sweep",
                                {"Friday"},
                                1,
                                "Assign it!",
                                false,
                                false,
                                {addChore("Amy", "5,", "2026-12-25", "1")}},
                      CheckCase{"ToggledTwice",
                                "Sweep",
                                {"Friday"},
                                2,
                                "Assign it!",
                                false,
                                false,
                                {addChore("Amy", "5,", "2026-12-25", "0")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssignPanelTest, ADoubleTapSubmitsOnce) {
    auto& panel = openPanel();
    panel.setPlayerSelected("Amy");
    panel.setChore("Sweep");
    panel.setDays({"Sunday"});
    submit(panel);
    // No time passes between the taps, so the first submit is still under way when the second
    // arrives. One entry must remain, for Sunday the 27th, four days on.
    submit(panel);
    EXPECT_EQ(queued(), (std::vector<Queued>{addChore("Amy", "0,", "2026-12-27")}));
}

TEST_F(AssignPanelTest, AnEditShowsTheChoreAndSendsOneUpdateOfFifteenPositions) {
    // The kit's chores carry no days, so both forms are filled here: the joined text and the list
    // of single numbers.
    c1->recurring = "1";
    c1->days = "0,6,";
    c1->daylist = {"0", "6"};
    auto& panel = openPanel();
    // Turns the panel already open for assigning into an edit of c1, whose values must then show
    // in the inputs.
    panel.setPCOBType(PCOB_EDIT, c1, [this](engine::Node*) { ++done; });
    driver.seconds(0.1);
    EXPECT_EQ(panel.getPCOBMode(), 1);
    EXPECT_TRUE(panel.getRecurringToggle()->isSelected());
    EXPECT_EQ(panel.getDays(), (Texts{"Sunday", "Saturday"}));
    EXPECT_EQ(panel.getPlayerSelected(), "Amy");
    EXPECT_EQ(panel.getTime(), "AM");
    EXPECT_EQ(panel.getChore(), "Sweep");
    EXPECT_FLOAT_EQ(panel.getRewardAmount(), 5.f);
    auto* header = dynamic_cast<engine::Label*>(panel.getContentNode()->getChildByName("headerLabel"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getString(), "Edit Chore for Amy");
    // The child of an existing chore is fixed, so the header names it and the selector is hidden.
    EXPECT_FALSE(panel.getPlayerSelector()->isVisible());
    EXPECT_EQ(panel.getSubmitButton()->getText(), "Update it!");

    submit(panel);
    const auto q = queued();
    // front() on an empty vector is undefined, so the test stops here if nothing was queued.
    ASSERT_FALSE(q.empty());
    // The entry is compared by position. Eight places carry values from c1, such as its id second,
    // its days fourth and its amount eighth; the other seven must stay empty strings to keep the
    // rest in place.
    EXPECT_EQ(
        q.front(),
        (Queued{"updateChoreAndActives",
                {"Amy", "c1", "", "0,6,", "1", "", "properly", "5.00", "", "", "Sweep", "AM", "", "", ""},
                1}));
}

TEST_F(AssignPanelTest, AFailureForTheFirstChildStillAssignsTheSecondThenBlocksTheSubmit) {
    // Answers are used in order: Amy's request is refused and Ben's succeeds.
    service.onSequence("addchoredata",
                       {refused(), R"({"status":"success","choreid":"c9","chorestatus":"Active"})"});
    auto& panel = openPanel();
    panel.setChore("Sweep");
    panel.setDays({"Friday"});
    submit(panel);
    ASSERT_TRUE(settle());
    EXPECT_EQ(service.count("addchoredata"), 2u);
    EXPECT_EQ(service.requestsFor("addchoredata").back().field("playername"), "Ben");
    // The callback still runs once although one child failed; the failure shows in the panel
    // staying open.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(panel.getIsOut());  // open, with the message in its banner
    ASSERT_NE(panel.getErrorMgr(), nullptr);
    EXPECT_TRUE(panel.getErrorMgr()->isVisible());
    // Nothing may be queued now, since another submit for all children would assign Ben the chore
    // a second time.
    submit(panel);
    EXPECT_TRUE(queued().empty());

    // Setting the type again lifts the block. The inputs are then chosen afresh, this time for Amy
    // alone, so one action is expected instead of two.
    panel.setPCOBType(PCOB_ASSIGN, nullptr, {});
    panel.setPlayerSelected("Amy");
    panel.setChore("Sweep");
    panel.setDays({"Friday"});
    submit(panel);
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(AssignPanelTest, TheResetPutsEveryInputBack) {
    auto& panel = openPanel();
    panel.setChore("Mop");
    panel.setDays({"Monday"});
    panel.setRewardAmount(3.5f);
    panel.setTime("PM");
    // Every input was moved off its starting value first, except the recurring toggle, so the
    // checks below show a real change.
    panel.resetAllOptions();
    EXPECT_EQ(panel.getChore(), "");
    EXPECT_TRUE(panel.getDays().empty());
    EXPECT_FLOAT_EQ(panel.getRewardAmount(), 0.f);
    EXPECT_TRUE(panel.getTimeSelector()->getSelectedOptions().empty());
    EXPECT_FALSE(panel.getRecurring());
    EXPECT_EQ(panel.getSubmitButton()->getText(), "Assign it!");
    EXPECT_TRUE(ParentChoresOverlayBox::isStrInVec("Mop", ParentChoresOverlayBox::choreList()));
    EXPECT_EQ(ParentChoresOverlayBox::choreList().size(), 15u);
}

// ---- The weekly report panel --------------------------------------------------------------------

class ReportPanelTest : public ParentChoresTest {
  protected:
    ChoresSubscriptionOB& openPanel(const std::string& subscription, const std::string& hashkey) {
        // The login is filled in before the screen opens, so the panel comes up with this
        // subscription and key.
        SceneManager::updateCurrentLogin([&](LoginData& l) {
            l.subscription = subscription;
            l.hashkey = hashkey;
        });
        EXPECT_NE(open(), nullptr);
        press("PDF");
        auto& panel = *screen->getSubscriptionPanel();
        EXPECT_TRUE(panel.getIsOut());
        return panel;
    }
    void tick(ChoresSubscriptionOB& panel) {
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*panel.getCheckBox())));
    }
    // The button is drawn around its own origin, so middleOf finds its centre; the check box above
    // needs centreOf.
    void send(ChoresSubscriptionOB& panel) { ASSERT_TRUE(touch.tap(middleOf(*panel.getButton()))); }
};

TEST_F(ReportPanelTest, ATickedSendItSubscribesThenOffersToUnsubscribe) {
    auto& panel = openPanel("", "k1");
    EXPECT_EQ(panel.getSubMode(), CSM_SUBSCRIBE);
    EXPECT_TRUE(panel.getDescriptionLabel()->isVisible());
    EXPECT_FALSE(panel.getLinkMenu()->isVisible());
    EXPECT_EQ(panel.getButton()->getText(), "Send it!");
    tick(panel);
    send(panel);
    // Only the fourth parameter is filled. The three empty ones must be left out of the request
    // altogether, which the loop below checks.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"updateUser", {"", "", "", "T"}, 1}}));
    ASSERT_TRUE(settle());
    const auto request = service.last("updateuser");
    EXPECT_EQ(request.field("new_subscription"), "T");
    for (const char* other : {"new_email", "new_password", "new_nickname"})
        EXPECT_FALSE(request.has(other)) << other;
    EXPECT_EQ(panel.getSubMode(), CSM_UNSUBSCRIBE);
    EXPECT_EQ(panel.getBoxLabel()->getString(), "I no longer want weekly emails!");
    EXPECT_EQ(panel.getButton()->getText(), "Unsubscribe");
    // The tick is cleared after success, so unsubscribing needs a tick of its own.
    EXPECT_FALSE(panel.getCheckBox()->isSelected());
    driver.seconds(0.5);
    EXPECT_FALSE(panel.getIsOut());

    // Opened again, the panel shows the link in place of the description, as the account is now
    // subscribed and has a key.
    press("PDF");
    EXPECT_FALSE(panel.getDescriptionLabel()->isVisible());
    EXPECT_TRUE(panel.getLinkMenu()->isVisible());
}

TEST_F(ReportPanelTest, ASubscribedAccountUnsubscribesAndWithoutAKeyHasNoLink) {
    // Subscribed but with an empty key: the link needs both, so it stays hidden.
    auto& panel = openPanel("T", "");
    EXPECT_EQ(panel.getSubMode(), CSM_UNSUBSCRIBE);
    EXPECT_FALSE(panel.getLinkMenu()->isVisible());
    EXPECT_FALSE(panel.getDescriptionLabel()->isVisible());
    tick(panel);
    send(panel);
    EXPECT_EQ(queued(), (std::vector<Queued>{{"updateUser", {"", "", "", "F"}, 1}}));
    ASSERT_TRUE(settle());
    // The kit's answer carries subscription "T" here as well, so the change to subscribing cannot
    // come from that field.
    EXPECT_EQ(panel.getSubMode(), CSM_SUBSCRIBE);
    EXPECT_EQ(panel.getBoxLabel()->getString(), ChoresSubscriptionOB::kSubscribeBoxLabel);
}

TEST_F(ReportPanelTest, UntickedSendsNothingAndAFailureKeepsTheOffer) {
    // Replaces the success answer that SetUp registered for this action.
    service.on("updateuser", refused());
    auto& panel = openPanel("", "k1");
    send(panel);
    EXPECT_TRUE(queued().empty());
    tick(panel);
    send(panel);
    ASSERT_TRUE(settle());
    // One request for two sends: the unticked one never reached the service.
    EXPECT_EQ(service.count("updateuser"), 1u);
    EXPECT_EQ(panel.getSubMode(), CSM_SUBSCRIBE);
    EXPECT_TRUE(panel.getIsOut());
}

TEST_F(ReportPanelTest, TheLinkOpensTheReportOfTheLoginsKey) {
    auto& panel = openPanel("T", "ab12CD");
    ASSERT_TRUE(panel.getLinkMenu()->isVisible());
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*panel.getLinkItem())));
    ASSERT_EQ(browser->opened().size(), 1u);
    EXPECT_EQ(browser->opened().front(), GlobalConfigs::SERVER_URL + "pdf/?k=ab12CD");

    // A key holding characters of the address's own syntax cannot add a field or cut the address.
    SceneManager::updateCurrentLogin([](LoginData& l) { l.hashkey = "a&b=c#d?e"; });
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*panel.getLinkItem())));
    ASSERT_EQ(browser->opened().size(), 2u);
    const std::string address = browser->opened().back();
    // Each reserved character is percent-encoded, & as %26, = as %3D, # as %23 and ? as %3F, while
    // the letters pass unchanged.
    EXPECT_EQ(address, GlobalConfigs::SERVER_URL + "pdf/?k=a%26b%3Dc%23d%3Fe");
    EXPECT_EQ(address.find('&'), std::string::npos);
    EXPECT_EQ(address.find('#'), std::string::npos);
}

}  // namespace
