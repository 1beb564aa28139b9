// The press-and-hold button: repeats on frame time, shares its touches with what lies behind, and
// never keeps firing once the finger that held it is gone.
#include <gtest/gtest.h>

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/RepeaterButton.h"

namespace {

using engine::Node;

// Each button built by make() adds to the one `calls` counter through its callback. Repeats and
// the call on release land in the same counter, so the expected totals are their sum.
class RepeaterTest : public testkit::WidgetTest {
  protected:
    // Without a parent the button goes straight under the scene. At 80 by 80 it reaches 40 points
    // each way, which the offsets given to at() rely on.
    std::shared_ptr<RepeaterButton> make(Node* parent = nullptr) {
        auto b = RepeaterButton::create("GreenCheckMark.png", "AlertIcon.png", [this](Node*) { ++calls; });
        EXPECT_NE(b, nullptr);
        b->setButtonSize({80, 80});
        b->setPosition(540, 960);
        (parent ? parent : scene.get())->addChild(b);
        return b;
    }
    int calls = 0;
};

TEST_F(RepeaterTest, HoldsRepeatEveryFifthOfASecondAndCallOnceMoreOnRelease) {
    auto b = make();
    // The repeats fall at 0.2 and 0.4 seconds and the release adds the third call. The sound
    // belongs to the press, so it is listed once for three calls.
    EXPECT_TRUE(touch.hold(at(*b, 0, 0), driver, 0.5));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"menuclickv3.mp3"});

    // A hold shorter than 0.2 seconds gives the release call alone. It also shows that timing
    // starts afresh: the 0.1 seconds left from the first hold plus 0.15 would otherwise have
    // reached a repeat and made the count 2.
    calls = 0;
    touch.hold(at(*b, 0, 0), driver, 0.15);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->getIsTouching());
    driver.seconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(RepeaterTest, AReleaseFarOffStillEndsTheHoldWithItsCall) {
    auto b = make();
    touch.begin(at(*b, 0, 0));
    touch.drag(at(*b, 600, 600), 5, &driver);
    touch.end();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->getIsTouching());
    EXPECT_FALSE(touch.tap(at(*b, 41, 0)));
}

TEST_F(RepeaterTest, OnASwallowingPanelItPressesAndThePanelStillGetsTheTouch) {
    auto panel = Node::create();
    panel->setContentSize({1080, 1920});
    scene->addChild(panel);
    int panelBegins = 0, panelEnds = 0;
    auto swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++panelBegins > 0; };
    swallow->onTouchEnded = [&](engine::Touch*, engine::Event*) { ++panelEnds; };
    panel->getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, panel.get());
    auto b = make(panel.get());
    touch.begin(at(*b, 0, 0));
    EXPECT_TRUE(b->getIsTouching());
    // One repeat at 0.2 seconds plus the release makes two calls.
    driver.seconds(0.25);
    touch.end();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(panelBegins, 1);
    EXPECT_EQ(panelEnds, 1);
}

TEST_F(RepeaterTest, OnlyTheFirstNewTouchOfAnEventInItsAreaPresses) {
    auto b = make();
    // Touch 1 lands outside; 2 and 3 are both inside, and 2 comes first in the event, so 2 owns
    // the press and only its end releases the button.
    touch.beginTogether({{1, at(*b, 300, 0)}, {2, at(*b, 10, 0)}, {3, at(*b, -10, 0)}});
    EXPECT_TRUE(b->getIsTouching());
    touch.end(3);
    EXPECT_EQ(calls, 0);  // not the touch that pressed
    EXPECT_TRUE(b->getIsTouching());
    touch.end(1);
    touch.end(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->getIsTouching());
}

TEST_F(RepeaterTest, TheHoldEndsWithItsTouchWhateverHappened) {
    struct Case {
        const char* what;
        std::function<void(RepeaterButton&, Node& parent)> before;  // just before the release
        bool cancel;
    };
    const Case cases[] = {
        {"released while hidden", [](RepeaterButton& b, Node&) { b.setVisible(false); }, false},
        {"released while the parent is hidden", [](RepeaterButton&, Node& p) { p.setVisible(false); }, false},
        {"released while a picker is open", [](RepeaterButton&, Node&) { SceneManager::setPickerOpen(true); },
         false},
        {"cancelled", [](RepeaterButton&, Node&) {}, true},
        {"left the scene", [](RepeaterButton& b, Node&) { b.removeFromParentAndCleanup(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = Node::create();
        scene->addChild(parent);
        auto b = make(parent.get());
        calls = 0;
        touch.begin(at(*b, 0, 0));
        driver.seconds(0.25);
        EXPECT_EQ(calls, 1);
        c.before(*b, *parent);
        if (c.cancel)
            touch.cancel();
        else
            touch.end();
        // The picker flag is static state, so it is lowered before the next case; left up, it
        // would carry over from the picker case into the later ones.
        SceneManager::setPickerOpen(false);
        EXPECT_FALSE(b->getIsTouching());
        driver.seconds(1.0);
        EXPECT_EQ(calls, 1);  // no final call, and no more repeats
        parent->removeFromParent();
    }
}

TEST_F(RepeaterTest, ReAddedAfterLeavingItPressesAgain) {
    auto b = make();
    touch.begin(at(*b, 0, 0));
    b->removeFromParentAndCleanup(true);
    touch.end();
    scene->addChild(b);
    // The removal cut the earlier hold off before any repeat. This one lasts 0.1 seconds, too
    // short to repeat, so the single call is its release.
    EXPECT_TRUE(touch.hold(at(*b, 0, 0), driver, 0.1));
    EXPECT_EQ(calls, 1);
}

}  // namespace
