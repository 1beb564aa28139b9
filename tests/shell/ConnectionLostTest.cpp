// The red bar and the lost-connection screen with its retries against the loopback service.
#include <gtest/gtest.h>

#include "api/LoginData.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/TransitionScene.h"
#include "shell/SceneManager.h"
#include "shell/frame/LostConnectionScene.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/FrameDriver.h"
#include "support/SceneManagerTestPeer.h"
#include "support/ServiceTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/TipManager.h"

namespace {

int bars(const engine::Node& node) {
    int n = 0;
    for (const auto& child : node.getChildren()) n += child->getName() == SceneManager::kConnectionLostName;
    return n;
}

struct BarLook {
    float barHeight;
    float labelSize;
};

BarLook lookOf(const engine::Node& node) {
    auto* bar = node.getChildByName(SceneManager::kConnectionLostName);
    BarLook look{-1, -1};
    if (!bar)
        return look;
    for (const auto& child : bar->getChildren()) {
        if (auto* layer = dynamic_cast<engine::ColorLayer*>(child.get()))
            look.barHeight = layer->getContentSize().height;
        if (auto* label = dynamic_cast<engine::Label*>(child.get()))
            look.labelSize = label->getFontSize();
    }
    return look;
}

class ConnectionBar : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
    }
    void TearDown() override { SceneManagerTestPeer::reset(); }
    testkit::FrameDriver driver;
};

TEST_F(ConnectionBar, SizesOnTallAndRegularWindows) {
    struct Case {
        engine::Size window;
        bool onScene;
        float barShare;  // of the window height
    };
    const Case cases[] = {
        {{540, 960}, true, 0.05f},
        {{500, 1000}, true, 0.10f},  // tall: twice as high, same label
        {{540, 960}, false, 0.05f},
        {{500, 1000}, false, 0.05f},  // on a screen node: always the basic height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.window.width << "x" << c.window.height << (c.onScene ? " scene" : " node"));
        driver.director().setWinSize(c.window);
        auto scene = driver.runEmptyScene();
        auto screen = engine::Node::create();
        scene->addChild(screen);
        for (int i = 0; i < 2; ++i) {
            if (c.onScene)
                SceneManager::displayConnectionLost();
            else
                SceneManager::addConnectionLostToNode(screen.get());
        }
        engine::Node& holder = c.onScene ? static_cast<engine::Node&>(*scene) : *screen;
        EXPECT_EQ(bars(holder), 1) << "twice adds one bar";
        EXPECT_EQ(holder.getChildByName(SceneManager::kConnectionLostName)->getLocalZOrder(), 7822);
        const BarLook look = lookOf(holder);
        EXPECT_NEAR(look.barHeight, c.barShare * c.window.height, 0.01f);
        EXPECT_NEAR(look.labelSize, 0.6f * 0.05f * c.window.height, 0.01f);
    }
}

TEST_F(ConnectionBar, HidingRemovesOnlyTheScenesOwnBar) {
    SceneManager::hideConnectionLost();  // no scene: nothing
    SceneManager::displayConnectionLost();
    auto scene = driver.runEmptyScene();
    SceneManager::hideConnectionLost();  // no bar: nothing
    auto screen = engine::Node::create();
    scene->addChild(screen);
    SceneManager::addConnectionLostToNode(screen.get());
    SceneManager::hideConnectionLost();
    EXPECT_EQ(bars(*screen), 1) << "a screen's bar stays until the screen goes";
    SceneManager::displayConnectionLost();
    EXPECT_EQ(bars(*scene), 1);
    SceneManager::hideConnectionLost();
    EXPECT_EQ(bars(*scene), 0);
}

TEST_F(ConnectionBar, DuringAnEffectTheBarGoesOnTheSceneBeingShown) {
    driver.runEmptyScene("old");
    SceneManager::noteSceneRunning(true);
    auto next = engine::Scene::create("next");
    SceneManager::transitionForwardToScene(next);
    ASSERT_TRUE(std::dynamic_pointer_cast<engine::TransitionScene>(driver.director().getRunningScene()));
    SceneManager::displayConnectionLost();
    EXPECT_EQ(bars(*next), 1);
    SceneManager::hideConnectionLost();
    EXPECT_EQ(bars(*next), 0);
}

// The lost-connection screen against the loopback service.
class LostScreen : public testkit::ServiceTest {
  protected:
    void SetUp() override {
        dm = engine::createNode<datakit::TestDataManager>();
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        TipManager::destroyInstanceForTests();
        for (const char* title : {"Unlock", "Home", "Parent Home"})
            testkit::setScreenBuilder(title, [title] { return engine::Scene::create(title); });
        testkit::setScreenBuilder("Connection Lost", [] { return LostConnectionScene::scene(); });
        driver.runEmptyScene("Parent Home");
        SceneManager::noteSceneRunning(true);
        DataManager::moveIntoScene(driver.director().getRunningScene());
    }
    void TearDown() override {
        driver.director().reset();
        DataManagerTestPeer::install(nullptr);
        TipManager::destroyInstanceForTests();
    }
    void holdSavedLogin() {
        auto login = signInAs("42", "t0");
        ASSERT_TRUE(login->save());
    }
    LostConnectionScene* screen() {
        auto scene = driver.director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<LostConnectionScene*>(scene->getChildren().front().get())
                   : nullptr;
    }
    std::string shown() { return driver.director().getRunningScene()->getName(); }

    testkit::FrameDriver driver;
    std::shared_ptr<datakit::TestDataManager> dm;
};

TEST_F(LostScreen, WithoutALoginItShowsForHalfASecondThenTheSignIn) {
    SceneManager::setCurrentSceneTitle("Home");
    SceneManager::setCurrentSceneTitle("Parent Home");
    SceneManager::runConnectionLost();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getLoginAtEntry(), nullptr);
    EXPECT_EQ(bars(*screen()), 1) << "the screen carries the bar itself";
    // Entering changes neither the back queue nor the previous title.
    EXPECT_EQ(SceneManager::getPrevSceneTitle(), "Home");
    driver.seconds(0.45);
    EXPECT_NE(screen(), nullptr);
    driver.seconds(0.1);
    EXPECT_EQ(shown(), "Unlock");
    EXPECT_EQ(service.count("login"), 0u);
    // Nor does leaving it for the sign-in (it is never queued), so the queue still holds only "Home".
    EXPECT_EQ(testkit::takeBackQueue(), std::vector<std::string>{"Home"});
}

TEST_F(LostScreen, ThirtyFailedTriesThenTheSignIn) {
    holdSavedLogin();
    SceneManager::setConnectionLost(true);
    service.on("login", testkit::Reply::dropped());
    SceneManager::runConnectionLost();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getLoginAtEntry(), SceneManager::getCurrentLogin());
    ASSERT_TRUE(driver.until([&] { return shown() == "Unlock"; }, 120.0));
    EXPECT_EQ(service.count("login"), 30u);
    EXPECT_TRUE(SceneManager::isConnectionLost()) << "the sign-in screen shows the bar too";
}

TEST_F(LostScreen, TheFirstSuccessGoesHomeAndClearsTheFlag) {
    holdSavedLogin();
    SceneManager::setConnectionLost(true);
    service.onSequence("login",
                       {testkit::Reply::dropped(), testkit::Reply::dropped(),
                        R"({"status":"success","email":"ann@example.com","userid":"42","token":"t9"})"});
    SceneManager::runConnectionLost();
    ASSERT_TRUE(driver.until([&] { return shown() == "Home"; }, 30.0));
    EXPECT_EQ(service.count("login"), 3u);
    EXPECT_FALSE(SceneManager::isConnectionLost());
    EXPECT_EQ(SceneManager::getCurrentLogin()->token, "t9");
}

TEST_F(LostScreen, NoStoredLoginCountsAsASuccess) {
    signInAs("42", "t0");  // held in memory, nothing saved on the device
    SceneManager::setConnectionLost(true);
    SceneManager::runConnectionLost();
    ASSERT_TRUE(driver.until([&] { return shown() == "Home"; }, 2.0));
    EXPECT_EQ(service.count("login"), 0u);
    EXPECT_FALSE(SceneManager::isConnectionLost());
}

}  // namespace
