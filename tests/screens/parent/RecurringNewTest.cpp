// A finished wizard on the recurring payments screen: the requests the service receives, in order,
// for each kind of answer, and the chain that stops at a failure.
#include <utility>

#include "screens/parent/RecurringFixture.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace recurringkit;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
// One request the service should receive. Fields that aren't listed here aren't compared.
struct Request {
    std::string action;
    Fields fields;
};

// One set of wizard answers with the requests it should cause. The constructor lets most cases
// leave out the last two arguments.
struct Answer {
    Answer(const char* name, TransType acct, TransType type, double amount, std::string activity,
           std::string player, std::vector<Request> expected, bool fundingFails = false,
           std::string banner = "")
        : name(name),
          acct(acct),
          type(type),
          amount(amount),
          activity(std::move(activity)),
          player(std::move(player)),
          expected(std::move(expected)),
          fundingFails(fundingFails),
          banner(std::move(banner)) {}
    const char* name;
    TransType acct;
    TransType type;
    double amount;
    // Used as the payment's note, but on a deposit it can also name the account the money comes
    // from: "Wallet" or "Spending" for the spending account, "Savings" for savings.
    std::string activity;
    std::string player;
    // An empty list means that submitting must send none of the three actions.
    std::vector<Request> expected;
    bool fundingFails;
    // Compared only when it isn't empty, so a case without a banner says nothing about what the
    // banner shows.
    std::string banner;
};

// The frequency and dates are the sent form of what answer() picks: "Weekly" becomes 7, and "June
// 10, 2017" becomes 2017-06-10 as both first and last date.
Request recurring(const std::string& amount, const std::string& note, const std::string& account,
                  const std::string& player = "Ada") {
    return {"addrecurring",
            {{"playername", player},
             {"amount", amount},
             {"note", note},
             {"account", account},
             {"frequency", "7"},
             {"startdate", "2017-06-10"},
             {"lastdate", "2017-06-10"}}};
}
// The account travels as "accounttype" here but as "account" in a recurring request, so the two
// builders can't be merged as they stand.
Request transaction(const std::string& amount, const std::string& note, const std::string& account,
                    const std::string& player = "Ada") {
    return {"addtransaction",
            {{"playername", player},
             {"amount", amount},
             {"note", note},
             {"accounttype", account},
             {"date", "2017-06-10"}}};
}
// The type is "Income" for withdrawals too; the direction shows in the amount's sign and in the
// text.
Request notice(const std::string& amount, const std::string& text, const std::string& player = "Ada") {
    return {"addnotification",
            {{"playername", player},
             {"target", "Player"},
             {"amount", amount},
             {"note", text},
             {"type", "Income"}}};
}

class RecurringNewTest : public RecurringFixture {
  protected:
    // Sets the wizard's widgets directly instead of stepping through its pages. Every answer is
    // written on each call, because one wizard serves all the cases in turn.
    void answer(SbSParentTransOB& wizard, const Answer& a) {
        // Any account type other than Savings or Spending falls through to the Giving button.
        LabeledButton* reg = a.acct == TransType::Savings    ? wizard.getSavingsButton()
                             : a.acct == TransType::Spending ? wizard.getSpendingButton()
                                                             : wizard.getGivingButton();
        wizard.chooseAcctType(reg);
        wizard.setType(a.type);
        // The range is set before the amount, so that all the amounts used here lie within the
        // box's limits.
        wizard.getMoneyBox()->setMinAndMax(0, 1000);
        wizard.getMoneyBox()->setAmount(a.amount);
        wizard.getActivitySelector()->setSelectedItem(a.activity);
        wizard.getDatePicker()->setSelectedOption("June 10, 2017");
        wizard.getRecurChoice()->setSelected("Weekly");
        wizard.setPlayer(a.player);
    }
};

}  // namespace

TEST_F(RecurringNewTest, EachKindOfAnswerSendsItsActionsInOrderAndAFailureStopsTheRest) {
    auto* screen = open({});
    ASSERT_TRUE(screen);
    auto* wizard = screen->getNewWizard();

    // A deposit from the child's other account starts with a funding leg that takes the money out
    // there. With 3.50 in Spending, a deposit of 5 into Savings is lowered to 3.50: first -3.50 on
    // Spending, then the recurring payment, the deposit and the notice. From Savings the full 5
    // moves, as 12.00 covers it. Ben has nothing to draw on and 0.004 comes to 0.00, so neither
    // sends anything. "All Kids" has no single balance to check, so its 5 stays whole.
    const Answer answers[] = {
        {"giving, no activity",
         TransType::Giving,
         TransType::Deposit,
         5,
         "",
         "Ada",
         {recurring("5.00", "Giving", "Giving"), transaction("5.00", "Giving", "Giving"),
          notice("5.00", "a Deposit to Giving")}},
        {"savings deposit from the wallet, lowered to the spending balance",
         TransType::Savings,
         TransType::Deposit,
         5,
         "Wallet",
         "Ada",
         {transaction("-3.50", "Spending to Savings", "Spending"),
          recurring("3.50", "Spending to Savings", "Savings"),
          transaction("3.50", "Spending to Savings", "Savings"), notice("3.50", "a Deposit to Savings")}},
        {"savings deposit from an empty wallet",
         TransType::Savings,
         TransType::Deposit,
         5,
         "Spending",
         "Ben",
         {}},
        {"all kids: no funding leg, no lowering",
         TransType::Savings,
         TransType::Deposit,
         5,
         "Wallet",
         "All Kids",
         {recurring("5.00", "Wallet", "Savings", "All Kids"),
          transaction("5.00", "Wallet", "Savings", "All Kids"),
          notice("5.00", "a Deposit to Savings", "All Kids")}},
        {"savings withdrawal",
         TransType::Savings,
         TransType::Withdraw,
         5,
         "Toys",
         "Ada",
         {recurring("-5.00", "Toys", "Savings"), transaction("-5.00", "Toys", "Savings"),
          notice("-5.00", "a Withdrawal from Savings")}},
        {"spending withdrawal",
         TransType::Spending,
         TransType::Withdraw,
         5,
         "Toys",
         "Ada",
         {recurring("-5.00", "Toys", "Spending"), transaction("-5.00", "Toys", "Spending"),
          notice("-5.00", "Spending")}},
        {"spending deposit from an outside source",
         TransType::Spending,
         TransType::Deposit,
         4,
         "Allowance",
         "Ada",
         {recurring("4.00", "Allowance", "Spending"), transaction("4.00", "Allowance", "Spending"),
          notice("4.00", "income for Spending")}},
        {"spending deposit from savings",
         TransType::Spending,
         TransType::Deposit,
         5,
         "Savings",
         "Ada",
         {transaction("-5.00", "Savings to Spending", "Savings"),
          recurring("5.00", "Savings to Spending", "Spending"),
          transaction("5.00", "Savings to Spending", "Spending"), notice("5.00", "income for Spending")}},
        {"an amount of 0.00", TransType::Spending, TransType::Deposit, 0.004, "Allowance", "Ada", {}},
        {"a player nobody loaded",
         TransType::Spending,
         TransType::Deposit,
         4,
         "Allowance",
         "Zed",
         {},
         false,
         "No active player"},
        {"the funding leg fails",
         TransType::Savings,
         TransType::Deposit,
         2,
         "Wallet",
         "Ada",
         {transaction("-2.00", "Spending to Savings", "Spending")},
         true},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        // Registered anew for each case, so a failure reply can't outlast its own case. Every
        // addtransaction would fail with it, but the funding leg comes first, and the expected
        // list shows that nothing follows it.
        service.on("addtransaction", a.fundingFails
                                         ? R"({"status":"error","message":"Account locked","code":"T05"})"
                                         : R"({"status":"success","id":"t1","balance":"1.00"})");
        service.clearRequests();
        // Earlier cases move Ada's balances, and the lowering to 3.50 depends on the starting
        // value, so the players are loaded again.
        loadPlayers();
        answer(*wizard, a);
        screen->overlayNewSubmit(wizard);
        // The flag drops when the submit is over, whether it succeeded, failed or had nothing to
        // send. Settling afterwards gives late requests time to arrive before they are counted.
        ASSERT_TRUE(driver.until([&] { return !screen->getAddingNew(); }, 5.0));
        ASSERT_TRUE(settle());

        const auto got = sent({"addrecurring", "addtransaction", "addnotification"});
        // The sizes must agree before the loop indexes both lists. This also catches requests
        // beyond the expected ones, notably after a failure.
        ASSERT_EQ(got.size(), a.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].action, a.expected[i].action);
            for (const auto& [key, value] : a.expected[i].fields) EXPECT_EQ(got[i].field(key), value) << key;
        }
        if (!a.banner.empty()) {
            EXPECT_EQ(banner(*screen), a.banner);
        }
    }
}

TEST_F(RecurringNewTest, ASavedPaymentRebuildsTheListFromTheDataManager) {
    auto* screen = open({{"r1", "5.00", "Allowance", "7"}});
    ASSERT_TRUE(screen);
    auto* wizard = screen->getNewWizard();
    // The name and the expected requests aren't used by answer(), so they stay empty here.
    answer(*wizard, Answer("", TransType::Spending, TransType::Deposit, 4, "Job", "Ada", {}));
    screen->overlayNewSubmit(wizard);
    ASSERT_TRUE(driver.until([&] { return !screen->getAddingNew(); }, 5.0));
    // The id r90 comes from the fixture's addrecurring reply, so the new row shows that the
    // service's answer reached the list, after the payment already there.
    EXPECT_EQ(ids(*screen), (std::vector<std::string>{"r1", "r90"}));
    // open() cleared its own load from the log, so zero means that the list was rebuilt without
    // asking the service again.
    EXPECT_EQ(service.count("getrecurrings"), 0u);
}
