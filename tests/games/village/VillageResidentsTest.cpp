// The village residents: who lives where, the walks with their draws, steps and start offsets, hit
// points, the door sounds and the tap that pays points.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameDraws.h"
#include "games/kit/Snoutly.h"
#include "games/village/SVCharacter.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVVillage.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillagePlayFixture.h"

using namespace engine;

namespace {

class VillageResidents : public villageplay::VillagePlay {
  protected:
    // The scene's draws in order, the ranged ones (0..100, 0..1) and the generator's (0..max) alike;
    // once the script is used up every draw answers the low end of its range.
    void script(std::vector<int> values) {
        draws = std::deque<int>(values.begin(), values.end());
        GameDraws::replace([this](int low, int high) {
            if (draws.empty())
                return low;
            const int v = draws.front();
            draws.pop_front();
            EXPECT_GE(v, low);
            EXPECT_LE(v, high);
            return v;
        });
    }
    // A village of these kinds; its first walk (at set-up) takes the scripted draws.
    SVMain* open(std::vector<std::string> plots, std::vector<int> values) {
        village(std::move(plots));
        script(std::move(values));
        return play();
    }
    SVCharacter* resident(size_t i) const { return villageparts::residents(*game)[i]; }
    Sprite* shadow(size_t i) const { return villageparts::shadows(*game)[i]; }
    Vec2 at(int plot) const { return villageparts::site(*game, plot)->getPosition(); }
    void expectAt(size_t i, int plot) const {
        // Within a frame's walk.
        EXPECT_NEAR(resident(i)->getPositionX(), at(plot).x, 3.f) << "resident " << i << " at plot " << plot;
        EXPECT_NEAR(resident(i)->getPositionY(), at(plot).y, 3.f) << "resident " << i << " at plot " << plot;
    }
    uint8_t figureOpacity(size_t i) const { return resident(i)->getSprite()->getOpacity(); }

    std::deque<int> draws;
};

TEST_F(VillageResidents, EveryGridBuildingWithAResidentGetsOneWithAShadow) {
    ASSERT_TRUE(
        open({"Park", "No", "Ice Creamery", "No", "Mayor's House", "No", "No", "No", "No", "Buses"}, {}));
    ASSERT_EQ(villageparts::residents(*game).size(), 3u);
    ASSERT_EQ(villageparts::shadows(*game).size(), 3u);
    EXPECT_EQ(resident(0)->getName(), "SVcatbeard0.png");
    EXPECT_EQ(resident(1)->getName(), "SVcandyworker0.png");
    EXPECT_EQ(resident(2)->getName(), "Snoutly");
    ASSERT_TRUE(resident(2)->getMascot());
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(resident(i)->getCharacterScale(), 0.57f * (0.25f * 540 / 400));
        EXPECT_EQ(resident(i)->getLocalZOrder(), 6);
        EXPECT_EQ(shadow(i)->getLocalZOrder(), 5);
        EXPECT_EQ(resident(i)->getHitPoints(), 0);
        EXPECT_NEAR(shadow(i)->getContentSize().width * shadow(i)->getScaleX(), resident(i)->getWidth(),
                    0.01f);
        EXPECT_FLOAT_EQ(shadow(i)->getPositionY(),
                        resident(i)->getPositionY() - resident(i)->getHeight() / 2);
        EXPECT_EQ(shadow(i)->getOpacity(), 0);
    }
    expectAt(0, 0);
    expectAt(1, 2);
    expectAt(2, 4);
    driver.seconds(0.1);
    EXPECT_EQ(figureOpacity(0), 0);
}

TEST_F(VillageResidents, TheSixthOfAKindWearsADrawnPicture) {
    // Five parks wear pictures 0 to 4; the sixth draws 7, so picture 7 % 4 + 1 = 4.
    ASSERT_TRUE(open({"Park", "Park", "Park", "Park", "No", "Park", "Park"}, {7}));
    ASSERT_EQ(villageparts::residents(*game).size(), 6u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(resident(i)->getName(), "SVcatbeard" + std::to_string(i) + ".png");
    EXPECT_EQ(resident(5)->getName(), "SVcatbeard4.png");
    EXPECT_GT(resident(5)->getWidth(), 0.f);
}

TEST_F(VillageResidents, ThirtyFourStaysInAndThirtySixShowsAtTheDoor) {
    // Plot 0's resident draws 34 and stays in; the mayor draws 36: no step, 3 s at the door.
    ASSERT_TRUE(open({"Park", "No", "No", "No", "Mayor's House"}, {34, 36}));
    EXPECT_FALSE(resident(0)->isActing());
    EXPECT_EQ(played("door-open-4.wav"), 1);
    driver.seconds(0.6);
    EXPECT_EQ(figureOpacity(0), 0);
    EXPECT_EQ(shadow(0)->getOpacity(), 0);
    EXPECT_EQ(shadow(1)->getOpacity(), 60);
    EXPECT_EQ(resident(1)->getHitPoints(), 0);
    EXPECT_EQ(villageparts::residents(*game)[1]->getMascot()->getBody()->getOpacity(), 255);
    driver.seconds(2.3);
    EXPECT_EQ(played("doorclose.wav"), 0);
    driver.seconds(0.2);
    EXPECT_EQ(played("doorclose.wav"), 1);
    EXPECT_EQ(shadow(1)->getOpacity(), 0);
    EXPECT_EQ(villageparts::residents(*game)[1]->getMascot()->getBody()->getOpacity(), 0);
    expectAt(1, 4);
}

TEST_F(VillageResidents, ThirtyFiveWalksFiveStepsAlongTheGridAndGoesIn) {
    // From plot 0: right (left column), left (middle column, a draw of 1), up (bottom row), up (middle
    // row, a draw of 0), down (top row): it ends on plot 3 and goes in 3 s after its last step began.
    ASSERT_TRUE(open({"Park", "No", "No", "Toy Express"}, {35, 1, 1, 1, 0, 0, 0, 0, 2, 34}));
    EXPECT_EQ(played("door-open-4.wav"), 1);
    driver.seconds(0.1);
    EXPECT_EQ(resident(0)->getHitPoints(), 5);
    EXPECT_EQ(figureOpacity(0), 255);
    const int path[] = {1, 0, 3, 6, 3};
    driver.seconds(2.9);
    for (int plot : path) {
        expectAt(0, plot);
        driver.seconds(3);
    }
    // The shadow followed below it.
    EXPECT_NEAR(shadow(0)->getPositionX(), at(3).x, 1.f);
    EXPECT_EQ(played("doorclose.wav"), 1);
    EXPECT_EQ(resident(0)->getHitPoints(), 0);
    EXPECT_EQ(figureOpacity(0), 0);
    EXPECT_NEAR(resident(0)->getRotation(), 0.f, 0.01f);
    // The resident of plot 3 drew 34 and stayed in.
    EXPECT_EQ(resident(1)->getHitPoints(), 0);
    EXPECT_TRUE(draws.empty());
}

TEST_F(VillageResidents, TheRightColumnStepsLeftAndAnEmptyPlotLeavesItOut) {
    // Plot 5 (right column) takes one column step to plot 4, which is empty: it stays out.
    ASSERT_TRUE(open({"No", "No", "No", "No", "No", "Park"}, {37, 1, 0}));
    driver.seconds(3.1);
    expectAt(0, 4);
    EXPECT_FALSE(resident(0)->getSprite()->isFlippedX());  // facing left
    EXPECT_EQ(resident(0)->getHitPoints(), 1);
    EXPECT_EQ(figureOpacity(0), 255);
    EXPECT_EQ(played("doorclose.wav"), 0);
}

TEST_F(VillageResidents, TheSecondResidentStartsAfterTheFirstOnesSteps) {
    // The first walks two steps (3 s for the first one) and then draws 0: 3 s more, so the second
    // (no step) comes out at 6 s.
    ASSERT_TRUE(open({"Park", "No", "No", "No", "Mayor's House"}, {38, 1, 1, 1, 0, 36}));
    EXPECT_EQ(played("door-open-4.wav"), 1);
    driver.seconds(5.9);
    EXPECT_EQ(played("door-open-4.wav"), 1);
    EXPECT_EQ(shadow(1)->getOpacity(), 0);
    driver.seconds(0.2);
    EXPECT_EQ(played("door-open-4.wav"), 2);
    driver.seconds(0.5);
    EXPECT_EQ(shadow(1)->getOpacity(), 60);
    // The next walk skips a resident still on its way: only plot 0's has ended.
    EXPECT_TRUE(resident(1)->isActing());
}

TEST_F(VillageResidents, WithSoundOffNoDoorSoundsButTheSameWalk) {
    SoundManager::setSoundState(false);
    ASSERT_TRUE(open({"Park"}, {36}));
    driver.seconds(3.2);
    EXPECT_EQ(played("door-open-4.wav"), 0);
    EXPECT_EQ(played("doorclose.wav"), 0);
    EXPECT_EQ(figureOpacity(0), 0);
    EXPECT_EQ(shadow(0)->getOpacity(), 0);
}

TEST_F(VillageResidents, TheWalkRunsEveryThirtySeconds) {
    ASSERT_TRUE(open({"Park"}, {34}));
    EXPECT_TRUE(game->isScheduled("updateCharacters"));
    script({});
    GameDraws::replace([](int low, int high) { return high == 100 ? 36 : low; });
    driver.seconds(29.5);
    EXPECT_EQ(resident(0)->getHitPoints(), 0);
    EXPECT_EQ(played("door-open-4.wav"), 0);
    driver.seconds(1);
    EXPECT_EQ(played("door-open-4.wav"), 1);
}

TEST_F(VillageResidents, ATapPaysByTheStarsOnceForEachHitPoint) {
    struct Case {
        std::vector<std::string> plots;
        int stars, reward;
    };
    const Case cases[] = {
        {{"No", "No", "No", "No", "Mayor's House"}, 0, 2},
        {{"Fancy Bank", "No", "No", "No", "Mayor's House"}, 3, 2},
        {{"Nourriture", "No", "No", "No", "Mayor's House"}, 4, 3},
        {{"Nourriture", "No", "Fancy Bank", "No", "Mayor's House"}, 7, 3},
        {{"Nourriture", "No", "Nourriture", "No", "Mayor's House"}, 8, 4},
        {{"Nourriture", "No", "Nourriture", "No", "Mayor's House", "No", "Fancy Bank"}, 11, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        points(10);
        service.clearRequests();
        ASSERT_TRUE(open(c.plots, {}));
        ASSERT_EQ(villageparts::panel(*game)->getStars(), c.stars);
        SVCharacter* mayor = nullptr;
        for (auto* r : villageparts::residents(*game))
            if (r->getBuildingName() == "Mayor's House")
                mayor = r;
        ASSERT_TRUE(mayor);
        mayor->setHitPoints(1);
        const int coins = played("coins.wav");
        tap(mayor->getPosition());
        EXPECT_EQ(played("coins.wav"), coins + 1);
        EXPECT_EQ(mayor->getHitPoints(), 0);
        EXPECT_EQ(SceneManager::getPigPoints(), 10 + c.reward);
        EXPECT_FALSE(villageparts::plotMenuOpen(*game));
        auto* label = dynamic_cast<Label*>(game->getChildByName(SVMain::kRewardName));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), "+" + std::to_string(c.reward));
        EXPECT_EQ(label->getLocalZOrder(), 10);
        EXPECT_NE(
            villageparts::panel(*game)->getPointsLabel()->getString().find(std::to_string(10 + c.reward)),
            std::string::npos);
        bool saved = false;
        for (const auto& row : written())
            saved = saved || (row[0] == "SnoutlyPoints" && row[1] == std::to_string(10 + c.reward));
        EXPECT_TRUE(saved);
        // Out of hit points, the same tap falls through to the plot under it.
        tap(mayor->getPosition());
        EXPECT_EQ(played("coins.wav"), coins + 1);
        EXPECT_TRUE(villageparts::plotMenuOpen(*game));
        // The label rises and goes.
        driver.seconds(1.6);
        EXPECT_FALSE(game->getChildByName(SVMain::kRewardName));
    }
}

}  // namespace
