#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "api/LoginData.h"
#include "api/SecretRedactor.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "shell/GlobalConfigs.h"
#include "shell/SceneManager.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"
#include "support/TempFolder.h"

namespace {

class ShellServicesTest : public testkit::ServiceTest {};

// --- Build settings ---------------------------------------------------------------------------------------

TEST(GlobalConfigsTest, SettingsFileThenEnvironmentOverrideTheDefaults) {
    GlobalConfigs::restoreDefaults();
    const std::string builtInCode = GlobalConfigs::REGISTRATION_CODE;
    EXPECT_EQ(GlobalConfigs::OWNER_ID, "79");
    EXPECT_STREQ(GlobalConfigs::APP_VERSION, "4.2.6");
    EXPECT_EQ(GlobalConfigs::API_URL, GlobalConfigs::SERVER_URL + "api/");

    testkit::TempFolder tmp;
    const std::string file =
        tmp.write("coinwick.conf",
                  "# deployment\nserver_url = https://svc.example\nowner_id=81  # comment\n"
                  "registration_code = AAAA-BBBB-CCCC-DDDD\nnonsense line\n");
    setenv("COINWICK_CONFIG", file.c_str(), 1);
    setenv("COINWICK_OWNER_ID", "90", 1);
    EXPECT_TRUE(GlobalConfigs::loadAtStartup());
    unsetenv("COINWICK_CONFIG");
    unsetenv("COINWICK_OWNER_ID");
    EXPECT_EQ(GlobalConfigs::SERVER_URL, "https://svc.example/");
    EXPECT_EQ(GlobalConfigs::API_URL, "https://svc.example/api/");
    EXPECT_EQ(GlobalConfigs::OWNER_ID, "90");
    EXPECT_EQ(GlobalConfigs::REGISTRATION_CODE, "AAAA-BBBB-CCCC-DDDD");

    EXPECT_FALSE(GlobalConfigs::apply({{"api_url", "https://x/api/"}, {"bogus", "1"}}));
    EXPECT_EQ(GlobalConfigs::API_URL, "https://x/api/");
    GlobalConfigs::restoreDefaults();
    EXPECT_EQ(GlobalConfigs::REGISTRATION_CODE, builtInCode);
    EXPECT_EQ(GlobalConfigs::OWNER_ID, "79");
}

// --- Redaction --------------------------------------------------------------------------------------------

TEST(SecretRedactorTest, MasksSecretValuesInBodiesAndAnswers) {
    GlobalConfigs::restoreDefaults();
    const std::string code = GlobalConfigs::REGISTRATION_CODE;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"action=login&email=a%40b&password=abc&device=Droid",
         "action=login&email=a%40b&password=***&device=Droid"},
        {"action=x&userid=4&token=T1&is_child=0", "action=x&userid=4&token=***&is_child=0"},
        {"action=x&token=&userid=", "action=x&token=&userid="},
        {"action=registeruser&code=" + code + "&nickname=M", "action=registeruser&code=***&nickname=M"},
        {"a=1&new_password=p&credentials=%5B%7B%22v%22%5D&mfa=%5B%5D",
         "a=1&new_password=***&credentials=***&mfa=***"},
        {R"({"status":"success","token":"abc\"def","userid":"4"})",
         R"({"status":"success","token":"***","userid":"4"})"},
        {"{\n\t\"token\" : \"abc\",\n\t\"md5Password\" : \"d\"\n}",
         "{\n\t\"token\" : \"***\",\n\t\"md5Password\" : \"***\"\n}"},
        {"note " + code + " here", "note *** here"},
        {"Response code: 200 error: none", "Response code: 200 error: none"},
        {"action=x&passwords=keep&mytoken=keep", "action=x&passwords=keep&mytoken=keep"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        SecretRedactor::redact(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(SecretRedactorTest, TheLogSinkAppliesIt) {
    SecretRedactor::install();
    SecretRedactor::install();
    testkit::LogCapture log;
    engine::log("Curl Response: %s", R"({"token":"zzz"})");
    EXPECT_EQ(log.lines().back(), R"(Curl Response: {"token":"***"})");
}

// --- Current login and data manager services --------------------------------------------------------------

TEST_F(ShellServicesTest, ReadersKeepTheirLoginWhenAnotherIsPublished) {
    auto first = signInAs("1", "a");
    auto held = DataManager::getCurrentLogin();
    EXPECT_EQ(held, first);
    EXPECT_TRUE(SceneManager::updateCurrentLogin([](LoginData& l) { l.nickname = "Dad"; }));
    EXPECT_NE(SceneManager::getCurrentLogin(), first);
    EXPECT_EQ(SceneManager::getCurrentLogin()->nickname, "Dad");
    EXPECT_EQ(held->nickname, "");
    EXPECT_FALSE(SceneManager::replaceCurrentLogin(first, nullptr));
    SceneManager::setCurrentLogin(nullptr);
    EXPECT_FALSE(SceneManager::updateCurrentLogin([](LoginData&) {}));
    EXPECT_EQ(held->userid, "1");
}

TEST_F(ShellServicesTest, BrandColoursComeFromTheLoginOrTheDefaults) {
    auto dm = DataManager::getInstance();
    EXPECT_EQ(dm->getSkyColor(), engine::Color3B(0, 144, 170));
    EXPECT_EQ(dm->getPrimColor(), engine::Color3B(165, 30, 36));
    signInAs("1", "a");
    SceneManager::updateCurrentLogin([](LoginData& l) {
        l.sky_color = "300, 20,x";
        l.primary_color = "1,2";
    });
    EXPECT_EQ(dm->getSkyColor(), engine::Color3B(44, 20, 0));
    EXPECT_EQ(dm->getPrimColor(), engine::Color3B(165, 30, 36));
}

TEST_F(ShellServicesTest, WorkerCallsChangeTheSceneOnlyOnTheEngineThread) {
    testkit::FrameDriver driver;
    auto first = driver.runEmptyScene("first");
    SceneManager::noteSceneRunning(true);
    first->addChild(engine::Node::create(), 7822, "connectionLostNode");
    auto dm = DataManager::getInstance();
    DataManager::moveIntoScene(first);
    std::shared_ptr<engine::Scene> signIn = engine::Scene::create("Unlock");
    SceneManager::setScreenBuilder("Unlock", [signIn] { return signIn; });

    std::thread worker([] {
        SceneManager::hideConnectionLost();
        SceneManager::runUnlock();
    });
    worker.join();
    // Nothing has changed yet: the worker only posted the work, the title with the rest of the switch.
    EXPECT_NE(first->getChildByName("connectionLostNode"), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");

    driver.frame();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), signIn);
    EXPECT_EQ(dm->getParent(), signIn.get());
    EXPECT_EQ(dm->getLocalZOrder(), DataManager::kZOrder);
    EXPECT_TRUE(dm->isScheduled("DM_checkState"));
}

TEST_F(ShellServicesTest, ManyRenewalsWhileTheEngineThreadReadsTheLogin) {
    signInAs("42", "t0");
    service.on("login",
               R"({"status":"success","userid":"42","token":"t1","email":"ann@example.com","appname":"P"})");
    SceneManager::noteSceneRunning(true);
    std::thread worker([] {
        for (int i = 0; i < 20; ++i) SceneManager::refreshCurrentLogin();
    });
    size_t reads = 0;
    while (reads < 2000) {
        auto login = SceneManager::getCurrentLogin();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->userid, "42");
        reads += SceneManager::getAppName().size() > 0;
    }
    worker.join();
    EXPECT_EQ(service.count("login"), 20u);
    EXPECT_EQ(SceneManager::getCurrentLogin()->token, "t1");
}

TEST(DataManagerText, ParseIntoVecOnCommasKeepsEmptyInnerPieces) {
    using V = std::vector<std::string>;
    const std::vector<std::pair<std::string, V>> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {"", {}},
        {" a , b", {" a ", " b"}},
        {",", {""}},
    };
    for (const auto& [text, parts] : cases) EXPECT_EQ(DataManager::parseIntoVecOnCommas(text), parts) << text;
}

}  // namespace
