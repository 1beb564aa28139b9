// The summary panel, the purchase cheque and the details list.
#include <gtest/gtest.h>

#include <chrono>

#include "api/GameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVDetails.h"
#include "games/village/SVLabels.h"
#include "games/village/SVVillage.h"
#include "support/LayoutAudit.h"
#include "tests/games/village/VillageFixture.h"
#include "ui/widgets/touch/SVPen.h"

using engine::Color4B;
using villagetest::VillageTest;

namespace {

// Builds the three views from plots made by the fixture and compares their labels, colours and
// positions with values worked out here. The plots are buffed first, because the views add up
// effective values. The village name, the cheque number's draw and the wall clock are shared
// beyond a single test, so they are set before a test or cleared after it.
class VillagePanelTest : public VillageTest {
  protected:
    // The details list is given no name when it is created; its title, "Pig Town Details", comes
    // from the name set here.
    void SetUp() override {
        VillageTest::SetUp();
        SceneManager::setVillage("Pig Town");
    }
    // Both settings are made through static calls and would last into the next test. The clock
    // source also refers to a local variable of the test that set it, so it has to be replaced
    // once that test's body has ended.
    void TearDown() override {
        SVCheckMenu::setNumberDraw({});
        engine::Clock::setWallSource({});
        VillageTest::TearDown();
    }
    // The buffs have to be worked out before the panel is created, or it would add up plain
    // incomes and upkeeps. The panel is placed by its centre: at y 96 and 192 high, it fills the
    // scene from 0 to 192.
    std::shared_ptr<SVVillage> panel(const std::vector<std::string>& names) {
        auto list = plots(names);
        SVSite::updateBuffs(list);
        auto made = SVVillage::create(0.3375f, "Pig Town", list, catalogue);
        made->setPosition(270, 96);
        scene->addChild(made, 6);
        return made;
    }
    static bool shows(const engine::Sprite& sprite, const std::string& frame) {
        return sprite.isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    // The window point of a node's local point.
    static engine::Vec2 at(const engine::Node& node, float x, float y) {
        return node.convertToWorldSpace({x, y});
    }
};

// The house belongs on plot 4; the fixture fills the list up to ten plots with "No".
std::vector<std::string> mayorOnly() {
    return {"No", "No", "No", "No", "Mayor's House"};
}

}  // namespace

// --- Summary panel ----------------------------------------------------------------------------------------

TEST_F(VillagePanelTest, TheMayorsHouseAlone) {
    auto village = panel(mayorOnly());
    ASSERT_TRUE(village);
    // Nothing stands beside the house to buff it, so these are its plain values, and the net is 20
    // - 5 = 15.
    EXPECT_EQ(village->getIncome(), 20);
    EXPECT_EQ(village->getUpkeep(), 5);
    EXPECT_EQ(village->getNet(), 15);
    EXPECT_EQ(village->getStars(), 0);
    EXPECT_EQ(village->getAuras(), "None");
    EXPECT_TRUE(village->getAuraIcons().empty());
    EXPECT_EQ(village->getVillageName(), "Pig Town");
    EXPECT_EQ(village->getTitleLabel()->getString(), "Pig Town");
    EXPECT_EQ(village->getIncomeLabel()->getString(), "20");
    EXPECT_EQ(village->getUpkeepLabel()->getString(), "5");
    EXPECT_EQ(village->getNetLabel()->getString(), "15");
    EXPECT_EQ(village->getStarsLabel()->getString(), "0");
    EXPECT_EQ(village->getRatingLabel()->getString(), "Up and Coming");
    EXPECT_EQ(village->getRoadLabel()->getString(), "Tap Road to Build");
    EXPECT_EQ(village->getPointsLabel()->getString(), "0");

    // Layout: captions and their values share one box; every text is brown.
    const float W = 540, Ph = 192, ih = 0.16f * Ph;
    // The layout below is counted in rows of ih = 0.16 * 192 = 30.72, measured from the panel's
    // centre.
    EXPECT_EQ(village->getPanelSize(), engine::Size(W, Ph));
    EXPECT_NEAR(village->getTitleLabel()->getPositionY(), 0.5f * Ph - 1.2f * ih, 1e-3);
    EXPECT_EQ(village->getTitleLabel()->getFontName(), "Architex.ttf");
    const float leftX = -0.5f * W + ih;
    // The left column begins at -270 + 30.72 = -239.28. Half its width of 189 and half a row more
    // give a centre of -129.42.
    const float captionX = leftX + 0.5f * 0.35f * W + 0.5f * ih;
    for (auto* value : {village->getIncomeLabel(), village->getUpkeepLabel(), village->getNetLabel(),
                        village->getStarsLabel()}) {
        EXPECT_NEAR(value->getPositionX(), captionX, 1e-3);
        EXPECT_EQ(value->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
        EXPECT_EQ(value->getTextColor(), SVLabels::kBrown);
        EXPECT_FLOAT_EQ(value->getFontSize(), 0.75f * ih);
    }
    // Income and stars are the first and last of four rows, three steps of 32.256 apart, 96.77 in
    // total.
    EXPECT_NEAR(village->getIncomeLabel()->getPositionY() - village->getStarsLabel()->getPositionY(),
                3 * 1.05f * ih, 1e-3);
    // The rating starts where its wide box would start it, inside the panel.
    auto* rating = village->getRatingLabel();
    // The right column begins at 7.44, so the left edge of the rating is expected at 22.8. The
    // label is placed by its centre, hence the half width taken off below.
    const float rightX = leftX + 0.35f * W + ih + 0.05f * W;
    EXPECT_NEAR(rating->getPositionX() - 0.5f * rating->getDimensions().width, rightX + 0.5f * ih, 1e-3);
    EXPECT_LE(rating->getPositionX() + 0.5f * rating->getDimensions().width, 0.5f * W + 1e-3);

    // Points follow the scene manager's.
    dm->apply([](DataModel& m) {
        // The points are held in the data model as text under this name; updatePigPoints then
        // brings the label up to date.
        auto datum = std::make_shared<GameData>();
        datum->gameid = "SnoutlyPoints";
        datum->name = "SnoutlyPoints";
        datum->value = "1234";
        m.gameData.push_back(datum);
    });
    village->updatePigPoints();
    EXPECT_EQ(village->getPointsLabel()->getString(), "1234");
}

// The road's text keeps to its one row beside the vehicle icon, left of the pause button's corner: set
// smaller, not wrapped into the points below it; written again, it is measured from the row's own size.
TEST_F(VillagePanelTest, TheRoadsTextKeepsToItsRow) {
    auto village = panel(mayorOnly());
    ASSERT_TRUE(village);
    auto* road = village->getRoadLabel();
    auto* points = village->getPointsLabel();
    // The second pass sees the label after updateVillage has written the same text again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(road->getString(), "Tap Road to Build");
        EXPECT_EQ(road->getLineCount(), 1);
        EXPECT_LE(road->getContentSize().height, road->getDimensions().height + 1.f);
        // The row's own font size is 0.75 * 30.72 = 23.04, and the text may not shrink below half
        // of that, 11.52. Shrinking again from an already reduced size would bring it closer to
        // this floor with each update.
        EXPECT_GT(road->getFontSize(), 0.5f * 0.75f * 0.16f * 192);
        EXPECT_FALSE(
            testkit::LayoutAudit::inkBox(*road).intersectsRect(testkit::LayoutAudit::inkBox(*points)));
        // Left of the corner the screen's pause button takes (the panel stands at x 270).
        EXPECT_LE(testkit::LayoutAudit::inkBox(*road).getMaxX(),
                  270.f + (0.5f - SVVillage::kButtonCorner) * 540.f);
        // The plots are unchanged, so the text stays the same and just the repeated sizing is put
        // to the test.
        village->updateVillage(raw());
    }
}

TEST_F(VillagePanelTest, TheRatingRules) {
    struct Case {
        int income, upkeep, stars;
        const char* rating;
    };
    // Several rows differ by one at a limit: 19 or 20 stars at 60 and 10, an upkeep of 20 or 19 at
    // income 40, an income of 40 or 39 at upkeep 20, and 30 or 29 stars at 50 and 10. Breaking
    // even at 10 and 10 already counts as Troubled. Enough stars outweigh a loss: 0 and 5 with 40
    // stars is Fancy, but with none it is Troubled.
    for (const Case& c : {Case{60, 10, 19, "Hard Working"}, Case{60, 10, 20, "Up and Coming"},
                          Case{100, 50, 0, "Hard Working"}, Case{40, 20, 0, "Knowledgeable"},
                          Case{40, 20, 25, "Knowledgeable"}, Case{40, 19, 0, "Up and Coming"},
                          Case{39, 20, 0, "Up and Coming"}, Case{50, 10, 30, "Fancy"},
                          Case{50, 10, 29, "Up and Coming"}, Case{10, 10, 0, "Troubled"},
                          Case{0, 5, 40, "Fancy"}, Case{0, 5, 0, "Troubled"}, Case{5, 20, 3, "Troubled"}}) {
        EXPECT_EQ(SVVillage::ratingFor(c.income, c.upkeep, c.stars), c.rating)
            << c.income << " " << c.upkeep << " " << c.stars;
    }
    // Through the plots: a village losing money.
    auto village = panel({"School", "No", "No", "No", "No"});
    // The School costs 5 more than it earns, so the rating now comes from the panel's own sums,
    // and the minus sign has to reach the label.
    EXPECT_EQ(village->getNet(), -5);
    EXPECT_EQ(village->totalRating(), "Troubled");
    EXPECT_EQ(village->getNetLabel()->getString(), "-5");
}

TEST_F(VillagePanelTest, TheAuraTextAndItsIcons) {
    struct Case {
        std::vector<std::string> plots;
        const char* auras;
        std::vector<std::string> icons;
    };
    // An aura is listed once however many buildings give it, as the two libraries show. Each name
    // is followed by a comma, the last one too, and a village without auras has the word None.
    const std::vector<Case> cases = {
        {{"University"}, "Education,Posh,", {"SVEducationaura.png", "SVPoshaura.png"}},
        {{"Power Plant"},
         "Productivity,Posh,Education,",
         {"SVProductivityaura.png", "SVPoshaura.png", "SVEducationaura.png"}},
        {{"Small Library", "No", "Vast Library"}, "Education,", {"SVEducationaura.png"}},
        {{"Park", "School", "Mayor's Mansion"},
         "Productivity,Education,Posh,",
         {"SVProductivityaura.png", "SVEducationaura.png", "SVPoshaura.png"}},
        {mayorOnly(), "None", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.auras);
        auto village = panel(c.plots);
        EXPECT_EQ(village->getAuras(), c.auras);
        EXPECT_EQ(village->totalAuras(), c.auras);
        const auto& icons = village->getAuraIcons();
        ASSERT_EQ(icons.size(), c.icons.size());
        const float ih = 0.16f * 192;
        for (size_t k = 0; k < icons.size(); ++k) {
            EXPECT_TRUE(shows(*icons[k], c.icons[k])) << c.icons[k];
            // The icons start one row unit to the right of the caption: k = 0 lies 30.72 away and
            // k = 2 lies 92.16 away.
            EXPECT_NEAR(icons[k]->getPositionX(),
                        village->getAurasLabel()->getPositionX() + ih * float(k + 1), 1e-3);
            EXPECT_NEAR(icons[k]->getPositionY(), village->getAurasLabel()->getPositionY(), 1e-3);
            // The drawn width is the picture's own width times its scale, so this holds for
            // pictures of any size.
            EXPECT_NEAR(icons[k]->getContentSize().width * icons[k]->getScale(), ih, 1e-3);
            EXPECT_EQ(icons[k]->getParent(), village.get());
        }
        // This panel leaves the scene before the next case puts its own in the same place.
        village->removeFromParent();
    }
}

TEST_F(VillagePanelTest, UpdatesFollowTheRoadAndDemolitions) {
    auto village = panel({"University", "No", "No", "No", "Mayor's House"});
    EXPECT_EQ(village->getAuraIcons().size(), 2u);
    // Buses on the road.
    sites[9]->updateSite(catalogue.getBuildingByName("Buses"));
    SVSite::updateBuffs(raw());
    village->updateVillage(raw());
    EXPECT_EQ(village->getRoadLabel()->getString(), "Buses");
    // The University, the mayor's house and the buses, in that order. Without the University, 45
    // is left further down.
    EXPECT_EQ(village->getIncome(), 10 + 20 + 25);
    // The last aura building demolished: no icons are left behind.
    const size_t before = village->getChildren().size();
    sites[0]->updateSite(catalogue.getBuildingByName("No"));
    SVSite::updateBuffs(raw());
    village->updateVillage(raw());
    EXPECT_EQ(village->getAuras(), "None");
    EXPECT_TRUE(village->getAuraIcons().empty());
    // The two icons must leave the panel's children as well as its own list of icons, or they
    // would go on being drawn.
    EXPECT_EQ(village->getChildren().size(), before - 2);
    EXPECT_EQ(village->getIncomeLabel()->getString(), "45");
    EXPECT_EQ(village->getUpkeepLabel()->getString(), "10");
    EXPECT_EQ(village->getRatingLabel()->getString(), "Up and Coming");
    // An empty list sums to nothing.
    village->updateVillage({});
    EXPECT_EQ(village->totalIncome() + village->totalUpkeep() + village->totalStars(), 0);
    // The list has no plot 9 to read the road from, so the text falls back to the invitation.
    EXPECT_EQ(village->getRoadLabel()->getString(), "Tap Road to Build");
}

// --- Cheque -----------------------------------------------------------------------------------------------

TEST_F(VillagePanelTest, TheChequeShowsThePriceThePayeeAndTheMemo) {
    struct Case {
        const char* kind;
        const char* action;
        const char* amount;
        const char* words;
        const char* payee;
        const char* memo;
    };
    // The action chooses the payee's name. Building and upgrading show the price of the kind with
    // its name as the memo, while the demolition shows the charge of 20 and a memo of its own. A
    // price of 0 must still be written out, as "Zero Points".
    for (const Case& c :
         {Case{"Junior Bank", "Building", "400", "Four Hundred Points", "Smashula's Building Co.",
               "Junior Bank"},
          Case{"Mail Center", "Upgrade", "750", "Seven Hundred Fifty Points", "Smashula's Upgrade Co.",
               "Mail Center"},
          Case{"Power Plant", "Demolition", "20", "Twenty Points", "Smashula's Demolition Co.", "Smashing"},
          Case{"Mayor's House", "Upgrade", "0", "Zero Points", "Smashula's Upgrade Co.", "Mayor's House"}}) {
        SCOPED_TRACE(c.kind);
        auto cheque = SVCheckMenu::create(catalogue.getBuildingByName(c.kind), c.action);
        ASSERT_TRUE(cheque);
        EXPECT_EQ(cheque->getAmountLabel()->getString(), c.amount);
        EXPECT_EQ(cheque->getWordsLabel()->getString(), c.words);
        EXPECT_EQ(cheque->getPayeeLabel()->getString(), c.payee);
        EXPECT_EQ(cheque->getMemoLabel()->getString(), c.memo);
        for (auto* filled : {cheque->getAmountLabel(), cheque->getWordsLabel(), cheque->getPayeeLabel(),
                             cheque->getMemoLabel()}) {
            EXPECT_EQ(filled->getTextColor(), SVLabels::kDarkBlue);
            EXPECT_EQ(filled->getFontName(), "Architex.ttf");
        }
        EXPECT_EQ(cheque->getNumberLabel()->getTextColor(), SVLabels::kBrown);
    }

    // Measures: W is 0.98 of the window, r = H / 11, a = H / 8.
    auto cheque = SVCheckMenu::create(catalogue.getBuildingByName("Junior Bank"), "Building");
    // With the 540 wide window, W is 529.2 and H about 243.4, which makes r about 22.1 and a about
    // 30.4.
    const float W = cheque->getWidth(), H = cheque->getHeight(), r = H / 11, a = H / 8;
    EXPECT_NEAR(W, 0.98f * 540, 1e-3);
    EXPECT_NEAR(H, W * 460 / 1000, 1e-2);
    auto* amount = cheque->getAmountLabel();
    EXPECT_NEAR(amount->getPositionY(), r, 1e-3);
    EXPECT_FLOAT_EQ(amount->getFontSize(), a);
    // Labels are placed by their centre. Adding half the box gives the right edge of the amount,
    // about 200.1; for the payee below, taking half off gives the left edge, about -149.6.
    EXPECT_NEAR(amount->getPositionX() + 0.5f * amount->getDimensions().width, -1.25f * a + 0.45f * W, 1e-3);
    auto* payee = cheque->getPayeeLabel();
    EXPECT_NEAR(payee->getPositionX() - 0.5f * payee->getDimensions().width, 4 * r - 0.45f * W, 1e-3);
    // Lines are 2r apart, so the words come one step below the amount, at -r.
    EXPECT_NEAR(cheque->getWordsLabel()->getPositionY(), r - 2 * r, 1e-3);
    auto* pen = cheque->getPen();
    ASSERT_TRUE(pen);
    EXPECT_NEAR(pen->getPositionX(), 0.27f * W, 1e-3);
    EXPECT_NEAR(pen->getPositionY(), -0.3f * H, 1e-3);
    // The memo and the signature pad stand on the same line, 0.3 of the height below the middle.
    EXPECT_NEAR(cheque->getMemoLabel()->getPositionY(), -0.3f * H, 1e-3);
    EXPECT_NEAR(cheque->getNumberLabel()->getPositionY(), 0.5f * H - r, 1e-3);
}

TEST_F(VillagePanelTest, ChequeNumbersComeFromOneDrawSeededByTheSecond) {
    // The default draw: the same second gives the same number, in the cheque book's range.
    using namespace std::chrono;
    auto now = system_clock::time_point(seconds(1800000000));
    // The source holds a reference to now, so assigning to now further down moves the clock
    // without setting the source again.
    engine::Clock::setWallSource([&] { return now; });
    const int first = SVCheckMenu::drawNumber();
    // 900 milliseconds stay within the same second, so the seed and the number must not change.
    now += milliseconds(900);
    EXPECT_EQ(SVCheckMenu::drawNumber(), first);
    std::set<int> seen;
    for (int s = 0; s < 50; ++s) {
        now = system_clock::time_point(seconds(1800000000 + s));
        const int n = SVCheckMenu::drawNumber();
        EXPECT_GE(n, 1000);
        EXPECT_LE(n, 3999);
        seen.insert(n);
    }
    // Two seconds may happen to draw the same number, so the 50 draws need not all differ; more
    // than 40 different ones show that the seed has an effect.
    EXPECT_GT(seen.size(), 40u);
    // The clock still stands at the loop's last second, so two cheques made one after the other
    // carry the same number.
    auto a = SVCheckMenu::create(catalogue.getBuildingByName("Park"), "Building");
    auto b = SVCheckMenu::create(catalogue.getBuildingByName("Cars"), "Building");
    EXPECT_EQ(a->getNumberLabel()->getString(), b->getNumberLabel()->getString());

    // A fixed draw.
    for (auto [draw, number] : {std::pair{0, 1000}, {2999, 3999}, {3000, 1000}, {4242, 2242}, {-1, 3999}}) {
        // The draw is reduced modulo 3000 and raised by 1000. 2999 gives 3999, 3000 starts again
        // at 1000, and 4242 leaves 1242 and gives 2242. A draw of -1 wraps to 2999 and gives 3999,
        // so a negative draw stays in range as well.
        SVCheckMenu::setNumberDraw([d = draw] { return d; });
        EXPECT_EQ(SVCheckMenu::drawNumber(), number) << draw;
    }
    SVCheckMenu::setNumberDraw([] { return 1234; });
    EXPECT_EQ(
        SVCheckMenu::create(catalogue.getBuildingByName("Park"), "Building")->getNumberLabel()->getString(),
        "2234");
}

TEST_F(VillagePanelTest, SigningReadsTheNewestChequesPadWhileItLives) {
    // Whatever cheques earlier tests made are gone.
    EXPECT_FALSE(SVCheckMenu::isSignedForTutorial());
    EXPECT_FALSE(SVCheckMenu::isSigned());

    auto cheque = SVCheckMenu::create(catalogue.getBuildingByName("Park"), "Building");
    cheque->setPosition(270, 480);
    scene->addChild(cheque, 20);
    auto* pen = cheque->getPen();
    ASSERT_TRUE(pen);
    // The two questions differ. isSignedForTutorial just asks and leaves the line as it is, while
    // isSigned turns an unsigned line red. The plain line is therefore checked between the two
    // calls.
    EXPECT_FALSE(SVCheckMenu::isSignedForTutorial());
    EXPECT_TRUE(shows(*pen->getSignatureLine(), "SVsignatureline.png"));
    EXPECT_FALSE(SVCheckMenu::isSigned());  // asks for a signature
    EXPECT_TRUE(shows(*pen->getSignatureLine(), "SVsignaturelinered.png"));

    touch.tap(at(*pen, 5, 0));
    EXPECT_TRUE(SVCheckMenu::isSignedForTutorial());
    EXPECT_TRUE(SVCheckMenu::isSigned());

    // A newer cheque's pad is the one asked.
    auto second = SVCheckMenu::create(catalogue.getBuildingByName("Park"), "Upgrade");
    scene->addChild(second, 21);
    EXPECT_FALSE(SVCheckMenu::isSignedForTutorial());
    second->removeFromParent();
    // The scene and the local variable both hold the cheque. It is gone after both have let go,
    // and the static questions then have no pad to read.
    second.reset();
    // Once the newest cheque is gone nothing is signed, even though an older one still shows.
    EXPECT_FALSE(SVCheckMenu::isSignedForTutorial());
    EXPECT_FALSE(SVCheckMenu::isSigned());
    cheque->removeFromParent();
    cheque.reset();
    // The same questions have to work after the last cheque is gone, with frames running in
    // between.
    driver.frames(3);  // the plot menu's poll goes on after its cheque
    EXPECT_FALSE(SVCheckMenu::isSignedForTutorial());
    EXPECT_FALSE(SVCheckMenu::isSigned());
}

// --- Details list -----------------------------------------------------------------------------------------

TEST_F(VillagePanelTest, TheDetailsListSkipsEmptyPlotsAndTotalsEveryPlot) {
    // The row height is 24 and the row width 151.2; distances below are multiples of the height.
    const float h = 0.025f * 960;
    const engine::Size rowSize(0.28f * 540, h);
    auto list = plots(
        {"Small Library", "No", "School", "No", "Mayor's House", "Mail Dispatch", "No", "No", "No", "Buses"});
    // The buffs come before the list is made, since the rows take the sites' effective values.
    SVSite::updateBuffs(list);
    auto details = SVDetails::create(rowSize, h, list);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->getTitleLabel()->getString(), "Pig Town Details");
    const auto& rows = details->getRows();
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> names = {"Small Library", "School", "Mayor's House", "Mail Dispatch",
                                            "Buses"};
    // The School lowers the Mail Dispatch's upkeep (14), whose Productivity raises the mayor's income (26).
    const std::vector<std::string> nets = {"-5", "-5", "21", "8", "20"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // The index counts the rows shown and not the plots: the buses stand on plot 9 but in row
        // 4.
        EXPECT_EQ(rows[i].index, int(i));
        EXPECT_EQ(rows[i].name->getString(), names[i]);
        EXPECT_EQ(rows[i].name->getTag(), int(i));
        EXPECT_EQ(rows[i].net->getString(), nets[i]);
        EXPECT_EQ(rows[i].net->getTextColor(), nets[i][0] == '-' ? SVLabels::kRed : SVLabels::kGreen);
        EXPECT_NEAR(rows[i].name->getPositionY(), details->rowY(int(i)), 1e-3);
    }
    // Rows are 1.25 * 24 = 30 apart, and a larger index lies lower.
    EXPECT_NEAR(details->rowY(0) - details->rowY(1), 1.25f * h, 1e-3);
    EXPECT_EQ(rows[3].stars->getTextColor(), SVLabels::kBrown);
    // The total leaves one row free: five rows use 0 to 4, 5 stays empty and the total takes 6.
    EXPECT_EQ(details->getTotalRow().index, 6);
    EXPECT_EQ(details->getTotalRow().name->getString(), "Total:");
    // -5 - 5 + 21 + 8 + 20 = 39.
    EXPECT_EQ(details->getTotalRow().net->getString(), "39");
    EXPECT_EQ(details->getTotalRow().net->getTextColor(), SVLabels::kGreen);
    EXPECT_EQ(details->getTotalRow().stars->getString(), "2");
    EXPECT_EQ(details->getTotalRow().stars->getTextColor(), SVLabels::kBrown);
    EXPECT_NEAR(details->getTotalRow().name->getPositionY(), details->totalY(6), 1e-3);
    // The total sits 0.05 * 24 = 1.2 lower than an ordinary row of the same index would.
    EXPECT_NEAR(details->rowY(6) - details->totalY(6), 0.05f * h, 1e-3);

    // An empty village: the total alone, at row 1, with 0 and 0.
    auto empty = SVDetails::create(rowSize, h, plots({}));
    EXPECT_TRUE(empty->getRows().empty());
    // The same rule with no rows: 0 + 1 = 1.
    EXPECT_EQ(empty->getTotalRow().index, 1);
    EXPECT_EQ(empty->getTotalRow().net->getString(), "0");
    EXPECT_EQ(empty->getTotalRow().stars->getString(), "0");
    // A net of exactly 0 is green; red is for a loss.
    EXPECT_EQ(empty->getTotalRow().net->getTextColor(), SVLabels::kGreen);
}

TEST_F(VillagePanelTest, DetailColoursIconsAndClosing) {
    const float h = 24;
    const engine::Size rowSize(0.28f * 540, h);
    // Stars raised by a buff turn green; a losing village's total is red.
    auto list = plots({"University", "Gobblers", "School", "School"});
    SVSite::updateBuffs(list);
    auto details = SVDetails::create(rowSize, h, list);
    const auto& rows = details->getRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].stars->getString(), "0");  // Gobblers -1 + Posh
    // The colour follows the comparison with the building's base value and not the sign: 0 is
    // green here because it is better than -1.
    EXPECT_EQ(rows[1].stars->getTextColor(), SVLabels::kGreen);
    EXPECT_EQ(rows[0].stars->getTextColor(), SVLabels::kBrown);
    EXPECT_EQ(details->getTotalRow().net->getTextColor(), SVLabels::kRed);
    // The University's two aura icons and Gobblers' two buff icons, side by side.
    std::vector<engine::Sprite*> auraIcons, buffIcons;
    // The icons are found among the list's children by their picture and by the height of their
    // row. They are collected in child order, and the distances below rely on the left icon of a
    // pair being found first.
    for (const auto& child : details->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (!sprite)
            continue;
        for (const char* f : {"SVEducationaura.png", "SVPoshaura.png"})
            if (shows(*sprite, f) && std::abs(sprite->getPositionY() - details->rowY(0)) < 1e-3)
                auraIcons.push_back(sprite);
        for (const char* f : {"SVEducationbuff.png", "SVPoshbuff.png"})
            if (shows(*sprite, f) && std::abs(sprite->getPositionY() - details->rowY(1)) < 1e-3)
                buffIcons.push_back(sprite);
    }
    ASSERT_EQ(auraIcons.size(), 2u);
    ASSERT_EQ(buffIcons.size(), 2u);
    EXPECT_NEAR(auraIcons[1]->getPositionX() - auraIcons[0]->getPositionX(), h, 1e-3);
    // The buff column begins three row heights, 72, to the right of the aura column.
    EXPECT_NEAR(buffIcons[0]->getPositionX() - auraIcons[0]->getPositionX(), 3 * h, 1e-3);

    // Stars above 10 turn the total green; exactly 10 stays brown.
    for (auto [kinds, colour] :
         {std::pair{std::vector<std::string>{"Mayor's Mansion", "Fancy Bank", "No", "No", "No", "No", "No",
                                             "No", "No", "Buses"},
                    SVLabels::kBrown},
          {std::vector<std::string>{"Mayor's Mansion", "Fancy Bank", "No", "No", "Small Library", "No", "No",
                                    "No", "No", "Trolleys"},
           SVLabels::kGreen}}) {
        // The buffs can change the stars, so the limit of 10 is tested on the buffed totals of
        // both villages.
        auto village = plots(kinds);
        SVSite::updateBuffs(village);
        auto sheet = SVDetails::create(rowSize, h, village);
        EXPECT_EQ(sheet->getTotalRow().stars->getTextColor(), colour)
            << sheet->getTotalRow().stars->getString();
    }

    details->setPosition(270, 480);
    scene->addChild(details, 20);
    // Closing hides the list and clicks but does not take it off the scene, so its parent is the
    // same afterwards. The callback works without a sender.
    details->menuCloseCallback(nullptr);
    EXPECT_FALSE(details->isVisible());
    EXPECT_EQ(details->getParent(), scene.get());
    EXPECT_EQ(audio->effectFiles().back(), "menuclickv3.mp3");
}
