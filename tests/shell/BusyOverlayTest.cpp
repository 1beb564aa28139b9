// The busy overlay (wheel, clock, text panel, touches, busy flag) and the data manager's busy layer
// and bank-wait pop-up on the shell's real widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/LoadingBar.h"
#include "core/UITools.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SnoutlyClock.h"
#include "shell/SnoutlyThinkerWheel.h"
#include "support/SceneTree.h"
#include "support/ShellFixture.h"
#include "support/TouchInjector.h"
#include "ui/dialogs/BankThinkerPUB.h"

namespace {

// The wheel turns by an action on its sprite while the clock runs by a scheduled update, so each
// needs its own probe.
bool wheelTurning(SnoutlyThinkerLayer& layer) {
    return layer.getWheel()->getWheelSprite()->getNumberOfRunningActions() > 0;
}
bool clockTicking(SnoutlyThinkerLayer& layer) {
    return layer.getClock()->isUpdateScheduled();
}

// A whole-window button under the overlays: counts the touches that reach it.
class Button : public engine::Node {
  public:
    int touches = 0;
    bool init() override {
        setContentSize(engine::Director::getInstance()->getWinSize());
        auto listener = engine::EventListenerTouchOneByOne::create();
        // Swallowing and returning true make the button claim a touch. The listener follows the
        // scene graph, so a node drawn above the button is asked first and can keep the touch from
        // it.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
};

class BusyOverlay : public shellkit::ShellFixture {
  protected:
    // Adds an overlay to the first scene at the shell's own overlay depth; the returned pointer
    // lets a test drive it directly.
    std::shared_ptr<SnoutlyThinkerLayer> addOverlay() {
        auto layer = SnoutlyThinkerLayer::create();
        first->addChild(layer, SceneManager::kThinkerWheelZOrder);
        return layer;
    }
};

// The four flags are filled by position: wheel shown, clock shown, wheel running, clock running. A
// new overlay is "true, false, false, false", a visible wheel that stands still.
struct StyleCase {
    const char* name;
    std::function<void(SnoutlyThinkerLayer&)> act;
    bool wheelShown, clockShown, wheelRuns, clockRuns;
    ThinkerStyle style;
};

// The style decides which of the two is visible and the active flag decides whether that one runs,
// so setting them in either order has to end in the same state.
TEST_F(BusyOverlay, StyleCases) {
    const StyleCase cases[] = {
        {"new", [](SnoutlyThinkerLayer&) {}, true, false, false, false, TS_Wheel},
        {"clock while inactive", [](SnoutlyThinkerLayer& l) { l.setThinkerStyle(TS_Clock); }, false, true,
         false, false, TS_Clock},
        {"clock, then active",
         [](SnoutlyThinkerLayer& l) {
             l.setThinkerStyle(TS_Clock);
             l.setAnimationActive(true);
         },
         false, true, false, true, TS_Clock},
        {"active wheel", [](SnoutlyThinkerLayer& l) { l.setAnimationActive(true); }, true, false, true, false,
         TS_Wheel},
        {"active, then clock",
         [](SnoutlyThinkerLayer& l) {
             // Changing the style of an active overlay has to stop the wheel and start the clock;
             // the hidden one must not go on running.
             l.setAnimationActive(true);
             l.setThinkerStyle(TS_Clock);
         },
         false, true, false, true, TS_Clock},
        {"the pop-up style changes nothing", [](SnoutlyThinkerLayer& l) { l.setThinkerStyle(TS_BankPopUp); },
         true, false, false, false, TS_Wheel},
        {"the same style again leaves hand-made changes",
         [](SnoutlyThinkerLayer& l) {
             // Setting the current style again returns without touching anything, so the clock
             // made visible by hand stays visible beside the wheel.
             l.getClock()->setVisible(true);
             l.setThinkerStyle(TS_Wheel);
         },
         true, true, false, false, TS_Wheel},
        {"stopped again",
         [](SnoutlyThinkerLayer& l) {
             l.setAnimationActive(true);
             l.setAnimationActive(false);
         },
         true, false, false, false, TS_Wheel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new overlay and removes it at the end, so no style or animation carries
        // over to the next.
        auto layer = addOverlay();
        c.act(*layer);
        EXPECT_EQ(layer->getWheel()->isVisible(), c.wheelShown);
        EXPECT_EQ(layer->getClock()->isVisible(), c.clockShown);
        EXPECT_EQ(wheelTurning(*layer), c.wheelRuns);
        EXPECT_EQ(clockTicking(*layer), c.clockRuns);
        EXPECT_EQ(layer->getThinkerStyle(), c.style);
        EXPECT_EQ(layer->getWorkingText(), "Working...");
        layer->removeFromParent();
    }
}

TEST_F(BusyOverlay, ALongerTextGrowsThePanelDownwards) {
    auto layer = addOverlay();
    const float margin = 0.133f * UITools::getScaleScreen().width;
    auto* wheel = layer->getWheel();
    // The wheel's position is its centre, so half its height is added to get the top edge that the
    // panel is measured from.
    const float wheelTop = wheel->getPositionY() + 0.5f * wheel->getContentSize().height;
    layer->setWorkingText("Working...");
    const engine::Rect one = layer->getPanel()->getBoundingBox();
    layer->setWorkingText("Saving one\nSaving two");
    const engine::Rect two = layer->getPanel()->getBoundingBox();
    EXPECT_GT(two.size.height, one.size.height);
    // The y axis points up, so origin plus height is the panel's top. It stays half a margin above
    // the wheel, and the added line moves the bottom edge down instead.
    EXPECT_NEAR(two.origin.y + two.size.height, wheelTop + 0.5f * margin, 0.01f);
    EXPECT_NEAR(two.size.width, one.size.width, 0.01f);
    // Another text with the same number of lines must give the same box, which shows that the
    // panel is measured afresh and does not grow with each call.
    layer->setWorkingText("Saving two\nSaving one");
    const engine::Rect three = layer->getPanel()->getBoundingBox();
    EXPECT_NEAR(three.size.height, two.size.height, 0.01f);
    EXPECT_NEAR(three.origin.y, two.origin.y, 0.01f);
    // Size and bottom edge are reported from the panel's real box; the load bar is placed by these
    // two values, so they have to follow the text.
    EXPECT_EQ(layer->getThinkerSize().height, three.size.height);
    EXPECT_EQ(layer->getBottomOfThinker().y, three.origin.y);
}

TEST_F(BusyOverlay, SixtyMinuteTicksTurnTheHourHandThirtyDegrees) {
    auto clock = SnoutlyClock::create(0.1f);
    first->addChild(clock);
    // One tick is 6 degrees for the minute hand and half a degree for the hour hand, so 60 ticks
    // give 360 and 30. Both hands start at -90, and the angle is not wrapped: the minute hand ends
    // at 270, the hour hand at -60.
    for (int i = 0; i < 60; ++i) {
        clock->tickMinute();
        driver.frame(0.05f);
    }
    driver.seconds(0.1);
    EXPECT_EQ(clock->getHourCount(), 1);
    EXPECT_NEAR(clock->getHourHand()->getRotation(), -90.f + 30.f, 1e-3);
    EXPECT_NEAR(clock->getMinuteHand()->getRotation(), -90.f + 360.f, 1e-3);
    // Stopping leaves the hands; starting goes on from there, one step per 0.1 s.
    clock->startAnimation();
    // At one step per 0.1 s this is about three ticks, but the test asks just for more than 60, so
    // it does not depend on how frames fall.
    driver.seconds(0.35);
    clock->stopAnimation();
    const float stoppedAt = clock->getMinuteHand()->getRotation();
    const int ticks = clock->getMinuteCount();
    EXPECT_GT(ticks, 60);
    // A clock still running would add about five ticks in this time, so equal counts and angles
    // prove that it stopped.
    driver.seconds(0.5);
    EXPECT_EQ(clock->getMinuteCount(), ticks);
    EXPECT_FLOAT_EQ(clock->getMinuteHand()->getRotation(), stoppedAt);
}

TEST_F(BusyOverlay, OverlaysTakeEveryTouchWhileVisible) {
    auto button = engine::createNode<Button>();
    first->addChild(button, 0);
    const engine::Vec2 centre = testkit::TouchInjector::centreOf(*button);
    testkit::TouchInjector touch;

    // Each case shows its overlay in its own way and hands back the node, so one loop can tap,
    // hide and tap again for all of them.
    struct Case {
        const char* name;
        std::function<engine::Node*()> show;  // shows an overlay and returns it
    };
    // Hidden from the start, otherwise this layer would take the touches in the cases meant for
    // the other overlays.
    auto layer = addOverlay();
    layer->setVisible(false);
    auto popUp = BankThinkerPUB::create();
    first->addChild(popUp, 5);
    const Case cases[] = {
        {"shell overlay, still",
         [&]() -> engine::Node* {
             layer->setVisible(true);
             return layer.get();
         }},
        {"shell overlay, animated",
         [&]() -> engine::Node* {
             layer->setVisible(true);
             layer->setAnimationActive(true);
             return layer.get();
         }},
        {"the data manager's layer",
         [&]() -> engine::Node* {
             // The manager makes its layer itself, so the node is searched for below the manager
             // after it has been shown.
             dm->showThinkerWithText("Working...");
             return testkit::findFirst<SnoutlyThinkerLayer>(*dm);
         }},
        {"the bank-wait pop-up",
         [&]() -> engine::Node* {
             popUp->popIn();
             return popUp.get();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter starts from zero in each case, so the second tap must bring it to exactly 1.
        button->touches = 0;
        engine::Node* shown = c.show();
        driver.frames(2);
        touch.tap(centre);
        EXPECT_EQ(button->touches, 0) << "the dimmed screen gets nothing";
        EXPECT_TRUE(SceneManager::getThinkerOpen());
        // Plain hiding has to be enough, even for a layer whose animation is still active: touch
        // blocking and the busy flag both follow visibility.
        shown->setVisible(false);
        touch.tap(centre);
        EXPECT_EQ(button->touches, 1) << "hidden, the overlay lets the touch through";
        EXPECT_FALSE(SceneManager::getThinkerOpen());
    }
}

TEST_F(BusyOverlay, TheBusyFlagFollowsEveryOverlayNotTheLastOne) {
    dm->showThinkerWithText("Working...");
    ASSERT_TRUE(SceneManager::getThinkerOpen());
    // A switch puts a hidden overlay into the new scene: the manager's layer still shows.
    registerAllScreens();
    // A flag that merely copied the newest overlay would turn false here, because the one that
    // comes with the new scene is hidden.
    SceneManager::runParentHome();
    EXPECT_TRUE(SceneManager::getThinkerOpen());
    auto shell = addOverlay();
    shell->setVisible(true);
    dm->hideThinker();
    EXPECT_TRUE(SceneManager::getThinkerOpen()) << "the shell's own still shows";
    // This hides the overlay and stops its animation, and with no other overlay showing the flag
    // finally drops.
    shell->destroyThinkerWheel(0);
    EXPECT_FALSE(SceneManager::getThinkerOpen());
    EXPECT_FALSE(shell->isAnimationActive());
}

TEST_F(BusyOverlay, TheShellShowsItsOverlayOnlyWhenTheDataManagerIsIdle) {
    SceneManager::runThinkerWheelIndefWText("Saving...");
    // The cast gives null both when no child has the name and when it is of another type, so the
    // assertion below covers both.
    auto* layer = dynamic_cast<SnoutlyThinkerLayer*>(first->getChildByName(SceneManager::kThinkerWheelName));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->isAnimationActive());
    EXPECT_EQ(layer->getWorkingText(), "Saving...");
    EXPECT_EQ(layer->getLocalZOrder(), 1000);
    // Far longer than any wait in this test, to show that the indefinite form has no timer of its
    // own.
    driver.seconds(5);
    EXPECT_TRUE(layer->isVisible()) << "until the screen is replaced";
    layer->destroyThinkerWheel(0);

    SceneManager::runThinkerWheelFor(1.5f);
    EXPECT_TRUE(layer->isVisible()) << "the same overlay, shown again";
    // The timed form sets the default text again; "Saving..." from the earlier call must not
    // remain.
    EXPECT_EQ(layer->getWorkingText(), "Working...");
    // Measured on both sides of the 1.5 s: still visible after 1.4 s, gone after 1.4 + 0.2 = 1.6
    // s.
    driver.seconds(1.4);
    EXPECT_TRUE(layer->isVisible());
    driver.seconds(0.2);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(SceneManager::getThinkerOpen());

    // With work held in the data manager, the timed and the indefinite call both leave the shell's
    // overlay hidden, so two indicators do not appear on top of each other.
    holdDataManager(2);
    SceneManager::runThinkerWheelFor(1.f);
    SceneManager::runThinkerWheelIndefWText("Saving...");
    EXPECT_FALSE(layer->isVisible()) << "the data manager has work: it shows its own";
}

// The data manager's indicator on the real layer and pop-up.
class ManagerIndicator : public shellkit::ShellFixture {
  protected:
    // The manager's own layer and load bar, as they float over the screen.
    SnoutlyThinkerLayer& layer() { return *testkit::findFirst<SnoutlyThinkerLayer>(*dm); }
    // Returns a pointer, unlike layer(), because the search can come back empty; the test asks for
    // the bar after showLoadBar().
    LoadingBar* loadBar() { return testkit::findFirst<LoadingBar>(*dm); }
};

TEST_F(ManagerIndicator, AForegroundActionWithTheIndicatorShowsTheLayerAnimated) {
    datakit::ScriptedAction texted("texted", {datakit::Outcome{}});
    holdDataManager(1);
    dm->setThinkerText("Logging in...");
    // The manager shows and hides its indicator during this pass, so it has to be called once
    // after the work is held and once more after it is released.
    dm->checkState(0.f);
    EXPECT_TRUE(layer().isVisible());
    EXPECT_TRUE(layer().isAnimationActive());
    EXPECT_TRUE(wheelTurning(layer()));
    EXPECT_EQ(layer().getWorkingText(), "Logging in...");
    // The parent tells whose layer this is: the manager's own, not the one the shell adds to a
    // scene.
    EXPECT_EQ(layer().getParent(), dm.get());
    releaseDataManager();
    dm->checkState(0.f);
    EXPECT_FALSE(layer().isVisible());
    EXPECT_FALSE(SceneManager::getThinkerOpen());
}

TEST_F(ManagerIndicator, APlainForegroundActionShowsNothing) {
    // The value is 0 where the test above passes 1; that is the difference between silent work and
    // work with an indicator.
    holdDataManager(0);
    dm->checkState(0.f);
    EXPECT_FALSE(layer().isVisible());
}

TEST_F(ManagerIndicator, ThePopUpStylePopsTheBankWaitInAndOut) {
    dm->checkState(0.f);  // the first update makes the pop-up
    auto* popUp = testkit::findFirst<BankThinkerPUB>(*dm);
    ASSERT_TRUE(popUp);
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(popUp->getTitleLabel()->getString(), "Waiting on Ostrander Federal Credit Union");
    // The style has to be set before the show call, which then picks the pop-up and leaves the
    // layer hidden.
    dm->setThinkerStyle(TS_BankPopUp);
    dm->showThinkerWithText("Waiting...");
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_FALSE(layer().isVisible());
    // Calling the update by hand with exactly one pip interval advances one step without depending
    // on frame times.
    popUp->update(BankThinkerPUB::kPipSeconds);
    EXPECT_EQ(popUp->getPipStep(), 1) << "its pips light in turn";
    // The same action failing: both are gone before the screen shows the error.
    datakit::ScriptedAction failing("failing", {datakit::failure("Nope")});
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    dm->queueDataAction(failing.item(0));
    // The manager reaches its error state within two passes. The third one takes the indicator
    // down, and the 0.3 s after it let the pop-up finish its way out before visibility is read.
    dm->checkState(0.f);
    dm->checkState(0.f);
    ASSERT_EQ(dm->getManagerState(), DataManager::kError);
    dm->checkState(0.f);
    driver.seconds(0.3);
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_FALSE(layer().isVisible());
    EXPECT_FALSE(SceneManager::getThinkerOpen());
}

TEST_F(ManagerIndicator, TheLoadBarStaysUpUnderThePanelUntilTheQueueEmpties) {
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    dm->showLoadBar();
    auto* bar = loadBar();
    ASSERT_TRUE(bar);
    // The bar shares the panel's width and left edge, and its top may touch the panel's bottom but
    // not rise above it; the small tolerance absorbs rounding.
    EXPECT_NEAR(bar->getBoundingBox().size.width, layer().getThinkerSize().width, 0.01f);
    EXPECT_NEAR(bar->getBoundingBox().origin.x, layer().getBottomOfThinker().x, 0.01f);
    EXPECT_LT(bar->getBoundingBox().origin.y + bar->getBoundingBox().size.height,
              layer().getBottomOfThinker().y + 1e-3f)
        << "under the panel";
    datakit::ScriptedAction one("one"), two("two");
    dm->queueDataAction(one.item(1));
    dm->queueDataAction(two.item(1));
    // Two queued actions keep the bar up through two passes; the third finds the queue empty and
    // hides it. Hiding it after each success would make it flicker between actions.
    dm->checkState(0.f);
    EXPECT_TRUE(bar->isVisible());
    dm->checkState(0.f);
    EXPECT_TRUE(bar->isVisible()) << "kept after a single success";
    dm->checkState(0.f);
    EXPECT_FALSE(bar->isVisible()) << "hidden once the queue is empty";
}

}  // namespace
