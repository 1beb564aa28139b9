#pragma once
// The data manager and the request records against the demo family service, started in-process on a
// free port with a fresh seed in a temporary folder. The demo's CA is the asset "cacert.der" and
// GlobalConfigs::API_URL points at it, so every exchange is the app's real HTTPS path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "engine/platform/HttpClient.h"
#include "shell/SceneManager.h"
#include "support/DataServiceFixture.h"
#include "support/TempFolder.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace demotest {

// The whole content of the demo database as text, to tell that nothing changed.
inline std::string databaseDump(demo::DemoDatabase& db) {
    std::string dump;
    for (const auto& table : db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        if (table["name"] == "tokens")
            continue;  // sign-ins add tokens; nothing else may change
        dump += "#" + table["name"] + "\n";
        for (const auto& row : db.query("SELECT * FROM \"" + table["name"] + "\" ORDER BY rowid")) {
            for (const auto& [column, value] : row.columns) dump += column + "=" + value + ";";
            dump += "\n";
        }
    }
    return dump;
}

class DemoFixture : public datakit::DataServiceFixture {
  protected:
    void SetUp() override {
        DataServiceFixture::SetUp();
        startDemo();
    }
    void TearDown() override {
        DataServiceFixture::TearDown();
        demo.reset();
    }

    // Starts the service on the fixture's folder (seeding it the first time).
    void startDemo() {
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // keeps sign-ins quick under the sanitizers
        options.tokenSeconds = tokenSeconds;
        options.videoDir = videoDir;
        options.signIn = signInLimits;
        options.today = runAs;
        options.requestKeys = requestKeys;
        demo = std::make_unique<demo::DemoService>(options);
        caPath = env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
    }

    // A child's account balance as the service holds it, in cents.
    int64_t cents(const std::string& player, const std::string& type) {
        return demo->database()
            .one(
                "SELECT a.balance FROM accounts a JOIN players p ON p.id = a.player_id "
                "WHERE p.playername = ? AND a.type = ?",
                {player, type}, "no account")
            .integer("balance");
    }
    // One raw POST to the API (for bodies no record would send): the HTTP status and the answer text.
    std::pair<long, std::string> post(const std::string& body) {
        auto http = engine::HttpClient::shared();
        http->setSslVerification(caPath);
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        request.url = demo->apiUrl();
        request.body = body;
        engine::HttpResponse response = http->sendImmediate(request);
        return {response.succeeded ? response.statusCode : -1, response.bodyText()};
    }
    // Stops the service and starts it again on the same folder, as a restart of the program would.
    void restartDemo() {
        demo.reset();
        startDemo();
    }

    static std::string digest(const std::string& password) { return md5(password); }

    // Signs in through the data manager's own action; true when a login is current afterwards.
    bool signIn(const demo::DemoLogin& login = demo::DemoSeed::parentLogin()) {
        run(DM_ACTION(login), {login.email, digest(login.password), "Droid"});
        return DataManager::getCurrentLogin() != nullptr && dm->getManagerState() == DataManager::kSuccess;
    }
    // Signs in with the record alone, publishing it as the current login.
    std::shared_ptr<LoginData> signInRecord(const demo::DemoLogin& login = demo::DemoSeed::parentLogin()) {
        auto record = std::make_shared<LoginData>(login.email, digest(login.password), "Droid");
        if (!record->load())
            return nullptr;
        SceneManager::setCurrentLogin(record);
        return record;
    }

    // One GET of the address: the HTTP status and the body.
    std::pair<long, std::string> get(const std::string& url) {
        auto http = engine::HttpClient::shared();
        http->setSslVerification(caPath);
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Get;
        request.url = url;
        engine::HttpResponse response = http->sendImmediate(request);
        return {response.succeeded ? response.statusCode : -1, response.bodyText()};
    }

    long tokenSeconds = 3600;
    std::string videoDir;  // the lesson videos served, none unless set before a (re)start
    demo::SignInLimits signInLimits;
    bool requestKeys = true;  // off: the service ignores request ids and expected values
    std::string runAs;        // the date the service runs as from the next (re)start; empty: today
    std::string caPath;
    testkit::TempFolder folder{"coinwick-demo"};
    std::unique_ptr<demo::DemoService> demo;
};

}  // namespace demotest
