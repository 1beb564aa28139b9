// The scene manager's rule that a screen leaves once: the first way off marks it, a second is refused,
// a screen that stays may leave again, and a gone screen is forgotten.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "shell/SceneManager.h"
#include "support/SceneManagerTestPeer.h"

namespace {

class Leaving : public ::testing::Test {
  protected:
    void SetUp() override { SceneManagerTestPeer::reset(); }
    void TearDown() override { SceneManagerTestPeer::reset(); }
};

TEST_F(Leaving, TheFirstWayOffIsTakenAndASecondIsRefusedForThatScreenOnly) {
    auto screen = engine::Node::create();
    auto other = engine::Node::create();
    EXPECT_FALSE(SceneManager::isLeaving(screen.get()));
    EXPECT_TRUE(SceneManager::beginLeaving(screen.get()));
    EXPECT_TRUE(SceneManager::isLeaving(screen.get()));
    EXPECT_FALSE(SceneManager::beginLeaving(screen.get())) << "a double tap";
    EXPECT_FALSE(SceneManager::isLeaving(other.get()));
    EXPECT_TRUE(SceneManager::beginLeaving(other.get())) << "another screen leaves on its own";
    EXPECT_FALSE(SceneManager::beginLeaving(nullptr));
    EXPECT_FALSE(SceneManager::isLeaving(nullptr));
}

TEST_F(Leaving, AScreenThatStaysMayLeaveAgain) {
    auto screen = engine::Node::create();
    ASSERT_TRUE(SceneManager::beginLeaving(screen.get()));
    SceneManager::stayOnScreen(screen.get());
    EXPECT_FALSE(SceneManager::isLeaving(screen.get()));
    EXPECT_TRUE(SceneManager::beginLeaving(screen.get()));
    SceneManager::stayOnScreen(nullptr);  // nothing to give up
    EXPECT_TRUE(SceneManager::isLeaving(screen.get()));
}

TEST_F(Leaving, AGoneScreenIsForgottenAndTheResetForgetsAll) {
    auto screen = engine::Node::create();
    const engine::Node* address = screen.get();
    ASSERT_TRUE(SceneManager::beginLeaving(screen.get()));
    screen.reset();
    // A new screen may be built where the old one was: it has not begun to leave.
    for (int i = 0; i < 64; ++i) {
        auto fresh = engine::Node::create();
        EXPECT_FALSE(SceneManager::isLeaving(fresh.get())) << (fresh.get() == address ? "same address" : "");
    }
    auto kept = engine::Node::create();
    ASSERT_TRUE(SceneManager::beginLeaving(kept.get()));
    SceneManagerTestPeer::reset();
    EXPECT_FALSE(SceneManager::isLeaving(kept.get()));
}

}  // namespace
