// Saving the mascot's outfit through the real data manager against the loopback service.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "api/GameData.h"
#include "games/kit/Snoutly.h"
#include "support/LogCapture.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "tests/games/KitFixture.h"

using namespace datakit;

namespace {

// Puts an outfit on the player data, creates a figure that picks it up at creation, saves it, and
// compares the queued updates, the requests the service received and SceneManager's copy of the
// outfit. The player is chosen with setCurrent() and the outfit put on with wear() before the
// figure exists. Saving only queues; settle() or check() then moves the manager on. SceneManager's
// state is static and outlives a test, so teardown resets it.
class SnoutlySaveTest : public SaveActionsFixture {
  protected:
    void SetUp() override {
        SaveActionsFixture::SetUp();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        // The default reply is success; a test that needs a failure registers the same request
        // name again with another answer.
        service.on("updategamedata", R"({"status":"success"})");
    }
    void TearDown() override {
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }
    void wear(const std::string& hat, const std::string& coat, const std::string& accessory) {
        kittest::putOutfit(*dm, hat, coat, accessory);
    }
    // The defaulted equality lets whole lists be compared, so one check covers the number of
    // requests, their order and their values.
    struct Saved {
        std::string player, game, key, value;
        bool operator==(const Saved&) const = default;
    };
    std::vector<Saved> saved() const {
        std::vector<Saved> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            out.push_back({r.field("playername"), r.field("gameid"), r.field("name"), r.field("value")});
        return out;
    }
};

}  // namespace

TEST_F(SnoutlySaveTest, ThreeUpdatesInSlotOrderAtPriorityOne) {
    setCurrent(amy);
    wear("PartyHat", "17", "UnicornTail");  // 17 is not held: the coat empties
    auto pig = Snoutly::create();
    ASSERT_TRUE(pig);
    // Only the hat changes. The other slots are passed back from the figure, so the coat goes in
    // as the emptied value and not as "17".
    pig->updateOutfit("TopHat", pig->getCoat(), pig->getAccessory());
    pig->saveCurrentOutfit();
    // The queue has to be read before settle(), which runs it empty. The last number of each entry
    // is the priority.
    EXPECT_EQ(describe(dm->getActionQueue()),
              (std::vector<Queued>{{"updateGame", {"Amy", "Snoutly", "hat", "TopHat"}, 1},
                                   {"updateGame", {"Amy", "Snoutly", "coat", ""}, 1},
                                   {"updateGame", {"Amy", "Snoutly", "accessory", "UnicornTail"}, 1}}));
    settle();
    // The empty coat is sent like any other value, so an emptied slot also reaches the service.
    EXPECT_EQ(saved(), (std::vector<Saved>{{"Amy", "Snoutly", "hat", "TopHat"},
                                           {"Amy", "Snoutly", "coat", ""},
                                           {"Amy", "Snoutly", "accessory", "UnicornTail"}}));
    EXPECT_EQ(SceneManager::getSnoutlyHat(), "TopHat");
    EXPECT_EQ(SceneManager::getSnoutlyCoat(), "");
    EXPECT_EQ(SceneManager::getSnoutlyAccs(), "UnicornTail");
    // The current player's loaded data follow, so the next figure wears the saved outfit.
    EXPECT_EQ(Snoutly::create()->getHat(), "TopHat");
}

TEST_F(SnoutlySaveTest, TheParentSectionSavesUnderTheParentPlayer) {
    auto parent = makePlayer("1", "42");  // the parent's own player is named by the login's user id
    dm->apply([&](DataModel& m) { m.players.push_back(parent); });
    setCurrent(amy);
    // With this flag set the save goes to player "42" although Amy is still the current player.
    SceneManager::setIsParentSection(true);
    wear("SantaHat", "", "None");
    auto pig = Snoutly::create();
    pig->saveCurrentOutfit();
    settle();
    EXPECT_EQ(saved(), (std::vector<Saved>{{"42", "Snoutly", "hat", "SantaHat"},
                                           {"42", "Snoutly", "coat", ""},
                                           {"42", "Snoutly", "accessory", "None"}}));
}

TEST_F(SnoutlySaveTest, TheMirrorHoldsTheOutfitWhateverTheOutcome) {
    setCurrent(amy);
    service.on("updategamedata", R"({"status":"error","message":"Nope","code":"G9"})");
    wear("PartyHat", "Parka", "Skis");
    auto pig = Snoutly::create();
    pig->saveCurrentOutfit();
    // One check leaves the manager at the problem stage.
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    // The copy in SceneManager is written even though the service refused the update.
    EXPECT_EQ(SceneManager::getSnoutlyHat(), "PartyHat");
    EXPECT_EQ(SceneManager::getSnoutlyCoat(), "Parka");
    EXPECT_EQ(SceneManager::getSnoutlyAccs(), "Skis");
    EXPECT_EQ(pig->getCoat(), "Parka");
}

TEST_F(SnoutlySaveTest, WithoutAPlayerNothingIsQueued) {
    testkit::LogCapture log;
    wear("PartyHat", "", "");
    auto pig = Snoutly::create();
    pig->saveCurrentOutfit();
    EXPECT_TRUE(dm->getActionQueue().empty());
    EXPECT_TRUE(log.contains("no player to save the outfit for"));
    EXPECT_EQ(SceneManager::getSnoutlyHat(), "PartyHat");
    // In the parent section without the parent's own player, likewise.
    setCurrent(amy);
    SceneManager::setIsParentSection(true);
    // Amy is current now, but the save does not fall back on her.
    pig->saveCurrentOutfit();
    EXPECT_TRUE(dm->getActionQueue().empty());
}
