/*
 * Points the shared HTTP client and the global API address at a loopback service for one test and
 * resets the shell afterwards. The constructor and destructor do this, so it is in place before a
 * derived SetUp and outlasts its TearDown. The debug text hook fills a locked list that debugTexts
 * copies out.
 */
#include "support/ServiceTest.h"

#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "data/BusyLayer.h"
#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/SceneManagerTestPeer.h"
#include "support/SceneTree.h"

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
    // The hook holds the list itself, not the fixture, so a call that comes after the fixture is
    // gone still has a list to write to.
    auto texts = debugTexts_;
    SceneManager::setDebugTextObserver([texts](const std::string& text) {
        std::lock_guard<std::mutex> lock(texts->mutex);
        texts->texts.push_back(text);
    });
}

ServiceTest::~ServiceTest() {
    // Posted tasks run while the test's client and service are still in place.
    drainEngineThread();
    DataManagerTestPeer::install(nullptr);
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

std::string ServiceTest::busyTextShownAfter(const std::function<void()>& work) {
    auto dm = DataManager::getInstance();
    auto held = std::make_shared<datakit::DeferredLauncher>();
    // The worker is held back, so the manager stays busy while work() runs. The held launcher
    // stays installed on return.
    dm->setWorkerLauncher(held);
    dm->queueDataAction(DataAction("step", [](DataManager&, std::vector<std::string>) {}), {}, 1);
    dm->nextQueueStep();  // busy with a foreground step
    work();
    drainEngineThread();
    dm->updateThinkerWheel();
    auto* layer = findFirst<BusyLayer>(*dm);
    const std::string text = layer ? layer->getWorkingText() : std::string();
    dm->clearActionQueue();
    held->runNext();  // the cleared step's worker ends and changes nothing
    return text;
}

std::vector<std::string> ServiceTest::debugTexts() const {
    std::lock_guard<std::mutex> lock(debugTexts_->mutex);
    return debugTexts_->texts;
}

void ServiceTest::drainEngineThread() {
    // A task may post another, so this goes on until a pass runs none.
    while (engine::drainEngineThreadQueue() > 0) {
    }
}

}  // namespace testkit
