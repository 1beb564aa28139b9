#include "support/ServiceTest.h"

#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "shell/SceneManager.h"
#include "support/SceneManagerTestPeer.h"

namespace testkit {

namespace {

void resetShell() {
    SceneManagerTestPeer::reset();
    GlobalConfigs::restoreDefaults();
}

}  // namespace

ServiceTest::ServiceTest() : debugTexts_(std::make_shared<DebugTexts>()) {
    engine::markEngineThread();
    resetShell();
    SceneManager::installSwitches();
    env.writeAsset("cacert.der", TestService::caDer());
    GlobalConfigs::API_URL = service.url();
    client = std::make_shared<engine::HttpClient>();
    client->setConnectTimeout(5);
    client->setTotalTimeout(10);
    previousClient_ = engine::HttpClient::install(client);
    engine::TextureCache::getInstance().removeAllTextures();
    auto texts = debugTexts_;
    SceneManager::setDebugTextObserver([texts](const std::string& text) {
        std::lock_guard<std::mutex> lock(texts->mutex);
        texts->texts.push_back(text);
    });
}

ServiceTest::~ServiceTest() {
    drainEngineThread();
    DataManager::destroyInstanceForTests();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::HttpClient::install(previousClient_);
    resetShell();
}

std::shared_ptr<LoginData> ServiceTest::signInAs(const std::string& userid, const std::string& token,
                                                 const std::string& email, const std::string& digest) {
    auto login = std::make_shared<LoginData>(email, digest, "Droid", token);
    login->userid = userid;
    SceneManager::setCurrentLogin(login);
    return login;
}

std::vector<std::string> ServiceTest::debugTexts() const {
    std::lock_guard<std::mutex> lock(debugTexts_->mutex);
    return debugTexts_->texts;
}

void ServiceTest::drainEngineThread() {
    while (engine::drainEngineThreadQueue() > 0) {
    }
}

}  // namespace testkit
