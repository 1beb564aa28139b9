// The building catalogue, the plots' aura rules and the neighbour table.
#include <gtest/gtest.h>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "tests/games/village/VillageFixture.h"

using villagetest::VillageTest;

namespace {

// Checks the village's building table and what plots make of it: upkeep, income and stars under
// auras, and pictures by time of day. The tests look kinds up by name in the catalogue and hand
// them to SVSite, either through create or, on a plot that already stands, through updateSite.
// SVSite::updateBuffs then works over the whole list of plots, so a change to one plot reaches its
// neighbours with the next such call. The catalogue's list, the edition and the day or night
// setting are shared state, and tests that change the edition or the time set it before the
// objects that read it are made.
std::vector<std::string> namesOf(const std::vector<SVBuilding>& list) {
    std::vector<std::string> out;
    for (const auto& b : list) out.push_back(b.name);
    return out;
}

}  // namespace

// --- Catalogue ------------------------------------------------------------------------------------------

TEST_F(VillageTest, TheCatalogueHoldsItsKindsOnceInTableOrder) {
    catalogue.createBuildingData();  // the play scene entered twice
    const auto all = catalogue.getAllBuildings();
    // Building the data again must replace the list; if it were appended, there would be 52
    // entries. The 26 are the empty plot, two mayor's buildings, ten pairs of a kind and its
    // upgrade, and three vehicles.
    ASSERT_EQ(all.size(), 26u);
    EXPECT_EQ(namesOf(all), (std::vector<std::string>{"No",
                                                      "Mayor's House",
                                                      "Mayor's Mansion",
                                                      "Junior Bank",
                                                      "Fancy Bank",
                                                      "Small Library",
                                                      "Vast Library",
                                                      "Gobblers",
                                                      "Nourriture",
                                                      "Mail Dispatch",
                                                      "Mail Center",
                                                      "Ice Creamery",
                                                      "Dairy Duke",
                                                      "Toy Express",
                                                      "Toyj Mahal",
                                                      "Mini Museum",
                                                      "Massive Museum",
                                                      "School",
                                                      "University",
                                                      "Park",
                                                      "Pirate Park",
                                                      "Power Station",
                                                      "Power Plant",
                                                      "Cars",
                                                      "Buses",
                                                      "Trolleys"}));
    EXPECT_EQ(namesOf(catalogue.getAllTransBuildings()),
              (std::vector<std::string>{"Cars", "Buses", "Trolleys"}));
    // One for each of the ten pairs. The mayor's house is not among them, although it too has a
    // larger successor in the list.
    EXPECT_EQ(catalogue.getAllLev1Buildings().size(), 10u);

    // A few rows whole, so a slip in the table shows.
    const SVBuilding plant = catalogue.getBuildingByName("Power Plant");
    EXPECT_EQ(plant.cost, 900);
    EXPECT_EQ(plant.upkeep, 35);
    EXPECT_EQ(plant.income, 10);
    EXPECT_EQ(plant.stars, 2);
    // Several auras share one string, separated by commas without spaces; splitAuras takes it
    // apart when a buff is added.
    EXPECT_EQ(plant.aura, "Productivity,Posh,Education");
    EXPECT_EQ(plant.desc, "Power plants provide ALL THREE auras to all connected buildings.");
    EXPECT_EQ(plant.charName, "SVelectriccrab");
    EXPECT_EQ(plant.nightFileName, "SVpower2NIGHT.png");
    EXPECT_EQ(plant.costInWords, "Nine Hundred Points");
    const SVBuilding gobblers = catalogue.getBuildingByName("Gobblers");
    // Stars can be negative: this kind costs the village a star unless a Posh neighbour lifts it
    // to 0.
    EXPECT_EQ(gobblers.stars, -1);
    EXPECT_TRUE(gobblers.treat);
    EXPECT_EQ(gobblers.treatName, "SVfoodtreat.png");
    EXPECT_EQ(gobblers.upgrade, "Nourriture");
    const SVBuilding trolleys = catalogue.getBuildingByName("Trolleys");
    EXPECT_EQ(trolleys.charName, "SVtrolleystop0.png");
    EXPECT_EQ(trolleys.costInWords, "Seventy-Five Points");
    // The parks have one picture for both times, so the night name carries no night mark.
    EXPECT_EQ(catalogue.getBuildingByName("Pirate Park").nightFileName, "SVpark2.png");
    const SVBuilding house = catalogue.getBuildingByName("Mayor's House");
    EXPECT_EQ(house.cost, 0);
    EXPECT_FALSE(house.isLev1);
    EXPECT_EQ(house.costInWords, "Zero Points");

    // Every picture the catalogue names is a frame of the village sheets, by day or by night.
    for (const char* time : {"day", "night"})
        ASSERT_TRUE(engine::PicturePreloader::load(SVSite::sheets(time)));
    // The day and night sheets are both loaded by now, so either name of a kind can be looked up
    // in the one cache.
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const auto& b : all) {
        for (const auto& frame : {b.fileName, b.nightFileName})
            EXPECT_TRUE(frames.getSpriteFrameByName(frame)) << frame;
        // Kinds without a treat are skipped, because their treat name need not be a picture; the
        // empty plot's, for example, is the word No.
        if (b.treat) {
            EXPECT_TRUE(frames.getSpriteFrameByName(b.treatName)) << b.treatName;
        }
    }
}

TEST_F(VillageTest, TheCreditUnionEditionNamesItsBanksAndTheOtherEditionsNamesMapToThem) {
    villagetest::setEdition(true);
    // Names are written into the list when it is built, so a change of edition shows only after
    // the data is created again.
    catalogue.createBuildingData();
    const auto names = namesOf(catalogue.getAllBuildings());
    ASSERT_EQ(names.size(), 26u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Junior Bank"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Fancy Bank"), 0);
    // The empty plot takes index 0 and the mayor's two buildings 1 and 2, so the banks are at 3
    // and 4 in either edition.
    EXPECT_EQ(names[3], "Junior Credit Union");
    EXPECT_EQ(names[4], "Fancy Credit Union");
    EXPECT_EQ(namesOf(catalogue.getAllLev1Buildings()),
              (std::vector<std::string>{"Junior Credit Union", "Small Library", "Gobblers", "Mail Dispatch",
                                        "Ice Creamery", "Toy Express", "Mini Museum", "School", "Park",
                                        "Power Station"}));
    const SVBuilding fancy = catalogue.getBuildingByName("Fancy Credit Union");
    EXPECT_EQ(fancy.nightFileName, "SVcreditunion2night.png");
    EXPECT_EQ(fancy.cost, 1200);
    EXPECT_EQ(fancy.costInWords, "One Thousand Two Hundred Points");
    // The upgrade is stored as a name, so it has to change along with the kind it points to;
    // otherwise the lookup of the next level would depend on the mapping of old names.
    EXPECT_EQ(catalogue.getBuildingByName("Junior Credit Union").upgrade, "Fancy Credit Union");

    // A village saved in the bank edition keeps its banks.
    EXPECT_EQ(catalogue.getBuildingByName("Junior Bank").name, "Junior Credit Union");
    EXPECT_EQ(catalogue.getBuildingByName("Fancy Bank").name, "Fancy Credit Union");
    // The edition outlasts the test, so it is put back here, and the same step shows that the
    // mapping also works from credit union names to banks.
    villagetest::setEdition(false);
    catalogue.createBuildingData();
    EXPECT_EQ(catalogue.getBuildingByName("Junior Credit Union").name, "Junior Bank");
    EXPECT_EQ(catalogue.getBuildingByName("Fancy Credit Union").name, "Fancy Bank");
}

TEST_F(VillageTest, TheEmptyPlotAndUnknownNames) {
    const SVBuilding none = catalogue.getBuildingByName("No");
    EXPECT_EQ(none, SVBuildingData::emptyPlot());
    EXPECT_EQ(none.name, "No");
    EXPECT_EQ(none.cost + none.upkeep + none.income + none.stars, 0);
    EXPECT_EQ(none.aura, "No");
    EXPECT_EQ(none.desc, "None");
    EXPECT_EQ(none.upgrade, "No");
    EXPECT_EQ(none.charName, "No");
    EXPECT_EQ(none.fileName, "SVhammer.png");
    EXPECT_EQ(none.nightFileName, "SVhammer.png");
    EXPECT_FALSE(none.treat);
    EXPECT_EQ(none.treatName, "No");
    EXPECT_FALSE(none.isLev1);
    EXPECT_EQ(none.costInWords, "");

    // An unknown name is an empty plot, never the last kind; it is logged once.
    testkit::LogCapture log;
    // Names are matched by case, so trolleys in lower case is as unknown as Castle. Castle is
    // asked for twice to show that the second miss is not logged again.
    for (const char* name : {"Castle", "trolleys", "Castle", ""})
        EXPECT_EQ(catalogue.getBuildingByName(name).name, "No") << name;
    size_t castle = 0;
    // The comparison gives true or false and is added as 1 or 0, so the sum is the number of lines
    // that hold the quoted name.
    for (const auto& line : log.lines()) castle += line.find("\"Castle\"") != std::string::npos;
    EXPECT_EQ(castle, 1u);
    // Before any catalogue is built the answer is still the empty plot.
    SVBuildingData::buildings.clear();
    // The list is static, so clearing it empties what the catalogue object sees as well; the empty
    // plot must therefore not be looked up in it.
    EXPECT_EQ(catalogue.getBuildingByName("Buses"), SVBuildingData::emptyPlot());
    EXPECT_TRUE(catalogue.getAllTransBuildings().empty());
}

// --- Auras -----------------------------------------------------------------------------------------------

TEST_F(VillageTest, AurasActOnTheBaseValuesInSinglePrecision) {
    // The plot names fill the grid from plot 0 on. The expected numbers are those of the one plot
    // looked at, after all auras have been applied.
    struct Case {
        const char* what;
        std::vector<std::string> plots;  // kind names by plot
        int plot;                        // the plot looked at
        int upkeep, income, stars;
        std::vector<std::string> buffs;
    };
    // Education takes three tenths off the upkeep and drops the fraction: 30 gives 21, 20 gives
    // 14, and 5 gives 3 from 3.5. Productivity fits a rise of three tenths, 22 to 28 from 28.6,
    // and leaves 0 at 0. Posh adds one star, so -1 becomes 0. A second source of the same aura
    // changes nothing.
    const std::vector<Case> cases = {
        // Mail Center (upkeep 30) between two libraries: lowered once.
        {"two libraries", {"Small Library", "Mail Center", "Vast Library"}, 1, 21, 40, 3, {"Education"}},
        {"20 -> 14 once", {"Small Library", "Mail Dispatch", "Vast Library"}, 1, 14, 22, 1, {"Education"}},
        {"Power Plant beside Mail Dispatch",
         {"Power Plant", "Mail Dispatch"},
         1,
         14,
         28,
         2,
         {"Productivity", "Posh", "Education"}},
        {"Education on 5", {"School", "Mayor's House"}, 1, 3, 20, 0, {"Education"}},
        {"Productivity on 0", {"Park", "School"}, 1, 5, 0, 0, {"Productivity"}},
        {"Posh on -1", {"University", "Gobblers"}, 1, 7, 5, 0, {"Education", "Posh"}},
        {"an empty plot beside a library", {"Small Library", "No"}, 1, 0, 0, 0, {}},
        {"not from itself", {"Small Library"}, 0, 15, 10, 1, {}},
        {"diagonals give nothing", {"Small Library", "No", "No", "No", "Mail Center"}, 4, 30, 40, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = plots(c.plots);
        // One call over the whole list is enough: each built plot collects the auras of its
        // neighbours, while an empty plot collects none.
        SVSite::updateBuffs(list);
        const SVSite* site = list[size_t(c.plot)];
        EXPECT_EQ(site->getUpkeep(), c.upkeep);
        EXPECT_EQ(site->getIncome(), c.income);
        EXPECT_EQ(site->getStars(), c.stars);
        EXPECT_EQ(site->getBuffs(), c.buffs);
    }
}

TEST_F(VillageTest, AddingAndRemovingBuffsByHand) {
    auto site = SVSite::create(catalogue.getBuildingByName("Mail Dispatch"), 1.f, 1);  // 20, 22, 1
    ASSERT_TRUE(site);
    struct Split {
        const char* text;
        std::vector<std::string> names;
    };
    // An empty piece at the start or between two commas is kept, but a comma at the end adds none,
    // and an empty text gives an empty list. Unknown names such as x are listed like any other
    // buff.
    for (const Split& s : {Split{"Productivity,Posh", {"Productivity", "Posh"}}, Split{",x", {"", "x"}},
                           Split{"a,,b", {"a", "", "b"}}, Split{"Posh,", {"Posh"}}, Split{"", {}}}) {
        EXPECT_EQ(SVSite::splitAuras(s.text), s.names) << s.text;
        // Buffs add up from call to call, so the list is emptied before each text.
        site->removeBuffs();
        site->addBuff(s.text);
        EXPECT_EQ(site->getBuffs(), s.names) << s.text;
    }
    site->removeBuffs();
    site->addBuff("Productivity,Posh");
    // Posh and Productivity are already listed and are passed over, so only Education is new and
    // goes to the end. Income stays at 28; a second rise would have made it 36.
    site->addBuff("Posh,Education,Productivity");
    EXPECT_EQ(site->getBuffs(), (std::vector<std::string>{"Productivity", "Posh", "Education"}));
    EXPECT_EQ(site->getIncome(), 28);
    EXPECT_EQ(site->getStars(), 2);
    EXPECT_EQ(site->getUpkeep(), 14);

    // Removing one buff takes back its own value only: the stars return to 1 while the other two
    // buffs stay listed.
    site->removeBuff("Posh");
    EXPECT_EQ(site->getStars(), 1);
    EXPECT_EQ(site->getBuffs(), (std::vector<std::string>{"Productivity", "Education"}));
    // A value raised some other way: removing an unlisted "Posh" still resets the stars.
    site->addBuff("Posh");
    site->removeBuffs();
    site->addBuff("Posh");
    site->removeBuff("Posh");
    // Posh is no longer listed at this second call. If removal subtracted a star instead of
    // returning to the base value, the stars would now be 0.
    site->removeBuff("Posh");
    EXPECT_EQ(site->getStars(), 1);
    site->removeBuffs();
    // With no buffs left, the values are the base ones again, exactly 20, 22 and 1. They are not
    // worked back from the reduced 14, which would lose the dropped fractions.
    EXPECT_EQ(site->getUpkeep(), 20);
    EXPECT_EQ(site->getIncome(), 22);
    EXPECT_EQ(site->getStars(), 1);
    EXPECT_TRUE(site->getBuffs().empty());
}

TEST_F(VillageTest, TheNeighbourTableAndTheRoadPlot) {
    // Plots 0 to 8 form a square of three by three, and neighbours share a side: plot 4 has 1, 3,
    // 5 and 7, while corner 0 has 1 and 3. Row 9 is the road, which lists all nine plots although
    // none of them lists it. The order inside a row counts too, since whole lists are compared.
    const std::vector<std::vector<int>> table = {
        {1, 3},    {0, 4, 2}, {1, 5},    {0, 4, 6}, {1, 3, 5, 7},
        {2, 4, 8}, {3, 7},    {4, 6, 8}, {5, 7},    {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    for (int p = 0; p < 10; ++p) EXPECT_EQ(SVSite::getNeighbours(p), table[size_t(p)]) << p;
    // A number outside 0 to 9 has no neighbours and gives an empty list.
    EXPECT_TRUE(SVSite::getNeighbours(10).empty());
    EXPECT_TRUE(SVSite::getNeighbours(-1).empty());

    // A road kind with an aura (none of the catalogue's has one) gives to all nine built grid plots.
    std::vector<std::string> names(9, "Toy Express");
    names.push_back("Buses");
    auto list = plots(names);
    // This is a copy, so the aura set on it does not reach the catalogue, and the Trolleys looked
    // up further down come as the table has them.
    SVBuilding road = catalogue.getBuildingByName("Buses");
    road.aura = "Education";
    list[9]->updateSite(road);
    SVSite::updateBuffs(list);
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(list[size_t(p)]->getBuffs(), std::vector<std::string>{"Education"}) << p;
    // Giving runs one way: the road lies beside nine built plots but receives nothing itself.
    EXPECT_TRUE(list[9]->getBuffs().empty());
    // With the catalogue's own transport the road gives nothing.
    list[9]->updateSite(catalogue.getBuildingByName("Trolleys"));
    // The new pass must also clear what the previous one gave, or the nine plots would keep their
    // Education.
    SVSite::updateBuffs(list);
    for (auto* site : list) EXPECT_TRUE(site->getBuffs().empty());
}

TEST_F(VillageTest, AnUpgradeUnderEducationStartsReducedAndABuildingOnAnEmptyPlotDoesNot) {
    auto list = plots({"Small Library", "Mail Dispatch", "No", "No"});
    // Plot 1 gets Education from the library on plot 0. Plot 3 is also its neighbour, but it is
    // empty at this moment and so gets no buff.
    SVSite::updateBuffs(list);
    EXPECT_EQ(list[1]->getUpkeep(), 14);
    // The plot still lists Education, so the new kind's upkeep is reduced at once: 30 becomes 21.
    // Income keeps its base of 40, since Education does not touch it.
    list[1]->updateSite(catalogue.getBuildingByName("Mail Center"));  // upkeep 30, before any recompute
    EXPECT_EQ(list[1]->getUpkeep(), 21);
    EXPECT_EQ(list[1]->getIncome(), 40);
    list[3]->updateSite(catalogue.getBuildingByName("Mail Center"));  // beside the library, but no buffs yet
    // With no buff listed, the full 30 applies until updateBuffs runs again.
    EXPECT_EQ(list[3]->getUpkeep(), 30);
    EXPECT_TRUE(list[3]->isBuilt());
    list[1]->updateSite(catalogue.getBuildingByName("No"));  // demolished: the buff stays listed, values 0
    EXPECT_FALSE(list[1]->isBuilt());
    EXPECT_EQ(list[1]->getUpkeep(), 0);
}

// --- Pictures --------------------------------------------------------------------------------------------

TEST_F(VillageTest, PlotPicturesByDayAndNightAndByPlot) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    // A missing sprite counts as not showing the frame, so a failed check is reported instead of a
    // null pointer being used.
    auto shows = [&](const engine::Sprite* sprite, const char* frame) {
        return sprite && sprite->isFrameDisplayed(frames.getSpriteFrameByName(frame));
    };
    struct Case {
        const char* dayOrNight;
        const char* kind;
        int plot;
        const char* plotFrame;
        const char* buildingFrame;
        bool plotShown, buildingShown, raised;
    };
    // An empty plot's picture depends on its number: a hammer in general, the mayor on plot 4 and
    // a vehicle on plot 9. Plot 9 hides both its pictures even when built. Parks stand on the
    // plain plot picture, unlike the other buildings here.
    const std::vector<Case> cases = {
        {"day", "Small Library", 0, "SVplotbuilt.png", "SVlibrary1.png", true, true, true},
        {"night", "Small Library", 0, "SVplotbuilt.png", "SVlibrary1NIGHT.png", true, true, true},
        {"night", "Park", 2, "SVplot.png", "SVpark1.png", true, true, true},
        {"day", "No", 3, "SVplot.png", "SVhammer.png", true, true, false},
        {"day", "No", 4, "SVplot.png", "SVmayor.png", true, true, false},
        {"day", "No", 9, "SVplot.png", "SVvehicle.png", false, false, false},
        {"night", "Buses", 9, "SVplotbuilt.png", "SVvehicle.png", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.dayOrNight + " " + std::to_string(c.plot));
        // The time has to be set before the site is created, because the site takes its pictures
        // from it at that point.
        SceneManager::setDayorNight(c.dayOrNight);
        auto site = SVSite::create(catalogue.getBuildingByName(c.kind), 0.5f, c.plot);
        ASSERT_TRUE(site);
        EXPECT_TRUE(shows(site->getPlotPicture(), c.plotFrame));
        EXPECT_TRUE(shows(site->getBuildingPicture(), c.buildingFrame));
        EXPECT_EQ(site->getPlotPicture()->isVisible(), c.plotShown);
        EXPECT_EQ(site->getBuildingPicture()->isVisible(), c.buildingShown);
        EXPECT_FLOAT_EQ(site->getBuildingPicture()->getScale(), 0.5f);
        // A building is raised by four tenths of its drawn height, while an empty plot's picture
        // stays at 0. A picture 100 high at scale 0.5 is drawn 50 high and rises by 20.
        const float lift = site->getBuildingPicture()->getContentSize().height * 0.5f * 0.4f;
        EXPECT_FLOAT_EQ(site->getBuildingPicture()->getPositionY(), c.raised ? lift : 0.f);
        // The file name comes from the kind, not from the picture on show: an empty plot 4 shows
        // the mayor but still reports the hammer.
        EXPECT_EQ(site->getFileName(), std::string(c.dayOrNight) == "day"
                                           ? catalogue.getBuildingByName(c.kind).fileName
                                           : catalogue.getBuildingByName(c.kind).nightFileName);
    }
    // Replacing the building changes both pictures; plot 9 stays hidden.
    SceneManager::setDayorNight("day");
    auto site = SVSite::create(catalogue.getBuildingByName("No"), 1.f, 5);
    site->updateSite(catalogue.getBuildingByName("Toy Express"));
    EXPECT_TRUE(shows(site->getPlotPicture(), "SVplotbuilt.png"));
    EXPECT_TRUE(shows(site->getBuildingPicture(), "SVtoystore1.png"));
    // Still two children: the update exchanges the pictures and does not add new ones on top of
    // the old.
    EXPECT_EQ(site->getChildren().size(), 2u);
    EXPECT_TRUE(site->isTreat());
    // Two separate facts are at play: isTreat tells whether the kind can give a treat and follows
    // the building, while hasTreat tells whether one is waiting and is set here.
    site->updateTreat(true);
    site->updateSite(catalogue.getBuildingByName("Pirate Park"));
    EXPECT_TRUE(shows(site->getPlotPicture(), "SVplot.png"));
    EXPECT_FALSE(site->isTreat());
    EXPECT_TRUE(site->hasTreat());  // a waiting treat stays until it is collected
    auto road = SVSite::create(catalogue.getBuildingByName("No"), 1.f, 9);
    road->updateSite(catalogue.getBuildingByName("Cars"));
    EXPECT_FALSE(road->getPlotPicture()->isVisible());
    EXPECT_FALSE(road->getBuildingPicture()->isVisible());
}

TEST_F(VillageTest, TheDustCloudPlaysTheHammerAndRemovesItself) {
    auto list = plots({"Small Library"});
    SVSite* site = list[0];
    site->cloudAnimation();
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"hammer-1.mp3"});
    // The cloud is found by its name among the site's children, and the same lookup later shows
    // that it has gone.
    auto* cloud = site->getChildByName<engine::ParticleSystem>(SVSite::kCloudName);
    ASSERT_TRUE(cloud);
    EXPECT_FLOAT_EQ(cloud->getDuration(), 1.5f);
    EXPECT_TRUE(cloud->getTexture());
    EXPECT_EQ(cloud->getLocalZOrder(), 10);
    // One second is within the 1.5 seconds of emission, so the cloud must still be there.
    driver.seconds(1.0);
    EXPECT_TRUE(site->getChildByName(SVSite::kCloudName));
    // The steps add up to 5 seconds, which leaves time after the emission ends for the last
    // particles to die before the cloud removes itself.
    driver.seconds(4.0);
    EXPECT_FALSE(site->getChildByName(SVSite::kCloudName));
}
