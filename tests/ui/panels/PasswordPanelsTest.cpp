// The parent's password gate and the password-reset panel, against the real data manager.
#include <gtest/gtest.h>

#include "api/LoginData.h"
#include "core/ErrorManager.h"
#include "core/MD5.h"
#include "core/StringTools.h"
#include "core/TouchTarget.h"
#include "engine/base/EngineThread.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/PanelTest.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"
#include "ui/overlays/panels/PassConfOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lists/ListTools.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;

// A node's position is in its parent's space, so the conversion goes through the parent. The child
// must already be attached, since a node without a parent would be a null dereference here.
Vec2 centre(const Node& child) {
    return child.getParent()->convertToWorldSpace(child.getPosition());
}

// The label's text colour also carries alpha. Dropping it lets the tests compare against plain
// three-part colours.
Color3B colourOf(const engine::Label& label) {
    const auto c = label.getTextColor();
    return {c.r, c.g, c.b};
}

// --- The gate -----------------------------------------------------------------------------------------

class GateTest : public testkit::PanelTest {
  protected:
    // Each test starts with a login whose stored digest matches kPassword. A test that needs
    // another login replaces it before it opens the gate.
    void SetUp() override {
        PanelTest::SetUp();
        setPassword(kPassword);
    }
    // enter() can leave the keyboard open when it is told not to press return, so the keyboard is
    // closed first, then the static scene manager state is cleared, and the base fixture goes
    // last.
    void TearDown() override {
        keyboard.close();
        SceneManagerTestPeer::reset();
        PanelTest::TearDown();
    }
    // The login holds the MD5 digest of the text, not the text itself. With upper set, the same
    // digest is stored in upper-case letters, which RejectedEntries uses to show that the
    // comparison respects case.
    void setPassword(const std::string& digestOf, bool upper = false) {
        std::string digest = md5(digestOf);
        if (upper)
            digest = StringTools::str_upper(digest);
        SceneManager::setCurrentLogin(datakit::makeLogin("parent@example.com", digest));
    }
    // Returns a panel that is fully open, because settle() lets the slide finish before anything
    // is tapped. The callbacks write into the fixture, so counts add up over all panels opened in
    // one test.
    std::shared_ptr<PassConfOverlayBox> open() {
        auto p = place(PassConfOverlayBox::create(
            kSize, [this](Node* sender) { successes.push_back(sender); },
            [this](Node* sender) {
                // Sampled inside the callback because the order is what matters: by the time the
                // test looks at the panel, it could no longer tell whether the slide began before
                // or after the call. The cast relies on the panel passing itself as the sender.
                forgotSawClosing = static_cast<PassConfOverlayBox*>(sender)->getIsSliding();
                ++forgots;
            }));
        p->slideOut();
        settle();
        return p;
    }
    // Taps the box, types and, unless told otherwise, presses return.
    void enter(PassConfOverlayBox& p, const std::string& text, bool pressReturn = true) {
        // The tap gives the box its focus and opens the keyboard, so it has to come before the
        // typing. Text is added to whatever the box already holds.
        EXPECT_TRUE(touch.tap(centre(*p.getEditBox())));
        EXPECT_TRUE(keyboard.isOpen());
        keyboard.type(text);
        if (pressReturn)
            keyboard.pressReturn();
    }
    void confirm(PassConfOverlayBox& p) { EXPECT_TRUE(touch.tap(centre(*p.getConfirmButton()))); }

    // Spaces, an ampersand and a closing exclamation mark are part of the password, so any
    // trimming or filtering on the way to the digest would make the correct entry fail.
    static inline const std::string kPassword = "open & sesame!";
    // Holds the sender of each acceptance, so the size tells how often the gate opened and the
    // entries tell who reported it. The pointers do not own the panels.
    std::vector<Node*> successes;
    int forgots = 0;
    bool forgotSawClosing = false;
};

// The rejected entry must be cleared from the box, or the second entry would be joined to the
// first and its digest could not match.
TEST_F(GateTest, WrongThenRight) {
    auto p = open();
    EXPECT_EQ(p->getPromptLabel()->getString(), "Enter Password");
    enter(*p, "open sesame");
    EXPECT_EQ(p->getPromptLabel()->getString(), "Password Incorrect");
    EXPECT_EQ(colourOf(*p->getPromptLabel()), Color3B(255, 58, 78));
    EXPECT_EQ(p->getEditBox()->getText(), "");
    EXPECT_TRUE(successes.empty());

    // Typed exactly, spaces and stripped characters included, then the "Confirm" button.
    enter(*p, kPassword, false);
    // Return was not pressed, so this acceptance comes from the button alone.
    confirm(*p);
    EXPECT_EQ(p->getPromptLabel()->getString(), "Accepted!");
    EXPECT_EQ(colourOf(*p->getPromptLabel()), Color3B(139, 197, 65));
    // Stops the test here when the count is wrong, because the next line reads the first element.
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0], p.get());
    // The entry is not kept after it was accepted, and further submits change nothing.
    EXPECT_EQ(p->getEditBox()->getText(), "");
    // The box is empty now, and an empty entry would normally turn the prompt to "Password
    // Incorrect". An unchanged prompt and count show that an accepted gate ignores further
    // submits.
    confirm(*p);
    EXPECT_EQ(successes.size(), 1u);
    EXPECT_EQ(p->getPromptLabel()->getString(), "Accepted!");
}

TEST_F(GateTest, ReturnSubmitsWhatIsTyped) {
    auto p = open();
    enter(*p, kPassword);
    EXPECT_EQ(successes.size(), 1u);
    EXPECT_FALSE(keyboard.isOpen());
}

// An acceptance must not outlive the panel being closed. The same panel object is reused, so the
// prompt, its colour, the typed text and the accepted state all have to be put back by the panel
// itself.
TEST_F(GateTest, ReopeningStartsOver) {
    auto p = open();
    enter(*p, kPassword);
    ASSERT_EQ(successes.size(), 1u);
    p->slideIn();
    settle();
    p->slideOut();
    settle();
    EXPECT_EQ(p->getEditBox()->getText(), "");
    EXPECT_EQ(p->getPromptLabel()->getString(), "Enter Password");
    EXPECT_EQ(colourOf(*p->getPromptLabel()), Color3B(255, 255, 255));
    // The box is empty, so this submit is judged afresh and rejected. Had the accepted state
    // survived, the prompt would not have changed to the rejection.
    confirm(*p);  // whoever opens it next must type the password again
    EXPECT_EQ(successes.size(), 1u);
    EXPECT_EQ(p->getPromptLabel()->getString(), "Password Incorrect");

    // A rejection shown last time is gone too.
    p->slideIn();
    settle();
    p->slideOut();
    settle();
    EXPECT_EQ(p->getPromptLabel()->getString(), "Enter Password");
}

// Each row fails for its own reason: nothing typed, only the last character missing, the right
// text against a digest in the wrong letter case, and the right text with no login to compare
// with. All must end in the same ordinary rejection.
TEST_F(GateTest, RejectedEntries) {
    const struct {
        const char* what;
        std::string typed;
        bool upperDigest, noLogin;
    } cases[] = {
        {"empty", "", false, false},
        {"trimmed", "open & sesame", false, false},
        {"upper-case digest", kPassword, true, false},
        {"no login", kPassword, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The login is set anew in each pass and before the gate opens, so no row depends on the
        // one before it.
        setPassword(kPassword, c.upperDigest);
        if (c.noLogin)
            SceneManager::setCurrentLogin(nullptr);
        auto p = open();
        enter(*p, c.typed);
        EXPECT_EQ(p->getPromptLabel()->getString(), "Password Incorrect");
        // The list is not cleared between rows, so an acceptance in any earlier row would show
        // here too.
        EXPECT_TRUE(successes.empty());
        // The next panel is placed in the same spot, so the old one must go before its box is
        // tapped.
        p->removeFromParent();
    }
}

// The tap calls back at once, while the panel is already on its way in, and the slide ends only
// after settle(). Opening the reset must not count as a success, and the click sound plays once.
TEST_F(GateTest, ForgotClosesFirst) {
    auto p = open();
    ASSERT_TRUE(touch.tap(centre(*p->getForgotLink())));
    EXPECT_EQ(forgots, 1);
    EXPECT_TRUE(forgotSawClosing);
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);
    settle();
    EXPECT_FALSE(p->getIsOut());
}

// The way out without the password: the back key closes the gate, empties it and lets nobody through;
// the screen behind does not hear that key, and hears the next one once the gate is closed.
TEST_F(GateTest, TheBackKeyClosesTheGateAndTheScreenBehindDoesNotHearIt) {
    int screenBacks = 0;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        // The comparison adds 1 for the back key and 0 for any other key, so typing does not
        // disturb the count.
        screenBacks += k == engine::KeyCode::BACK;
    };
    // The listener belongs to the scene, which lies behind the panel, and is registered before the
    // gate opens.
    driver.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());

    auto p = open();
    enter(*p, "half a pass", false);
    // Dismisses the keyboard without return, so the half-typed text is still unsent when the back
    // key comes.
    keyboard.close();
    touch.backKey();
    settle();
    EXPECT_FALSE(p->getIsOut());
    EXPECT_EQ(p->getEditBox()->getText(), "");
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(forgots, 0);
    EXPECT_EQ(screenBacks, 0);

    // The same listener hears this key, which proves that the zero above came from the gate
    // keeping the key to itself and not from a listener that never worked.
    touch.backKey();
    EXPECT_EQ(screenBacks, 1);
}

// The link is a finger's size and its touches are its own: they do not reach into the field above or
// the button below, and all three stay inside the open panel, at the fixture's size and at a small one.
TEST_F(GateTest, TheForgotLinkIsAFingerTallBetweenTheFieldAndTheButton) {
    using engine::Rect;
    // The second size is small enough to matter: a link with a fixed minimum side takes a larger
    // share of a 280 by 280 panel, so an overlap would show there first.
    for (const engine::Size size : {kSize, engine::Size(280, 280)}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        auto p = place(PassConfOverlayBox::create(
            size, [this](Node* sender) { successes.push_back(sender); }, [this](Node*) { ++forgots; }));
        p->slideOut();
        settle();
        auto* link = p->getForgotLink();
        ASSERT_NE(link, nullptr);
        const Size own = link->getContentSize();
        // The rectangles start out in different nodes' spaces. They can be compared only after
        // each has been taken to world space.
        const Rect linkBox = ListTools::toWorld(*link, Rect(0, 0, own.width, own.height));
        // The small allowance absorbs float rounding from the conversion.
        EXPECT_GE(linkBox.size.width, TouchTarget::kMinSide - 0.01f);
        EXPECT_GE(linkBox.size.height, TouchTarget::kMinSide - 0.01f);
        const Size fieldSize = p->getEditBox()->getContentSize();
        const Rect field =
            ListTools::toWorld(*p->getEditBox(), Rect(0, 0, fieldSize.width, fieldSize.height));
        // The button's touch rectangle is converted through the panel, not through the button as
        // with the link and the field. It is the area that reacts to a finger that counts here.
        const Rect button = ListTools::toWorld(*p, p->getConfirmButton()->getTouchRect());
        EXPECT_FALSE(linkBox.intersectsRect(field));
        EXPECT_FALSE(linkBox.intersectsRect(button));
        // The panel's own origin is its middle, so its rectangle runs from minus half to plus
        // half: -140 to 140 on both axes for the 280 size.
        const Rect panel =
            ListTools::toWorld(*p, Rect(-0.5f * size.width, -0.5f * size.height, size.width, size.height));
        for (const Rect& r : {linkBox, field, button}) {
            EXPECT_GE(r.getMinX(), panel.getMinX());
            EXPECT_LE(r.getMaxX(), panel.getMaxX());
            EXPECT_GE(r.getMinY(), panel.getMinY());
            EXPECT_LE(r.getMaxY(), panel.getMaxY());
        }
        // A tap near the top of the link's area, above its text, still opens the reset.
        const int before = forgots;
        // Two units below the upper edge is still inside the link's area. The count is compared
        // with its earlier value because it carries over from the first size to the second.
        ASSERT_TRUE(touch.tap({linkBox.getMidX(), linkBox.getMaxY() - 2.f}));
        EXPECT_EQ(forgots, before + 1);
        EXPECT_TRUE(successes.empty());
        settle();
        p->removeFromParent();
    }
}

// --- The reset panel ----------------------------------------------------------------------------------

// The real manager whose password reset plays a script instead of calling the service.
class ResetManager : public datakit::TestDataManager {
  public:
    // Runs on the worker like the real call would, but only plays the next step of the script. The
    // parameters are handed on, so nothing reaches the network.
    void resetPassword(std::vector<std::string> params) override { reset.action()(*this, std::move(params)); }
    // A script built from a name alone ends in success, which
    // SuccessForgetsTheLoginAndSignsInAgainEvenWhenClosed relies on. Tests that need a failure
    // replace it before tapping reset.
    datakit::ScriptedAction reset{"resetPassword"};
};

// A tap queues an action in the manager, the manager hands it to the launcher after a while, and
// the launcher holds it until the test runs it. The panel then finds the outcome by polling, so a
// test has to move time forward on both sides of the worker.
class ResetTest : public testkit::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        engine::markEngineThread();
        // Static state is cleared before the switches are installed and the scene is reported as
        // running, so nothing from an earlier test is carried over and the new settings are not
        // wiped.
        SceneManagerTestPeer::reset();
        SceneManager::installSwitches();
        SceneManager::noteSceneRunning(true);
        dm = engine::createNode<ResetManager>();
        DataManagerTestPeer::install(dm);
        // Work is held until runNext() is called, which lets a test look at the queue or close the
        // panel before the reset happens.
        launcher = std::make_shared<datakit::DeferredLauncher>();
        dm->setWorkerLauncher(launcher);
        DataManager::moveIntoScene(scene);
        // Counts the switch and returns no scene, so the panel under test can still be inspected
        // afterwards.
        testkit::setScreenBuilder("Unlock", [this] {
            ++unlocks;
            return std::shared_ptr<engine::Scene>();
        });
        testkit::setScreenBuilder("Connection Lost", [this] {
            ++connectionLost;
            return std::shared_ptr<engine::Scene>();
        });
    }
    void TearDown() override {
        keyboard.close();
        // Runs any work still held while the manager is installed. runNext() returns false once
        // nothing is left, which ends the loop.
        while (launcher->runNext()) {
        }
        DataManagerTestPeer::install(nullptr);
        SceneManagerTestPeer::reset();
        PanelTest::TearDown();
    }
    // Leaves the panel open with the address entered. Sending the reset is left to tapReset().
    std::shared_ptr<ForgotLoginOverlayBox> open(const std::string& email = "ann@example.com") {
        auto p = place(ForgotLoginOverlayBox::create(kSize));
        p->slideOut();
        settle();
        EXPECT_TRUE(touch.tap(centre(*p->getEditBox())));
        keyboard.type(email);
        keyboard.pressReturn();
        return p;
    }
    void tapReset(ForgotLoginOverlayBox& p) { EXPECT_TRUE(touch.tap(centre(*p.getResetButton()))); }
    // Lets the manager start the worker, runs it, and gives the panel time to see the outcome.
    void runReset() {
        driver.seconds(0.25);
        EXPECT_TRUE(launcher->runNext());
        driver.seconds(0.65);
    }
    std::string banner(ForgotLoginOverlayBox& p) { return p.getErrorMgr()->getLabel()->getString(); }

    std::shared_ptr<ResetManager> dm;
    std::shared_ptr<datakit::DeferredLauncher> launcher;
    int unlocks = 0;
    int connectionLost = 0;
};

// Time is not advanced after the taps, so the action is still waiting in the queue and can be
// examined. The second tap adds nothing because the panel is already busy.
TEST_F(ResetTest, TwoTapsQueueOneReset) {
    auto p = open();
    EXPECT_EQ(p->getEnteredEmail(), "ann@example.com");
    tapReset(*p);
    tapReset(*p);
    const auto queue = dm->getActionQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].action.name(), "resetPassword");
    EXPECT_EQ(queue[0].params, std::vector<std::string>{"ann@example.com"});
    EXPECT_EQ(queue[0].priority, 1);
    EXPECT_TRUE(p->getBusy());
}

TEST_F(ResetTest, AnErrorShowsItsMessageAndAllowsARetry) {
    // Two steps: the first run fails with a message and a code, and the empty second step
    // succeeds, which is what the retry needs.
    dm->reset = datakit::ScriptedAction("resetPassword", {datakit::failure("No such account", "R13"), {}});
    auto p = open();
    tapReset(*p);
    runReset();
    EXPECT_FALSE(p->getBusy());
    // The banner shows the text known for the code, not the message that came with the failure. If
    // the table has no entry for it, the general text is expected, so the test holds in both
    // cases.
    std::string expected = ErrorManager::lookup(ErrorManager::knownCodes(), "R13");
    if (expected.empty())
        expected = "Error: Something went wrong";
    EXPECT_EQ(banner(*p), expected);
    EXPECT_FALSE(SceneManager::isConnectionLost());
    EXPECT_TRUE(dm->getActionQueue().empty());  // the failed reset was dropped
    EXPECT_EQ(unlocks, 0);

    tapReset(*p);
    runReset();
    EXPECT_EQ(dm->reset.runs(), 2u);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ResetTest, AFailureWithoutTextIsALostConnection) {
    // With neither message nor code, the failure is treated as a lost connection. The overlay is
    // added to the scene, and the panel still shows its general text.
    dm->reset = datakit::ScriptedAction("resetPassword", {datakit::failure("", "")});
    auto p = open();
    tapReset(*p);
    runReset();
    EXPECT_TRUE(SceneManager::isConnectionLost());
    EXPECT_NE(scene->getChildByName(SceneManager::kConnectionLostName), nullptr);
    EXPECT_EQ(banner(*p), "Error: Something went wrong");
}

TEST_F(ResetTest, SuccessForgetsTheLoginAndSignsInAgainEvenWhenClosed) {
    // Starts as true so that the later false proves a change. The read below also uses true as its
    // default, so a missing entry would not pass for a cleared one.
    engine::Settings::shared()->setBool("Remember", true);
    auto p = open();
    tapReset(*p);
    p->slideIn();  // closing does not stop the polling
    settle();
    runReset();
    EXPECT_EQ(unlocks, 1);
    EXPECT_FALSE(engine::Settings::shared()->getBool("Remember", true));
    EXPECT_EQ(p->getTitleLabel()->getString(), "Successfully reset!");
    // Once the outcome has been seen, the polling must end, even though the panel was closed in
    // the meantime.
    EXPECT_FALSE(p->isScheduled("checkMgrState"));
}

TEST_F(ResetTest, ALongAddressGetsTheSmallerFont) {
    auto p = open(std::string(18, 'a'));
    auto* box = p->getEditBox();
    const float normal = box->getFontSize();
    // The size is a share of the panel's height, cut down to a whole number. For a height of 500,
    // 0.3 * 0.13 * 500 is 19.5 and gives 19, while the smaller 0.25 gives 16.25 and so 16.
    EXPECT_FLOAT_EQ(normal, static_cast<int>(0.3f * 0.13f * kSize.height));
    EXPECT_TRUE(touch.tap(centre(*box)));
    // Added to the 18 characters already there, this makes 19, the first length that gets the
    // smaller font.
    keyboard.type("b");
    keyboard.pressReturn();
    EXPECT_EQ(p->getEnteredEmail().size(), 19u);
    EXPECT_FLOAT_EQ(box->getFontSize(), static_cast<int>(0.25f * 0.13f * kSize.height));
    EXPECT_EQ(box->getFontName(), "fonts/Roboto-Regular.ttf");
    EXPECT_TRUE(touch.tap(centre(*box)));
    // Leaves 14 characters, well under the limit, yet the font does not grow back.
    keyboard.backspace(5);
    keyboard.pressReturn();
    EXPECT_FLOAT_EQ(box->getFontSize(), static_cast<int>(0.25f * 0.13f * kSize.height));  // stays small
}

}  // namespace
