// Screens opened by their title alone, as the headless host opens them, show the demo family's data:
// the sign-in and every screen's way in are one path (host/common/ScreenEntry) for the host and the
// tests.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "DemoScreenFixture.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "engine/scene/Node.h"
#include "host/common/ScreenEntry.h"
#include "support/LogCapture.h"
#include "ui/widgets/bank/TransLineItem.h"

namespace {

struct DataCase {
    const char* title;
    std::vector<std::string> shown;     // each the whole or part of a visible label's text
    std::vector<std::string> notShown;  // no visible label holds any of these
    std::function<void(DataManager&)> check;
};

class DemoScreenOpen : public demotest::DemoScreenFixture {
  protected:
    engine::Node* open(const std::string& title) {
        const auto& parent = demo::DemoSeed::parentLogin();
        auto settled = [this] { return settle(30.0); };
        EXPECT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
        EXPECT_TRUE(ScreenEntry::enter(title, settled));
        auto* screen = showTitle(title, 10.0);
        // The bank fills its register a second after it opens.
        driver.seconds(1.5);
        return screen;
    }
    bool anyLabelHolds(const std::string& part) {
        for (const auto& label : visibleLabels())
            if (label.text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

class DemoScreenData : public DemoScreenOpen, public testing::WithParamInterface<DataCase> {};

// Every visible node of the type under `node`, its ancestors visible too.
template <class T>
size_t countVisible(const engine::Node& node) {
    if (!node.isVisible())
        return 0;
    size_t n = dynamic_cast<const T*>(&node) ? 1 : 0;
    for (const auto& child : node.getChildren()) n += countVisible<T>(*child);
    return n;
}

TEST_P(DemoScreenData, TheScreenShowsTheFamilysData) {
    const DataCase& c = GetParam();
    SCOPED_TRACE(c.title);
    testkit::LogCapture log;
    ASSERT_TRUE(open(c.title));
    for (const auto& text : c.shown) EXPECT_TRUE(anyLabelHolds(text)) << "shown: " << text;
    for (const auto& text : c.notShown) EXPECT_FALSE(anyLabelHolds(text)) << "not shown: " << text;
    EXPECT_FALSE(log.contains("No active player"));
    if (c.check)
        c.check(*dm);
}

// The first shown child of the demo family is Maya.
const DataCase kCases[] = {
    {"Bank",
     {"Deposit", "$2"},
     {"No Transactions Found"},
     [](DataManager& dm) { EXPECT_FALSE(dm.getAllBankForPlayer().empty()); }},
    {"PFM",
     {"Maya", "$8.99"},
     {},
     [](DataManager& dm) {
         EXPECT_FALSE(dm.getAllSpendingForPlayer().empty());
         EXPECT_FALSE(dm.getAllSavingsForPlayer().empty());
     }},
    {"Reconcile",
     {"Young Savers"},
     {},
     [](DataManager& dm) {
         auto child = dm.getCurrentPlayer();
         ASSERT_TRUE(child);
         EXPECT_EQ(child->playername, "Maya");
         EXPECT_FALSE(dm.getAllSavingsForPlayer().empty());
         // A match pays points on top of the child's own: they are held before the first match.
         EXPECT_EQ(dm.getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "250");
     }},
    {"Memory Singleplayer", {"Maya"}, {"Default"}, nullptr},
    {"Memory Multiplayer", {"Maya", "Player 2"}, {"Default"}, nullptr},
    {"Village", {"Maya's Village"}, {"Default"}, nullptr},
    {"Games", {"Maya"}, {"Section Desync"}, nullptr},
    {"Parent Home",
     {"Jordan"},
     {},
     [](DataManager& dm) {
         auto parent = dm.getCurrentPlayer();
         ASSERT_TRUE(parent);
         auto login = DataManager::getCurrentLogin();
         ASSERT_TRUE(login);
         EXPECT_EQ(parent->playername, login->userid) << "the parent's own player";
     }},
};

INSTANTIATE_TEST_SUITE_P(NamedScreens, DemoScreenData, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DataCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// The bank's register lists the child's transactions as rows.
TEST_F(DemoScreenOpen, TheBankListsTheChildsTransactionsAsRows) {
    auto* screen = open("Bank");
    ASSERT_TRUE(screen);
    EXPECT_GT(countVisible<TransLineItem>(*screen), 0u);
}

}  // namespace
