/*
 * Checks the services that screens rely on: build settings, masking of secrets in text and logs,
 * the current login, and scene switches requested from worker threads. Settings and known secrets
 * are static state shared by the whole process, so the settings cases restore the defaults around
 * their changes. A login is published as a shared object and replaced, not edited in place, so a
 * reader keeps the one it fetched. Work on the scene tree is posted by a worker and takes effect
 * when the engine thread runs its next frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "api/LoginData.h"
#include "api/SecretRedactor.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"

namespace {

class ShellServicesTest : public testkit::ServiceTest {};

// --- Build settings ---------------------------------------------------------------------------------------

TEST(GlobalConfigsTest, SettingsFileThenEnvironmentOverrideTheDefaults) {
    // The settings are static and may hold values from an earlier test, so the built-in code can
    // only be read after a reset.
    GlobalConfigs::restoreDefaults();
    const std::string builtInCode = GlobalConfigs::REGISTRATION_CODE;
    EXPECT_EQ(GlobalConfigs::OWNER_ID, "79");
    EXPECT_STREQ(GlobalConfigs::APP_VERSION, "4.2.6");
    EXPECT_EQ(GlobalConfigs::API_URL, GlobalConfigs::SERVER_URL + "api/");

    testkit::TempFolder tmp;
    // The file mixes spaced and unspaced assignments, a trailing comment and a line without an
    // equals sign. That last line does not make loading fail. The server address lacks its final
    // slash, which loading adds before deriving API_URL from it.
    const std::string file =
        tmp.write("coinwick.conf",
                  "# deployment\nserver_url = https://svc.example\nowner_id=81  # comment\n"
                  "registration_code = AAAA-BBBB-CCCC-DDDD\nnonsense line\n");
    setenv("COINWICK_CONFIG", file.c_str(), 1);
    setenv("COINWICK_OWNER_ID", "90", 1);
    EXPECT_TRUE(GlobalConfigs::loadAtStartup());
    // Environment variables belong to the process, so they are removed before another test calls
    // loadAtStartup.
    unsetenv("COINWICK_CONFIG");
    unsetenv("COINWICK_OWNER_ID");
    EXPECT_EQ(GlobalConfigs::SERVER_URL, "https://svc.example/");
    EXPECT_EQ(GlobalConfigs::API_URL, "https://svc.example/api/");
    EXPECT_EQ(GlobalConfigs::OWNER_ID, "90");
    EXPECT_EQ(GlobalConfigs::REGISTRATION_CODE, "AAAA-BBBB-CCCC-DDDD");

    // The unknown key makes apply return false, yet the valid api_url beside it still takes
    // effect; a false result does not mean that nothing changed.
    EXPECT_FALSE(GlobalConfigs::apply({{"api_url", "https://x/api/"}, {"bogus", "1"}}));
    EXPECT_EQ(GlobalConfigs::API_URL, "https://x/api/");
    GlobalConfigs::restoreDefaults();
    EXPECT_EQ(GlobalConfigs::REGISTRATION_CODE, builtInCode);
    EXPECT_EQ(GlobalConfigs::OWNER_ID, "79");
}

// A refused address keeps the previous value, and start-up still reports success. The log line is
// the only sign of the refusal that this test sees.
TEST(GlobalConfigsTest, AnAddressThatIsNotHttpsIsRefusedAtStartUp) {
    GlobalConfigs::restoreDefaults();
    const std::string builtInApi = GlobalConfigs::API_URL;
    const std::string builtInServer = GlobalConfigs::SERVER_URL;
    testkit::LogCapture log;
    setenv("COINWICK_API_URL", "http://svc.example/api/", 1);
    EXPECT_TRUE(GlobalConfigs::loadAtStartup());
    unsetenv("COINWICK_API_URL");
    EXPECT_EQ(GlobalConfigs::API_URL, builtInApi);
    EXPECT_TRUE(log.contains("the setting api_url is not an https address")) << log.joined();
    // The message names the setting but leaves out the refused value.
    EXPECT_FALSE(log.contains("svc.example"));

    // Both address settings go through the same rule: a wrong scheme, no scheme, or https with no
    // host after it is refused. A refused server_url must also leave the derived API_URL alone.
    const struct {
        const char* key;
        const char* value;
    } refused[] = {{"server_url", "http://svc.example/"},
                   {"api_url", "HTTP://svc.example/api/"},
                   {"api_url", "ftp://svc.example/"},
                   {"api_url", "svc.example/api/"},
                   {"api_url", "https://"}};
    for (const auto& c : refused) {
        // Several rows share the key api_url, so an earlier row's message would otherwise satisfy
        // this row's check.
        log.clear();
        GlobalConfigs::apply({{c.key, c.value}});
        EXPECT_EQ(GlobalConfigs::API_URL, builtInApi) << c.value;
        EXPECT_EQ(GlobalConfigs::SERVER_URL, builtInServer) << c.value;
        EXPECT_TRUE(log.contains(std::string("the setting ") + c.key)) << c.value;
    }
    // The scheme is compared without regard to case, and the accepted address is stored as
    // written, not lower-cased.
    GlobalConfigs::apply({{"api_url", "HTTPS://svc.example/api/"}});
    EXPECT_EQ(GlobalConfigs::API_URL, "HTTPS://svc.example/api/");
    GlobalConfigs::restoreDefaults();
}

// --- Redaction --------------------------------------------------------------------------------------------

TEST(SecretRedactorTest, MasksSecretValuesInBodiesAndAnswers) {
    GlobalConfigs::restoreDefaults();
    const std::string code = GlobalConfigs::REGISTRATION_CODE;
    // Each pair is an input and its masked form. Keys must match whole, so "passwords" and
    // "mytoken" keep their values, and an empty token stays empty. A quoted value runs to its real
    // closing quote: abc\"def is masked as one piece. An address needs a name before the @ and a
    // proper dotted domain after it, which is why a@b and x@.com stay as they are.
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
        // Broken answers still lose their secrets.
        {R"({"status":"success","token" "abc123","x":"1"})", R"({"status":"success","token" "***","x":"1"})"},
        {R"({"sync_pin": 1234, "n": 5})", R"({"sync_pin": ***, "n": 5})"},
        {R"({"status":"success","hashkey":"abcdef)", R"({"status":"success","hashkey":"***)"},
        // Addresses keep their first letter and their domain.
        {"action=login&email=ann%40example.com&device=Droid",
         "action=login&email=a***%40example.com&device=Droid"},
        {R"({"email":"bob.smith@mail.example.org"})", R"({"email":"b***@mail.example.org"})"},
        {"sent to c@x.io and d.e@f.example.", "sent to c***@x.io and d***@f.example."},
        {"not an address: @home, a@b, x@.com", "not an address: @home, a@b, x@.com"},
    };
    for (const auto& [in, out] : cases) {
        // redact changes its argument in place, so a copy is passed and the input is kept for the
        // failure message.
        std::string text = in;
        SecretRedactor::redact(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(SecretRedactorTest, KnownSecretsAreMaskedByValueWhereverTheyAppear) {
    LoginData login;
    login.token = "tok-by-value-31337";
    login.md5Password = "d47674ac2c7e54972b55dccb0338e717";
    login.hashkey = "hk/by value";
    login.sync_pin = "4321";
    // Registers the values themselves, so they are masked without a key nearby. The form-encoded
    // spelling is covered too: "hk/by value" is also found as hk%2Fby+value.
    SecretRedactor::addLoginSecrets(login);
    std::string text =
        "Unexpected token: tok-by-value-31337 near d47674ac2c7e54972b55dccb0338e717, hk%2Fby+value and 4321";
    SecretRedactor::redact(text);
    EXPECT_EQ(text, "Unexpected token: *** near ***, *** and ***");
    // A value learned from its key is masked where it later appears alone.
    std::string answer = R"({"token" "learned-token-2718"})";
    // Masking by key also remembers the value, so this call has to come before the one on the
    // quoted text below.
    SecretRedactor::redact(answer);
    std::string quoted = "Caught json::Exception: Unexpected token: learned-token-2718";
    SecretRedactor::redact(quoted);
    EXPECT_EQ(quoted, "Caught json::Exception: Unexpected token: ***");
    // Short and erased values are left to the key rules.
    SecretRedactor::addSecretValue("abc");
    SecretRedactor::addSecretValue("none");
    std::string plain = "abc none";
    SecretRedactor::redact(plain);
    EXPECT_EQ(plain, "abc none");
}

TEST(SecretRedactorTest, TheLogSinkAppliesIt) {
    SecretRedactor::install();
    // A repeated install must leave logging and masking working as after the first.
    SecretRedactor::install();
    testkit::LogCapture log;
    // The secret comes in through the %s argument, so masking has to act on the formatted line,
    // not on the format string.
    engine::log("Curl Response: %s", R"({"token":"zzz"})");
    EXPECT_EQ(log.lines().back(), R"(Curl Response: {"token":"***"})");
}

// --- Current login and data manager services --------------------------------------------------------------

TEST_F(ShellServicesTest, ReadersKeepTheirLoginWhenAnotherIsPublished) {
    auto first = signInAs("1", "a");
    auto held = DataManager::getCurrentLogin();
    EXPECT_EQ(held, first);
    // The update publishes a changed copy: the new login has the nickname "Dad", while the object
    // in held keeps its empty one.
    EXPECT_TRUE(SceneManager::updateCurrentLogin([](LoginData& l) { l.nickname = "Dad"; }));
    EXPECT_NE(SceneManager::getCurrentLogin(), first);
    EXPECT_EQ(SceneManager::getCurrentLogin()->nickname, "Dad");
    EXPECT_EQ(held->nickname, "");
    // The exchange goes through only if its first argument is still the current login. The update
    // above has replaced it, so a stale holder cannot wipe out the newer login.
    EXPECT_FALSE(SceneManager::replaceCurrentLogin(first, nullptr));
    SceneManager::setCurrentLogin(nullptr);
    EXPECT_FALSE(SceneManager::updateCurrentLogin([](LoginData&) {}));
    // The reader's own reference keeps the login alive after the current one is cleared.
    EXPECT_EQ(held->userid, "1");
}

TEST_F(ShellServicesTest, BrandColoursComeFromTheLoginOrTheDefaults) {
    auto dm = DataManager::getInstance();
    EXPECT_EQ(dm->getSkyColor(), engine::Color3B(0, 144, 170));
    EXPECT_EQ(dm->getPrimColor(), engine::Color3B(165, 30, 36));
    signInAs("1", "a");
    SceneManager::updateCurrentLogin([](LoginData& l) {
        // Each part is cut to eight bits, so 300 becomes 300 - 256 = 44; the space before 20 is
        // tolerated and "x" counts as 0. The primary colour has two parts instead of three, so the
        // whole default is used.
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
    // The shared DataManager node starts under the first scene, so the parent check at the end
    // proves that the switch carried it over.
    DataManager::moveIntoScene(first);
    std::shared_ptr<engine::Scene> signIn = engine::Scene::create("Unlock");
    // The builder hands back a scene made beforehand, which lets the test compare the running
    // scene by identity.
    testkit::setScreenBuilder("Unlock", [signIn] { return signIn; });

    std::thread worker([] {
        SceneManager::hideConnectionLost();
        SceneManager::runUnlock();
    });
    // After the join both calls have returned, and no frame has run since, so the checks below see
    // the state between posting and doing.
    worker.join();
    // Nothing has changed yet: the worker only posted the work, the title with the rest of the switch.
    EXPECT_NE(first->getChildByName("connectionLostNode"), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");

    // One frame is enough for the title, the running scene and the DataManager's parent to change
    // together.
    driver.frame();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), signIn);
    EXPECT_EQ(dm->getParent(), signIn.get());
    EXPECT_EQ(dm->getLocalZOrder(), DataManager::kZOrder);
    EXPECT_TRUE(dm->isScheduled("DM_checkState"));
}

TEST_F(ShellServicesTest, ManyRenewalsWhileTheEngineThreadReadsTheLogin) {
    signInAs("42", "t0");
    // Every renewal gets the same userid back, so readers must see 42 whether they catch the old
    // login or a new one. Only the token moves, from t0 to t1.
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
        // Only a non-empty name counts as a read, so the loop ends only if getAppName keeps giving
        // text during the renewals.
        reads += SceneManager::getAppName().size() > 0;
    }
    worker.join();
    EXPECT_EQ(service.count("login"), 20u);
    EXPECT_EQ(SceneManager::getCurrentLogin()->token, "t1");
}

// An empty piece is kept when a comma follows it, but nothing is added after a final comma: "a,"
// gives one piece and "," gives one empty piece. Spaces are not trimmed.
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
