// The goal entry panels and the goal summary panels on their own: kinds, the dimmed "Set it!", the
// red marks of a spending goal without a day or a note, the note box, the weeks left from a pinned
// today, and the parent's three sections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "screens/goals/GoalSummaryOverlayBox.h"
#include "screens/goals/ParentGoalSummaryOverlayBox.h"
#include "screens/goals/SGGoalOverlayBox.h"
#include "screens/goals/SpendingGoalOverlayBox.h"
#include "shell/SceneManager.h"
#include "support/FixedToday.h"
#include "support/PanelTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

// Panels are created on their own, without the screens that normally own them, then placed, slid
// out and settled by opened(). Submits and edits report to the shared `count` callback, which
// keeps the number of calls and the last sender, so tests reset `calls` before each part they
// measure. The current day is pinned, which makes the week counts the same on any date.
class GoalPanelsTest : public testkit::PanelTest {
  protected:
    template <class Panel>
    std::shared_ptr<Panel> opened(std::shared_ptr<Panel> panel) {
        // A closed panel hides its children, so it must be placed and slid out before a touch can
        // reach a button.
        place(panel);
        panel->slideOut();
        settle();
        return panel;
    }
    static std::string labelNamed(Node& panel, const std::string& name) {
        auto* label = panel.getChildByName<Label>(name);
        // The marker keeps a missing label apart from one whose text is empty.
        return label ? label->getString() : "<none>";
    }

    // A text button's position is its centre.
    static Vec2 centre(const Node& button) { return button.convertToWorldSpace({0, 0}); }

    // Dates in these tests are measured from 15 June 2017 unless a test sets another day.
    testkit::FixedToday today{2017, 6, 15};
    int calls = 0;
    Node* lastSender = nullptr;
    std::function<void(Node*)> count = [this](Node* sender) {
        ++calls;
        lastSender = sender;
    };
};

// Only "Give", "Giving" and "Charity" get the donation prompt, and the capital matters: "give" is
// treated as saving. The kind is not checked in any other way, so an empty one gives the title "
// Goal".
TEST_F(GoalPanelsTest, EachKindNamesItsTitlePictureAndPrompt) {
    struct Case {
        std::string kind;
        bool donation;
    } cases[] = {{"Give", true},  {"Giving", true}, {"Charity", true},
                 {"give", false}, {"", false},      {"Save", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto panel = SGGoalOverlayBox::create(c.kind, kSize, count);
        ASSERT_TRUE(panel);
        EXPECT_EQ(labelNamed(*panel, "titleLabel"), c.kind + " Goal");
        EXPECT_EQ(labelNamed(*panel, "promptLabel"),
                  c.donation ? SGGoalOverlayBox::kGivePrompt : SGGoalOverlayBox::kSavePrompt);
        EXPECT_EQ(panel->getNoteSelected(), c.kind);
        if (c.kind == "Give" || c.kind == "Save") {  // the kinds whose picture the art has
            EXPECT_TRUE(hasPicture(*panel->getMoneyBox(), c.kind + "BG.png"));
        }
        EXPECT_FALSE(panel->getSubmitButton()->isVisible()) << "closed panels hide their children";
    }
}

// The spending panel gets its day and note beforehand, so on both panels the amount is the only
// thing missing.
TEST_F(GoalPanelsTest, SetItWaitsForAnAmount) {
    auto savings = SGGoalOverlayBox::create("Save", kSize, count);
    auto spending = SpendingGoalOverlayBox::create(kSize, count);
    spending->setDateSelected("June 30, 2017");
    spending->setNoteSelected("Bike");
    // Both are handled through their common base, and their parts are found by name, so one loop
    // serves two unrelated panel types.
    for (OverlayBox* panel :
         {static_cast<OverlayBox*>(savings.get()), static_cast<OverlayBox*>(spending.get())}) {
        SCOPED_TRACE(panel == savings.get() ? "savings" : "spending");
        opened(std::static_pointer_cast<OverlayBox>(panel->self()));
        calls = 0;
        // The button is updated once per frame, so a frame has to run before its state is read.
        driver.frame();
        auto* submit = panel->getChildByName<GenericButton>("overlaySubmitButton");
        ASSERT_TRUE(submit);
        EXPECT_FALSE(submit->getButtonEnabled());
        EXPECT_EQ(submit->getBody()->getOpacity(), 155);
        touch.tap(centre(*submit));
        EXPECT_EQ(calls, 0) << "a dimmed button takes no touch";

        auto* money = panel->getChildByName<MoneyEditBox>("moneyBox");
        ASSERT_TRUE(money);
        money->setAmount(25);
        driver.frame();
        EXPECT_TRUE(submit->getButtonEnabled()) << "enabled on the next frame";
        EXPECT_EQ(submit->getBody()->getOpacity(), 255);
        touch.tap(centre(*submit));
        EXPECT_EQ(calls, 1);
        // The callback is given the panel and not the button, so the receiver can read the amount
        // from it.
        EXPECT_EQ(lastSender, panel);
        // Taken away so that it does not lie under the next panel and catch its touches.
        panel->removeFromParent();
    }
    EXPECT_DOUBLE_EQ(savings->getAmount(), 25.0);
    // One click for each accepted submit; the taps on the dimmed buttons made no sound.
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 2u);
}

// The day and the note are checked separately, so both can be marked by one submit, and the
// callback runs only when neither is missing.
TEST_F(GoalPanelsTest, ASpendingGoalMarksWhatIsMissing) {
    const Color3B red(255, 58, 78);
    struct Case {
        const char* name;
        std::string date;
        std::string note;
        bool dateRed;
        bool boxRed;
        bool calledBack;
    } cases[] = {{"neither", "", "", true, true, false},
                 {"a day only", "June 30, 2017", "", false, true, false},
                 {"a note only", "", "Bike", true, false, false},
                 {"both", "June 30, 2017", "Bike", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        auto panel = opened(SpendingGoalOverlayBox::create(kSize, count));
        // The amount is always given, so a refused submit can only come from the day or the note.
        panel->setAmount(12);
        if (!c.date.empty())
            panel->setDateSelected(c.date);
        if (!c.note.empty())
            panel->setNoteSelected(c.note);
        panel->submitMenuCallback(nullptr);
        EXPECT_EQ(panel->getDateButton()->getMainButton()->getButtonColor() == red, c.dateRed);
        EXPECT_EQ(panel->getEditBox()->getColor() == red, c.boxRed);
        EXPECT_EQ(calls, c.calledBack ? 1 : 0);
        panel->removeFromParent();
    }

    // An open picker blocks the submit, the click too.
    auto panel = opened(SpendingGoalOverlayBox::create(kSize, count));
    // Counted first, since the submits above have already clicked.
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    SceneManager::setPickerOpen(true);
    panel->submitMenuCallback(nullptr);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks);
    // The picker is checked before the fields: the empty note is not marked either.
    EXPECT_FALSE(panel->getEditBox()->getColor() == red);
    auto savings = opened(SGGoalOverlayBox::create("Save", kSize, count));
    // This goal would be accepted as it is, so the open picker alone holds it back.
    savings->setAmount(30);
    calls = 0;
    savings->submitMenuCallback(nullptr);
    EXPECT_EQ(calls, 0);
    // The flag is shared by all panels and would block submits in later tests if it stayed set.
    SceneManager::setPickerOpen(false);
}

// Both submits get past every check, as their two clicks show, and then simply end because there
// is nobody to tell.
TEST_F(GoalPanelsTest, APanelWithoutACallbackIgnoresAValidSubmit) {
    auto savings = opened(SGGoalOverlayBox::create("Save", kSize, nullptr));
    savings->setAmount(30);
    savings->submitMenuCallback(nullptr);
    auto spending = opened(SpendingGoalOverlayBox::create(kSize, nullptr));
    spending->setAmount(30);
    spending->setDateSelected("June 30, 2017");
    spending->setNoteSelected("Bike");
    spending->submitMenuCallback(nullptr);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 2u);
}

// The limit applies while typing and the filter only on return, so characters that are later
// removed still use up room. "Bike", the four signs and "ball" make 12; after the filter 8 are
// left.
TEST_F(GoalPanelsTest, TheNoteBoxTakesTwelveCharactersAndFiltersOnReturn) {
    auto panel = opened(SpendingGoalOverlayBox::create(kSize, count));
    auto* box = panel->getEditBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getPlaceHolder(), "What are you saving for?");
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box)));
    ASSERT_TRUE(keyboard.isOpen());
    keyboard.type("Bike<>{}ball and more");
    EXPECT_EQ(box->getText(), "Bike<>{}ball");
    keyboard.pressReturn();
    EXPECT_EQ(box->getText(), "Bikeball");
    // The selected note is the filtered text, not what was typed.
    EXPECT_EQ(panel->getNoteSelected(), "Bikeball");

    panel->setAmount(40);
    panel->setDateSelected("June 30, 2017");
    // Painted red first, so that the return to grey can be seen.
    panel->getDateButton()->setButtonColor(Color3B(255, 58, 78));
    // The reset forgets the chosen day and note and restores the day button, but leaves the amount
    // and the text in the box. The box can therefore still show a note while none is selected.
    panel->setFormsDefault();
    EXPECT_DOUBLE_EQ(panel->getAmount(), 40.0);
    EXPECT_EQ(box->getText(), "Bikeball");
    EXPECT_EQ(panel->getNoteSelected(), "");
    EXPECT_EQ(panel->getDateSelected(), "");
    EXPECT_EQ(panel->getDateButton()->getText(), "By What Day?");
    EXPECT_TRUE(panel->getDateButton()->getMainButton()->getButtonColor() == Color3B(225, 225, 225));
}

// The result is the number of whole weeks: 6 days give 0 and 13 give 1. Past days and dates that
// do not exist give 0 and never a negative number.
TEST_F(GoalPanelsTest, WeeksLeftCountCalendarDaysFromToday) {
    struct Case {
        const char* name;
        // Today is written year first, but the target date has the month first, then the day and
        // the year.
        int todayY, todayM, todayD;
        GoalDate target;
        int weeks;
    } cases[] = {
        {"6 days", 2017, 6, 15, {6, 21, 2017}, 0},
        {"13 days", 2017, 6, 15, {6, 28, 2017}, 1},
        {"today", 2017, 6, 15, {6, 15, 2017}, 0},
        {"earlier this month", 2017, 6, 15, {6, 1, 2017}, 0},
        {"earlier this year", 2017, 6, 15, {3, 20, 2017}, 0},
        {"an earlier year", 2017, 6, 15, {12, 30, 2016}, 0},
        {"31 December to 1 January", 2017, 12, 31, {1, 1, 2018}, 0},
        {"across the new year", 2017, 12, 25, {1, 8, 2018}, 2},
        {"across 29 February 2028", 2028, 2, 22, {3, 7, 2028}, 2},
        {"no 29 February in 2100", 2100, 2, 22, {3, 7, 2100}, 1},
        {"not a calendar date", 2017, 6, 15, {13, 40, 2017}, 0},
        {"day 0", 2017, 6, 15, {7, 0, 2017}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        today.set(c.todayY, c.todayM, c.todayD);
        EXPECT_EQ(GoalSummaryOverlayBox::weeksFromTodayTo(c.target), c.weeks);
    }
}

// Every setter must refresh the texts that depend on it, so the panel is changed step by step and
// read after each change.
TEST_F(GoalPanelsTest, TheSummaryTexts) {
    auto panel =
        opened(GoalSummaryOverlayBox::create("Saving", 100.0, 100.0, GoalDate{6, 21, 2017}, kSize, count));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getGoalAmountLabel()->getString(), "Goal Amount: $100.00");
    EXPECT_EQ(panel->getBalanceLabel()->getString(), "Current Balance: $100.00");
    // A balance equal to the goal still shows an amount of zero; the next step needs one cent more
    // before the text changes.
    EXPECT_EQ(panel->getLeftLabel()->getString(), "Left to Goal: $0.00");
    EXPECT_EQ(panel->getPerWeekLabel()->getString(), "Save Per Week: $0.00");
    EXPECT_EQ(panel->getTargetDateLabel()->getString(), "Target Date: 6.21.2017");
    // From 15 to 21 June is 6 days, less than a full week.
    EXPECT_EQ(panel->getWeeksLeftLabel()->getString(), "Weeks Left: 0");

    panel->setCurrentBalance(100.01);
    EXPECT_EQ(panel->getLeftLabel()->getString(), "Goal reached!");
    EXPECT_EQ(panel->getPerWeekLabel()->getString(), "Save Per Week: $0.00");

    // 50 less 20 leaves 30. With zero weeks left there is no division, and the whole 30 is due.
    panel->setCurrentBalance(20);
    panel->setGoalAmount(50);
    EXPECT_EQ(panel->getPerWeekLabel()->getString(), "Save Per Week: $30.00") << "under a week: all of it";
    // 6 July is 21 days away, which is 3 weeks, and 30 shared over 3 weeks is 10.
    panel->setTargetDate(GoalDate{7, 6, 2017});
    EXPECT_EQ(panel->getWeeksLeftLabel()->getString(), "Weeks Left: 3");
    EXPECT_EQ(panel->getPerWeekLabel()->getString(), "Save Per Week: $10.00");
    EXPECT_DOUBLE_EQ(panel->getAmountLeft(), 30.0);
    EXPECT_EQ(panel->getGType(), "Saving");

    ASSERT_TRUE(touch.tap(centre(*panel->getEditButton())));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSender, panel.get());
}

// The panel has three fixed sections, so three records are the least it accepts, and any further
// ones are kept but not shown.
TEST_F(GoalPanelsTest, TheParentSummaryShowsTheFirstThreeRecords) {
    // In each record the goal amount comes before the balance, as the labels below show.
    std::vector<GoalSummData> three = {
        {"a", "$10.00", "$1.00"}, {"b", "$20.00", "$2.00"}, {"c", "$30.00", "$3.00"}};
    auto panel = opened(ParentGoalSummaryOverlayBox::create(kSize, "Ada", three));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "Ada Goals");
    EXPECT_EQ(panel->getBalanceLabel(1)->getString(), "Balance: $2.00");
    EXPECT_EQ(panel->getGoalLabel(2)->getString(), "Goal: $30.00");

    panel->setGoalData({{"x", "$1", "$1"}, {"y", "$2", "$2"}});
    // A shorter list is refused as a whole: neither the stored records nor the labels change.
    EXPECT_EQ(panel->getGoalData().size(), 3u) << "two records change nothing";
    EXPECT_EQ(panel->getGoalLabel(0)->getString(), "Goal: $10.00");

    panel->setGoalData({{"w", "$5", "$6"}, {"x", "$7", "$8"}, {"y", "$9", "$10"}, {"z", "$11", "$12"}});
    // The fourth record is stored although no section shows it.
    EXPECT_EQ(panel->getGoalData().size(), 4u);
    EXPECT_EQ(panel->getBalanceLabel(0)->getString(), "Balance: $6");
    EXPECT_EQ(panel->getGoalLabel(2)->getString(), "Goal: $9");
    panel->setPlayerName("Ben");
    EXPECT_EQ(panel->getTitleLabel()->getString(), "Ben Goals");

    // Fewer than three at creation: only the title and its rule, shown while closed too.
    auto bare = ParentGoalSummaryOverlayBox::create(kSize, "Cy", {three[0]});
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->getTitleLabel()->isVisible());
    // Without three records the sections are not built, and asking for one of their labels gives
    // null.
    EXPECT_EQ(bare->getBalanceLabel(0), nullptr);
    // The sections are not added later either; the records are only stored.
    bare->setGoalData(three);  // no section labels to rewrite
    EXPECT_EQ(bare->getGoalData().size(), 3u);
}

}  // namespace
