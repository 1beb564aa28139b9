// The summary panel with the details list and a cheque over it, as a person sees them at 540 x 960.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/Label.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVDetails.h"
#include "games/village/SVVillage.h"
#include "host/headless/pages/SVGallery.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "tests/games/village/VillageFixture.h"
#include "ui/widgets/touch/SVPen.h"

namespace {

// Builds the village's summary panel and details list through SVGallery, then lays a cheque over
// them on the same scene. After each stage a frame is run, the visible label texts are compared
// with the expected ones, and whatever offWindow reports becomes a failure. Label widths then show
// that long texts on a cheque keep clear of their neighbours, and a last render shows the dimming.
class VillagePictureTest : public testkit::ScreenTest {};

}  // namespace

TEST_F(VillagePictureTest, ThePanelTheDetailsAndAChequeFitTheWindow) {
    villagetest::setEdition(false);
    SceneManager::setDayorNight("day");
    auto scene = running();
    ASSERT_TRUE(scene);
    const auto village = SVGallery::addVillage(*scene, {540, 960});
    ASSERT_TRUE(village.panel);
    SVGallery::addDetails(*scene, {540, 960}, village.sites);
    driver.frame();

    // Each call takes a fresh snapshot of the visible texts, so `shown` must be assigned again
    // after the cheque is added.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& l : visibleLabels()) out.push_back(l.text);
        return out;
    };
    // Matches a label's whole text, not a part of it: "Mayor Snoutly\n1 Main St" has to be one
    // label holding the line break.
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
    // The render runs in any case; a picture is written only when COINWICK_SHOTS names a folder.
    if (const char* folder = std::getenv("COINWICK_SHOTS"))
        before.save(std::string(folder) + "/village_details.png");

    auto cheque = SVCheckMenu::create(SVBuildingData().getBuildingByName("Junior Bank"), "Building");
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
        // A throwaway label with the same text, font and size but no set dimensions, so its width
        // is that of the text and not of the box around it.
        return engine::Label::createWithTTF(l.getString(), l.getFontName(), l.getFontSize())
            ->getContentSize()
            .width;
    };
    auto* amount = cheque->getAmountLabel();
    auto* payee = cheque->getPayeeLabel();
    // The payee's text starts at its box's left edge and the amount's ends at its box's right
    // edge. For example, a payee box 200 wide centred at x 200 with 120 of text ends at 200 - 100
    // + 120 = 220, and the amount must start beyond that.
    EXPECT_LT(payee->getPositionX() - 0.5f * payee->getDimensions().width + natural(*payee),
              amount->getPositionX() + 0.5f * amount->getDimensions().width - natural(*amount));

    // A long memo ends before the signature pad (0.4 of the design width wide).
    SVBuilding union_ = SVBuildingData().getBuildingByName("Junior Bank");
    union_.name = "Junior Credit Union";
    auto longMemo = SVCheckMenu::create(union_, "Building");
    auto* memo = longMemo->getMemoLabel();
    // Half the pad is 0.2 * 540 = 108, so the right side is the pad's left edge. Both positions
    // are read from the same cheque, which therefore need not be on the scene.
    EXPECT_LT(memo->getPositionX() - 0.5f * memo->getDimensions().width + natural(*memo),
              longMemo->getPen()->getPositionX() - 0.2f * 540);

    testkit::RenderProbe probe(540, 960);
    probe.render(*scene);
    if (const char* folder = std::getenv("COINWICK_SHOTS"))
        probe.save(std::string(folder) + "/village_panels.png");
    // The cheque's dim layer darkens what lies under it.
    const auto under = probe.at(5, 300);
    // The channels are summed: below 480 means an average under 160 of 255.
    EXPECT_LT(int(under.r) + under.g + under.b, 3 * 160);
}
