// A child the parent adds through the app plays the village once against the demo family service: the
// guided first purchase of the mayor's house, a treat collected, and its pay-out kept by the service.
#include <gtest/gtest.h>

#include "DemoScreenFixture.h"
#include "core/GameDataKeys.h"
#include "games/kit/GameDraws.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVMain.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSite.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVTreat.h"
#include "tests/games/village/VillageParts.h"
#include "tools/demo-service/DemoDatabase.h"

namespace {

class DemoVillage : public demotest::DemoScreenFixture {
  protected:
    void TearDown() override {
        GameDraws::replace(nullptr);
        DemoScreenFixture::TearDown();
    }
    SVMain* village() { return dynamic_cast<SVMain*>(shownScreen()); }
    SVSiteMenu* menu() {
        return village() ? dynamic_cast<SVSiteMenu*>(village()->getChildByName(SVMain::kImportantMenu))
                         : nullptr;
    }
    engine::Vec2 point(size_t i) {
        auto points = menu() ? menu()->getTutorialPoints() : std::vector<std::optional<engine::Vec2>>{};
        EXPECT_TRUE(i < points.size() && points[i]) << "tutorial point " << i;
        return i < points.size() && points[i] ? *points[i] : engine::Vec2();
    }
    void tap(const engine::Vec2& at) {
        driver.seconds(0.25);
        touch.tap(at);
        driver.seconds(0.25);
    }
    std::string row(const std::string& game, const std::string& key) {
        auto rows = demo->database().query(
            "SELECT g.value FROM gamedata g JOIN players p ON p.id = g.player_id WHERE p.playername = 'Zoe' "
            "AND "
            "g.gameid = ? AND g.name = ?",
            {game, key});
        return rows.empty() ? std::string("(none)") : rows.front()["value"];
    }
};

}  // namespace

TEST_F(DemoVillage, ANewChildBuysTheMayorsHouseCollectsATreatAndThePayOutIsSaved) {
    signInAsParent();
    dm->queueDataAction(DM_ACTION(regPlayer), {"Zoe", "0000-05-05", "2", "Pre-K"}, 1);
    ASSERT_TRUE(settle(20.0));
    ASSERT_EQ(dm->getManagerState(), DataManager::kReady) << dm->getLastError();
    becomeChild("Zoe");
    EXPECT_EQ(SceneManager::getPigPoints(), 0);

    // Every treat roll makes a treat; every other draw takes the low end of its range.
    GameDraws::replace([](int low, int high) { return high == 100 ? 0 : low; });
    SceneManager::setVillage("Zoe Town");
    showTitle("Village", 10.0);
    ASSERT_TRUE(village());
    ASSERT_TRUE(villageparts::tutorialHand(*village())) << "a new village starts with the guided purchase";

    // Plot 4, choose, buy, sign the cheque, confirm.
    tap(villageparts::site(*village(), 4)->getPosition());
    ASSERT_TRUE(menu());
    driver.seconds(1.1);
    tap(point(0));
    driver.seconds(1);
    tap(point(1));
    ASSERT_TRUE(menu()->isCheckOpen());
    driver.seconds(1);
    const engine::Vec2 pad = point(2);
    driver.seconds(0.25);
    touch.begin(pad - engine::Vec2(40, 0));
    touch.drag(pad + engine::Vec2(40, 0), 8, &driver);
    touch.end();
    driver.seconds(0.6);
    ASSERT_TRUE(menu()->getSigned());
    driver.seconds(1.3);
    tap(point(3));
    ASSERT_EQ(villageparts::site(*village(), 4)->getName(), "Mayor's House");
    ASSERT_TRUE(settle(20.0));

    // The next treat roll drops a treat on the mayor's house; collecting it pays out.
    ASSERT_TRUE(driver.until([&] { return !villageparts::treats(*village()).empty(); }, 20.0));
    driver.seconds(0.6);
    SVTreat* treat = villageparts::treats(*village()).front();
    tap(treat->getPosition());
    const int paid = SceneManager::getPigPoints();
    EXPECT_GE(paid, 2);
    ASSERT_TRUE(settle(20.0));

    // The service keeps what the child earned and built, as a later visit reads it.
    EXPECT_EQ(row(GameDataKeys::kPointsGame, GameDataKeys::kPointsKey), std::to_string(paid));
    EXPECT_EQ(row(SVSaveData::kGame, SVSaveData::plotKey(1, 4)), "Mayor's House");
    EXPECT_EQ(row(SVSaveData::kGame, SVSaveData::dateKey(1)), demo::todayDate());
}
