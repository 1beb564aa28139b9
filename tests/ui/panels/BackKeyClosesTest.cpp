// The back key on what a person opens over a screen: each kind of panel, box, sheet, tip and picker
// closes on it, and the screen behind does not hear that press; it hears the next one, once nothing
// is open. With two open, the one in front closes first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "support/ShellFlags.h"
#include "support/WidgetTest.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/notices/TipSlideoutBox.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/overlays/sheets/FoldOutOverlay.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

namespace {

using engine::Size;
using engine::Vec2;

// One kind of thing a person opens: it is made, added to the scene and opened; `open` says whether it
// still is.
struct Opened {
    // Kept so that the test can take the thing off the scene when it is done with it.
    std::shared_ptr<engine::Node> node;
    // A function and not a stored flag, because the answer is asked for again after each press of
    // the key.
    std::function<bool()> open;
};

// One row of the table: `what` names the kind in failure messages, and `make` opens a fresh one in
// the given scene.
struct Kind {
    const char* what;
    std::function<Opened(engine::Node& scene)> make;
};

// The order counts: TheFrontMostClosesFirst picks the panel as entry 0 and the tip as entry 5, so
// a new kind belongs at the end.
const Kind kKinds[] = {
    {"a slide-in panel",
     [](engine::Node& scene) {
         auto p = OverlayBox::create(Size(900, 1000));
         p->setPosition(540, 200);
         scene.addChild(p, 15);
         p->slideOut();
         // The captured pointer shares ownership, so the state can still be read after the panel
         // has left the scene.
         return Opened{p, [p] { return p->getIsOut(); }};
     }},
    {"a question panel closed only by its buttons",
     [](engine::Node& scene) {
         auto p = ConfirmationOverlayBox::create(Size(900, 1000), "Confirm Action", "Logging out", "Log Out",
                                                 "Cancel", {246, 146, 30}, [](GenericButton*) {});
         // With its touches off, the panel leaves the back key as a way to close it besides its
         // buttons.
         p->setTouchEnabled(false);
         p->setPosition(540, 200);
         scene.addChild(p, 15);
         p->slideOut();
         return Opened{p, [p] { return p->getIsOut(); }};
     }},
    {"a slide-out box (the daily fact, the notifications)",
     [](engine::Node& scene) {
         auto b = TipSlideoutBox::create("Daily Did Ya Know", "helicopter.png", "right", Size(756, 1344));
         b->setPosition(1080, 300);
         scene.addChild(b, 20);
         b->slideOut();
         return Opened{b, [b] { return b->getIsOut(); }};
     }},
    {"the news box",
     [](engine::Node& scene) {
         auto b = ZovozIdoveBox::create(Size(756, 768));
         b->setPosition(1000, 1800);
         scene.addChild(b, 20);
         b->showQC(Vec2(540, 1100));
         // getIsShown is false while the box grows, so animating counts as open too. On the way
         // back the box is closed only when both have ended.
         return Opened{b, [b] { return b->getIsShown() || b->getIsAnimating(); }};
     }},
    {"a folded sheet",
     [](engine::Node& scene) {
         auto s = FoldOutOverlay::create(Size(900, 1200), "ScoreCard", "ScoreCardPaperClip.png");
         // The sheet starts below the window and flies up to its middle.
         s->setPosition(540, -1000);
         scene.addChild(s, 30);
         s->flyToPoint(Vec2(540, 960));
         // Any state but Away counts as open, including those on the way in or out.
         return Opened{s, [s] { return s->getState() != Away; }};
     }},
    {"a tip",
     [](engine::Node& scene) {
         auto t = TipPopUpBox::create("Tap a child to see their accounts.", TPUB_ABOVE);
         t->setPosition(540, 900);
         scene.addChild(t, 40);
         // The function holds no share in the tip, so asking does not keep it alive. A tip that is
         // gone, off the scene or already closing counts as closed.
         std::weak_ptr<TipPopUpBox> weak = t;
         return Opened{t, [weak] {
                           auto tip = weak.lock();
                           return tip && tip->getParent() && !tip->isClosing();
                       }};
     }},
    {"a list picker",
     [](engine::Node& scene) {
         auto b = GenericPickerButton::create("Pick one", "list", {"Pre-K", "Middle School"}, {0, 144, 170},
                                              Size(500, 100));
         b->setPosition(540, 1200);
         scene.addChild(b, 5);
         b->openPicker(nullptr);
         return Opened{b, [b] { return b->isPickerShowing(); }};
     }},
};

class BackKeyCloses : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The screen's own back move, as the frame listens for it: on the screen's root.
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) {
            // The comparison adds 1 for the back key and 0 for any other key.
            screenBacks += k == engine::KeyCode::BACK;
        };
        // Bound to the scene's root, so whatever is opened on top gets the key first and can keep
        // it from reaching this listener.
        driver.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());
    }
    int screenBacks = 0;
};

TEST_F(BackKeyCloses, EachKindClosesAndTheScreenBehindDoesNotHearThatPress) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        // One fixture serves the whole loop, so the count has to start again for each kind.
        screenBacks = 0;
        Opened opened = kind.make(*scene);
        // Two seconds outlast the opening, so the key meets a thing at rest and not one in motion.
        driver.seconds(2.0);
        // Without this check, a thing that never opened would pass as closed below.
        ASSERT_TRUE(opened.open()) << "it opened";
        touch.backKey();
        driver.seconds(2.0);
        EXPECT_FALSE(opened.open());
        EXPECT_EQ(screenBacks, 0);
        touch.backKey();
        EXPECT_EQ(screenBacks, 1) << "once nothing is open the key is the screen's";
        // Both steps keep the kinds apart: the closed thing leaves the scene, and shell flags it
        // may have raised are lowered before the next one opens.
        opened.node->removeFromParent();
        testkit::lowerShellFlags();
    }
}

TEST_F(BackKeyCloses, TheFrontMostClosesFirst) {
    const Opened panel = kKinds[0].make(*scene);
    // The tip is added later and at z order 40 against the panel's 15, so it is the one in front.
    const Opened tip = kKinds[5].make(*scene);
    driver.seconds(2.0);
    ASSERT_TRUE(panel.open() && tip.open());
    // One press may close one thing only: the tip goes and the panel stays out.
    touch.backKey();
    driver.seconds(2.0);
    EXPECT_FALSE(tip.open());
    EXPECT_TRUE(panel.open());
    touch.backKey();
    driver.seconds(2.0);
    EXPECT_FALSE(panel.open());
    // Both presses were used up by what was open; the third is the first that the screen hears.
    EXPECT_EQ(screenBacks, 0);
    touch.backKey();
    EXPECT_EQ(screenBacks, 1);
}

}  // namespace
