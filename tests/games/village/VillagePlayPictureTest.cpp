// The village play scene as a person sees it at 540 x 960, by day and by night.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "api/GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "games/kit/GameDraws.h"
#include "games/village/SVGull.h"
#include "games/village/SVMain.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSite.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVVillage.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "tests/games/village/VillageParts.h"

namespace {

// Runs the whole village scene for a signed-in player whose ten plots are all filled, with the
// random draws fixed so that each run plays alike. One test builds the scene at noon and again at
// 21:00 and checks the tint, the panel's texts and the window bounds. The other walks a single
// scene through a plot menu, a cheque and the help pages, checking the bounds at each stop. Both
// save pictures when COINWICK_SHOTS is set.
class VillagePlayPicture : public testkit::ScreenTest {
  protected:
    // The base set-up and the sign-in come first, as the steps below change the login and the data
    // model.
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        SceneManager::updateCurrentLogin([](LoginData& l) { l.ownertype = "Bank"; });
        auto amy = datakit::makePlayer("7", "Amy");
        // The index is the plot number, and the loop below reads indexes 0 to 9, so the list needs
        // ten entries. The second test relies on kinds[3] being "School".
        const std::vector<std::string> kinds = {"Small Library", "Ice Creamery", "Park",        "School",
                                                "Mayor's House", "Power Plant",  "Mini Museum", "Toy Express",
                                                "Gobblers",      "Buses"};
        dm->apply([&](DataModel& m) {
            m.players = {amy};
            m.currentPlayer = amy;
            // Appends without looking for an existing row, so each key is written just once here.
            auto row = [&](const std::string& game, const std::string& key, const std::string& value) {
                auto datum = std::make_shared<GameData>();
                datum->gameid = game;
                datum->name = key;
                datum->value = value;
                m.gameData.push_back(datum);
            };
            row("SnoutlyPoints", "SnoutlyPoints", "1234");
            for (int p = 0; p < 10; ++p) row("Village", SVSaveData::plotKey(1, p), kinds[size_t(p)]);
            row("Village", SVSaveData::dateKey(1), "2017-06-15");
        });
        SceneManager::setCurrentPlayer(amy);
        SceneManager::setVillage("Pig Town");
        // Gives any save the scene sends a successful answer.
        service.on("updategamedata", R"({"status":"success"})");
        // Trips drive, no treat is rolled at the stop.
        GameDraws::replace([](int low, int high) { return high == SVMain::kRandMax ? 50 : low; });
    }
    // The replaced draws are shared by the whole process, so they are put back before the next
    // test can meet them.
    void TearDown() override {
        GameDraws::replace(nullptr);
        ScreenTest::TearDown();
    }
};

}  // namespace

TEST_F(VillagePlayPicture, ThePanelsTextsShowAndOnlyTheBirdsAndTheVehicleWaitOutside) {
    // The clock is set before the scene is built, because the night tint is checked after a single
    // frame. Each pass replaces the scene of the pass before.
    for (int hour : {12, 21}) {
        SCOPED_TRACE(hour);
        today.set(2017, 6, 15, hour, 0);
        SceneManager::setCurrentSceneTitle("Village");
        auto scene = SVMain::scene();
        driver.director().replaceScene(scene);
        driver.frame();
        // The play layer is the first child of the scene that SVMain::scene() returns.
        auto* game = dynamic_cast<SVMain*>(scene->getChildren().front().get());
        ASSERT_TRUE(game);
        EXPECT_EQ(villageparts::night(*game), hour == 21);
        // At set-up the vehicle has just left its waiting place; look once it waits at the other end.
        driver.seconds(10);

        std::vector<std::string> shown;
        for (const auto& l : visibleLabels()) shown.push_back(l.text);
        auto* panel = villageparts::panel(*game);
        // The rating and the points are read from the running game, so they follow the data set up
        // above; the points must show as plain digits, with no separator.
        for (const std::string& text :
             {std::string("Pig Town"), std::string("Income"), std::string("Expenses"), std::string("Net"),
              std::string("Stars"), panel->getRatingLabel()->getString(),
              std::to_string(SceneManager::getPigPoints())})
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
        for (const auto& off : offWindow()) {
            // The flock, the vehicle and its light may rest beyond the edge between trips;
            // anything else out there is a failure.
            const bool waiting = off.what == SVGull::kFlockName || off.what == SVRoadStrip::kVehicleName ||
                                 off.what == SVRoadStrip::kLightName;
            if (!waiting)
                ADD_FAILURE() << "outside the window: " << off.what;
        }
        testkit::RenderProbe probe(540, 960);
        probe.render(*scene);
        if (const char* folder = std::getenv("COINWICK_SHOTS"))
            probe.save(std::string(folder) + (hour == 12 ? "/village_day.png" : "/village_night.png"));
    }
}

TEST_F(VillagePlayPicture, APlotMenuAChequeAndTheHelpPagesFitTheWindow) {
    SceneManager::setCurrentSceneTitle("Village");
    auto scene = SVMain::scene();
    driver.director().replaceScene(scene);
    driver.frame();
    auto* game = dynamic_cast<SVMain*>(scene->getChildren().front().get());
    ASSERT_TRUE(game);
    // Shared by the three stops below; `shot` names both the failure message and the picture file.
    auto check = [&](const std::string& shot) {
        // Gives the panel just opened half a second to come to rest before it is measured.
        driver.seconds(0.5);
        for (const auto& off : offWindow()) {
            // Here only the flock and the vehicle are excused, not the vehicle's light.
            const bool waiting = off.what == SVGull::kFlockName || off.what == SVRoadStrip::kVehicleName;
            if (!waiting)
                ADD_FAILURE() << shot << ": outside the window: " << off.what;
        }
        testkit::RenderProbe probe(540, 960);
        probe.render(*scene);
        if (const char* folder = std::getenv("COINWICK_SHOTS"))
            probe.save(std::string(folder) + "/" + shot + ".png");
    };
    // Hands the touch straight to the game at plot 3's own position, so the menu that opens should
    // name that plot's building, "School".
    game->handleUserTouch(villageparts::site(*game, 3)->getPosition());
    ASSERT_TRUE(villageparts::openMenu(*game));
    EXPECT_TRUE(labelShown("School"));
    check("village_menu");
    // The page row's child tagged 1 is passed as the pressed item, and the cheque it opens should
    // name "University".
    villageparts::openMenu(*game)->drawCheckMenu(
        villageparts::openMenu(*game)->getPageRow()->getChildByTag(1));
    ASSERT_TRUE(villageparts::openMenu(*game)->isCheckOpen());
    EXPECT_TRUE(labelShown("University"));
    check("village_cheque");
    // Steps back twice, since the cheque was opened from the menu. The menu is looked up anew for
    // the second call, so it must still be on the scene after the first.
    villageparts::openMenu(*game)->menuBackCallback(nullptr);
    villageparts::openMenu(*game)->menuBackCallback(nullptr);
    // The plot is let go before the help opens, so the last picture shows the help pages without a
    // plot still chosen.
    game->siteUnselected();
    game->openHelpTip(nullptr);
    check("village_help");
}
