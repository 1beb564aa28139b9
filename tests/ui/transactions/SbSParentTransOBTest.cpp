// The parent's transaction wizard, walked by touches: the page shapes each register and type give,
// prompts, limits, activities and sentences, the per-frame copying of the widgets, the repetition,
// must-recur mode, the balance limit, the reset, and the colouring of the confirmation lines.
#include "../PickerTestKit.h"
#include "WizardFixture.h"
#include "core/DateManager.h"
#include "support/FixedToday.h"
#include "ui/overlays/transactions/SbSParentTransOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/DatePickerDroid.h"

namespace {

using engine::Color3B;
using engine::Node;
using namespace wizardkit;

// The accent marks the highlighted parts of the confirmation lines and white the rest; together
// they account for the letters there.
const Color3B kAccent{38, 169, 210};
const Color3B kWhite{255, 255, 255};

// Each test drives the wizard through its buttons, grid and keyboard and then compares the pages,
// prompts and stored values. What the wizard holds at Finish is copied into result, so it can be
// checked after the wizard has closed.
class ParentWizardTest : public WizardTest {
  protected:
    // The finish callback captures the fixture, so every wizard made here reports into the same
    // result and finished. A test that makes several must reset the count itself.
    std::shared_ptr<SbSParentTransOB> make(const std::string& player = "Ada") {
        auto w = place(SbSParentTransOB::create(
            kSize, [this](Node* sender) { onFinish(sender); }, player));
        return w;
    }
    void onFinish(Node* sender) {
        auto* w = dynamic_cast<SbSParentTransOB*>(sender);
        ASSERT_NE(w, nullptr);
        ++finished;
        // Filled by position, so the getters must stay in the order of Result's fields. Date,
        // activity, frequency and player are all strings, and swapping two of them would still
        // compile.
        result = {w->getType(),     w->getAcctType(),      w->getAmount(), w->getDate(),
                  w->getActivity(), w->getRecurringFreq(), w->getPlayer()};
    }
    LabeledButton& registerButton(SbSParentTransOB& w, TransType acct) {
        if (acct == TransType::Savings)
            return *w.getSavingsButton();
        if (acct == TransType::Spending)
            return *w.getSpendingButton();
        // Any register other than Savings and Spending ends up here, TransType::None included.
        return *w.getGivingButton();
    }
    // Taps an option of the repetition choice.
    void chooseRepetition(SbSParentTransOB& w, const std::string& option) {
        auto* b = w.getRecurChoice()->getButtonForStr(option);
        ASSERT_NE(b, nullptr) << option;
        ASSERT_TRUE(touch.tap(at(*b, 0, 0)));
        // The choice is polled by the wizard on its frames, so Next is ready after these have run.
        driver.frames(2);
    }
    bool nextEnabled(SbSParentTransOB& w) { return w.getNextButton()->getButtonEnabled(); }
    // Opens the wizard and walks it by touches through the register and type pages and, with an
    // amount, the amount page.
    void walk(SbSParentTransOB& w, TransType acct, TransType type, const char* amount = nullptr) {
        // Works for Savings and Spending alone, because Giving has no type page to press through.
        // Without an amount it stops on the amount page, step 2. With one it goes on to the page
        // after it: the activities, or the repetition for a savings withdrawal.
        open(w);
        press(registerButton(w, acct));
        pressNext(w);
        // Any type but Deposit presses the withdraw button.
        press(type == TransType::Deposit ? *w.getDepositButton() : *w.getWithdrawButton());
        pressNext(w);
        if (amount) {
            typeAmount(*w.getMoneyBox(), amount);
            pressNext(w);
        }
    }
    // A grid choice, scrolled into the grid's window by a drag first when needed.
    bool pickActivity(SbSParentTransOB& w, const std::string& label) {
        driver.seconds(1.1);  // the grid's scroll to the top after a new filter
        return pick(*w.getActivitySelector(), label);
    }

    struct Result {
        TransType type = TransType::None;
        // 6 is the value getAcctType gives while no register is chosen, as the reopening test
        // checks.
        int acct = 6;
        double amount = 0;
        std::string date, activity, freq, player;
    } result;
    int finished = 0;
};

// Every register and type, from the first page to Finish, by touches.
TEST_F(ParentWizardTest, ShapesPromptsLimitsActivitiesAndSentences) {
    testkit::FixedToday today(2026, 7, 4);
    struct Case {
        const char* name;
        TransType acct;
        TransType type;  // None: the wizard sets it
        const char* typed;
        // Giving drops the type page when pressed and the activity page on Next, so it goes from
        // six pages to four. The other registers still count six here, because their type is not
        // known yet.
        const char* counterAfterRegister;
        const char* amountPrompt;
        const char* caption;
        const char* activityPrompt;  // "" : no activity page
        // The tag that every icon in the filtered grid must carry: 0 for spending money, 1 for a
        // spending deposit, 2 for a savings deposit.
        int tag;
        const char* activity;
        // False for a transfer between the child's own registers, which cannot recur; the
        // confirmation then reads "Never" and the frequency is "0".
        bool repetition;  // whether the repetition page follows
        const char* sentence;
        // The prompts of the pages left at the end, in order. They are compared on the last page
        // because choices along the way add and remove pages.
        std::vector<std::string> pages;
    };
    // Together the cases cover each shape: Giving with four pages, a savings withdrawal without
    // activities, two spending cases with all six pages, and a transfer without repetition.
    // Deposits are capped at $1000.00 and withdrawals at the balance of the chosen register, 40.10
    // or 12.30 for Ada.
    const Case cases[] = {
        {"Giving",
         TransType::Giving,
         TransType::None,
         "25",
         "2/4",
         "How Much Did Ada Get?",
         "Maximum Deposit: $1000.00",
         "",
         0,
         "",
         true,
         "Ada donated $25.00 to charity.",
         {"Let's start by selecting a register...", "How Much Did Ada Get?", "Should this payment recur?",
          "Make sure it's right!"}},
        {"Savings withdrawal",
         TransType::Savings,
         TransType::Withdraw,
         "5",
         "2/6",
         "How Much Did Ada Withdraw?",
         "Available Balance: $40.10",
         "",
         0,
         "",
         true,
         "Ada withdrew $5.00.",
         {"Let's start by selecting a register...", "What type of transaction was it?",
          "How Much Did Ada Withdraw?", "Should this payment recur?", "Make sure it's right!"}},
        {"Spending deposit",
         TransType::Spending,
         TransType::Deposit,
         "8",
         "2/6",
         "How Much Did Ada Get?",
         "Maximum Deposit: $1000.00",
         "Where From?",
         1,
         "Gift",
         true,
         "Ada got $8.00 from Gift.",
         {"Let's start by selecting a register...", "What type of transaction was it?",
          "How Much Did Ada Get?", "Where From?", "Should this payment recur?", "Make sure it's right!"}},
        {"Spending withdrawal",
         TransType::Spending,
         TransType::Withdraw,
         "3",
         "2/6",
         "How Much Did Ada Withdraw?",
         "Available Balance: $12.30",
         "What Did Ada Buy?",
         0,
         "Toys",
         true,
         "Ada spent $3.00 on Toys.",
         {"Let's start by selecting a register...", "What type of transaction was it?",
          "How Much Did Ada Withdraw?", "What Did Ada Buy?", "Should this payment recur?",
          "Make sure it's right!"}},
        {"Savings deposit from the child's own spending",
         TransType::Savings,
         TransType::Deposit,
         "6",
         "2/6",
         "How Much Did Ada Get?",
         "Maximum Deposit: $1000.00",
         "Where From?",
         2,
         "Spending",
         false,
         "Ada got $6.00 from Spending.",
         {"Let's start by selecting a register...", "What type of transaction was it?",
          "How Much Did Ada Get?", "Where From?", "Make sure it's right!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lasts for the whole loop, so the count from the previous case is cleared
        // before its callback can fire again.
        finished = 0;
        auto w = make();
        open(*w);
        EXPECT_EQ(counter(*w), "1/6");
        EXPECT_EQ(header(*w), "Let's start by selecting a register...");
        EXPECT_FALSE(nextEnabled(*w));
        // Pressed on purpose while disabled; the step must stay at 0.
        pressNext(*w);
        EXPECT_EQ(w->getCurrentStep(), 0) << "Next waits for a register";

        press(registerButton(*w, c.acct));
        EXPECT_TRUE(pressNext(*w));
        // A savings withdrawal shows "2/6" here as well, although it ends with five pages: its
        // activity page goes when the type is pressed.
        EXPECT_EQ(counter(*w), c.counterAfterRegister);
        if (c.type != TransType::None) {
            EXPECT_EQ(header(*w), "What type of transaction was it?");
            EXPECT_FALSE(nextEnabled(*w));
            press(c.type == TransType::Deposit ? *w->getDepositButton() : *w->getWithdrawButton());
            pressNext(*w);
        }

        EXPECT_EQ(header(*w), c.amountPrompt);
        EXPECT_EQ(w->getMoneyBox()->getCaption()->getString(), c.caption);
        EXPECT_FALSE(nextEnabled(*w)) << "no amount yet";
        typeAmount(*w->getMoneyBox(), c.typed);
        // Next is refreshed once per frame, so it needs this frame to notice the typed amount.
        driver.frame();
        pressNext(*w);

        // An empty prompt marks a shape without an activity page.
        if (*c.activityPrompt) {
            EXPECT_EQ(header(*w), c.activityPrompt);
            const auto tags = shownTags(*w->getActivitySelector());
            EXPECT_FALSE(tags.empty());
            // Comparing the matching tags with all tags shows that no icon of another kind slipped
            // through the filter. The emptiness check above keeps 0 == 0 from passing.
            EXPECT_EQ(std::count(tags.begin(), tags.end(), c.tag), std::ptrdiff_t(tags.size()));
            EXPECT_FALSE(nextEnabled(*w));
            EXPECT_TRUE(pickActivity(*w, c.activity));
            driver.frame();
            pressNext(*w);
        }
        if (c.repetition) {
            EXPECT_EQ(header(*w), "Should this payment recur?");
            EXPECT_FALSE(nextEnabled(*w));
            chooseRepetition(*w, "Weekly");
            pressNext(*w);
        }

        EXPECT_EQ(header(*w), "Make sure it's right!");
        EXPECT_EQ(prompts(*w), c.pages);
        EXPECT_EQ(w->getSummaryLabel()->getString(), c.sentence);
        EXPECT_EQ(w->getRecurLabel()->getString(),
                  c.repetition ? "Recurring: Once a week" : "Recurring: Never");
        EXPECT_EQ(w->getNextButton()->getLabelText(), "Finish");
        pressNext(*w);
        // Lets the closing run to its end before the callback count and getIsOut are read.
        settle();

        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(w->getIsOut()) << "Finish closes the wizard";
        // Giving's case says None because nobody presses a type; the wizard has to report Deposit
        // by itself.
        EXPECT_EQ(result.type, c.acct == TransType::Giving ? TransType::Deposit : c.type);
        EXPECT_EQ(result.acct, static_cast<int>(c.acct));
        EXPECT_DOUBLE_EQ(result.amount, std::stod(c.typed));
        // The result carries the date in its display form, while the amount page stores
        // 2026-07-04.
        EXPECT_EQ(result.date, "July 04, 2026");
        EXPECT_EQ(result.activity, c.activity);
        // The frequency is a number of days as text, so "Weekly" is "7" and no repetition is "0".
        EXPECT_EQ(result.freq, c.repetition ? "7" : "0");
        EXPECT_EQ(result.player, "Ada");
        // The next case puts a new wizard into the same scene, so this one is taken out to keep it
        // from catching the touches.
        w->removeFromParent();
    }
}

TEST_F(ParentWizardTest, SwitchingTypesRefiltersTheActivities) {
    auto w = make();
    open(*w);
    press(*w->getSpendingButton());
    pressNext(*w);
    EXPECT_EQ(w->getDepositButton()->getLabelText(), "Add");
    EXPECT_EQ(w->getDepositButton()->getNormalImage(), "CW_AddMoney.png");
    EXPECT_EQ(w->getWithdrawButton()->getLabelText(), "Spend");
    EXPECT_EQ(w->getWithdrawButton()->getNormalImage(), "CW_Wallet.png");
    press(*w->getDepositButton());
    // The type page stores the type's number as text: "1" for Deposit and "0" for Withdraw.
    EXPECT_EQ(page(*w, 1).values, std::vector<std::string>{"1"});
    // Opacity is the selection mark: 255 for the chosen button and 125 for the other.
    EXPECT_EQ(w->getDepositButton()->getButtonSprite()->getOpacity(), 255);
    EXPECT_EQ(w->getWithdrawButton()->getButtonSprite()->getOpacity(), 125);
    EXPECT_EQ(
        shownLabels(*w->getActivitySelector()),
        (std::vector<std::string>{"Allowance", "Chores", "Gift", "Birthday", "Job", "Savings", "Other"}));
    // Pressing the other type on the same page must replace the stored value and refill the grid
    // at once, here with twelve spending icons and no deposit ones.
    press(*w->getWithdrawButton());
    EXPECT_EQ(page(*w, 1).values, std::vector<std::string>{"0"});
    EXPECT_EQ(shownTags(*w->getActivitySelector()), std::vector<int>(12, 0));
    pressNext(*w);
    pressNext(*w);  // no amount: stays
    EXPECT_EQ(header(*w), "How Much Did Ada Withdraw?");

    // Back on the register page, Savings takes its own looks.
    pressPrev(*w);
    pressPrev(*w);
    press(*w->getSavingsButton());
    // The two type buttons are shared by the registers: Spending labels them "Add" and "Spend",
    // Savings "Deposit" and "Withdraw", each with its own images.
    EXPECT_EQ(w->getDepositButton()->getLabelText(), "Deposit");
    EXPECT_EQ(w->getDepositButton()->getSelectedImage(), "CW_Deposit.png");
    EXPECT_EQ(w->getWithdrawButton()->getLabelText(), "Withdraw");
    EXPECT_EQ(w->getWithdrawButton()->getSelectedImage(), "CW_Withdraw.png");
    EXPECT_EQ(w->getSavingsButton()->getButtonSprite()->getOpacity(), 255);
    EXPECT_EQ(w->getSpendingButton()->getButtonSprite()->getOpacity(), 125);
}

TEST_F(ParentWizardTest, AnAmountAndADateAreCopiedIntoTheirPageEveryFrame) {
    testkit::FixedToday today(2026, 7, 4);
    auto w = make();
    walk(*w, TransType::Savings, TransType::Deposit);
    ASSERT_EQ(w->getCurrentStep(), 2);
    // The amount page keeps two values, the date first and the amount second. The date is
    // prefilled with today, so the missing amount is what holds Next back.
    EXPECT_EQ(page(*w, 2).values, (std::vector<std::string>{"2026-07-04", ""}));
    EXPECT_FALSE(nextEnabled(*w));

    typeAmount(*w->getMoneyBox(), "12.5");
    // The typed "12.5" is stored with two decimals.
    EXPECT_EQ(page(*w, 2).values[1], "12.50");
    driver.frame();
    EXPECT_TRUE(nextEnabled(*w));
    // Zero is never written: a value once written stays.
    w->getMoneyBox()->setAmount(0);
    // Two frames give the per-frame copy the chance to overwrite the amount with the zero, which
    // it must not do.
    driver.frames(2);
    EXPECT_EQ(page(*w, 2).values[1], "12.50");

    // A pick in the date picker, by touches.
    auto* picker = w->getDatePicker();
    ASSERT_TRUE(touch.tap(at(*picker->getMainButton(), 0, 0)));
    // The column picker is looked up by name after the tap on the main button that opens it.
    auto* dates = dynamic_cast<DatePickerDroid*>(picker->getChildByName("datePicker"));
    ASSERT_NE(dates, nullptr);
    driver.seconds(0.6);
    // Three rows back from July 04 gives July 01.
    pickerkit::dragColumn(touch, driver, *dates->getDayScroller(), -3 * dates->getRowHeight());
    driver.seconds(0.3);
    ASSERT_TRUE(touch.tap(at(*picker->getDoneButton(), 0, 0)));
    driver.frame();
    EXPECT_EQ(picker->getSelectedOption(), "July 01, 2026");
    // One pick appears in two forms: the page stores 2026-07-01, while the picker and getDate give
    // "July 01, 2026".
    EXPECT_EQ(page(*w, 2).values[0], "2026-07-01");
    EXPECT_EQ(w->getDate(), "July 01, 2026");
}

TEST_F(ParentWizardTest, RepetitionChoicesAndMustRecur) {
    auto w = make();
    struct Case {
        const char* option;
        const char* freq;
        const char* words;
    };
    // Nothing chosen and "No" both mean no recurrence. The others map to days, with a month
    // counted as 30.
    const Case cases[] = {{"", "0", "Never"},
                          {"No", "0", "Never"},
                          {"Daily", "1", "Every day"},
                          {"Weekly", "7", "Once a week"},
                          {"Monthly", "30", "Once a month"}};
    for (const auto& c : cases) {
        w->getRecurChoice()->setSelected(c.option);
        EXPECT_EQ(w->getRecurringFreq(), c.freq) << c.option;
        EXPECT_EQ(w->getConfRecurStr(), c.words) << c.option;
    }

    w->setMustRecur(true);
    // "No" is taken away, since a payment that must recur cannot refuse a frequency.
    EXPECT_EQ(w->getRecurChoice()->getOptions(), (std::vector<std::string>{"Daily", "Weekly", "Monthly"}));
    open(*w);
    press(*w->getSpendingButton());
    pressNext(*w);
    press(*w->getDepositButton());
    const auto shown = shownLabels(*w->getActivitySelector());
    for (const char* transfer : {"Spending", "Savings", "Charity", "Giving", "Wallet"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), transfer), 0) << transfer;
    // Compared with the ordinary deposit list, "Savings" is missing: a transfer has no repetition,
    // so it cannot be offered here.
    EXPECT_EQ(shown, (std::vector<std::string>{"Allowance", "Chores", "Gift", "Birthday", "Job", "Other"}));

    w->setMustRecur(false);
    EXPECT_EQ(w->getRecurChoice()->getOptions(),
              (std::vector<std::string>{"No", "Daily", "Weekly", "Monthly"}));
    // Switching the mode off brings the seventh activity back on the open page, with no new press
    // on a type.
    EXPECT_EQ(shownLabels(*w->getActivitySelector()).size(), 7u);
}

TEST_F(ParentWizardTest, TheBalanceLimit) {
    struct Case {
        const char* player;
        TransType acct;
        const char* balance;
    };
    // One child gets the balance of the named register, and "0.00" for Giving or an unknown name.
    // "All Kids" gets the smallest balance, so that every child can afford the withdrawal. Giving
    // compares no balances, so the start value of the search, 2147483648, stays.
    const Case cases[] = {
        {"Ada", TransType::Savings, "40.10"},
        {"Ada", TransType::Spending, "12.30"},
        {"Ada", TransType::Giving, "0.00"},
        {"Nobody", TransType::Savings, "0.00"},
        // The smallest of the shown children: hidden Cy and the parent's own record do not count.
        {"All Kids", TransType::Savings, "15.55"},
        {"All Kids", TransType::Spending, "7.25"},
        {"All Kids", TransType::Giving, "2147483648.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " " + std::to_string(int(c.acct)));
        auto w = make(c.player);
        // chooseAcctType reads the register from its sender's tag, so a bare node with that tag
        // stands in for a register button.
        auto carrier = Node::create();
        carrier->setTag(int(c.acct));
        w->chooseAcctType(carrier.get());
        EXPECT_EQ(w->getBalanceForPlayerAcct(), c.balance);
        w->removeFromParent();
    }
    // Before any register the wizard's first limit: nothing for one child, the start value for all.
    EXPECT_DOUBLE_EQ(make("Ada")->getMoneyBox()->getMax(), 0);
    EXPECT_DOUBLE_EQ(make("All Kids")->getMoneyBox()->getMax(), 2147483648.0);

    // Balances are compared and kept as doubles: a cent apart stays a cent apart.
    setFamily({child("2", "Ada", "16777217.01", "0"), child("3", "Ben", "16777217.02", "0")});
    // Made after the family is replaced. 16777217 is the first whole number a float cannot hold,
    // so in floats both balances would round to 16777218 and the cent between them would be lost.
    auto w = make("All Kids");
    walk(*w, TransType::Spending, TransType::Withdraw);
    EXPECT_EQ(w->getBalanceForPlayerAcct(), "16777217.01");
    EXPECT_EQ(w->getMoneyBox()->getCaption()->getString(), "Available Balance: $16777217.01");
    EXPECT_EQ(header(*w), "How Much Did All Kids Withdraw?");

    // An overdrawn account allows nothing, not a negative amount.
    setFamily({child("2", "Ada", "-4.00", "0")});
    auto overdrawn = make("Ada");
    walk(*overdrawn, TransType::Spending, TransType::Withdraw);
    // Both ends of the range are 0: the balance of -4.00 is raised to zero before it becomes the
    // maximum.
    EXPECT_DOUBLE_EQ(overdrawn->getMoneyBox()->getMin(), 0);
    EXPECT_DOUBLE_EQ(overdrawn->getMoneyBox()->getMax(), 0);
}

TEST_F(ParentWizardTest, ReopeningStartsOverOnTheRegisterPage) {
    auto w = make();
    walk(*w, TransType::Spending, TransType::Withdraw, "2");
    // From here on the walk goes through the activity and the repetition. The last of the Next
    // presses below is Finish.
    pickActivity(*w, "Toys");
    pressNext(*w);
    chooseRepetition(*w, "Daily");
    pressNext(*w);
    pressNext(*w);
    settle();
    // Everything after this depends on a wizard that was really completed, so the test stops here
    // if the callback did not fire once.
    ASSERT_EQ(finished, 1);

    // The same wizard is opened again, not a new one, so every value below must have been cleared
    // by the wizard itself.
    open(*w);
    EXPECT_EQ(w->getCurrentStep(), 0);
    EXPECT_EQ(counter(*w), "1/6");
    EXPECT_EQ(header(*w), "Let's start by selecting a register...");
    EXPECT_FALSE(nextEnabled(*w));
    EXPECT_EQ(w->getAcctType(), 6);
    EXPECT_EQ(w->getType(), TransType::None);
    EXPECT_DOUBLE_EQ(w->getAmount(), 0);
    EXPECT_EQ(w->getActivity(), "");
    EXPECT_EQ(w->getRecurringFreq(), "0");
    // The date goes back to the display date instead of being emptied, as a payment needs one.
    EXPECT_EQ(w->getDatePicker()->getSelectedOption(), w->getDisplayDate());
    for (auto* b : {w->getSavingsButton(), w->getSpendingButton(), w->getGivingButton()}) {
        EXPECT_TRUE(b->getButtonEnabled());
        // All three registers are dimmed yet enabled: none is chosen and each can be pressed.
        EXPECT_EQ(b->getButtonSprite()->getOpacity(), 125);
    }
    press(*w->getSpendingButton());
    pressNext(*w);
    EXPECT_EQ(header(*w), "What type of transaction was it?");
    // Both the getters and the values stored in the pages must be clear. A stale type here would
    // enable Next without a press.
    EXPECT_EQ(page(*w, 1).values, std::vector<std::string>{""});
    EXPECT_FALSE(nextEnabled(*w)) << "the type page is incomplete again";
    EXPECT_EQ(page(*w, 2).values[1], "");
}

TEST_F(ParentWizardTest, GivingThenBackToSavingsWaitsForATypePress) {
    const struct {
        bool deposit;
        TransType type;
    } cases[] = {{true, TransType::Deposit}, {false, TransType::Withdraw}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deposit ? "Deposit" : "Withdraw");
        auto w = make();
        open(*w);
        press(*w->getGivingButton());
        pressNext(*w);
        EXPECT_EQ(counter(*w), "2/4");
        // Giving set Deposit without a type press. This value must not survive the return to
        // Savings, or the type page would look answered.
        EXPECT_EQ(w->getType(), TransType::Deposit);
        pressPrev(*w);
        press(*w->getSavingsButton());
        // Giving's Next dropped the activity page too; it comes back with the next type.
        EXPECT_EQ(counter(*w), "1/5");
        EXPECT_EQ(w->getTypeStepIndex(), 1);
        EXPECT_EQ(w->getAmountStepIndex(), 2);
        // The activity index and the repetition index are both 3. While the activity page is
        // absent its index names the place where it would go in, which the repetition page holds
        // for now.
        EXPECT_EQ(w->getActivityStepIndex(), 3);
        EXPECT_EQ(w->getRecurStepIndex(), 3);
        EXPECT_EQ(w->getType(), TransType::None);
        pressNext(*w);
        EXPECT_EQ(header(*w), "What type of transaction was it?");
        // Repeated presses on the disabled Next must not get past the type page, not even after a
        // few frames.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(nextEnabled(*w));
            pressNext(*w);
        }
        EXPECT_EQ(w->getCurrentStep(), 1);
        press(c.deposit ? *w->getDepositButton() : *w->getWithdrawButton());
        EXPECT_EQ(w->getType(), c.type);
        // Stored as the number of the type, so the page is complete from this press and not from
        // anything Giving left behind.
        EXPECT_EQ(page(*w, 1).values, std::vector<std::string>{std::to_string(int(c.type))});
        EXPECT_TRUE(nextEnabled(*w));
        pressNext(*w);
        EXPECT_EQ(header(*w), c.deposit ? "How Much Did Ada Get?" : "How Much Did Ada Withdraw?");
        w->removeFromParent();
    }
}

TEST_F(ParentWizardTest, TheIndexesFollowEveryPageChange) {
    // Savings withdrawal (no activity page), then Giving, then Spending: every index names its page.
    auto w = make();
    walk(*w, TransType::Savings, TransType::Withdraw);
    EXPECT_EQ(prompts(*w).size(), 5u);
    // Register, type and amount take 0 to 2, so without an activity page the repetition is at 3.
    EXPECT_EQ(w->getRecurStepIndex(), 3);
    pressPrev(*w);
    pressPrev(*w);
    press(*w->getGivingButton());
    // Checked before Next is pressed: the type page has gone already, while the amount prompt
    // still has the wording of the earlier withdrawal.
    EXPECT_EQ(prompts(*w), (std::vector<std::string>{"Let's start by selecting a register...",
                                                     "How Much Did Ada Withdraw?",
                                                     "Should this payment recur?", "Make sure it's right!"}));
    // With the type page gone each later index moves down by one: the amount from 2 to 1 and the
    // repetition from 3 to 2.
    EXPECT_EQ(w->getAmountStepIndex(), 1);
    EXPECT_EQ(w->getActivityStepIndex(), 2);
    EXPECT_EQ(w->getRecurStepIndex(), 2) << "the activity page is absent";
    // The steps are references to the wizard's own pages. Looking one up through the index shows
    // that it names the right page and is not merely the right number.
    auto steps = w->getSteps();
    EXPECT_EQ(steps[size_t(w->getRecurStepIndex())].get().prompt, "Should this payment recur?");
    pressNext(*w);
    typeAmount(*w->getMoneyBox(), "4");
    pressNext(*w);
    EXPECT_EQ(header(*w), "Should this payment recur?");
    pressPrev(*w);
    pressPrev(*w);
    // Spending brings the type page back and the withdrawal brings the activities, so the list
    // grows from four pages to six and the repetition moves to 4.
    press(*w->getSpendingButton());
    pressNext(*w);
    press(*w->getWithdrawButton());
    pressNext(*w);
    EXPECT_EQ(prompts(*w), (std::vector<std::string>{"Let's start by selecting a register...",
                                                     "What type of transaction was it?",
                                                     "How Much Did Ada Withdraw?", "What Did Ada Buy?",
                                                     "Should this payment recur?", "Make sure it's right!"}));
    EXPECT_EQ(w->getActivityStep().prompt, "What Did Ada Buy?");
    EXPECT_EQ(w->getRecurStepIndex(), 4);
}

// Next sits under the activity grid: its touch area stops at its own top edge, below the grid's
// window, so a tap low on a bottom-row icon picks the icon.
TEST_F(ParentWizardTest, ATapLowOnABottomRowIconPicksTheIconNotNext) {
    auto w = make();
    walk(*w, TransType::Spending, TransType::Withdraw, "4");
    auto& grid = *w->getActivitySelector();
    const auto* window = grid.getScroller();
    const engine::Vec2 windowLow = window->convertToWorldSpace({0, 0});
    auto& next = *w->getNextButton();
    // Taps are matched against the hit rectangle, which can differ from the visible size, so its
    // top edge is what gets compared with the grid's window.
    const engine::Rect hit = next.getHitRect();
    const engine::Vec2 nextTop = next.convertToWorldSpace({hit.getMidX(), hit.getMaxY()});
    EXPECT_LE(nextTop.y, windowLow.y) << "Next's area reaches into the grid";
    // Half the content height is the button's top edge, as its local origin lies in its middle.
    // The 0.01 allows for float rounding.
    EXPECT_LE(nextTop.y, next.convertToWorldSpace({0, 0.5f * next.getContentSize().height}).y + 0.01f);

    // The lowest icon wholly in the window, tapped just above its lower edge.
    LabeledButton* lowest = nullptr;
    // Starts above any real position so the first icon in the window is taken.
    float lowestY = 1e9f;
    for (const auto& b : grid.getShownButtons()) {
        // An icon cut by the window's edge is skipped, since its lower part may not take a tap.
        if (!inWindow(grid, *b))
            continue;
        const float y = b->convertToWorldSpace({0, b->getHitRect().getMinY()}).y;
        if (y < lowestY) {
            lowestY = y;
            lowest = b.get();
        }
    }
    ASSERT_NE(lowest, nullptr);
    const engine::Rect r = lowest->getHitRect();
    // Three units above the lower edge: still inside the icon, and as near to Next as the test can
    // get.
    const engine::Vec2 low = lowest->convertToWorldSpace({r.getMidX(), r.getMinY() + 3.f});
    // This local hides the header() helper for the rest of the test, so the last check reads the
    // label directly. The text is taken before the tap, because a press on Next would change the
    // page and with it the header.
    const std::string header = w->getHeaderLabel()->getString();
    touch.tap(low);
    driver.frames(2);
    EXPECT_EQ(w->getActivity(), lowest->getLabelText());
    EXPECT_EQ(w->getHeaderLabel()->getString(), header) << "Next was not pressed";
}

TEST_F(ParentWizardTest, OtherOpensTheFreeTextBoxOnce) {
    auto w = make();
    walk(*w, TransType::Spending, TransType::Withdraw, "4");
    auto* box = w->getOtherBox();
    EXPECT_FALSE(box->isVisible());
    ASSERT_TRUE(pickActivity(*w, "Other"));
    EXPECT_TRUE(box->isVisible());
    // The wizard need not sit at the screen's origin, so the box is moved by the wizard's own
    // offset: its position is the world origin in the wizard's coordinates.
    EXPECT_EQ(box->getPosition(), w->convertToNodeSpace({0, 0})) << "over the whole screen";
    // Hidden by hand while "Other" is still the choice. If the per-frame code tested the choice
    // alone, it would show the box again within these frames.
    box->setVisible(false);
    driver.frames(3);
    EXPECT_FALSE(box->isVisible()) << "shown once per choice";

    box->setVisible(true);
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
    keyboard.type("Lemonade");
    // Return does three things: it hides the box, stores the text as the activity and moves on to
    // the next page. Next is not pressed here.
    keyboard.pressReturn();
    driver.frames(2);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(w->getActivity(), "Lemonade");
    EXPECT_EQ(header(*w), "Should this payment recur?");
    chooseRepetition(*w, "Monthly");
    pressNext(*w);
    EXPECT_EQ(w->getSummaryLabel()->getString(), "Ada spent $4.00 on Lemonade.");
}

// A recurring payment always has a frequency, even when a transfer's name is typed as the activity.
TEST_F(ParentWizardTest, MustRecurKeepsTheRepetitionPageForATypedTransfer) {
    auto w = make();
    // Set before the walk, so the grid is filtered for this mode from the start.
    w->setMustRecur(true);
    walk(*w, TransType::Spending, TransType::Withdraw, "4");
    auto* box = w->getOtherBox();
    ASSERT_TRUE(pickActivity(*w, "Other"));
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
    // Picked from the grid, "Savings" would be a transfer and drop the repetition page. This mode
    // does not offer it there, but the text box accepts any words.
    keyboard.type("Savings");
    keyboard.pressReturn();
    driver.frames(2);
    EXPECT_EQ(w->getActivity(), "Savings");
    EXPECT_EQ(header(*w), "Should this payment recur?");
    chooseRepetition(*w, "Weekly");
    pressNext(*w);
    EXPECT_EQ(header(*w), "Make sure it's right!");
    EXPECT_EQ(w->getRecurringFreq(), "7");
}

TEST_F(ParentWizardTest, OnlyTheFirstOccurrencesAreColoured) {
    auto w = make("Gift");  // a child named like the activity
    // A deposit is limited by the fixed maximum and not by a balance, so it works for any child's
    // name.
    walk(*w, TransType::Spending, TransType::Deposit, "5");
    pickActivity(*w, "Gift");
    pressNext(*w);
    chooseRepetition(*w, "Daily");
    pressNext(*w);

    auto& summary = *w->getSummaryLabel();
    ASSERT_EQ(summary.getString(), "Gift got $5.00 from Gift.");
    // The pairs are start and length. The search for the activity "Gift" stops at index 0, on the
    // child's name, so the real activity at index 20 stays white. The amount "$5.00" takes five
    // letters from 9.
    EXPECT_EQ(colouredLetters(summary, kAccent), drawnLetters(summary, {{0, 4}, {9, 5}}))
        << "the first Gift (the name) and the amount";
    auto& recur = *w->getRecurLabel();
    ASSERT_EQ(recur.getString(), "Recurring: Every day");
    // "Recurring: " is 11 characters long and "Every day" has 9, so the accent runs from index 11
    // to the end.
    EXPECT_EQ(colouredLetters(recur, kAccent), drawnLetters(recur, {{11, 9}}));
    EXPECT_EQ(colouredLetters(recur, kWhite), drawnLetters(recur, {{0, 11}}));

    // Giving: the activity does not occur, so only the amount is coloured.
    auto g = make();
    open(*g);
    // Puts an activity in place that the giving sentence does not mention, so a search that finds
    // nothing must colour nothing.
    g->getActivitySelector()->setSelectedItem("Toys");
    press(*g->getGivingButton());
    pressNext(*g);
    typeAmount(*g->getMoneyBox(), "25");
    pressNext(*g);
    auto& giving = *g->getSummaryLabel();
    ASSERT_EQ(giving.getString(), "Ada donated $25.00 to charity.");
    // "Ada donated " takes 12 characters, and "$25.00" is the 6 after it.
    EXPECT_EQ(colouredLetters(giving, kAccent), drawnLetters(giving, {{12, 6}}));
    // White and accent letters together make up the whole sentence, so no letter is left in a
    // third colour.
    EXPECT_EQ(colouredLetters(giving, kWhite).size() + colouredLetters(giving, kAccent).size(),
              drawnLetters(giving, {{0, giving.getString().size()}}).size());
}

TEST_F(ParentWizardTest, ATransferActivityDropsTheRepetition) {
    auto w = make();
    walk(*w, TransType::Spending, TransType::Withdraw, "1");
    ASSERT_TRUE(pickActivity(*w, "Savings"));
    ASSERT_EQ(w->getActivity(), "Savings");
    pressNext(*w);
    EXPECT_EQ(header(*w), "Make sure it's right!");
    // Register, type, amount, activity and confirmation: five pages, with the last one showing.
    EXPECT_EQ(counter(*w), "5/5");
    // The choice is set to "No" for the dropped page, so the frequency reads "0" although the user
    // was not asked.
    EXPECT_EQ(w->getRecurChoice()->getSelected(), "No");
    EXPECT_EQ(w->getRecurringFreq(), "0");
    // Back to an ordinary activity: the repetition page comes back, empty.
    pressPrev(*w);
    pickActivity(*w, "Toys");
    pressNext(*w);
    EXPECT_EQ(header(*w), "Should this payment recur?");
    // The sixth page is back and shown as the fifth.
    EXPECT_EQ(counter(*w), "5/6");
    // The "No" set for the transfer is cleared with it. Left in place it would answer the question
    // for the user and enable Next.
    EXPECT_EQ(w->getRecurChoice()->getSelected(), "");
    EXPECT_FALSE(nextEnabled(*w));
}

}  // namespace
