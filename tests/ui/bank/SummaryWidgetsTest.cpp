// The parent bank's summary card and the "More" row: the columns the card shows with and without bank
// linking, which taps reach its callback, how a long value shrinks, and which touches "More" takes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "api/ALCredentialData.h"
#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "data/DataModel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/ScreenTest.h"
#include "ui/widgets/bank/ListMoreButton.h"
#include "ui/widgets/bank/PBPlayerSummary.h"

using namespace engine;

namespace {

// Builds parent bank cards and "More" rows in an empty scene and checks their labels, layout and
// touch handling. Whether bank linking is in use depends on a global switch and on the credentials
// in the data model, so a test sets both through linking() before it calls card(). Players carry
// separate savings and sync accounts with different balances, so the figure shown tells which
// account the card read. Taps go through the touch injector in world coordinates, and the card's
// callback only counts them in `taps`.
std::shared_ptr<AccountData> account(const std::string& balance, const std::string& goal) {
    auto a = std::make_shared<AccountData>();
    a->balance = balance;
    a->goal = goal;
    return a;
}

class SummaryWidgetsTest : public testkit::ScreenTest {
  protected:
    // The linking switch is a global that outlives the fixture, so it is turned off before each
    // test as well as after it.
    void SetUp() override {
        ScreenTest::SetUp();
        scene = driver.runEmptyScene();
        GlobalConfigs::SYNC_ENABLED = false;
    }
    void TearDown() override {
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    // The credentials are cleared first so that repeated calls do not pile up. One blank record is
    // enough, since the tests need only the presence of a credential.
    void linking(bool sync, bool credentials) {
        GlobalConfigs::SYNC_ENABLED = sync;
        dm->apply([&](DataModel& m) {
            m.credentials.clear();
            if (credentials)
                m.credentials.push_back(std::make_shared<ALCredentialData>());
        });
    }
    // Uses EXPECT_TRUE because a fatal gtest assertion cannot be used in a function that returns a
    // value. A failed create therefore skips the placing and hands null to the caller, which
    // asserts on it.
    std::shared_ptr<PBPlayerSummary> card(std::shared_ptr<PlayerData> player, Size size = {500, 100}) {
        auto c = PBPlayerSummary::create(size, std::move(player), [this](Node*) { ++taps; });
        EXPECT_TRUE(c);
        if (c) {
            c->setPosition(20, 400);
            scene->addChild(c);
        }
        return c;
    }
    // Gives null when the child is missing or is not a Label.
    static Label* label(Node& column, const char* name) {
        return dynamic_cast<Label*>(column.getChildByName(name));
    }
    std::shared_ptr<PlayerData> saver(const std::string& syncname = "") {
        auto p = datakit::makePlayer("3", "Ada");
        p->savingsAccount = account("12.50", "40.00");
        p->syncAccount = account("99.10", "");
        p->syncname = syncname;
        return p;
    }

    std::shared_ptr<Scene> scene;
    int taps = 0;
};

// The third column needs both the switch and a credential; either one alone leaves two. Dividers
// stand between columns, so there is one fewer, and with two columns on a 500 wide card the single
// divider falls at 250.
TEST_F(SummaryWidgetsTest, ThreeColumnsOnlyWhileLinkingIsInUse) {
    const struct {
        bool sync, credentials;
        size_t columns;
    } cases[] = {{true, true, 3}, {true, false, 2}, {false, true, 2}, {false, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sync " << c.sync << " credentials " << c.credentials);
        linking(c.sync, c.credentials);
        auto summary = card(saver());
        ASSERT_TRUE(summary);
        ASSERT_EQ(summary->getColumns().size(), c.columns);
        EXPECT_EQ(summary->getDividers().size(), c.columns - 1);
        auto& goal = *summary->getColumns()[0];
        EXPECT_EQ(label(goal, "captionLabel")->getString(), "Goal");
        // The goal of "40.00" is shown without its cents, while the balance of 12.50 keeps them.
        EXPECT_EQ(label(goal, "valueLabel")->getString(), "$40");
        EXPECT_EQ(label(*summary->getColumns()[1], "valueLabel")->getString(), "$12.50");
        if (c.columns == 3) {
            auto& linked = *summary->getColumns()[2];
            EXPECT_EQ(label(linked, "captionLabel")->getString(), "No Account");
            EXPECT_EQ(label(linked, "valueLabel")->getString(), "Linked");
            EXPECT_FLOAT_EQ(label(linked, "captionLabel")->getFontSize(), 16.f);
            EXPECT_FLOAT_EQ(summary->getValueFontSize(), 16.f);
        } else {
            EXPECT_FLOAT_EQ(summary->getDividers()[0]->getPositionX(), 250.f);
        }
        summary->removeFromParent();
    }
}

TEST_F(SummaryWidgetsTest, ALinkedPlayerShowsTheSyncAccountAndItsName) {
    linking(true, true);
    auto summary = card(saver("Credit Union Savings"));
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->getColumns().size(), 3u);
    // A sync name makes the card read the sync account, hence 99.10 and not 12.50. That account's
    // goal is an empty string, which is shown as $0.
    EXPECT_EQ(label(*summary->getColumns()[1], "valueLabel")->getString(), "$99.10");
    EXPECT_EQ(label(*summary->getColumns()[0], "valueLabel")->getString(), "$0");
    EXPECT_EQ(label(*summary->getColumns()[2], "captionLabel")->getString(), "Linked Account");
}

TEST_F(SummaryWidgetsTest, AMissingAccountRecordShowsZero) {
    linking(false, false);
    auto none = datakit::makePlayer("4", "Bo");
    auto linkedWithout = datakit::makePlayer("5", "Cy");
    // This player has a sync name but is given only a savings account. Zero in both columns, not
    // 5.00 or 9.00, shows that the card does not fall back to savings, even with linking turned
    // off.
    linkedWithout->syncname = "Bank";
    linkedWithout->savingsAccount = account("5.00", "9.00");
    for (auto& p : {none, linkedWithout}) {
        auto summary = card(p);
        ASSERT_TRUE(summary);
        EXPECT_EQ(label(*summary->getColumns()[0], "valueLabel")->getString(), "$0");
        EXPECT_EQ(label(*summary->getColumns()[1], "valueLabel")->getString(), "$0");
        summary->removeFromParent();
    }
    EXPECT_TRUE(PBPlayerSummary::create({300, 60}, nullptr, nullptr)) << "no player at all";
}

TEST_F(SummaryWidgetsTest, OnlyTheLinkColumnTakesTaps) {
    linking(true, true);
    auto three = card(saver());
    ASSERT_TRUE(three);
    // The last divider is the left edge of the link column. The edge itself counts as inside, 5 to
    // its left does not, and y = 120 lies above the 100 high card.
    const float last = three->getDividers().back()->getPositionX();
    const struct {
        float x, y;
        int taps;
    } cases[] = {{last + 10, 50, 1}, {last, 50, 1}, {last - 5, 50, 0}, {60, 50, 0}, {last + 10, 120, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        taps = 0;
        // The cases are in the card's own coordinates and the card stands at (20, 400), so each
        // point is converted before the touch is sent.
        touch.tap(three->convertToWorldSpace({c.x, c.y}));
        EXPECT_EQ(taps, c.taps);
    }
    // Begun in the column but let go outside it: no call.
    taps = 0;
    touch.begin(three->convertToWorldSpace({last + 10, 50}));
    touch.end(three->convertToWorldSpace({10, 50}));
    EXPECT_EQ(taps, 0);
    three->setVisible(false);
    EXPECT_FALSE(touch.tap(three->convertToWorldSpace({last + 10, 50})));
    EXPECT_EQ(taps, 0);
    three->removeFromParent();

    linking(false, false);
    auto two = card(saver());
    ASSERT_TRUE(two);
    // Without a link column the card takes no touch at any of these points, so tap returns false
    // and the touch is left for whatever lies beneath.
    for (float x : {10.f, 260.f, 499.f}) EXPECT_FALSE(touch.tap(two->convertToWorldSpace({x, 50})));
    EXPECT_EQ(taps, 0);
}

TEST_F(SummaryWidgetsTest, LongValuesShrinkInFivePercentSteps) {
    linking(true, true);
    auto summary = card(saver("The Very Long Name Of A Youth Savings Account At The Credit Union"));
    ASSERT_TRUE(summary);
    auto* value = label(*summary->getColumns()[2], "valueLabel");
    ASSERT_NE(value, nullptr);
    // The font starts at 0.4 of the card's height, which is 40 here, and shrinks by a factor of
    // 0.95 at a time: 38, then 36.1, and so on.
    const float start = 0.4f * 100.f;
    const float ratio = value->getFontSize() / start;
    EXPECT_LT(ratio, 1.f);
    // The size is the start times a whole power of 0.95, and one step larger would not fit.
    const double steps = std::log(double(ratio)) / std::log(0.95);
    // Dividing the logarithms gives the number of shrink steps. A size of 36.1, for example, has
    // the ratio 0.9025 and gives 2; a size that was not reached by whole steps would give a
    // fraction.
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    EXPECT_LE(value->getBoundingBox().size.height, 60.f);
    // The text may use 0.88 of a column, about 146.67 for a third of 500. The extra 0.01 allows
    // for float rounding.
    EXPECT_LE(value->getDimensions().width, 0.88f * 500.f / 3.f + 0.01f);
    // Undoes one shrink step to prove that shrinking stopped at the first size that fits. It
    // changes the label, so it has to come after the other checks on it.
    value->setFontSize(value->getFontSize() / 0.95f);
    EXPECT_GT(value->getBoundingBox().size.height, 60.f);

    // A money value is held to the value font size.
    auto* balance = label(*summary->getColumns()[1], "valueLabel");
    EXPECT_LE(balance->getBoundingBox().size.height, 40.f);
}

TEST_F(SummaryWidgetsTest, MoreTakesTouchesInItsAreaWhileShown) {
    int more = 0;
    auto list = Node::create();
    scene->addChild(list);
    auto button = ListMoreButton::create({200, 60}, [&](Node*) { ++more; });
    ASSERT_TRUE(button);
    // The position is the centre of the button, so the 200 by 60 area covers x from 170 to 370 and
    // y from 270 to 330. The points below lie just inside and just outside it.
    button->setPosition(270, 300);
    list->addChild(button);
    auto* word = dynamic_cast<Label*>(button->getChildByName("moreLabel"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), "More");
    EXPECT_FLOAT_EQ(word->getFontSize(), 0.35f * 60.f);

    EXPECT_TRUE(touch.tap({270, 300}));
    EXPECT_TRUE(touch.tap({175, 275}));
    EXPECT_FALSE(touch.tap({270, 335}));
    EXPECT_FALSE(touch.tap({380, 300}));
    EXPECT_EQ(more, 2);
    touch.begin({270, 300});
    touch.end({270, 400});
    EXPECT_EQ(more, 2) << "let go outside";

    // The parent is hidden here, not the button, so the button has to take its ancestors'
    // visibility into account before it accepts a touch.
    list->setVisible(false);
    EXPECT_FALSE(touch.tap({270, 300}));
    EXPECT_EQ(more, 2);
}

}  // namespace
