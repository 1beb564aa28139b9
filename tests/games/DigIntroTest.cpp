// The dig story intro: the dialogue by taps on the test clock, the red line, the sound switch.
#include <gtest/gtest.h>

#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "games/dig/SDIntro.h"
#include "tests/games/DigFixture.h"

using namespace engine;

namespace {

// Taps through the dig story and checks the text, size, colour and sounds of each line. open() has
// to come first, because tapText() goes through the pointer it stores. The tests let frames pass
// between taps, so each tap meets the line the one before it brought up.
class DigIntro : public digtest::DigFixture {
  protected:
    SDIntro* open() {
        intro = show<SDIntro>(SDIntro::scene());
        return intro;
    }
    void tapText() { touch.tap(intro->getTextMenu()->convertToWorldSpace(Vec2())); }
    SDIntro* intro = nullptr;
};

TEST_F(DigIntro, TapsBeforeTheFirstSecondDoNothingThenEightLeadToLevelOne) {
    ASSERT_TRUE(open());
    EXPECT_EQ(intro->getText()->getString(), SDIntro::kDialogue[0]);
    driver.seconds(0.5);
    tapText();
    EXPECT_EQ(intro->getStep(), 0);
    EXPECT_FALSE(intro->getBubble()->isVisible());
    // Brings the clock to 1.1 s, past the first second, when the bubble shows and taps begin to
    // count.
    driver.seconds(0.6);
    EXPECT_TRUE(intro->getBubble()->isVisible());
    const float h = UITools::getScaleScreen().height;
    for (int tap = 1; tap <= 7; ++tap) {
        tapText();
        driver.seconds(0.1);
        EXPECT_EQ(intro->getStep(), tap);
        EXPECT_EQ(intro->getText()->getString(), SDIntro::kDialogue[tap]);
        if (tap == 3) {
            EXPECT_FLOAT_EQ(intro->getText()->getFontSize(), 0.06f * h);
            EXPECT_EQ(intro->getText()->getTextColor(), Color4B(198, 31, 33, 255));
        } else {
            EXPECT_FLOAT_EQ(intro->getText()->getFontSize(), 0.028f * h);
            EXPECT_EQ(intro->getText()->getTextColor(), Color4B(88, 89, 91, 255));
        }
    }
    EXPECT_NE(SceneManager::getCurrentSceneTitle(), "Dig");
    tapText();
    EXPECT_EQ(SDSessionData::getLevelNum(), 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dig");
    EXPECT_EQ(played("drip.wav"), 1);
    EXPECT_EQ(played("overbudget2.mp3"), 1);
    // Seven taps in the loop and the last one; the early tap at 0.5 s made no click.
    EXPECT_EQ(played("menuclickv3.mp3"), 8);
}

TEST_F(DigIntro, WithTheSoundOffNoEffectPlays) {
    // Switched off before the intro opens, so a sound made on opening would be caught too.
    SoundManager::setSoundState(false);
    ASSERT_TRUE(open());
    driver.seconds(1.1);
    for (int tap = 0; tap < 7; ++tap) {
        tapText();
        driver.seconds(0.1);
    }
    EXPECT_EQ(intro->getStep(), 7);
    EXPECT_TRUE(audio->effectFiles().empty());
}

}  // namespace
