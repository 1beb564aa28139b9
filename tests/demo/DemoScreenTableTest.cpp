// Every row of the app's screen table, opened through the scene manager's title map as the headless
// host opens it: signed in to the demo family, each screen is built by its real builder, shows under
// its title, takes its frame from its own style entry and draws.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "games/AppScreens.h"
#include "host/common/ScreenEntry.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/StyleConfig.h"
#include "shell/frame/StyleNode.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace {

class DemoScreenTable : public testkit::ScreenTest, public testing::WithParamInterface<size_t> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // quick sign-ins under the sanitizers
        demo = std::make_unique<demo::DemoService>(options);
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        // The real builders of every row, over the placeholders.
        registerAppScreens();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        demo.reset();
    }

    // As the headless host signs in for a screen: the family, then what the screen's way in loads.
    void signInFor(const ScreenRow& row) {
        const auto& parent = demo::DemoSeed::parentLogin();
        auto settled = [this] { return settle(30.0); };
        ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
        ASSERT_TRUE(ScreenEntry::enter(row.title, settled));
    }

    testkit::TempFolder folder{"coinwick-demo-screens"};
    std::unique_ptr<demo::DemoService> demo;
};

TEST_P(DemoScreenTable, TheRowsScreenIsBuiltShownUnderItsTitleAndDraws) {
    const ScreenRow& row = ScreenTableHost::rows().at(GetParam());
    SCOPED_TRACE(row.title);
    signInFor(row);
    if (HasFatalFailure())
        return;

    // The row the screen shows: "Parent Management" is the parent's bank page under that title.
    const std::string shown = row.title == "Parent Management" ? "Parent Bank" : row.title;
    const ScreenRow* shownRow = ScreenTableHost::find(shown);
    ASSERT_TRUE(shownRow && shownRow->builder);
    engine::Node* screen = nullptr;
    if (row.run) {
        ASSERT_EQ(SceneManager::getAllScenes().count(row.title), 1u) << "the title map holds every run";
        screen = showTitle(row.title, 10.0);
    } else if (row.title == "Connection Lost") {
        SceneManager::runConnectionLost();
        driver.frames(2);
        screen = shownScreen();
    } else {
        SceneManager::runWelcome();
        driver.frames(2);
        screen = shownScreen();
    }
    ASSERT_TRUE(screen);
    // The splash runs first, before any title is set.
    if (row.title != "Welcome!") {
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), shown);
    }
    EXPECT_EQ(dynamic_cast<PlaceholderScreen*>(screen), nullptr) << "the real screen, not a placeholder";

    // A framed screen is named after its title, the key its frame reads its style entry under, and
    // that entry resolves in full (the file's values over the defaults).
    if (auto* framed = dynamic_cast<StyleNode*>(screen)) {
        EXPECT_EQ(framed->getName(), shown);
        ASSERT_TRUE(framed->getTopAndBot() && framed->getTopAndBot()->getTopBar());
        StyleConfig config;
        auto style = config.getStyleForScene(shown);
        EXPECT_EQ(style.size(), 8u);
        for (const auto& [attribute, value] : style)
            EXPECT_FALSE(value.empty()) << "style attribute " << attribute;
        // Where the file has an entry of the title's own, the top bar wears its colour.
        if (config.getStyles().Find(shown) != config.getStyles().end()) {
            const engine::Color3B bar = framed->getTopAndBot()->getTopBar()->getColor();
            EXPECT_TRUE(bar == StringTools::getColor3BForString(style[TopBarColor])) << style[TopBarColor];
        }
    }

    // It draws: the frame is not one colour.
    testkit::RenderProbe probe(540, 960, engine::Color4B(0, 0, 0, 0));
    probe.render(*running());
    const engine::Color4B corner = probe.at(270, 480);
    EXPECT_LT(probe.count(corner, 0), 540 * 960) << "the screen draws nothing but one colour";
}

std::vector<size_t> everyRowButTheEmptyOne() {
    installAppScreens();
    std::vector<size_t> indices;
    const auto& rows = ScreenTableHost::rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].title != "Account Sync")  // its run operation opens nothing
            indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(EveryTitle, DemoScreenTable, testing::ValuesIn(everyRowButTheEmptyOne()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c : ScreenTableHost::rows().at(info.param).title)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
