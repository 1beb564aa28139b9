// First-visit tips: one bubble per tip, shown until closed with its cross, remembered per parent and per
// player in the settings store; driven frame by frame with real touches.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/FrameDriver.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"
#include "ui/overlays/TipManager.h"

namespace {

// Shows tips through the shared TipManager in a running scene and checks which bubble appears,
// under which settings key, and what closing it leaves behind. A shown tip takes its text and key
// from SceneManager's login, section and player, so each test sets those before it calls
// showTipWithKey. The cross stores a flag that keeps the tip away, while a touch elsewhere closes
// the bubble for this visit only. Manager, SceneManager and settings are shared state, so the
// fixture resets the static parts around each test.
const engine::Vec2 kAt{540, 960};  // where the tips point; bubbles open below it (placement 0)

// Here hidden is text, not a bool: "True" marks a player that a reset passes over, and the default
// leaves the player shown.
std::shared_ptr<PlayerData> player(const std::string& id, const std::string& hidden = "False") {
    auto p = std::make_shared<PlayerData>();
    p->id = id;
    p->hidden = hidden;
    return p;
}

// Members are destroyed in reverse order, so the environment with its files and settings outlives
// the scene, the injector and the driver.
struct TipsTest : ::testing::Test {
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::Scene> scene;

    void SetUp() override {
        // Static state outlives a fixture object, so it is cleared here as well as in TearDown; a
        // test then starts with no login, player or tip manager from elsewhere.
        SceneManager::resetStateForTests();
        TipManager::destroyInstanceForTests();
        TipManager::setShownPlayersSource({});
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({1080, 1920});
        scene = driver.runEmptyScene("Home");
        SceneManager::noteSceneRunning(true);
        // The stored title becomes the name of the bubbles shown from now on, and
        // clearShownTips("Home") finds them by it.
        SceneManager::storeSceneTitle("Home");
    }
    void TearDown() override {
        TipManager::destroyInstanceForTests();
        DataManagerTestPeer::install(nullptr);
        TipManager::setShownPlayersSource({});
        SceneManager::resetStateForTests();
    }

    // The userid ends up as the suffix of the flag keys ("NoPlayers" + "42"), while the three
    // names are filled into the tip texts. Each call installs a new login in place of the current
    // one.
    void signIn(const std::string& userid) {
        auto login = std::make_shared<LoginData>();
        login->userid = userid;
        login->ebanking_name = "NetTeller";
        login->ysa_name = "Star Saver";
        login->appname = "Piggy";
        SceneManager::setCurrentLogin(login);
    }
    static std::shared_ptr<TipManager> tips() { return TipManager::getInstance(); }
    // Bubbles are tagged with their TipKey, so the result is null both for a tip that was never
    // opened and for one that has left the manager.
    static TipPopUpBox* bubble(TipKey key) { return tips()->getChildByTag<TipPopUpBox>(key); }
    // A missing key reads as false, so this cannot tell a flag that was never stored from one
    // stored as false.
    static bool flag(const std::string& key) { return engine::Settings::shared()->getBool(key, false); }
    // The flush puts the value into the store itself, so it is still there after reopenStores().
    static void setFlag(const std::string& key, bool on) {
        engine::Settings::shared()->setBool(key, on);
        engine::Settings::shared()->flush();
    }
    // A point inside a bubble's body near its foot, clear of the cross's strip.
    static engine::Vec2 bodyPoint(TipPopUpBox& box) {
        // The bounding box is in the bubble's own space, while taps are given in window
        // coordinates, hence the conversion. A body 400 high is hit 40 above its lower edge.
        const engine::Rect bg = box.getBackground()->getBoundingBox();
        return box.convertToWorldSpace({bg.getMidX(), bg.getMinY() + 0.1f * bg.size.height});
    }
    static engine::Vec2 crossPoint(TipPopUpBox& box) {
        return testkit::TouchInjector::centreOf(*box.getCloseButton());
    }
};

TEST_F(TipsTest, TheTextsAreMadeWhenATipIsShownFromTheLoginOfThatMoment) {
    const auto& table = tips()->getTips();
    // An assert rather than an expect, because table[7] is read below and must exist.
    ASSERT_EQ(table.size(), 15u);
    // Reads the table afresh on each call, so it sees texts remade since the last one. A key that
    // is not in the table gives "?", which fails the comparison with a readable value.
    auto text = [&](TipKey key) {
        for (const Tip& t : tips()->getTips())
            if (t.key == key)
                return t.text;
        return std::string("?");
    };
    EXPECT_EQ(table[7].name, "ParentChoresBegin");
    // With no login the texts fall back to general names; the same tip says "Piggy" once the login
    // supplies an appname.
    EXPECT_EQ(text(TK_NoPlayers), "New to Marlow? Start by making a new player!");
    EXPECT_EQ(text(TK_AccountSync),
              "Login to your eBanking account and sync youth account accounts with your kids!");
    EXPECT_EQ(text(TK_ParentResources), "Tips, tools, and programs from Ostrander Federal Credit Union");
    EXPECT_EQ(TipManager::ownerId(), "");

    // Signing in after the tip manager was built: the bubble shown then speaks of the login's app.
    signIn("42");
    tips()->showTipWithKey(TK_NoPlayers, kAt, TPUB_BELOW);
    ASSERT_NE(bubble(TK_NoPlayers), nullptr);
    EXPECT_EQ(bubble(TK_NoPlayers)->getText(), "New to Piggy? Start by making a new player!");
    // This tip was not the one shown, yet its text carries the login's names too: showing one tip
    // brings the table's other texts up to date.
    EXPECT_EQ(text(TK_ParentAccountSync),
              "Logging into NetTeller and retreiving your Star Saver accounts can take some time. Please be "
              "patient!");
    // The manager is itself a node. Showing a tip hangs it on the running scene, at a z-order of
    // its own, and the bubbles are its children.
    EXPECT_EQ(tips()->getParent(), scene.get());
    EXPECT_EQ(tips()->getLocalZOrder(), TipManager::kZOrder);
}

TEST_F(TipsTest, OneBubblePerKeyNamedAfterTheScreen) {
    signIn("42");
    tips()->showTipWithKey(TK_PlayerBankSync, kAt, TPUB_BELOW);
    // The second request finds a bubble with this key already there and adds neither a child nor
    // an entry to the shown list.
    tips()->showTipWithKey(TK_PlayerBankSync, kAt, TPUB_BELOW);
    EXPECT_EQ(tips()->getChildrenCount(), 1u);
    ASSERT_NE(bubble(TK_PlayerBankSync), nullptr);
    EXPECT_EQ(bubble(TK_PlayerBankSync)->getName(), "Home");
    EXPECT_EQ(bubble(TK_PlayerBankSync)->getKeyToCheck(), "PlayerBankSync42");
    EXPECT_EQ(bubble(TK_PlayerBankSync)->getPosition(), kAt);
    EXPECT_EQ(tips()->getShownTips().size(), 1u);

    // A key outside the table shows nothing.
    tips()->showTipWithKey(static_cast<TipKey>(99), kAt, TPUB_BELOW);
    EXPECT_EQ(tips()->getChildrenCount(), 1u);
}

TEST_F(TipsTest, AStoredFlagRemovesTheBubbleAtOnce) {
    signIn("42");
    // The flag has to be stored before the tip is shown, since it is looked up while the bubble is
    // being set up.
    setFlag("NoPlayers42", true);
    tips()->showTipWithKey(TK_NoPlayers, kAt, TPUB_BELOW);
    EXPECT_EQ(bubble(TK_NoPlayers), nullptr);
    // Nothing that has left the screen is kept: a touch afterwards is not taken.
    EXPECT_TRUE(tips()->getShownTips().empty());
    EXPECT_FALSE(touch.tap({100, 100}));
}

TEST_F(TipsTest, FlagKeysPerPlayerInThePlayerSectionAndPerUserOtherwise) {
    // One row of the owner rule: withPlayer makes player "7" current, signedIn makes "42" the
    // user, and key is the settings key expected.
    struct Case {
        bool signedIn;
        bool child;
        bool withPlayer;
        const char* key;
    };
    // The player's id is used only with a login, the child section and a current player together.
    // A child section without a player falls back to "42", and without a login there is no suffix
    // at all, even when player 7 is set.
    const Case cases[] = {
        {true, false, true, "PlayerBankSync42"}, {true, true, true, "PlayerBankSync7"},
        {true, true, false, "PlayerBankSync42"}, {false, true, true, "PlayerBankSync"},
        {false, false, false, "PlayerBankSync"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared first because signIn runs only for some rows; otherwise a signed-out row would
        // inherit the login of the row before.
        SceneManager::setCurrentLogin(nullptr);
        if (c.signedIn)
            signIn("42");
        SceneManager::setIsChildSection(c.child);
        SceneManager::setIsParentSection(!c.child);
        SceneManager::setCurrentPlayer(c.withPlayer ? player("7") : nullptr);
        // A bubble left over from the previous row would block the new one and keep its old key.
        tips()->clearShownTips("Home");
        tips()->showTipWithKey(TK_PlayerBankSync, kAt, TPUB_BELOW);
        ASSERT_NE(bubble(TK_PlayerBankSync), nullptr);
        EXPECT_EQ(bubble(TK_PlayerBankSync)->getKeyToCheck(), c.key);
    }

    // Parent and child each close the tip for themselves.
    tips()->clearShownTips("Home");
    signIn("42");
    SceneManager::setIsChildSection(true);
    SceneManager::setCurrentPlayer(player("7"));
    tips()->showTipWithKey(TK_PlayerBankSync, kAt, TPUB_BELOW);
    ASSERT_TRUE(touch.tap(crossPoint(*bubble(TK_PlayerBankSync))));
    EXPECT_TRUE(flag("PlayerBankSync7"));
    EXPECT_FALSE(flag("PlayerBankSync42"));
    // Longer than the closing animation, so the child's bubble is gone and cannot stand in the way
    // of the next one.
    driver.seconds(0.5);
    // Player 7 is still current; leaving the child section alone moves the key to
    // "PlayerBankSync42", whose flag is not set, so the tip opens again.
    SceneManager::setIsChildSection(false);
    tips()->showTipWithKey(TK_PlayerBankSync, kAt, TPUB_BELOW);
    EXPECT_NE(bubble(TK_PlayerBankSync), nullptr);
}

TEST_F(TipsTest, ATouchElsewhereClosesWithoutTheFlagAndStillReachesOthers) {
    signIn("42");
    bool below = false;
    auto other = engine::EventListenerTouchOneByOne::create();
    // The assignment's value is returned, so this listener both records the touch and claims it.
    other->onTouchBegan = [&](engine::Touch*, engine::Event*) { return below = true; };
    scene->getEventDispatcher().addEventListenerWithSceneGraphPriority(other, scene.get());

    tips()->showTipWithKey(TK_ParentHome, kAt, TPUB_BELOW);
    // The bubble hangs below (540, 960), so a tap at (100, 100) misses it and goes on to the
    // listener on the scene.
    EXPECT_TRUE(touch.tap({100, 100}));
    EXPECT_TRUE(below);
    ASSERT_NE(bubble(TK_ParentHome), nullptr);
    EXPECT_TRUE(bubble(TK_ParentHome)->isClosing());
    // Still closing: asking again opens nothing new.
    tips()->showTipWithKey(TK_ParentHome, kAt, TPUB_BELOW);
    EXPECT_EQ(tips()->getChildrenCount(), 1u);
    // 0.39 s falls just short of the animation's end and the further 0.05 s, 0.44 in all, goes
    // past it.
    driver.seconds(0.39);
    EXPECT_NE(bubble(TK_ParentHome), nullptr);
    driver.seconds(0.05);
    EXPECT_EQ(bubble(TK_ParentHome), nullptr);
    EXPECT_FALSE(flag("ParentHome42"));

    // A gone bubble stays listed until its screen is left: touches are still taken (and still
    // reach the others); once the list is empty they are not.
    below = false;
    EXPECT_TRUE(touch.tap({100, 100}));
    EXPECT_TRUE(below);
    // Left in place, this listener would claim the next tap by itself and hide whether the manager
    // still takes touches.
    scene->getEventDispatcher().removeEventListener(other);
    tips()->clearShownTips("Home");
    EXPECT_FALSE(touch.tap({100, 100}));

    // Next visit: the tip is back.
    tips()->showTipWithKey(TK_ParentHome, kAt, TPUB_BELOW);
    EXPECT_NE(bubble(TK_ParentHome), nullptr);
}

TEST_F(TipsTest, TheBubbleSwallowsItsOwnTouches) {
    signIn("42");
    bool below = false;
    auto other = engine::EventListenerTouchOneByOne::create();
    other->onTouchBegan = [&](engine::Touch*, engine::Event*) { return below = true; };
    scene->getEventDispatcher().addEventListenerWithSceneGraphPriority(other, scene.get());

    tips()->showTipWithKey(TK_ParentChores, kAt, TPUB_BELOW);
    ASSERT_TRUE(touch.tap(bodyPoint(*bubble(TK_ParentChores))));
    // The scene's listener claims what reaches it, so false here means the bubble kept the touch
    // for itself.
    EXPECT_FALSE(below);
    EXPECT_TRUE(bubble(TK_ParentChores)->isClosing());
    driver.seconds(0.5);
    EXPECT_EQ(bubble(TK_ParentChores), nullptr);
    // Touching the body closes the bubble just as a touch elsewhere does; only the cross stores
    // the flag.
    EXPECT_FALSE(flag("ParentChores42"));
}

TEST_F(TipsTest, TheCrossStoresTheFlagForGood) {
    signIn("42");
    tips()->showTipWithKey(TK_Reconcile, kAt, TPUB_BELOW);
    ASSERT_TRUE(touch.tap(crossPoint(*bubble(TK_Reconcile))));
    env.reopenStores();  // flushed: it survives a crash right after
    EXPECT_TRUE(flag("Reconcile42"));
    driver.seconds(0.5);
    EXPECT_EQ(bubble(TK_Reconcile), nullptr);
    // Empties the shown list first, so the missing bubble below is due to the stored flag and not
    // to the earlier bubble still being listed.
    tips()->clearShownTips("Home");
    tips()->showTipWithKey(TK_Reconcile, kAt, TPUB_BELOW);
    EXPECT_EQ(bubble(TK_Reconcile), nullptr);
}

TEST_F(TipsTest, LeavingAScreenDropsOnlyItsBubbles) {
    signIn("42");
    tips()->showTipWithKey(TK_ParentHome, kAt, TPUB_BELOW);
    // A bubble keeps the title that was current when it was shown, so the first stays "Home" and
    // the next becomes "Chores".
    SceneManager::storeSceneTitle("Chores");
    tips()->showTipWithKey(TK_ParentChores, {540, 1500}, TPUB_ABOVE);
    tips()->clearShownTips("Home");
    EXPECT_EQ(bubble(TK_ParentHome), nullptr);
    ASSERT_NE(bubble(TK_ParentChores), nullptr);
    ASSERT_EQ(tips()->getShownTips().size(), 1u);
    EXPECT_EQ(tips()->getShownTips()[0]->getName(), "Chores");
}

TEST_F(TipsTest, ResetClearsTheParentAndShownPlayersOnly) {
    signIn("42");
    const auto names = {"NoPlayers", "PlayerBankSync", "Reconcile"};
    for (const char* name : names) {
        // Three tips for four owners make twelve flags, one user and three players, so a reset
        // that goes too far or not far enough shows up.
        for (const char* owner : {"42", "7", "8", "9"}) setFlag(std::string(name) + owner, true);
    }
    // The source is a function that returns the players to reset; here 7 and 8 are shown and 9 is
    // hidden.
    TipManager::setShownPlayersSource([] {
        return std::vector{player("7"), player("8"), player("9", "True")};
    });
    tips()->resetAllTips();
    // Reading from reopened stores proves that the cleared flags were written out and not just
    // changed in memory.
    env.reopenStores();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(flag(std::string(name) + "42"));
        EXPECT_FALSE(flag(std::string(name) + "7"));
        EXPECT_FALSE(flag(std::string(name) + "8"));
        EXPECT_TRUE(flag(std::string(name) + "9"));  // a hidden player keeps its flags
    }

    // The data manager's list by default: no players loaded, so only the parent is reset.
    TipManager::setShownPlayersSource({});
    setFlag("Reconcile7", true);
    setFlag("Reconcile42", true);
    tips()->resetAllTips();
    EXPECT_FALSE(flag("Reconcile42"));
    EXPECT_TRUE(flag("Reconcile7"));
    TipManager::setShownPlayersSource([] { return std::vector{player("7")}; });

    // Without a login only the players are reset.
    setFlag("Reconcile42", true);
    setFlag("Reconcile7", true);
    // Without a login there is no user id to build the parent's keys from, so "Reconcile42" stays,
    // while player 7 still comes from the source.
    SceneManager::setCurrentLogin(nullptr);
    tips()->resetAllTips();
    EXPECT_TRUE(flag("Reconcile42"));
    EXPECT_FALSE(flag("Reconcile7"));
}

// Words beside a control are kept clear of as its neighbours are: with a caption just above the
// control and room below it, the bubble asked for above goes below.
TEST_F(TipsTest, TheBubbleLeavesTheTextsBesideItsControlUncovered) {
    signIn("42");
    // The layer fills the window and so lies under every position alike; it must not keep the
    // bubble from finding a free side.
    scene->addChild(engine::ColorLayer::create(engine::Color4B(127, 80, 151, 255), 1080, 1920));
    auto target = engine::Node::create();
    target->setContentSize({300, 120});
    target->setPosition(390, 1000);
    scene->addChild(target);
    auto caption =
        engine::Label::createWithTTF("Everything your family saved this year", "Archer-Semibold.otf", 40);
    ASSERT_NE(caption, nullptr);
    // The caption's centre is 200 above the target's position, right where a bubble placed above
    // the target would stand.
    caption->setPosition(540, 1200);
    scene->addChild(caption);

    // This overload takes the control itself instead of a point, and the side passed is a wish
    // that the placement may overrule.
    tips()->showTipWithKey(TK_ParentChores, *target, TPUB_ABOVE);
    TipPopUpBox* box = bubble(TK_ParentChores);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOrientation(), TPUB_BELOW);
    const engine::Rect body = box->getBackground()->getBoundingBox();
    // Only the origin is converted; the size carries over because the bubble is neither scaled nor
    // turned. Caption and target are direct children of the scene, so their boxes can be compared
    // with this one.
    const engine::Rect inWindow(box->convertToWorldSpace(body.origin), body.size);
    EXPECT_FALSE(inWindow.intersectsRect(caption->getBoundingBox()));
    EXPECT_FALSE(inWindow.intersectsRect(target->getBoundingBox()));
}

}  // namespace
