// The bank screen's step-by-step deposit and withdrawal: the pages' controls and limits, the step
// row's labels and enabling, the confirmation's words, and what "Save" files (once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "screens/bank/BankStepManager.h"
#include "screens/bank/BankTestKit.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/widgets/bank/PipCounter.h"
#include "ui/widgets/bank/QuickMoneyEditBox.h"
#include "ui/widgets/bank/StepController.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

using namespace engine;

namespace {

// Takes deposits and withdrawals through the bank screen, from the main button to the request the
// loopback service receives. SetUp() opens the screen on a fixed date with two entries loaded;
// start() opens an entry, enter() fills both pages up to the confirmation, and save() confirms it.
// Between these steps the tests read the step row, the dialog's words and the service's record. A
// change on a page reaches the step row with the screen's next check, so checkWindow() has to come
// between setting a control and reading the row or tapping on.
std::vector<std::string> labels(const std::vector<LIData>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.label);
    return out;
}

// The finders look their control up anew at every call. Each start() makes new pages, so a pointer
// kept from an earlier entry must not be used after it.
class BankEntryTest : public bankkit::BankScreenTest {
  protected:
    // The fixed day is what lets the tests expect "January 01, 2017" on the page and "2017-01-01"
    // in the request. A failed ASSERT in SetUp() keeps the test body from running, so the tests
    // use screen without checking it.
    void SetUp() override {
        BankScreenTest::SetUp();
        today.set(2017, 1, 1);
        load(bankkit::deposits(2));
        screen = showBank();
        ASSERT_NE(screen, nullptr);
    }
    // An ASSERT in a helper returns from the helper alone, and the test itself goes on to its next
    // line. Finding a StepController shows that the tap really opened an entry.
    void start(const char* button) {
        ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), button));
        ASSERT_NE(first<StepController>(), nullptr);
    }
    // Pages are told apart by the control they hold, not by their place among the children: 0
    // means the one with the money box, any other number the one with the scroller. Null comes
    // back when there is no such page, as before start().
    Node* page(int i) {
        Node* view = part("transView");
        int n = 0;
        for (const auto& child : view->getChildren())
            if (child->getChildByName(i == 0 ? BankStepManager::kMoneyBox : BankStepManager::kScroller) &&
                n++ >= 0)
                return child.get();
        return nullptr;
    }
    // Null if the page is missing or the child of that name is of another type. The page stays
    // among the view's children while the second one is shown, so the box can be reached from
    // there too.
    QuickMoneyEditBox* moneyBox() {
        Node* p = page(0);
        return p ? dynamic_cast<QuickMoneyEditBox*>(p->getChildByName(BankStepManager::kMoneyBox)) : nullptr;
    }
    GenericPickerButton* dateButton() {
        Node* p = page(0);
        return p ? dynamic_cast<GenericPickerButton*>(p->getChildByName(BankStepManager::kDateSelect))
                 : nullptr;
    }
    LabeledIconSelector* grid() {
        Node* p = page(1);
        return p ? dynamic_cast<LabeledIconSelector*>(p->getChildByName(BankStepManager::kScroller))
                 : nullptr;
    }
    // The step row's two labels and whether the right one takes taps.
    struct Row {
        std::string left, right;
        bool rightEnabled;
        std::string step;
        // Lets one EXPECT_EQ compare both labels, the enabling and the step text together.
        bool operator==(const Row&) const = default;
    };
    // Buttons are read by position, since their labels change with the page: Back becomes Prev and
    // Next becomes Finish. The values stand in the order of Row's fields.
    Row row() {
        const auto& buttons = buttonRow("stepButtons")->getButtons();
        return {buttons[0]->getLabelText(), buttons[1]->getLabelText(), buttons[1]->getButtonEnabled(),
                part<Label>("stepLabel")->getString()};
    }
    // The screen's check runs every 0.2 s and the page notices the change on its next frame.
    void checkWindow() { driver.seconds(0.2 + driver.frameSeconds()); }
    // For a tap that must be taken. Where the button is expected to be disabled, the test calls
    // tapButton() itself and leaves the result unchecked.
    void tapRight() { ASSERT_TRUE(tapButton(buttonRow("stepButtons")->getButtons()[1].get())); }
    void tapLeft() { ASSERT_TRUE(tapButton(buttonRow("stepButtons")->getButtons()[0].get())); }
    // Page 1 with the amount, then page 2 with the category, then "Finish".
    void enter(double amount, const std::string& category) {
        moneyBox()->setAmount(amount);
        // Next is enabled by the check, so the check has to see the amount before the tap; the
        // same holds for the category and Finish.
        checkWindow();
        tapRight();
        grid()->setSelectedItem(category);
        checkWindow();
        tapRight();
        // Time for the confirmation to come up, as save() and dialogMessage() look for it.
        driver.seconds(0.6);
    }
    // Only taps "Save". The request is still on its way afterwards, so a test calls settle()
    // before it counts what was filed.
    void save() {
        ASSERT_NE(first<ConfirmationDialog>(), nullptr);
        ASSERT_TRUE(tapButton(first<ConfirmationDialog>()->getConfirmButton()));
    }
    // With no dialog the text is empty, so a comparison fails with a readable message instead of
    // reading through null.
    std::string dialogMessage() {
        auto* dialog = first<ConfirmationDialog>();
        return dialog ? dialog->getData().message : "";
    }

    PipCounter* pips() { return part<PipCounter>("pipCounter"); }

    BankScene* screen = nullptr;
};

TEST_F(BankEntryTest, TheCategoriesComeFromTheChoicesFileInOrder) {
    EXPECT_EQ(labels(BankStepManager::choicesFor(STEP_DEPOSIT)),
              (std::vector<std::string>{"Allowance", "Chores", "Gift", "Birthday", "Interest", "Other"}));
    EXPECT_EQ(labels(BankStepManager::choicesFor(STEP_WITHDRAWAL)),
              (std::vector<std::string>{"Toys", "Games", "Treats", "Food", "Presents", "Clothes",
                                        "Activities", "Sports", "Hobbies", "Giving", "Other"}));
    // The tag is the same throughout a list and differs between the two: 2 for deposits, 0 for
    // withdrawals.
    for (const auto& item : BankStepManager::choicesFor(STEP_DEPOSIT)) EXPECT_EQ(item.tag, 2);
    for (const auto& item : BankStepManager::choicesFor(STEP_WITHDRAWAL)) EXPECT_EQ(item.tag, 0);

    Node parent;
    // The pages' data can be had without a bank screen, on a bare node. There are two pages
    // although the step row counts to 3: after the second one comes the confirmation.
    auto pages = BankStepManager::getStepDataForType(&parent, STEP_WITHDRAWAL, nullptr, {500, 600});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].title, "How much did you withdraw?");
    EXPECT_EQ(pages[1].title, "What for?");
    EXPECT_EQ(pages[0].params, (std::map<std::string, std::string>{{"DATESELECT", ""}, {"MONEYBOX", ""}}));
    EXPECT_EQ(pages[1].params, (std::map<std::string, std::string>{{"SCROLLER", ""}}));
}

TEST_F(BankEntryTest, TheAmountIsLimitedByTheKindOfEntry) {
    // A withdrawal can't exceed the balance the screen shows, $12.50, while a deposit may go up to
    // 1000 whatever the balance.
    const struct {
        const char* button;
        double max;
        std::string caption, title;
    } cases[] = {
        {"Withdraw", 12.5, "Available Balance: $12.50", "How much did you withdraw?"},
        {"Deposit", 1000, "Maximum Deposit: $1000.00", "How much did you deposit?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        start(c.button);
        ASSERT_NE(moneyBox(), nullptr);
        EXPECT_DOUBLE_EQ(moneyBox()->getMin(), 0);
        EXPECT_DOUBLE_EQ(moneyBox()->getMax(), c.max);
        EXPECT_EQ(moneyBox()->getCaption()->getString(), c.caption);
        ASSERT_NE(dateButton(), nullptr);
        EXPECT_EQ(dateButton()->getSelectedOption(), "January 01, 2017");
        checkWindow();
        EXPECT_EQ(screen->getContextLabel()->getString(), c.title);
        // Back on the first page leaves the entry, and the register's title returns at once.
        // Another check then has to leave that title alone: one still running would write the
        // page's question over it.
        tapLeft();
        EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Register");
        checkWindow();
        EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Register") << "the check no longer runs";
    }
}

TEST_F(BankEntryTest, TheStepRowFollowsThePages) {
    start("Deposit");
    // Read before any check has run, so the entry must open with Next already disabled.
    EXPECT_EQ(row(), (Row{"Back", "Next", false, "Step 1 of 3"}));
    EXPECT_EQ(pips()->getActivePip(), 0);
    EXPECT_TRUE(part("transView")->isVisible());
    EXPECT_FALSE(part("bankView")->isVisible());

    // The steps build on one another and can't be reordered: "Next again" expects Finish enabled
    // because "Gift" is still chosen from two steps before. The amount counts in whole cents, so
    // 0.004 rounds to nothing and leaves Next disabled, while 0.005 becomes a cent and enables it.
    const struct {
        const char* what;
        std::function<void()> act;
        Row expected;
    } steps[] = {
        {"an amount", [&] { moneyBox()->setAmount(12.5); }, {"Back", "Next", true, "Step 1 of 3"}},
        {"back to 0", [&] { moneyBox()->setAmount(0); }, {"Back", "Next", false, "Step 1 of 3"}},
        {"less than a cent", [&] { moneyBox()->setAmount(0.004); }, {"Back", "Next", false, "Step 1 of 3"}},
        {"a cent", [&] { moneyBox()->setAmount(0.005); }, {"Back", "Next", true, "Step 1 of 3"}},
        {"an amount again", [&] { moneyBox()->setAmount(12.5); }, {"Back", "Next", true, "Step 1 of 3"}},
        {"Next", [&] { tapRight(); }, {"Prev", "Finish", false, "Step 2 of 3"}},
        {"a category", [&] { grid()->setSelectedItem("Gift"); }, {"Prev", "Finish", true, "Step 2 of 3"}},
        {"Prev", [&] { tapLeft(); }, {"Back", "Next", true, "Step 1 of 3"}},
        {"Next again", [&] { tapRight(); }, {"Prev", "Finish", true, "Step 2 of 3"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        checkWindow();
        EXPECT_EQ(row(), s.expected);
    }
    EXPECT_EQ(screen->getContextLabel()->getString(), "Where from?");
    EXPECT_EQ(pips()->getActivePip(), 1);
    // The amount taken is the one on the first page.
    tapRight();
    driver.seconds(0.6);
    EXPECT_EQ(dialogMessage(), "You Deposited $12.50 from Gift on January 01, 2017");
    // Cancel ends this entry, so the next start() begins with new pages.
    ASSERT_TRUE(tapButton(first<ConfirmationDialog>()->getRejectButton()));
    driver.seconds(0.5);

    start("Deposit");
    moneyBox()->setAmount(12.5);
    checkWindow();
    tapRight();
    checkWindow();
    // The amount is changed while the second page is showing. On the way back the row must follow
    // the box as it is now, not the 12.50 that opened the way to page 2.
    moneyBox()->setAmount(0.004);
    tapLeft();
    checkWindow();
    EXPECT_EQ(row(), (Row{"Back", "Next", false, "Step 1 of 3"}));
    // It rounds to no cents: there is no amount, and Next leads nowhere.
    tapButton(buttonRow("stepButtons")->getButtons()[1].get());
    checkWindow();
    EXPECT_EQ(row(), (Row{"Back", "Next", false, "Step 1 of 3"}));
    EXPECT_EQ(screen->getContextLabel()->getString(), "How much did you deposit?");
}

TEST_F(BankEntryTest, TheAmountFiledIsTheAmountTheBoxShows) {
    start("Deposit");
    // 0.125, 0.625 and 0.375 are exact in binary, so they are true ties and go to the even cent:
    // 0.12, 0.62, 0.38. The others aren't exact: 1.005 and 2.675 are stored slightly below the
    // half cent and round down, 0.005 slightly above it and rounds up to 0.01.
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {12.5, "12.50"}, {0.125, "0.12"}, {0.625, "0.62"}, {0.375, "0.38"},
        {1.005, "1.00"}, {2.675, "2.67"}, {0.005, "0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        moneyBox()->setAmount(c.amount);
        checkWindow();
        EXPECT_EQ(moneyBox()->getEditBox()->getText(), std::string("$") + c.text);
        tapRight();
        grid()->setSelectedItem("Gift");
        checkWindow();
        tapRight();
        driver.seconds(0.6);
        ASSERT_NE(first<ConfirmationDialog>(), nullptr);
        EXPECT_EQ(first<ConfirmationDialog>()->getData().highlights[0], std::string("$") + c.text);
        ASSERT_TRUE(tapButton(first<ConfirmationDialog>()->getRejectButton()));
        driver.seconds(0.5);
        // Leaves an entry open for the next case, and after the last one for the enter() below the
        // loop.
        start("Deposit");
    }
    // The last amount of the table, filed.
    enter(0.005, "Gift");
    save();
    ASSERT_TRUE(settle());
    // One request in all: the seven entries cancelled in the loop filed nothing.
    ASSERT_EQ(service.count("addtransaction"), 1u);
    EXPECT_EQ(service.last("addtransaction").field("amount"), "0.01");
}

TEST_F(BankEntryTest, ADepositIsConfirmedAndSavedOnce) {
    start("Deposit");
    enter(12.5, "Gift");
    EXPECT_EQ(dialogMessage(), "You Deposited $12.50 from Gift on January 01, 2017");
    EXPECT_EQ(first<ConfirmationDialog>()->getData().highlights,
              (std::vector<std::string>{"$12.50", "Gift"}));
    EXPECT_EQ(first<ConfirmationDialog>()->getData().confirmText, "Save");
    EXPECT_EQ(first<ConfirmationDialog>()->getData().rejectText, "Cancel");
    // The register is back behind the dialog before anything is saved.
    EXPECT_TRUE(part("bankView")->isVisible());
    EXPECT_FALSE(part("transView")->isVisible());
    EXPECT_EQ(screen->getContextLabel()->getString(), "Savings Register");

    save();
    // A second "Save", and Deposit or Withdraw, while the first is on its way do nothing.
    tapButton(first<ConfirmationDialog>()->getConfirmButton());
    // Called without the button as well, so a button that ignores a second tap isn't enough to
    // pass: the screen itself must refuse.
    screen->transConfirmCallback(first<ConfirmationDialog>());
    tapLabel(buttonRow("mainButtons"), "Withdraw");
    EXPECT_FALSE(part("transView")->isVisible());
    ASSERT_TRUE(settle());
    driver.seconds(0.3);
    ASSERT_EQ(service.count("addtransaction"), 1u);
    auto sent = service.last("addtransaction");
    EXPECT_EQ(sent.field("playername"), "Ada");
    EXPECT_EQ(sent.field("amount"), "12.50");
    EXPECT_EQ(sent.field("note"), "Gift");
    // The page and the dialog write the date out in words; the request carries it as year, month
    // and day.
    EXPECT_EQ(sent.field("date"), "2017-01-01");
    EXPECT_EQ(sent.field("accounttype"), "Savings");
    EXPECT_EQ(rows()[0]->getTransData()->id, "t9") << "the list is redrawn";
    // Once the answer is in, a new entry starts.
    start("Withdraw");
    EXPECT_TRUE(part("transView")->isVisible());
}

TEST_F(BankEntryTest, AWithdrawalIsFiledAsANegativeAmount) {
    start("Withdraw");
    enter(12.5, "Toys");
    EXPECT_EQ(dialogMessage(), "You Withdrew $12.50 for Toys on January 01, 2017");
    save();
    ASSERT_TRUE(settle());
    ASSERT_EQ(service.count("addtransaction"), 1u);
    // Only the request has the minus sign. The box and the dialog hold the plain 12.50.
    EXPECT_EQ(service.last("addtransaction").field("amount"), "-12.50");
    EXPECT_EQ(service.last("addtransaction").field("note"), "Toys");
}

TEST_F(BankEntryTest, CancelFilesNothingAndASecondEntryStartsClean) {
    start("Deposit");
    enter(3, "Chores");
    ASSERT_NE(first<ConfirmationDialog>(), nullptr);
    ASSERT_TRUE(tapButton(first<ConfirmationDialog>()->getRejectButton()));
    settle();
    driver.seconds(0.5);
    EXPECT_EQ(service.count("addtransaction"), 0u);
    EXPECT_EQ(rows()[0]->getTransData()->id, "t0");

    start("Withdraw");
    EXPECT_EQ(row(), (Row{"Back", "Next", false, "Step 1 of 3"}));
    EXPECT_EQ(pips()->getActivePip(), 0);
    EXPECT_DOUBLE_EQ(moneyBox()->getAmount(), 0);
    int pages = 0;
    // Counted because page() returns the first match: a page left from the cancelled deposit would
    // be found in place of the new one.
    for (const auto& child : part("transView")->getChildren())
        pages += child->getChildByName(BankStepManager::kMoneyBox) != nullptr;
    EXPECT_EQ(pages, 1) << "the old pages are gone";
    checkWindow();
    EXPECT_EQ(screen->getContextLabel()->getString(), "How much did you withdraw?");
    // No category is carried over: with an amount, the second page waits for one.
    moneyBox()->setAmount(3);
    checkWindow();
    tapRight();
    checkWindow();
    EXPECT_EQ(row(), (Row{"Prev", "Finish", false, "Step 2 of 3"}));
    EXPECT_EQ(grid()->getSelectedItem(), "");
}

TEST_F(BankEntryTest, AFailedSaveLetsTheChildTryAgain) {
    // Set before "Save" is tapped, so that the first request already gets the error.
    service.on("addtransaction", R"({"status":"error","message":"Savings account locked","code":"T05"})");
    start("Deposit");
    enter(2, "Gift");
    save();
    settle();
    driver.seconds(0.3);
    EXPECT_EQ(service.count("addtransaction"), 1u);
    // Deposit is ignored while a save is on its way. A failed answer has to end that state just as
    // a good one does, or this start() finds no step row. The count above shows that the screen
    // doesn't send the request again by itself.
    start("Deposit");
    EXPECT_TRUE(part("transView")->isVisible());
}

}  // namespace
