// A child's savings goal stays in sight when her savings are linked to a bank account: the app reads the
// goal from the linked account from then on, so the link carries it there, and the goal screen's later
// save reaches the account the app reads, whichever account word it sends.
#include <gtest/gtest.h>

#include <string>

#include "DemoLinkScreenFixture.h"
#include "api/ALAccountData.h"
#include "data/DataModel.h"
#include "host/common/ScreenEntry.h"
#include "tools/demo-service/DemoDatabase.h"

namespace {

class DemoLinkedGoal : public demotest::DemoLinkScreenFixture {
  protected:
    // Each screen that shows Maya's goal, opened as the headless host opens it, holds `goal` (the
    // parent's card in whole dollars) and not the words of a missing one.
    void expectGoalShown(const std::string& cents) {
        for (const char* title : {"Parent Bank", "Player Home", "Goals"}) {
            SCOPED_TRACE(title);
            const std::string goal =
                std::string(title) == "Parent Bank" ? cents.substr(0, cents.find('.')) : cents;
            ASSERT_TRUE(ScreenEntry::enter(title, settled()));
            ASSERT_TRUE(showTitle(title, 10.0));
            driver.seconds(1.5);
            bool shown = false, missing = false;
            std::string seen;
            for (const auto& label : visibleLabels()) {
                seen += "[" + label.text + "] ";
                shown = shown || label.text == goal;
                missing = missing || label.text == "Not set!" || label.text == "$0.00";
            }
            EXPECT_TRUE(shown) << goal << " among " << seen;
            EXPECT_FALSE(missing) << seen;
        }
    }
    std::string stored(const std::string& type) {
        auto a = demo->database().one(
            "SELECT a.goal, a.note, a.start, a.end FROM accounts a JOIN players p ON p.id = a.player_id "
            "WHERE "
            "p.playername = 'Maya' AND a.type = ?",
            {type}, "no account");
        return a["goal"] + " " + a["note"] + " " + a["start"] + " " + a["end"];
    }
};

}  // namespace

TEST_F(DemoLinkedGoal, TheGoalShowsEverywhereBeforeAndAfterTheLinkAndItsLaterSave) {
    const std::string seeded = stored("Savings");
    ASSERT_EQ(seeded.substr(0, 13), "50.00 Saving ");
    expectGoalShown("$50.00");

    linkMaya(0);
    EXPECT_EQ(stored("Sync"), seeded) << "the linked account carries the goal, its name and its dates";
    expectGoalShown("$50.00");

    // The goal screen's save: to the linked account with the link switch on, to savings with it off.
    // Either reaches the linked account; the app's model takes a save to savings at its next load of
    // the family (its own record of the linked account is not the one that save answers for).
    const std::string today = demo->today(), yearEnd = today.substr(0, 4) + "-12-31";
    for (const auto& [word, goal] : {std::pair{"Sync", "60.00"}, std::pair{"Savings", "75.00"}}) {
        SCOPED_TRACE(word);
        dm->queueDataAction(DM_ACTION(updateAccount), {"Maya", word, "", goal, "Saving", today, yearEnd}, 1);
        ASSERT_TRUE(settle(30.0));
        EXPECT_EQ(stored("Sync"), std::string(goal) + " Saving " + today + " " + yearEnd);
        EXPECT_EQ(stored("Savings"), stored("Sync"));
        if (std::string(word) == "Savings") {
            dm->queueDataAction(DM_ACTION(loadPlayersForUser), {}, 1);
            ASSERT_TRUE(settle(30.0));
        }
        expectGoalShown(std::string("$") + goal);
    }
}
