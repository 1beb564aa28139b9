#include "support/DataTestKit.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestScreens.h"

#include "engine/scene/PicturePreloader.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"

namespace datakit {

void DataManagerFixture::SetUp() {
    engine::markEngineThread();
    SceneManagerTestPeer::reset();
    SceneManager::installSwitches();
    dm = engine::createNode<TestDataManager>();
    ASSERT_TRUE(dm);
    DataManagerTestPeer::install(dm);
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    testkit::setScreenBuilder("Connection Lost", [this] {
        ++connectionLostShown;
        return std::shared_ptr<engine::Scene>();
    });
    // The lost-connection screen is built when asked for, as under a frame-by-frame driver, not after
    // its pictures decode on the workers.
    engine::PicturePreloader::setReadyAtOnce(true);
}

void DataManagerFixture::TearDown() {
    dm->getWorkerLauncher().joinAll();
    DataManagerTestPeer::install(nullptr);
    SceneManagerTestPeer::reset();
    engine::PicturePreloader::setReadyAtOnce(false);
}

}  // namespace datakit
