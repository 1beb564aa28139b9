// The summary panel with the details list and a cheque over it, as a person sees them at 540 x 960.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/Label.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVDetails.h"
#include "games/village/SVVillage.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "tests/games/village/VillageFixture.h"

namespace {

class VillagePictureTest : public testkit::ScreenTest {};

}  // namespace

TEST_F(VillagePictureTest, ThePanelTheDetailsAndAChequeFitTheWindow) {
    villagetest::setEdition(false);
    SceneManager::setVillage("Pig Town");
    SceneManager::setDayorNight("day");
    SVBuildingData catalogue;
    catalogue.createBuildingData();
    const std::vector<std::string> names = {"Small Library", "Gobblers",    "Park",         "School",
                                            "Mayor's House", "Power Plant", "Ice Creamery", "Mini Museum",
                                            "Toy Express",   "Buses"};
    std::vector<std::shared_ptr<SVSite>> sites;
    std::vector<SVSite*> list;
    for (int p = 0; p < 10; ++p) {
        sites.push_back(SVSite::create(catalogue.getBuildingByName(names[size_t(p)]), 0.3375f, p));
        list.push_back(sites.back().get());
    }
    SVSite::updateBuffs(list);

    auto scene = running();
    ASSERT_TRUE(scene);
    auto panel = SVVillage::create(0.3375f, "Pig Town", list, catalogue);
    panel->setPosition(270, 96);
    scene->addChild(panel, 6);
    auto details = SVDetails::create({0.28f * 540, 0.025f * 960}, 0.025f * 960, list);
    details->setPosition(270, 480);
    scene->addChild(details, 20);
    driver.frame();

    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& l : visibleLabels()) out.push_back(l.text);
        return out;
    };
    auto has = [](const std::vector<std::string>& all, const std::string& text) {
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    auto shown = texts();
    for (const char* text : {"Pig Town", "Income", "Expenses", "Net", "Stars", "Auras", "Buses",
                             "Pig Town Details", "Building", "Total:", "Power Plant", "Toy Express"})
        EXPECT_TRUE(has(shown, text)) << text;
    for (const auto& off : offWindow()) ADD_FAILURE() << "outside the window: " << off.what;

    testkit::RenderProbe before(540, 960);
    before.render(*scene);
    if (const char* folder = std::getenv("COINWICK_SHOTS"))
        before.save(std::string(folder) + "/village_details.png");

    auto cheque = SVCheckMenu::create(catalogue.getBuildingByName("Junior Bank"), "Building");
    cheque->setPosition(270, 480);
    scene->addChild(cheque, 30);
    driver.frame();
    shown = texts();
    for (const char* text : {"Pay to:", "Smashula's Building Co.", "400", "Four Hundred Points",
                             "For:", "Junior Bank", "Mayor Snoutly\n1 Main St"})
        EXPECT_TRUE(has(shown, text)) << text;
    for (const auto& off : offWindow()) ADD_FAILURE() << "outside the window: " << off.what;

    // The payee ends before the amount printed on its line.
    auto natural = [](const engine::Label& l) {
        return engine::Label::createWithTTF(l.getString(), l.getFontName(), l.getFontSize())
            ->getContentSize()
            .width;
    };
    auto* amount = cheque->getAmountLabel();
    auto* payee = cheque->getPayeeLabel();
    EXPECT_LT(payee->getPositionX() - 0.5f * payee->getDimensions().width + natural(*payee),
              amount->getPositionX() + 0.5f * amount->getDimensions().width - natural(*amount));

    testkit::RenderProbe probe(540, 960);
    probe.render(*scene);
    if (const char* folder = std::getenv("COINWICK_SHOTS"))
        probe.save(std::string(folder) + "/village_panels.png");
    // The cheque's dim layer darkens what lies under it.
    const auto under = probe.at(5, 300);
    EXPECT_LT(int(under.r) + under.g + under.b, 3 * 160);
}
