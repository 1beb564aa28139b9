// The points label in both forms: the count and its ceiling display, resizing, aligning, the text
// effects, the touch box, and the bank stop's two-line display.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/scene/Action.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/FrameDriver.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// On a 540 x 960 window the design box is 540 x 960: c = 19.2, the count's box 54 wide.
constexpr float kC = 19.2f;
// Both constants hold only for the window size set in SetUp: 54 is a tenth of 540 and 19.2 a
// fiftieth of 960. Change them together with that size.
constexpr float kBox = 54.f;

// Builds a small world for each test: an empty scene on a fixed window, a DataManager installed as
// the shared one, and SceneManager's static state reset on both sides so that no login or player
// leaks between tests.
class PointsLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        // The window size has to be set before a label is created, because the label's default
        // size is checked against it.
        driver.director().setWinSize({540, 960});
        scene = driver.runEmptyScene();
        dm = engine::createNode<DataManager>();
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    }
    void TearDown() override {
        // The shared DataManager is uninstalled here, while the fixture's members are still alive;
        // they are destroyed only after TearDown returns.
        DataManagerTestPeer::install(nullptr);
        SceneManagerTestPeer::reset();
    }
    // Uses EXPECT_TRUE because the fatal ASSERT macros only compile in functions that return void.
    std::shared_ptr<SnoutlyPointsLabel> label(int points) {
        auto l = SnoutlyPointsLabel::create(points);
        EXPECT_TRUE(l);
        scene->addChild(l);
        return l;
    }

    // Members are destroyed in reverse order, so the environment, declared first, outlives the
    // driver, the scene and the DataManager.
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<DataManager> dm;
};

}  // namespace

// One label goes through all the rows in order, so each row also tests the change from the row
// before: 40 comes straight after the ceiling and must bring back the white digits and stop the
// glow copy.
TEST_F(PointsLabelTest, CountsAndTheCeilingAsATable) {
    struct Case {
        // The value passed in, the value kept and the text shown are separate columns because they
        // can differ: 2000000 is kept as 1000000 and shown as "MAX". Counts below ten are padded
        // to two digits, and negative ones are not raised to zero.
        int set;
        int held;
        std::string shown;
        bool max;
    };
    const Case cases[] = {
        {5, 5, "05", false},
        {0, 0, "00", false},
        {100, 100, "100", false},
        {999999, 999999, "999999", false},
        {1000000, 1000000, "MAX", true},
        {2000000, 1000000, "MAX", true},
        {40, 40, "40", false},  // leaving the ceiling
        {-5, -5, "-5", false},
    };
    auto l = label(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        l->setSnoutlyPoints(c.set);
        EXPECT_EQ(l->getSnoutlyPoints(), c.held);
        EXPECT_EQ(l->getCountLabel()->getString(), c.shown);
        EXPECT_EQ(l->getCountLabel()->getTextColor(), c.max ? Color4B(250, 175, 64, 255) : Color4B::white());
        EXPECT_EQ(l->getGlowCopy()->isVisible(), c.max);
        EXPECT_EQ(l->getGlowCopy()->getNumberOfRunningActions(), c.max ? 1u : 0u);
    }
    // A label created at the ceiling must show it at once, without a call to setSnoutlyPoints.
    EXPECT_EQ(label(1000000)->getCountLabel()->getString(), "MAX");
}

// The glow copy lies against the aligned side of the count's box, grows to 1.45 and back in one
// second, and changes sides with the alignment.
TEST_F(PointsLabelTest, TheMaxCopyPulsesAtTheAlignedEdge) {
    auto l = label(GlobalConfigs::MAX_POINTS);
    auto* copy = l->getGlowCopy();
    EXPECT_EQ(copy->getString(), "MAX");
    EXPECT_EQ(copy->getTextColor(), Color4B(250, 175, 64, 200));
    // Half the box less half the copy's width, 27 - width / 2, puts the copy's edge on the box's
    // edge. Aligning left only changes the sign.
    const float offset = 0.5f * kBox - 0.5f * copy->getContentSize().width;
    EXPECT_NEAR(copy->getPositionX(), offset, 0.01);
    driver.seconds(0.5);
    EXPECT_NEAR(copy->getScale(), 1.45f, 0.001);
    driver.seconds(0.5);
    EXPECT_NEAR(copy->getScale(), 1.0f, 0.001);
    l->alignLeft();
    EXPECT_NEAR(copy->getPositionX(), -offset, 0.01);
    EXPECT_EQ(copy->getNumberOfRunningActions(), 1u);  // redone, not stacked

    // Saving at the ceiling saves the ceiling.
    SceneManager::setCurrentPlayer(std::make_shared<PlayerData>());
    // The player's name is the first parameter of the queued save, so a current player has to
    // exist before saveSnoutlyPoints is called.
    SceneManager::getCurrentPlayer()->playername = "Amy";
    l->setSnoutlyPoints(2000000);
    l->saveSnoutlyPoints();
    auto queue = dm->getActionQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].params,
              (std::vector<std::string>{"Amy", "SnoutlyPoints", "SnoutlyPoints", "1000000"}));
    EXPECT_EQ(queue[0].priority, 2);
}

// The coin stands on the side the count is aligned to, and its anchor lies on the edge facing the
// count, so its position is that inner edge.
TEST_F(PointsLabelTest, CreationResizingAndAligningPlaceTheCoin) {
    auto l = label(7);
    auto* coin = l->getCoin();
    // The whole label is the count's box plus two heights: 54 + 2 x 19.2 = 92.4.
    EXPECT_NEAR(l->getContentSize().width, kBox + 2 * kC, 0.001);
    EXPECT_NEAR(l->getContentSize().height, kC, 0.001);
    EXPECT_NEAR(coin->getBoundingBox().size.height, kC, 0.01);
    // The gap is a tenth of the height: 1.92 + 27 = 28.92 from the middle of the count's box.
    EXPECT_NEAR(coin->getPositionX(), 0.1f * kC + 0.5f * kBox, 0.01);
    EXPECT_EQ(coin->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_TRUE(l->getCountLabel()->isOutlineEnabled());
    EXPECT_EQ(l->getCountLabel()->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);

    l->setSPSize({80, 30});
    EXPECT_EQ(l->getContentSize(), engine::Size(80 + 60, 30));
    // Half of 80 plus the gap of 0.1 x 30 gives 43.
    EXPECT_NEAR(coin->getPositionX(), 40 + 3, 0.01);
    EXPECT_NEAR(coin->getBoundingBox().size.height, 30, 0.01);
    EXPECT_EQ(l->getCountLabel()->getFontSize(), 30.f);

    // Width 0 fits the box to the text.
    l->setSPSize({0, 30});
    const float text = l->getCountLabel()->getContentSize().width;
    // These bounds show that the box was really measured from the text: it is neither empty nor
    // still the 80 of the call before.
    EXPECT_GT(text, 10.f);
    EXPECT_LT(text, 80.f);
    EXPECT_NEAR(l->getContentSize().width, text + 60, 0.01);
    EXPECT_NEAR(coin->getPositionX(), 0.5f * text + 3, 0.01);

    l->alignLeft();
    EXPECT_EQ(l->getAlignment(), "LEFT");
    EXPECT_EQ(coin->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_NEAR(coin->getPositionX(), -0.5f * text, 0.01);  // no gap after an align
    l->setSPSize({80, 30});
    // Resizing puts the gap back and keeps the left alignment, hence -(40 + 3). The align call
    // after it drops the gap again and leaves 40.
    EXPECT_NEAR(coin->getPositionX(), -43, 0.01);
    l->alignRight();
    EXPECT_EQ(coin->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_NEAR(coin->getPositionX(), 40, 0.01);

    l->setFontColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(l->getCountLabel()->getColor(), engine::Color3B(1, 2, 3));
}

// The outline and the glow are separate effects of the count. enableAchievementGlow sets the glow,
// and disableGlow has to clear both. The first call removes the outline a new label already has,
// so that enableGlow has something to prove.
TEST_F(PointsLabelTest, GlowCallsSetAndClearTheCountsEffects) {
    auto l = label(7);
    auto* count = l->getCountLabel();
    l->disableGlow();
    EXPECT_FALSE(count->isOutlineEnabled());
    l->enableGlow();
    EXPECT_TRUE(count->isOutlineEnabled());
    EXPECT_EQ(count->getOutlineColor(), Color4B(0, 0, 0, 200));
    EXPECT_EQ(count->getOutlineWidth(), 1);
    l->enableAchievementGlow(Color4B(255, 215, 0, 180));
    EXPECT_TRUE(count->isGlowEnabled());
    EXPECT_EQ(count->getGlowColor(), Color4B(255, 215, 0, 180));
    l->disableGlow();
    EXPECT_FALSE(count->isOutlineEnabled());
    EXPECT_FALSE(count->isGlowEnabled());
}

// The touch box starts at the label's position and extends right when aligned right, left when
// aligned left. For the label at (200, 300), 92.4 by 19.2, that is x from 200 to 292.4 or from
// 107.6 to 200, and y from 300 to 319.2.
TEST_F(PointsLabelTest, TouchBoxesFollowTheAlignment) {
    auto l = label(7);
    l->setPosition(200, 300);
    const engine::Size s = l->getContentSize();
    int calls = 0;
    engine::Node* sender = nullptr;
    EXPECT_FALSE(touch.tap({200 + s.width / 2, 300 + s.height / 2}));  // touch is off at first
    l->enableTouchWithFunction([&](engine::Node* n) {
        ++calls;
        sender = n;
    });
    EXPECT_TRUE(l->getTouchEnabled());
    // Counted after the first enable, so that a second enable can be shown to add no listener.
    const size_t listeners = driver.director().getEventDispatcher().getListenerCount();
    struct Case {
        bool left;
        Vec2 at;
        bool taken;
    };
    const Case cases[] = {
        {false, {200 + s.width / 2, 300 + s.height / 2}, true},
        {false, {200 + s.width - 0.5f, 300.5f}, true},
        {false, {199.5f, 300 + s.height / 2}, false},
        {false, {200 + s.width + 0.5f, 300 + s.height / 2}, false},
        {false, {200 + s.width / 2, 299.5f}, false},
        {true, {200 - s.width / 2, 300 + s.height / 2}, true},
        {true, {200.5f, 300 + s.height / 2}, false},
        {true, {200 - s.width - 0.5f, 300 + s.height / 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.at.x << "," << c.at.y);
        c.left ? l->alignLeft() : l->alignRight();
        calls = 0;
        EXPECT_EQ(touch.tap(c.at), c.taken);
        EXPECT_EQ(calls, c.taken ? 1 : 0);
        // A tap starts a pulse of one second; this lets it finish before the next row.
        driver.seconds(1.0);
    }
    EXPECT_EQ(sender, l.get());

    // A tap pulses the count and the coin, which come back to their size.
    l->alignRight();
    // The coin is scaled to fit the label's height, so its resting scale need not be 1 and is
    // noted before the tap.
    const float coinScale = l->getCoin()->getScale();
    touch.tap({200 + s.width / 2, 300 + s.height / 2});
    driver.seconds(0.5);
    EXPECT_NEAR(l->getCountLabel()->getScale(), 1.25f, 0.001);
    driver.seconds(0.5);
    EXPECT_NEAR(l->getCountLabel()->getScale(), 1.0f, 0.001);
    EXPECT_NEAR(l->getCoin()->getScale(), coinScale, 0.0001);

    // A second enable replaces the callback and keeps the one listener.
    int other = 0;
    l->enableTouchWithFunction([&](engine::Node*) { ++other; });
    EXPECT_EQ(driver.director().getEventDispatcher().getListenerCount(), listeners);
    calls = 0;
    touch.tap({200 + s.width / 2, 300 + s.height / 2});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other, 1);

    l->disableTouch();
    EXPECT_FALSE(l->getTouchEnabled());
    EXPECT_FALSE(touch.tap({200 + s.width / 2, 300 + s.height / 2}));
    l->enableTouchWithFunction(nullptr);  // no callback: refused
    EXPECT_FALSE(touch.tap({200 + s.width / 2, 300 + s.height / 2}));

    // Inside a moved holder the box moves with it; a hidden label takes nothing.
    auto holder = engine::Node::create();
    holder->setPosition(100, 100);
    scene->addChild(holder);
    auto inner = SnoutlyPointsLabel::create(3);
    inner->setPosition(10, 10);
    holder->addChild(inner);
    int innerCalls = 0;
    inner->enableTouchWithFunction([&](engine::Node*) { ++innerCalls; });
    // The holder's 100 and the label's 10 add up to 110, so the box is tested in window
    // coordinates. The next tap, at the place the label would have without its holder, has to
    // miss.
    EXPECT_TRUE(touch.tap({110 + s.width / 2, 110 + s.height / 2}));
    EXPECT_FALSE(touch.tap({10 + s.width / 2, 10 + s.height / 2}));
    inner->setVisible(false);
    EXPECT_FALSE(touch.tap({110 + s.width / 2, 110 + s.height / 2}));
    EXPECT_EQ(innerCalls, 1);
}

// This form shows the total beside an icon for the kind of institution, and a second row with a
// coin only when there is interest. The rows also check that the overall width follows the last
// row present.
TEST_F(PointsLabelTest, TheBankFormShowsTotalAndInterestRows) {
    const float F = 0.035f * 960;
    const float H = 960;
    auto& frames = engine::SpriteFrameCache::getInstance();
    struct Case {
        int interest, total;
        bool creditUnion;
    };
    // The row with the bank login comes last because the login stays set for later passes, while
    // the first two rely on none being set.
    for (const Case& c : {Case{0, 132, true}, Case{12, 132, true}, Case{12, 132, false}}) {
        SCOPED_TRACE(testing::Message() << c.interest << " " << c.creditUnion);
        if (!c.creditUnion) {
            auto login = std::make_shared<LoginData>();
            login->ownertype = "Bank";
            SceneManager::setCurrentLogin(login);
            SceneManager::noteSceneRunning(true);
        }
        auto bank = SnoutlyPointsLabel::create(c.interest, c.total);
        ASSERT_TRUE(bank);
        std::vector<engine::Label*> labels;
        // Collects the labels in child order, which puts the total first and the interest, if
        // there is one, second.
        for (const auto& child : bank->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child.get()))
                labels.push_back(l);
        ASSERT_EQ(labels.size(), c.interest > 0 ? 2u : 1u);
        EXPECT_EQ(labels[0]->getString(), "132");
        EXPECT_EQ(labels[0]->getFontSize(), F);
        EXPECT_EQ(labels[0]->getTextColor(), Color4B::black());
        auto* icon = bank->getChildByName<engine::Sprite>("Sprite1");
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->isFrameDisplayed(
            frames.getSpriteFrameByName(c.creditUnion ? "DDCreditUnionTiny.png" : "DDBankTiny.png")));
        EXPECT_NEAR(icon->getBoundingBox().size.height, labels[0]->getContentSize().height, 0.01);
        const float iw = icon->getContentSize().width;
        EXPECT_NEAR(icon->getPositionX(),
                    -0.5f * labels[0]->getContentSize().width - 0.65f * iw * icon->getScale(), 0.01);
        auto* coin = bank->getChildByName<engine::Sprite>("Sprite2");
        EXPECT_EQ(coin != nullptr, c.interest > 0);
        // With interest, the width is measured on the coin and the interest text; without it,
        // labels.back() is the total itself and the icon stands in for the coin.
        const engine::Label* row = labels.back();
        const engine::Sprite* rowIcon = coin ? coin : icon;
        if (coin) {
            EXPECT_EQ(row->getString(), "12 in interest!");
            // F is 0.035 x 960 = 33.6, so the interest row is 20.16 high in type, and both its
            // parts stand 0.06 x 960 = 57.6 up.
            EXPECT_NEAR(row->getFontSize(), 0.6f * F, 0.01);
            EXPECT_NEAR(row->getPositionY(), 0.06f * H, 0.01);
            EXPECT_NEAR(coin->getPositionY(), 0.06f * H, 0.01);
            EXPECT_TRUE(coin->isFrameDisplayed(frames.getSpriteFrameByName("DDSnoutlyCoin8.png")));
        }
        const float rw = rowIcon->getContentSize().width;
        // The first term uses the icon's scaled width and the second half its unscaled width, so
        // the two cannot be merged into one factor.
        EXPECT_NEAR(bank->getContentSize().width,
                    rw * rowIcon->getScale() + 0.5f * rw + row->getContentSize().width, 0.01);
        EXPECT_NEAR(bank->getContentSize().height, 0.1f * H, 0.01);
        // The bank form has no count: the points calls leave it alone.
        bank->setSnoutlyPoints(5);
        bank->setSPSize({10, 10});
        // The count label is null in this form, so setSnoutlyPoints and setSPSize have to cope
        // without one.
        EXPECT_EQ(bank->getCountLabel(), nullptr);
    }
}
