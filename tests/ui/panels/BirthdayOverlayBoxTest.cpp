// The birthday panel: its greeting and its waves of balloons.
#include <gtest/gtest.h>

#include <set>

#include "api/LoginData.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "support/DataTestKit.h"
#include "support/PanelTest.h"
#include "support/SceneManagerTestPeer.h"
#include "ui/overlays/panels/BirthdayOverlayBox.h"
#include "ui/widgets/birthday/BirthdayBalloon.h"

namespace {

// The current login and player live in static SceneManager state, which the greeting test fills,
// so it is reset after each test, before the base fixture takes down its own parts.
class BirthdayTest : public testkit::PanelTest {
  protected:
    void TearDown() override {
        SceneManagerTestPeer::reset();
        PanelTest::TearDown();
    }
};

TEST_F(BirthdayTest, WavesCycleThroughTheBalloonsInOrder) {
    // The expected sizes match count / 5 in whole numbers: 4 balloons give waves of 0, 30 give
    // waves of 6, and 32 also give 6, which leaves 32 - 5 * 6 = 2 balloons that no wave reaches.
    const struct {
        int count;
        size_t waveSize;
        size_t neverFly;
    } cases[] = {{4, 0, 4}, {30, 6, 0}, {32, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto p = place(BirthdayOverlayBox::create(kSize, c.count));
        ASSERT_EQ(p->getAllBalloons().size(), size_t(c.count));
        const auto& all = p->getAllBalloons();
        std::set<BirthdayBalloon*> flown;
        for (int wave = 0; wave < 5; ++wave) {
            auto shot = p->getBalloonsShooting();
            // A wrong size has to stop the test here, because the loop below indexes both vectors
            // by it. With 30 balloons the third wave, wave == 2, is compared with all[12] to
            // all[17].
            ASSERT_EQ(shot.size(), c.waveSize);
            for (size_t i = 0; i < shot.size(); ++i) {
                EXPECT_EQ(shot[i], all[wave * c.waveSize + i]);  // in creation order
                flown.insert(shot[i].get());
            }
        }
        EXPECT_EQ(size_t(c.count) - flown.size(), c.neverFly);
        // The next cycle starts again from the first balloon.
        auto again = p->getBalloonsShooting();
        ASSERT_EQ(again.size(), c.waveSize);
        // Four balloons make an empty wave, where again[0] would read past the end.
        if (!again.empty()) {
            EXPECT_EQ(again[0], all[0]);
        }
        p->removeFromParent();
    }
}

TEST_F(BirthdayTest, OpeningLaunchesAWaveAndThenOneEveryTwoPointSixSeconds) {
    auto p = place(BirthdayOverlayBox::create(kSize, 30));
    ASSERT_EQ(p->getAllBalloons().size(), 30u);
    for (const auto& b : p->getAllBalloons()) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_FLOAT_EQ(b->getHeight(), 0.1f * kSize.height);
        EXPECT_EQ(b->getParent(), p->getBalloonLayer());
    }
    p->slideOutWithBalloons();
    EXPECT_EQ(effectsPlayed("trumpets.wav"), 1u);
    EXPECT_TRUE(p->getIsOut());
    // This is a copy, so it still holds the first wave when the panel has moved on to the second.
    const auto first = p->getFlyingBalloons();
    ASSERT_EQ(first.size(), 6u);
    for (const auto& b : first) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_GE(b->getRotation(), -120.f);
        EXPECT_LE(b->getRotation(), -60.f);
        EXPECT_FLOAT_EQ(b->getPositionY(), -0.5f * kSize.height);
        EXPECT_LE(std::abs(b->getPositionX()), 0.35f * kSize.width);
    }
    // They fly up by the window's height at 60 to 120 degrees, within 2.5 s.
    driver.seconds(2.55);
    for (const auto& b : first) {
        const engine::Vec2 at = b->getPosition();
        // The distance is taken from the layer's origin, although each balloon starts half a panel
        // height below it.
        EXPECT_NEAR(std::hypot(at.x, at.y), 1920.f, 1.f);
        // The flattest path, at 60 degrees, still ends at 1920 * sin 60, about 1663, which clears
        // the bound of 0.8 * 1920 = 1536.
        EXPECT_GT(at.y, 0.8f * 1920.f);
    }
    // 2.55 s is just short of the 2.6 s interval and the next 0.1 s passes it, so the two checks
    // bracket the second launch.
    EXPECT_EQ(p->getFlyingBalloons(), first);
    driver.seconds(0.1);
    EXPECT_NE(p->getFlyingBalloons(), first);
    EXPECT_EQ(p->getFlyingBalloons()[0], p->getAllBalloons()[6]);

    p->slideIn();
    EXPECT_FALSE(p->isScheduled(BirthdayOverlayBox::kWaveKey));
    const auto last = p->getFlyingBalloons();
    // Longer than one interval, so a wave timer that survived slideIn would have changed the
    // flying set by now.
    driver.seconds(3);
    EXPECT_EQ(p->getFlyingBalloons(), last);
    EXPECT_FALSE(p->getBalloonLayer()->isVisible());
}

TEST_F(BirthdayTest, Greetings) {
    // An empty name becomes "Friend". The nicknames "Parent" and "" both turn into "your parent",
    // while "Parents" is used as it stands. A birthday note replaces the whole message.
    const struct {
        std::string name, nickname, note, title, message;
    } cases[] = {
        {"Ann", "Mom", "", "Happy Birthday, Ann!",
         "Have Mom take you to deposit your Birthday checks at Maple Bank!"},
        {"", "Mom", "", "Happy Birthday, Friend!",
         "Have Mom take you to deposit your Birthday checks at Maple Bank!"},
        {"Ann", "Parent", "", "Happy Birthday, Ann!",
         "Have your parent take you to deposit your Birthday checks at Maple Bank!"},
        {"Ann", "", "", "Happy Birthday, Ann!",
         "Have your parent take you to deposit your Birthday checks at Maple Bank!"},
        {"Ann", "Parents", "", "Happy Birthday, Ann!",
         "Have Parents take you to deposit your Birthday checks at Maple Bank!"},
        {"Ann", "Mom", "Happy day, from all of us!", "Happy Birthday, Ann!", "Happy day, from all of us!"},
    };
    SceneManager::noteSceneRunning(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname + "/" + c.note);
        auto login = datakit::makeLogin();
        login->nickname = c.nickname;
        login->birthdaynote = c.note;
        login->displayname = "Maple Bank";
        // Login and player have to be in place before create, since the labels are read straight
        // after it, without opening the panel.
        SceneManager::setCurrentLogin(login);
        SceneManager::setCurrentPlayer(datakit::makePlayer("7", c.name));
        auto p = place(BirthdayOverlayBox::create(kSize, 30));
        EXPECT_EQ(p->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(p->getMessageLabel()->getString(), c.message);
        p->removeFromParent();
    }
}

TEST_F(BirthdayTest, TheTopStripCloses) {
    auto p = place(BirthdayOverlayBox::create(kSize, 10));
    p->slideOut();  // without balloons in the way of the tap
    settle();
    EXPECT_TRUE(touch.tap(onOpen(0.2f, 0.47f)));
    settle();
    EXPECT_FALSE(p->getIsOut());
}

}  // namespace
