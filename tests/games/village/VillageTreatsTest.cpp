// The daily pay-out at set-up and the treats: the roll, ageing, collecting, rewards and the sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameDraws.h"
#include "games/kit/GameMenu.h"
#include "games/village/SVTreat.h"
#include "games/village/SVVillage.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillagePlayFixture.h"

using namespace villageplay;

namespace {

// Adds control of the random draws and two ways of looking at the scene's treats. The tests steer
// chance with rollWith, follow a node's lifetime through held, and count the live treats of a plot
// with treatsOn.
class VillageTreats : public VillagePlay {
  protected:
    // The draws: `roll` for the treat roll's range 0..100, the low end of every other range.
    void rollWith(int roll) {
        // The treat roll is recognised by its upper bound alone, so whatever else draws up to 100
        // gets `roll` too.
        GameDraws::replace([roll](int low, int high) { return high == 100 ? roll : low; });
    }
    // The scene's own hold on one of its children, to see when it lets go.
    std::weak_ptr<engine::Node> held(engine::Node* node) const {
        // Returns a weak_ptr so that the test itself never keeps the node alive. A node that is
        // not a direct child gives an empty pointer, which already reads as expired.
        for (const auto& child : game->getChildren())
            if (child.get() == node)
                return child;
        return {};
    }
    int treatsOn(int plot) const {
        int n = 0;
        for (auto* t : villageparts::treats(*game))
            if (t->getSiteNum() == plot)
                ++n;
        return n;
    }
};

}  // namespace

// Each case loads a village with a saved date and checks start + days * net. Today is 2026-12-23,
// so a date of 2026-12-20 pays 3 * 15 and 100 becomes 145. Ten days stop at the cap of seven: 100
// + 105 = 205. A loss is charged the same way: 1000 - 2 * 25 = 950.
TEST_F(VillageTreats, TheDailyPayOut) {
    struct Case {
        const char* what;
        std::string date;
        std::vector<std::string> plots;
        int start;
        int days;
    };
    // The mayor's house alone nets 15 a day and drops treats; the power plant beside it loses 25.
    const std::vector<std::string> mayor = {"No", "No", "No", "No", "Mayor's House"};
    const std::vector<std::string> losing = {"No", "Power Plant"};
    const Case cases[] = {
        {"first visit", "", mayor, 100, 1},
        {"the same day", "2026-12-23", mayor, 100, 0},
        {"three days", "2026-12-20", mayor, 100, 3},
        {"ten days pay seven", "2026-12-13", mayor, 100, 7},
        {"a date after today", "2026-12-24", mayor, 100, 0},
        {"month 0", "2026-00-10", mayor, 100, 7},
        {"a losing village", "2026-12-21", losing, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        // The service lives on from case to case; clearing it here leaves written() with this
        // visit's writes only.
        service.clearRequests();
        village(c.plots, c.date);
        points(c.start);
        ASSERT_TRUE(play());
        const int net = villageparts::panel(*game)->getNet();
        EXPECT_EQ(net, c.plots == mayor ? 15 : -25);
        EXPECT_EQ(SceneManager::getPigPoints(), c.start + c.days * net);
        EXPECT_EQ(villageparts::panel(*game)->getPointsLabel()->getString(),
                  std::to_string(SceneManager::getPigPoints()));
        // A treat at set-up goes with a paid day: the same-day and future-date cases have the
        // mayor's house but get none.
        EXPECT_EQ(treatsOn(4), c.days > 0 && c.plots == mayor ? 1 : 0);
        // The comparison is ordered: points first, then the date. Without a paid day no points are
        // written, yet the date is, which also brings a future date back to today.
        std::vector<std::vector<std::string>> expected;
        if (c.days > 0)
            expected.push_back({"SnoutlyPoints", std::to_string(c.start + c.days * net)});
        expected.push_back({"V1Date", "2026-12-23"});
        EXPECT_EQ(written(), expected);
    }
}

TEST_F(VillageTreats, TheRollMakesOneTreatPerPlotAtMost) {
    // Plot 0's ice creamery drops treats, plot 1's library does not; the road plot's buses never here.
    village({"Ice Creamery", "Small Library", "No", "No", "No", "No", "No", "No", "No", "Buses"});
    ASSERT_TRUE(play());
    ASSERT_TRUE(villageparts::treats(*game).empty());
    // 26 is the lowest roll that makes nothing and 25 the highest that makes a treat, so the two
    // calls pin both sides of the limit.
    rollWith(26);
    game->updateTreatRoll(0);
    EXPECT_TRUE(villageparts::treats(*game).empty());
    rollWith(25);
    game->updateTreatRoll(0);
    ASSERT_EQ(villageparts::treats(*game).size(), 1u);
    EXPECT_EQ(treatsOn(0), 1);
    EXPECT_TRUE(villageparts::site(*game, 0)->hasTreat());
    EXPECT_EQ(played("laser1.wav"), 1);
    EXPECT_EQ(villageparts::treats(*game).front()->getPictureName(),
              villageparts::site(*game, 0)->getTreatName());
    // Half the way to the centre in half a second.
    const Vec2 from = plotAt(0);
    // The extra tenth of a second lets the half-second move finish, so the position is read at
    // rest.
    driver.seconds(0.6);
    EXPECT_NEAR(villageparts::treats(*game).front()->getPositionX(), from.x + (270 - from.x) / 2, 0.5);
    EXPECT_NEAR(villageparts::treats(*game).front()->getPositionY(), from.y + (480 - from.y) / 2, 0.5);
    // The roll is still a winning 25, so only the treat already on the plot can hold back a second
    // one.
    game->updateTreatRoll(0);
    EXPECT_EQ(villageparts::treats(*game).size(), 1u);
    // The roll every 15 s keeps to one as well.
    driver.seconds(15);
    // The first treat has outlived its ten seconds by now, so the one counted comes from the timed
    // roll, still fixed at 25.
    EXPECT_EQ(treatsOn(0), 1);
}

TEST_F(VillageTreats, TreatsAgeOnlyWhileThePauseMenuIsClosedThenFadeForGood) {
    village({"Ice Creamery"}, "");
    ASSERT_TRUE(play());
    ASSERT_EQ(villageparts::treats(*game).size(), 1u);
    SVTreat* treat = villageparts::treats(*game).front();
    // Twelve seconds in the menu would outlast the treat's ten-second life. The exact comparison
    // below shows that no frame added to its age.
    const float age = treat->getAge();
    game->menuOptionCallback(nullptr);
    driver.seconds(12);
    EXPECT_FALSE(treat->getIsExpiring());
    EXPECT_EQ(treat->getAge(), age);
    game->menuBackCallback(nullptr);
    // Ageing resumes from the stored age: 9.5 s is just short of the limit, and 0.6 s more makes
    // 10.1 s and crosses it.
    driver.seconds(9.5);
    EXPECT_FALSE(treat->getIsExpiring());
    driver.seconds(0.6);
    EXPECT_TRUE(treat->getIsExpiring());
    EXPECT_FALSE(treat->getGlow()->isVisible());
    // Expiry moves the treat from the live list to the leaving one and frees the plot at once,
    // before the fade has finished. The node stays in the scene meanwhile, so `treat` may still be
    // used below.
    EXPECT_TRUE(villageparts::treats(*game).empty());
    EXPECT_EQ(villageparts::leavingTreats(*game).size(), 1u);
    EXPECT_FALSE(villageparts::site(*game, 0)->hasTreat());
    // Fading, it cannot be collected.
    const int points = SceneManager::getPigPoints();
    tap(treat->getPosition());
    EXPECT_EQ(played("coins.wav"), 0);
    EXPECT_EQ(SceneManager::getPigPoints(), points);
    driver.seconds(3.1);
    EXPECT_EQ(treat->getPicture()->getOpacity(), 0);
    // The plot may get a new one.
    rollWith(0);
    game->updateTreatRoll(0);
    EXPECT_EQ(villageparts::treats(*game).size(), 1u);
}

// The reward is max(2, 2 * stars): 0 and 1 stars both pay 2, and 5 stars pay 10. The mayor's house
// stands on plot 4 in each case as the source of the treat.
TEST_F(VillageTreats, ATreatPaysTwiceTheStarsButAtLeastTwo) {
    struct Case {
        std::vector<std::string> plots;
        int stars, reward;
    };
    const Case cases[] = {
        {{"No", "No", "No", "No", "Mayor's House"}, 0, 2},
        {{"Park", "No", "No", "No", "Mayor's House"}, 1, 2},
        {{"Mini Museum", "No", "No", "No", "Mayor's House", "No", "No", "No", "No", "Cars"}, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        village(c.plots);
        points(50);
        ASSERT_TRUE(play());
        ASSERT_EQ(villageparts::panel(*game)->getStars(), c.stars);
        // Calling generateTreat directly bypasses the chance roll. The wait then lets the treat
        // come to rest, so the tap lands on it.
        game->generateTreat(villageparts::site(*game, 4));
        driver.seconds(0.6);
        ASSERT_EQ(villageparts::treats(*game).size(), 1u);
        SVTreat* treat = villageparts::treats(*game).front();
        settle();
        service.clearRequests();
        tap(treat->getPosition());
        EXPECT_EQ(SceneManager::getPigPoints(), 50 + c.reward);
        EXPECT_TRUE(treat->getIsExpiring());
        EXPECT_FALSE(villageparts::site(*game, 4)->hasTreat());
        EXPECT_EQ(villageparts::panel(*game)->getPointsLabel()->getString(), std::to_string(50 + c.reward));
        // Collecting makes exactly one write, the new total; with 5 stars that is 60.
        EXPECT_EQ(written(),
                  (std::vector<std::vector<std::string>>{{"SnoutlyPoints", std::to_string(50 + c.reward)}}));
        bool label = false;
        for (const auto& child : game->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child.get()))
                label = label || l->getString() == "+" + std::to_string(c.reward);
        EXPECT_TRUE(label);
    }
}

// The first two draws set the distance in x and y, the last two the signs. A distance is the draw
// modulo m plus a third of a plot, and an odd sign draw makes it negative. In the third case m + 3
// wraps to 3 and 2 is even, giving 3 + third; m wraps to 0 and 3 is odd, giving -third.
TEST_F(VillageTreats, TheMayorsTreatDriftsAtLeastAThirdOfAPlotWithRandomSigns) {
    village({"No", "No", "No", "No", "Mayor's House"});
    ASSERT_TRUE(play());
    const float third = kPlotSize / 3;
    const int m = int(0.5f * kPlotSize);
    struct Case {
        std::vector<int> draws;  // r1 .. r4
        float dx, dy;
    };
    for (const Case& c :
         {Case{{0, 0, 0, 0}, third, third}, Case{{m - 1, 5, 1, 0}, -(float(m - 1) + third), 5 + third},
          Case{{m + 3, m, 2, 3}, 3 + third, -third}}) {
        std::vector<int> draws = c.draws;
        size_t next = 0;
        GameDraws::replace([&](int low, int) { return next < draws.size() ? draws[next++] : low; });
        game->generateTreat(villageparts::site(*game, 4));
        driver.seconds(0.6);
        // `next` stops counting at four, so this shows that at least four draws were made; later
        // ones get the low end.
        ASSERT_EQ(next, 4u);
        // Treats from earlier passes are still live, so the newest is taken from the back.
        SVTreat* treat = villageparts::treats(*game).back();
        EXPECT_NEAR(treat->getPositionX() - plotAt(4).x, c.dx, 0.01);
        EXPECT_NEAR(treat->getPositionY() - plotAt(4).y, c.dy, 0.01);
        // Marks the plot as free again by hand, so that each pass starts from the same state.
        villageparts::site(*game, 4)->updateTreat(false);
    }
}

// An expired treat waits about thirty seconds before the sweep removes it. Once that has happened,
// a treat collected later is gone one frame after the tap.
TEST_F(VillageTreats, AfterTheSweepACollectedTreatLeavesOnTheNextFrame) {
    village({"Ice Creamery"}, "");
    ASSERT_TRUE(play());
    auto first = held(villageparts::treats(*game).front());
    driver.seconds(10.1);  // it expires
    EXPECT_EQ(villageparts::leavingTreats(*game).size(), 1u);
    // Expiry came at about 10 s, so the sweep is due near 40 s: at 39.1 s the node still exists,
    // at 40.6 s it is gone.
    driver.seconds(29);
    EXPECT_FALSE(first.expired());
    driver.seconds(1.5);  // thirty seconds waiting
    EXPECT_TRUE(villageparts::leavingTreats(*game).empty());
    // An expired weak pointer proves that the node was destroyed, not merely dropped from the
    // list.
    EXPECT_TRUE(first.expired());

    rollWith(0);
    game->updateTreatRoll(0);
    ASSERT_EQ(villageparts::treats(*game).size(), 1u);
    SVTreat* treat = villageparts::treats(*game).front();
    auto second = held(treat);
    driver.seconds(0.6);
    tap(treat->getPosition());
    // In the frame of the tap the treat is still in the scene, so the code handling the touch does
    // not lose it midway.
    EXPECT_EQ(villageparts::leavingTreats(*game).size(), 1u);
    driver.frame();
    EXPECT_TRUE(villageparts::leavingTreats(*game).empty());
    EXPECT_TRUE(second.expired());
}
