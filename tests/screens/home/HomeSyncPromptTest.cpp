// The parent's home warns when the linked bank account stopped answering: when the warning shows, the
// password asked after "Yes, right away!", and the way to the parent's bank page.
#include <gtest/gtest.h>

#include <string>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "screens/home/HomeScene.h"
#include "screens/home/SyncIssuePrompt.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/panels/PassConfOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

constexpr const char* kPassword = "piggy bank";

std::string homeAnswer(const std::string& players) {
    return R"({"status":"success","code":200,"execution_time":"0.5","data":[{"players":[)" + players + "]}]}";
}

constexpr const char* kParentAndAda = R"({"id":"1","playername":"7","hidden":"True","avatarid":"Parent"},
    {"id":"2","playername":"Ada","hidden":"False","avatarid":"3"})";

class HomeSyncPromptTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Home", [] { return HomeScene::scene(); });
        signIn("Pat");
        SceneManager::updateCurrentLogin([](LoginData& l) {
            l.ebanking_name = "NetTeller";
            l.md5Password = md5(kPassword);
        });
        service.on("gethome", homeAnswer(kParentAndAda));
        service.on("getcredentials", R"({"status":"success","code":200,"data":[
            {"guid":"g-user","label":"User name","type":"LOGIN","field_name":"username"}]})");
        GlobalConfigs::SYNC_ENABLED = true;
    }
    void TearDown() override {
        keyboard.close();
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
    }
    HomeScene* showHome(int status) {
        dm->setDetailStatus(status);
        auto* home = show<HomeScene>("Home");
        if (home)
            driver.frames(30);  // the first poll and the prompt's opening
        return home;
    }
    // The prompt is out; its first answer opens the password box.
    HomeScene* answerYes() {
        auto* home = showHome(4);
        if (!home || !home->getSyncPrompt())
            return nullptr;
        auto* prompt = home->getSyncPrompt();
        prompt->menuOptionCallback(prompt->getOptionButton(0));
        driver.seconds(1.0);
        return home;
    }
    void type(PassConfOverlayBox& box, const std::string& text) {
        EditBox* edit = box.getEditBox();
        ASSERT_TRUE(edit);
        ASSERT_TRUE(touch.tap(edit->getParent()->convertToWorldSpace(edit->getPosition())));
        keyboard.type(text);
        keyboard.pressReturn();
    }
};

TEST_F(HomeSyncPromptTest, WarnsForAMissingOrClosedLinkWithSyncOn) {
    struct Case {
        int status;
        bool syncOn;
        bool warns;
    };
    const Case cases[] = {{0, true, true},  {4, true, true},   {5, true, false}, {1, true, false},
                          {8, true, false}, {0, false, false}, {4, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " sync " << c.syncOn);
        GlobalConfigs::SYNC_ENABLED = c.syncOn;
        auto* home = showHome(c.status);
        ASSERT_TRUE(home);
        ASSERT_EQ(home->getSyncPrompt() != nullptr, c.warns);
        if (!c.warns)
            continue;
        auto* prompt = home->getSyncPrompt();
        EXPECT_TRUE(prompt->getIsOut());
        EXPECT_EQ(prompt->getConfID(), SyncIssuePrompt::kConfirmationId);
        EXPECT_EQ(prompt->getInfoStrs(), (std::vector<std::string>{"NetTeller not responding"}));
        EXPECT_EQ(prompt->getOptionButton(0)->getText(), SyncIssuePrompt::kYes);
        EXPECT_EQ(prompt->getOptionButton(1)->getText(), SyncIssuePrompt::kNo);
        ASSERT_TRUE(home->getSyncPassBox());
        EXPECT_FALSE(home->getSyncPassBox()->getIsOut());
        // Both rest closed on the bottom bar's edge.
        EXPECT_EQ(home->getSyncPassBox()->getPosition(), SyncIssuePrompt::panelPosition(*home));
        EXPECT_FLOAT_EQ(home->getSyncPassBox()->getPositionY(), home->getTopAndBot()->getBotBound());
    }
}

TEST_F(HomeSyncPromptTest, YesOpensThePasswordBoxOnceThePromptHasClosed) {
    auto* home = showHome(0);
    ASSERT_TRUE(home && home->getSyncPrompt());
    auto* prompt = home->getSyncPrompt();
    prompt->menuOptionCallback(prompt->getOptionButton(0));
    driver.seconds(0.2);
    EXPECT_FALSE(home->getSyncPassBox()->getIsOut() || home->getSyncPassBox()->getIsSliding());
    driver.seconds(0.8);
    EXPECT_TRUE(home->getSyncPassBox()->getIsOut());
}

TEST_F(HomeSyncPromptTest, NotRightNowOrACloseDoesNothingMore) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close);
        auto* home = showHome(4);
        ASSERT_TRUE(home && home->getSyncPrompt());
        service.clearRequests();
        if (close)
            home->getSyncPrompt()->slideIn();
        else
            home->getSyncPrompt()->menuOptionCallback(home->getSyncPrompt()->getOptionButton(1));
        driver.seconds(1.0);
        EXPECT_FALSE(home->getSyncPassBox()->getIsOut());
        EXPECT_FALSE(home->getBusy());
        EXPECT_EQ(service.count("getcredentials"), 0u);
        EXPECT_EQ(shownScreen(), home);
    }
}

TEST_F(HomeSyncPromptTest, AWrongPasswordStaysHome) {
    auto* home = answerYes();
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->getSyncPassBox()->getIsOut());
    type(*home->getSyncPassBox(), "not it");
    settle();
    EXPECT_EQ(service.count("getcredentials"), 0u);
    EXPECT_EQ(shownScreen(), home);
    EXPECT_FALSE(home->getBusy());
}

TEST_F(HomeSyncPromptTest, TheRightPasswordLoadsTheSignInFieldsAndOpensTheParentBank) {
    auto* home = answerYes();
    ASSERT_TRUE(home);
    type(*home->getSyncPassBox(), kPassword);
    driver.until([&] { return runningTitle() == "Parent Bank"; }, 3.0);
    EXPECT_EQ(runningTitle(), "Parent Bank");
    EXPECT_EQ(service.count("getcredentials"), 1u);
    EXPECT_EQ(service.count("registerplayer"), 0u);
    EXPECT_EQ(dm->getCredentialData().size(), 1u);
    EXPECT_TRUE(SceneManager::getIsParentSection());
    ASSERT_TRUE(dm->getCurrentPlayer());
    EXPECT_EQ(dm->getCurrentPlayer()->playername, "7");
}

TEST_F(HomeSyncPromptTest, AParentPlayerNotRegisteredYetIsRegisteredFirst) {
    service.on("gethome", homeAnswer(R"({"id":"2","playername":"Ada","hidden":"False","avatarid":"3"})"));
    service.on("registerplayer", R"({"status":"success","code":200,"data":[{"id":"1","playername":"7"}]})");
    service.on("updateplayer", R"({"status":"success","code":200})");
    auto* home = answerYes();
    ASSERT_TRUE(home);
    home->syncPWConfirm(home->getSyncPassBox());
    home->syncPWConfirm(home->getSyncPassBox());  // ignored while the first runs
    driver.until([&] { return runningTitle() == "Parent Bank"; }, 3.0);
    EXPECT_EQ(runningTitle(), "Parent Bank");
    EXPECT_EQ(service.count("registerplayer"), 1u);
    EXPECT_EQ(service.last("updateplayer").field("new_hidden"), "True");
    EXPECT_EQ(service.count("getcredentials"), 1u);
    ASSERT_TRUE(dm->getCurrentPlayer());
    EXPECT_EQ(dm->getCurrentPlayer()->playername, "7");
    EXPECT_EQ(SceneManager::getParentPlayer(), dm->getCurrentPlayer());
}

TEST_F(HomeSyncPromptTest, AFailedCredentialsLoadStaysAndTheParentCanTryAgain) {
    service.on("getcredentials", R"({"status":"error","message":"Bank asleep"})");
    auto* home = answerYes();
    ASSERT_TRUE(home);
    home->syncPWConfirm(home->getSyncPassBox());
    settle();
    driver.frames(15);
    EXPECT_EQ(shownScreen(), home);
    EXPECT_FALSE(home->getBusy());
    service.on("getcredentials", R"({"status":"success","code":200,"data":[]})");
    home->syncPWConfirm(home->getSyncPassBox());
    driver.until([&] { return runningTitle() == "Parent Bank"; }, 3.0);
    EXPECT_EQ(runningTitle(), "Parent Bank");
}

}  // namespace
