// What a child sees on the memory game's screens at 540 x 960: their texts, and nothing outside the
// window but the banners that wait just off its edges.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Sprite.h"
#include "tests/games/memory/MemoryFixture.h"

namespace {

class MemoryLookTest : public memorytest::MemoryTest {
  protected:
    template <class T>
    void playOut(T& g) {
        while (g.getGrid()->getNumCardsLeft() > 0) {
            auto p = pairs(*g.getGrid());
            tapCard(*p.at(0).first);
            tapCard(*p.at(0).second);
        }
        driver.seconds(0.3);
    }
};

}  // namespace

TEST_F(MemoryLookTest, TheSetup) {
    ASSERT_TRUE(show<SMHomeScene>("Memory Setup"));
    for (const char* text : {"Memory Setup", "1 player", "18 cards", "Play!", "Exit Memory"})
        EXPECT_TRUE(labelShown(text)) << text;
    expectInside();
}

TEST_F(MemoryLookTest, EveryCardCountAndItsResult) {
    for (int cards : {18, 22, 26, 30, 42}) {
        SCOPED_TRACE(cards);
        auto* g = game<SMGame>("Memory Multiplayer", {"Ann", "Bob", "Cy", "Dee"}, cards);
        ASSERT_TRUE(g);
        EXPECT_TRUE(labelShown("Ann: 0"));
        EXPECT_TRUE(labelShown("Dee: 0"));
        expectInside();
        playOut(*g);
        EXPECT_TRUE(labelShown("Ann won! Good game!"));
        // The explosion's particles fly where they will.
        expectInside({"ParticleSystem", "explosion"});
    }
}

TEST_F(MemoryLookTest, TheOnePlayerGameAndItsResult) {
    setDatum("Memory", "SMHighScore", "95");
    auto* g = game<SMOnePlayer>("Memory Singleplayer", {"Amy"});
    ASSERT_TRUE(g);
    EXPECT_TRUE(labelShown("High Score: 95"));
    EXPECT_TRUE(labelShown("Amy: 0"));
    expectInside();
    playOut(*g);
    EXPECT_TRUE(labelShown("Victory!\nFinal Score: 144\nMoves Made: 9\nHigh Score: 95"));
    expectInside({"ParticleSystem", "explosion"});
}
