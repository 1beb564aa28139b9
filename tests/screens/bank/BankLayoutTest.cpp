// The bank and history screens on a 540 by 960 window: the texts a child must see are on visible labels
// inside the window in each view, and each view is written out as a picture to look at.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <string>
#include <vector>

#include "screens/bank/BankTestKit.h"
#include "support/RenderProbe.h"

using namespace engine;

namespace {

class BankLayoutTest : public bankkit::BankScreenTest {
  protected:
    // Each wanted text on at least one visible label wholly inside the window.
    void expectShown(const std::vector<std::string>& wanted, size_t rowsOfMoney = 0) {
        const Rect window(0, 0, 540, 960);
        size_t money = 0;
        for (const auto& text : wanted) {
            bool found = false;
            for (const auto& l : visibleLabels())
                if (l.text == text && window.containsPoint(l.box.origin) &&
                    window.containsPoint({l.box.getMaxX(), l.box.getMaxY()}))
                    found = true;
            EXPECT_TRUE(found) << "\"" << text << "\" on a visible label inside the window";
        }
        if (rowsOfMoney) {
            for (const auto& l : visibleLabels())
                money += l.text == "$1" && l.box.getMinY() >= 0 && l.box.getMaxY() <= 960;
            EXPECT_EQ(money, rowsOfMoney) << "rows shown";
        }
    }
    void shoot(const std::string& name) {
        testkit::RenderProbe probe(540, 960);
        probe.render(*running());
        EXPECT_TRUE(probe.save(testkit::binaryDir() + "/" + name + "-540x960.png"));
    }
};

TEST_F(BankLayoutTest, TheBankViewsShowTheirTextsInsideTheWindow) {
    load(bankkit::deposits(5));
    auto* screen = showBank();
    ASSERT_NE(screen, nullptr);
    driver.seconds(0.5);
    expectShown({"Savings Register", "Balance", "$12.50", "More", "Deposit", "Withdraw", "PFM"}, 4);
    shoot("bank");

    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "PFM"));
    driver.seconds(0.5);
    expectShown({"Spending", "Presents", "Toys", "Other", "Back"});
    shoot("bank-pfm");

    ASSERT_TRUE(tapLabel(buttonRow("pfmButtons"), "Back"));
    ASSERT_TRUE(tapLabel(buttonRow("mainButtons"), "Deposit"));
    driver.seconds(0.5);
    expectShown({"How much did you deposit?", "Step 1 of 3", "Maximum Deposit: $1000.00", "Back", "Next"});
    shoot("bank-deposit");
}

TEST_F(BankLayoutTest, TheHistoryShowsEightBubblesAndViewAll) {
    load({{"s1", "-2.00", "Toys"}, {"s2", "-1.00", "Food"}}, "Spending");
    load({{"v1", "3.00", "Gift"}}, "Savings");
    auto* screen = show<HistoryScene>("PFM");
    ASSERT_NE(screen, nullptr);
    driver.seconds(0.5);
    expectShown({"My History", "Presents", "Toys", "Food", "Activities", "Clothes", "Savings", "Giving",
                 "Other", "$2.00", "$3.00", "View All"});
    shoot("history");
}

}  // namespace
