// The product's start-up and the screen table: installed once, every row with the builder it came with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "games/AppScreens.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/frame/AppDelegate.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"

namespace {

class AppDelegateTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        // The test kit's table stands; this test installs the app's as the start-up does.
        ScreenTableHost::uninstallForTests();
    }
    void TearDown() override {
        testkit::ScreenTest::TearDown();
        ScreenTableHost::uninstallForTests();
        testkit::installScreenTable();
    }
    // The app's rows, each building a scene named after its title and noting the build.
    std::vector<ScreenRow> countedRows() {
        auto rows = appScreenRows();
        for (auto& row : rows) {
            if (row.builder)
                row.builder = [this, title = row.title] {
                    built.push_back(title);
                    return engine::Scene::create(title);
                };
        }
        return rows;
    }
    std::vector<std::string> built;
};

TEST_F(AppDelegateTest, TheStartUpInstallsTheTableOnceAndKeepsEveryRowsBuilder) {
    int linked = 0;
    AppDelegate app(countedRows(), [&] { ++linked; });
    ASSERT_TRUE(ScreenTableHost::isInstalled());
    ASSERT_TRUE(app.prepare());
    EXPECT_EQ(linked, 1) << "the host's parts are linked once the data manager stands";

    // Nothing of the start-up put another builder in a row: the splash's, the sign-in's and the
    // lost-connection screen's rows included, each builds its own.
    size_t own = 0;
    for (const auto& row : ScreenTableHost::rows()) {
        SCOPED_TRACE(row.title);
        auto builder = ScreenTableHost::builderOf(row.title);
        EXPECT_EQ(static_cast<bool>(builder), row.hasOwnScreen());
        if (!builder)
            continue;
        built.clear();
        builder();
        EXPECT_EQ(built, std::vector<std::string>{row.title});
        ++own;
    }
    EXPECT_EQ(own, ScreenTableHost::rows().size() - 2)
        << "all but \"Parent Management\" and \"Account Sync\"";

    // A second table is refused, the first standing whole.
    testkit::LogCapture log;
    EXPECT_FALSE(ScreenTableHost::install(appScreenRows()));
    EXPECT_TRUE(log.contains("another install is refused"));
    built.clear();
    ScreenTableHost::builderOf("Home")();
    EXPECT_EQ(built, std::vector<std::string>{"Home"});

    // The first screen is the splash row's.
    built.clear();
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(built, std::vector<std::string>{"Welcome!"});
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");
    EXPECT_EQ(linked, 1) << "launching after the preparation prepares nothing again";
}

}  // namespace
