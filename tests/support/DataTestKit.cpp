#include "support/DataTestKit.h"

#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"

namespace datakit {

void DataManagerFixture::SetUp() {
    engine::markEngineThread();
    SceneManager::resetForTests();
    SceneManager::installSwitches();
    dm = engine::createNode<TestDataManager>();
    ASSERT_TRUE(dm);
    DataManagerTestPeer::install(dm);
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    SceneManager::setScreenBuilder("Connection Lost", [this] {
        ++connectionLostShown;
        return std::shared_ptr<engine::Scene>();
    });
}

void DataManagerFixture::TearDown() {
    dm->getWorkerLauncher().joinAll();
    DataManagerTestPeer::install(nullptr);
    SceneManager::resetForTests();
}

}  // namespace datakit
