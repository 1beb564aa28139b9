// The child's wallet, savings and giving panels, opened by a test scene and walked by touches: their
// pages, headers, limits, captions and sentences per kind, the savings panel's choice page, the giving
// panel's source buttons, the "Other" box, the reminder, and what a reopening keeps.
#include "../PickerTestKit.h"
#include "WizardFixture.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "support/FixedToday.h"
#include "ui/overlays/transactions/SbSPlayerGivingOB.h"
#include "ui/overlays/transactions/SbSPlayerSavingsOB.h"
#include "ui/overlays/transactions/SbSPlayerWalletOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/DatePickerDroid.h"

namespace {

using engine::Color3B;
using engine::Node;
using namespace wizardkit;

// The letter checks compare drawn letters with these exact values, so a changed shade in a panel
// fails the sentence or reminder tests even when the text is right.
const Color3B kTeal{27, 187, 194};
const Color3B kWhite{255, 255, 255};
const Color3B kPoints{250, 175, 64};

// Selects the class that make() builds. The number shows up in the trace of the reopening test,
// where 0 stands for the wallet, 1 for savings and 2 for giving.
enum class Panel { Wallet, Savings, Giving };

// Fixture that builds one of the three panels, drives it through the common SbSTransactionOB
// interface, and records what the panel holds at the moment its Finish callback runs. The tests
// read that record afterwards instead of asking the closed panel.
class ChildPanelsTest : public WizardTest {
  protected:
    // Each create call gives a different pointer type, so the result is cast to the shared base
    // before place() takes it. The callback holds the bare fixture pointer, so a panel must not
    // finish after the fixture is gone.
    std::shared_ptr<SbSTransactionOB> make(Panel panel) {
        auto done = [this](Node* sender) { onFinish(sender); };
        switch (panel) {
            case Panel::Wallet:
                return place(
                    std::static_pointer_cast<SbSTransactionOB>(SbSPlayerWalletOB::create(kSize, done)));
            case Panel::Savings:
                return place(
                    std::static_pointer_cast<SbSTransactionOB>(SbSPlayerSavingsOB::create(kSize, done)));
            // Giving leaves the switch for the return below it, so the function returns a panel
            // whichever way it goes.
            case Panel::Giving:
                break;
        }
        return place(std::static_pointer_cast<SbSTransactionOB>(SbSPlayerGivingOB::create(kSize, done)));
    }
    // Returns void because ASSERT_NE needs that to leave early. With a sender of another type the
    // count stays as it was, so a test expecting one finish fails as well.
    void onFinish(Node* sender) {
        auto* p = dynamic_cast<SbSTransactionOB*>(sender);
        ASSERT_NE(p, nullptr);
        ++finished;
        // The braces follow the field order of Result, so a new field there must be placed here
        // too. The empty list at the end drops the step values of an earlier finish before the
        // loop appends the new ones.
        result = {p->getType(), p->getAmount(), p->getDate(), p->getActivity(), {}};
        for (const auto& s : p->getSteps()) result.values.push_back(s.get().values);
    }
    // Dereferences the search result at once, so it is for panels that have an amount page, which
    // all three do.
    static MoneyEditBox& moneyBox(SbSTransactionOB& p) { return *p.findPageWidget<MoneyEditBox>("MONEYBOX"); }
    // Stays a pointer, since callers use null to recognise the giving panel, which has no choice
    // grid.
    static LabeledIconSelector* grid(SbSTransactionOB& p) {
        return p.findPageWidget<LabeledIconSelector>("SCROLLER");
    }
    // The label is reached through the concrete classes, hence the casts. The last one is a
    // reference cast: a panel of some fourth type throws std::bad_cast there instead of giving a
    // null pointer.
    static engine::Label& summary(SbSTransactionOB& p) {
        if (auto* w = dynamic_cast<SbSPlayerWalletOB*>(&p))
            return *w->getSummaryLabel();
        if (auto* s = dynamic_cast<SbSPlayerSavingsOB*>(&p))
            return *s->getSummaryLabel();
        return *dynamic_cast<SbSPlayerGivingOB&>(p).getSummaryLabel();
    }
    static std::string caption(SbSTransactionOB& p) { return moneyBox(p).getCaption()->getString(); }
    bool nextEnabled(SbSTransactionOB& p) { return p.getNextButton()->getButtonEnabled(); }
    // Needs a panel with a grid, as the pointer is not checked. The result tells whether the pick
    // worked, so callers assert on it before reading the page.
    bool pickChoice(SbSTransactionOB& p, const std::string& label) {
        driver.seconds(1.1);  // the grid's scroll to the top after a new filter
        return pick(*grid(p), label);
    }

    // Snapshot taken at Finish. The outer list has one entry per step in page order, so its
    // indices shift by one when the savings panel has no choice page.
    struct Result {
        TransType type = TransType::None;
        double amount = 0;
        std::string date, activity;
        std::vector<std::vector<std::string>> values;
    } result;
    // Counts Finish callbacks. Tests that run several panels in one loop set it back to 0 for
    // each, or the check for exactly one would fail from the second round on.
    int finished = 0;
};

TEST_F(ChildPanelsTest, EachKindFromTheFirstPageToFinish) {
    // Pins today for the whole loop; the expected sentence and both date forms below name this day
    // and would otherwise fail on any other.
    testkit::FixedToday today(2026, 7, 4);
    struct Case {
        const char* name;
        Panel panel;
        TransType kind;
        const char* choice;  // a grid label, or the giving panel's source button label
        const char* typed;
        std::vector<std::string> prompts;
        const char* caption;
        const char* sentence;
        const char* first;  // the highlighted word besides the amount
        const char* activity;
    };
    // The captions tell the limits apart: withdrawals and gifts from an account show that
    // account's balance, the rest show $1000.00. The 300 of the last case lies above both
    // balances, 12.30 and 40.10, so it fits just the fixed limit.
    const Case cases[] = {
        {"wallet, money received",
         Panel::Wallet,
         TransType::Deposit,
         "Gift",
         "5",
         {"Where's the Money From?", "How Much Did You Get?", "Make sure it's right!"},
         "Maximum Deposit: $1000.00",
         "You got $5.00 from Gift.",
         "Gift",
         "Gift"},
        {"wallet, money spent",
         Panel::Wallet,
         TransType::Withdraw,
         "Toys",
         "3",
         {"What Did You Buy?", "How Much Did You Spend?", "Make sure it's right!"},
         "Available Balance: $12.30",
         "You spent $3.00 on Toys.",
         "Toys",
         "Toys"},
        {"savings deposit",
         Panel::Savings,
         TransType::Deposit,
         "Interest",
         "7",
         {"Where's The Money From?", "How Much Did You Deposit?", "Make sure it's right!"},
         "Maximum Deposit: $1000.00",
         "You got $7.00 from Interest.",
         "Interest",
         "Interest"},
        {"savings withdrawal",
         Panel::Savings,
         TransType::Withdraw,
         "",
         "4",
         {"How Much Did You Withdraw?", "Make sure it's right!"},
         "Available Balance: $40.10",
         "You withdrew $4.00 on July 04, 2026.",
         "July 04, 2026",
         ""},
        {"gift from savings",
         Panel::Giving,
         TransType::Savings,
         "Savings",
         "2",
         {"Where did you give from?", "How much did you give?", "Make sure it's right!"},
         "Available Balance: $40.10",
         "You gave $2.00 from your precious Savings.",
         "Savings",
         "Other"},
        {"gift from spending",
         Panel::Giving,
         TransType::Spending,
         "Spending",
         "1.5",
         {"Where did you give from?", "How much did you give?", "Make sure it's right!"},
         "Available Balance: $12.30",
         "You gave $1.50 from your own Spending.",
         "Spending",
         "Other"},
        {"gift from somewhere else",
         Panel::Giving,
         TransType::Other,
         "Other",
         "300",
         {"Where did you give from?", "How much did you give?", "Make sure it's right!"},
         "Max Amount: $1000.00",
         "You gave $300.00 from Somewhere.",
         "Somewhere",
         "Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finished = 0;
        auto p = make(c.panel);
        open(*p);
        EXPECT_EQ(p->getType(), TransType::None);
        EXPECT_FALSE(nextEnabled(*p));
        if (c.panel == Panel::Giving) {
            auto& g = dynamic_cast<SbSPlayerGivingOB&>(*p);
            // The source is chosen by touch, through the button whose label matches, and that
            // press sets the kind; the other panels get theirs from setType().
            for (auto* b : {g.getSavingsButton(), g.getSpendingButton(), g.getOtherButton()}) {
                if (b->getLabelText() == c.choice)
                    press(*b);
            }
            // The chosen source is fully opaque and the others are dimmed: for "Spending" that
            // button has 255 and the rest 125.
            for (const auto& b : g.getSourceButtons())
                EXPECT_EQ(b->getButtonSprite()->getOpacity(), b->getLabelText() == c.choice ? 255 : 125);
        } else {
            p->setType(c.kind);
            // A frame runs before the header and counter are read, so the page shown has had time
            // to follow the new kind.
            driver.frame();
        }
        EXPECT_EQ(p->getType(), c.kind);
        EXPECT_EQ(prompts(*p), c.prompts);
        EXPECT_EQ(header(*p), c.prompts[0]);
        EXPECT_EQ(counter(*p), "1/" + std::to_string(c.prompts.size()));
        // The savings withdrawal has an empty choice and starts on the amount page, so there is
        // nothing to pick. The giving panel's source was already pressed above.
        if (c.panel != Panel::Giving && *c.choice) {
            EXPECT_FALSE(nextEnabled(*p));
            ASSERT_TRUE(pickChoice(*p, c.choice));
        }
        // Three prompts mean a choice page comes first and must be left. With two, the amount page
        // is already in front and a press here would be one too many.
        if (c.prompts.size() == 3) {
            EXPECT_TRUE(nextEnabled(*p));
            pressNext(*p);
        }

        // The amount page is second to last in both layouts: index 1 of three pages, index 0 of
        // two. The stored values are looked up the same way after Finish.
        EXPECT_EQ(header(*p), c.prompts[c.prompts.size() - 2]);
        EXPECT_EQ(caption(*p), c.caption);
        EXPECT_FALSE(nextEnabled(*p)) << "no amount yet";
        typeAmount(moneyBox(*p), c.typed);
        driver.frame();
        EXPECT_TRUE(nextEnabled(*p));
        pressNext(*p);

        EXPECT_EQ(header(*p), "Make sure it's right!");
        auto& label = summary(*p);
        // An assert, because the spans below are searched in this text: once the sentence matches,
        // both searches succeed and neither gives npos.
        ASSERT_EQ(label.getString(), c.sentence);
        const std::string text = label.getString();
        // Formats the typed text the way the sentence does, so "1.5" is searched as "$1.50".
        const std::string amount = MoneyText::withDollarSign(std::stod(c.typed));
        // Compares whole sets, so a missing teal letter and a surplus one both fail. In "You got
        // $5.00 from Gift." the spans start at 8 with length 5 and at 19 with length 4.
        EXPECT_EQ(colouredLetters(label, kTeal),
                  drawnLetters(label, {{text.find(amount), amount.size()},
                                       {text.find(c.first), std::string(c.first).size()}}));
        EXPECT_EQ(p->getNextButton()->getLabelText(), "Finish");
        pressNext(*p);
        settle();

        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(p->getIsOut()) << "Finish closes the panel";
        EXPECT_EQ(result.type, c.kind);
        EXPECT_DOUBLE_EQ(result.amount, std::stod(c.typed));
        EXPECT_EQ(result.date, "July 04, 2026");
        EXPECT_EQ(result.activity, c.activity);
        // The amount page stores the date in ISO form first, then the amount with two decimals and
        // no dollar sign: "1.5" is kept as "1.50".
        const auto& amountValues = result.values[c.prompts.size() - 2];
        EXPECT_EQ(amountValues,
                  (std::vector<std::string>{"2026-07-04", MoneyText::dollars(std::stod(c.typed))}));
        if (c.panel == Panel::Giving) {
            // The source page stores the kind's number as text, not the button's label. The
            // savings withdrawal matches neither branch, since it has no first page to compare.
            EXPECT_EQ(result.values[0], std::vector<std::string>{std::to_string(int(c.kind))});
        } else if (*c.choice) {
            EXPECT_EQ(result.values[0], std::vector<std::string>{c.choice});
        }
        // Takes the finished panel out of the scene before the next case places its own.
        p->removeFromParent();
    }
}

// Switches one panel between kinds and checks that the choice page is taken out for a withdrawal
// and put back at index 0 for a deposit, which moves the amount page between index 0 and 1.
TEST_F(ChildPanelsTest, TheSavingsChoicePageLeavesAndComesBackInFront) {
    auto panel = make(Panel::Savings);
    auto& p = dynamic_cast<SbSPlayerSavingsOB&>(*panel);
    open(p);
    EXPECT_EQ(p.getStepCount(), 3u);
    EXPECT_EQ(p.getKeptChoiceStep().prompt, "Where's The Money From?");
    p.setType(TransType::Deposit);
    // The page is already in the list, so choosing a deposit must not insert it a second time.
    EXPECT_EQ(p.getStepCount(), 3u);
    p.setType(TransType::Withdraw);
    driver.frame();
    EXPECT_EQ(prompts(p), (std::vector<std::string>{"How Much Did You Withdraw?", "Make sure it's right!"}));
    EXPECT_EQ(p.getAmountStepIndex(), 0);
    EXPECT_EQ(header(p), "How Much Did You Withdraw?") << "the shown page follows";
    EXPECT_EQ(counter(p), "1/2");
    p.setType(TransType::Deposit);
    driver.frame();
    EXPECT_EQ(prompts(p), (std::vector<std::string>{"Where's The Money From?", "How Much Did You Deposit?",
                                                    "Make sure it's right!"}));
    EXPECT_EQ(p.getAmountStepIndex(), 1);
    EXPECT_EQ(header(p), "Where's The Money From?");
    // The returned page holds one empty value, so a choice is still to be made.
    EXPECT_EQ(page(p, 0).values, std::vector<std::string>{""});
    EXPECT_EQ(shownLabels(*p.getChoiceGrid()).size(), 26u) << "the savings grid shows every choice";

    // A reset keeps the list as the last kind left it.
    p.setType(TransType::Withdraw);
    // Closes the panel without finishing it, so that the open() below is a reopening.
    p.slideIn();
    settle();
    open(p);
    EXPECT_EQ(p.getType(), TransType::None);
    EXPECT_EQ(p.getStepCount(), 2u);
}

TEST_F(ChildPanelsTest, GivingBeforeASource) {
    auto panel = make(Panel::Giving);
    auto& g = dynamic_cast<SbSPlayerGivingOB&>(*panel);
    open(g);
    EXPECT_DOUBLE_EQ(g.getMoneyBox()->getMin(), 0);
    // Until a source is chosen the box has its own limit of 20, which is neither a balance nor the
    // $1000.00 of the "Other" source.
    EXPECT_DOUBLE_EQ(g.getMoneyBox()->getMax(), 20.0);
    EXPECT_EQ(g.getSourceName(), "None");
    for (const auto& b : g.getSourceButtons()) EXPECT_EQ(b->getButtonSprite()->getOpacity(), 125);
    // Repeated presses on the disabled button must leave the panel on its first page.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(nextEnabled(g));
        pressNext(g);
    }
    EXPECT_EQ(g.getCurrentStep(), 0);
    EXPECT_EQ(g.getActivity(), "Other") << "the giving panel has no grid";
    press(*g.getOtherButton());
    // "5" is the number of TransType::Other as text, so renumbering that enum changes this stored
    // value.
    EXPECT_EQ(page(g, 0).values, std::vector<std::string>{"5"});
    EXPECT_EQ(g.getSourceName(), "Somewhere");
    press(*g.getOtherButton());  // the kind held: nothing changes
    EXPECT_FALSE(g.getTypeChanged());
    EXPECT_EQ(g.getOtherButton()->getButtonSprite()->getOpacity(), 255);
}

TEST_F(ChildPanelsTest, TheOtherBox) {
    struct Case {
        const char* name;
        const char* typed;  // nullptr: Cancel
        const char* activity;
        bool movesOn;
    };
    const Case cases[] = {
        {"Done with a text", "Lemonade", "Lemonade", true},
        {"Done with no text", "", "Other", true},
        {"Cancel", nullptr, "Other", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = make(Panel::Wallet);
        open(*p);
        p->setType(TransType::Withdraw);
        auto* box = p->getOtherBox();
        EXPECT_FALSE(box->isVisible());
        ASSERT_TRUE(pickChoice(*p, "Other"));
        EXPECT_TRUE(box->isVisible());
        // The scene's origin expressed in the panel's own coordinates: the box starts at the
        // scene's corner wherever the panel stands.
        EXPECT_EQ(box->getPosition(), p->convertToNodeSpace({0, 0}));
        // The empty text takes this branch too, because just a null pointer means Cancel; the
        // field is then opened and closed with nothing typed.
        if (c.typed) {
            ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
            keyboard.type(c.typed);
            keyboard.close();
            ASSERT_TRUE(touch.tap(at(*box->getDoneButton(), 0, 0)));
        } else {
            ASSERT_TRUE(touch.tap(at(*box->getCancelButton(), 0, 0)));
        }
        driver.frames(2);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(p->getActivity(), c.activity);
        EXPECT_EQ(page(*p, 0).values, std::vector<std::string>{c.activity});
        // Done moves on to the amount page, even with no text. Cancel stays on the choice page,
        // though the activity is "Other" by then.
        EXPECT_EQ(header(*p), c.movesOn ? "How Much Did You Spend?" : "What Did You Buy?");
        p->removeFromParent();
    }
}

TEST_F(ChildPanelsTest, ReopeningClearsTheEntryButKeepsTheDate) {
    testkit::FixedToday today(2026, 7, 4);
    for (Panel kind : {Panel::Wallet, Panel::Savings, Panel::Giving}) {
        SCOPED_TRACE(int(kind));
        auto p = make(kind);
        open(*p);
        // Null for the wallet and savings panels, which then take their kind from setType(). A
        // deposit keeps all three pages, so the amount page has index 1 for each panel in this
        // loop.
        auto* g = dynamic_cast<SbSPlayerGivingOB*>(p.get());
        if (g)
            press(*g->getSpendingButton());
        else
            p->setType(TransType::Deposit);
        if (grid(*p)) {
            ASSERT_TRUE(pickChoice(*p, "Gift"));
        }
        pressNext(*p);
        typeAmount(moneyBox(*p), "2");
        // A pick in the date picker, by touches.
        auto* picker = p->findPageWidget<GenericPickerButton>("DATESELECT");
        ASSERT_TRUE(touch.tap(at(*picker->getMainButton(), 0, 0)));
        // Looked up after the tap on the main button, which opens the picker, and asserted because
        // the drag below needs its day column.
        auto* dates = dynamic_cast<DatePickerDroid*>(picker->getChildByName("datePicker"));
        ASSERT_NE(dates, nullptr);
        driver.seconds(0.6);
        // Three rows back from the pinned 4 July gives 1 July, a date that differs from today, so
        // a reopening that reset the date would show.
        pickerkit::dragColumn(touch, driver, *dates->getDayScroller(), -3 * dates->getRowHeight());
        driver.seconds(0.3);
        ASSERT_TRUE(touch.tap(at(*picker->getDoneButton(), 0, 0)));
        driver.seconds(0.3);
        EXPECT_EQ(page(*p, 1).values, (std::vector<std::string>{"2026-07-01", "2.00"}));
        // The first press leads to the summary and the second is Finish.
        pressNext(*p);
        pressNext(*p);
        settle();
        ASSERT_EQ(finished, 1);
        finished = 0;

        open(*p);
        EXPECT_EQ(p->getCurrentStep(), 0);
        EXPECT_EQ(p->getType(), TransType::None);
        EXPECT_DOUBLE_EQ(p->getAmount(), 0);
        EXPECT_EQ(page(*p, 0).values, std::vector<std::string>{""});
        // The date survives in the page's first value while the amount beside it is emptied.
        EXPECT_EQ(page(*p, 1).values, (std::vector<std::string>{"2026-07-01", ""}));
        EXPECT_EQ(p->getDate(), "July 01, 2026");
        // Skipped for the giving panel, whose activity is "Other" even before a source is chosen.
        if (grid(*p)) {
            EXPECT_EQ(p->getActivity(), "");
        }
        if (g) {
            for (const auto& b : g->getSourceButtons()) EXPECT_EQ(b->getButtonSprite()->getOpacity(), 125);
        }
        p->removeFromParent();
    }
}

TEST_F(ChildPanelsTest, SummariesWithoutAKindOrAmount) {
    // No kind: the wallet and savings sentences are empty after the first Next (pressed by code: the
    // button is off while the choice page is empty).
    for (Panel kind : {Panel::Wallet, Panel::Savings}) {
        auto p = make(kind);
        open(*p);
        // The label's starting text, which stays until the first Next replaces it.
        EXPECT_EQ(summary(*p).getString(), "You want to spend $0.00 on Nothing");
        p->nextStep(nullptr);
        // The call does not leave the incomplete page, yet the sentence has been rebuilt, as the
        // next check shows.
        EXPECT_EQ(p->getCurrentStep(), 0);
        EXPECT_EQ(summary(*p).getString(), "");
        p->removeFromParent();
    }
    // An amount set back to zero leaves the page complete and the sentence at $0.00.
    auto p = make(Panel::Wallet);
    open(*p);
    p->setType(TransType::Withdraw);
    ASSERT_TRUE(pickChoice(*p, "Food"));
    pressNext(*p);
    typeAmount(moneyBox(*p), "6");
    typeAmount(moneyBox(*p), "0");
    EXPECT_EQ(page(*p, 1).values[1], "6.00");
    EXPECT_TRUE(nextEnabled(*p));
    pressNext(*p);
    EXPECT_EQ(summary(*p).getString(), "You spent $0.00 on Food.");
}

TEST_F(ChildPanelsTest, TheReminderAndTheBalances) {
    auto p = make(Panel::Giving);
    const engine::Label* reminder = nullptr;
    // Labels sit two levels down, inside the page nodes, so both levels are walked. The rfind from
    // position 0 is a test for the beginning of the text.
    for (const auto& pageNode : p->getChildren()) {
        for (const auto& child : pageNode->getChildren()) {
            auto* l = dynamic_cast<engine::Label*>(child.get());
            if (l && l->getString().rfind("Don't forget", 0) == 0)
                reminder = l;
        }
    }
    ASSERT_NE(reminder, nullptr);
    auto& r = const_cast<engine::Label&>(*reminder);
    const std::string text = "Don't forget to have Mom approve this for 5 Snoutly Points!!";
    ASSERT_EQ(r.getString(), text);
    // The 16 letters are "5 Snoutly Points", starting at index 42; the two exclamation marks after
    // it must not have the points colour.
    EXPECT_EQ(colouredLetters(r, kPoints), drawnLetters(r, {{text.find("5 Snoutly"), 16}}));

    // The savings record is read even when the child's savings are linked; no number gives 0.
    ada->syncname = "Credit Union Savings";
    // Differs from the 40.10 of the savings record, so the box's maximum tells which of the two
    // was read.
    ada->syncAccount = account("999.00");
    ada->spendingAccount = account("lots");
    auto s = make(Panel::Savings);
    open(*s);
    s->setType(TransType::Withdraw);
    EXPECT_DOUBLE_EQ(moneyBox(*s).getMax(), 40.10);
    auto w = make(Panel::Wallet);
    open(*w);
    w->setType(TransType::Withdraw);
    EXPECT_DOUBLE_EQ(moneyBox(*w).getMax(), 0);
    EXPECT_EQ(caption(*w), "Available Balance: $0.00");
}

}  // namespace
