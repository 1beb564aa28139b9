// The step pips.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/PipCounter.h"

namespace {

using engine::Color3B;

// Checks a row of pips through its public state: its size, the pip positions, and each pip's frame
// and tint. The tests change the active index or the colour, then call expectActive, which goes
// over the whole row, so a pip that stays lit after the active one moves is caught as well as one
// that never lights. The expected frames are looked up by name in the shared sprite frame cache,
// so those frames have to be loaded there.
class PipCounterTest : public testkit::WidgetTest {
  protected:
    static bool shows(const engine::Sprite& pip, const char* frame) {
        return pip.isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    // Every pip's frame and tint, with only `active` active in `color`.
    static void expectActive(const PipCounter& row, int active, const Color3B& color) {
        // Passing -1 for `active` matches no index, so it asks for every pip to be inactive and
        // white, whatever `color` is.
        for (int i = 0; i < row.getPipCount(); ++i) {
            SCOPED_TRACE(i);
            const auto& pip = *row.getPips()[static_cast<size_t>(i)];
            EXPECT_TRUE(shows(pip, i == active ? PipCounter::kActive : PipCounter::kInactive));
            EXPECT_EQ(pip.getColor(), i == active ? color : Color3B::white());
        }
    }
};

TEST_F(PipCounterTest, SizesAndPlaces) {
    auto none = PipCounter::create(0);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getPips().empty());
    EXPECT_EQ(none->getContentSize(), engine::Size(0, 0));

    auto row = PipCounter::create(3);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getPips().size(), 3u);
    const engine::Size pip = row->getPips()[0]->getContentSize();
    ASSERT_GT(pip.width, 0);
    // Gaps are as wide as a pip, so three pips and two gaps make 5 widths. The centre of pip i
    // lies at (2i + 0.5) widths, which is 4.5 for the last one.
    EXPECT_EQ(row->getContentSize(), engine::Size(5 * pip.width, pip.height));
    EXPECT_FLOAT_EQ(row->getPips()[2]->getPositionX(), 4.5f * pip.width);
    EXPECT_FLOAT_EQ(row->getPips()[2]->getPositionY(), pip.height / 2);
    EXPECT_EQ(row->getActivePip(), -1);
    expectActive(*row, -1, Color3B::white());
}

TEST_F(PipCounterTest, MovesTheActivePip) {
    auto row = PipCounter::create(3);
    const Color3B teal{10, 130, 138};
    row->setActivePipColor(teal);  // nothing active yet: nothing changes
    expectActive(*row, -1, teal);
    row->setActivePip(1);
    expectActive(*row, 1, teal);
    row->setActivePip(0);
    expectActive(*row, 0, teal);
    const Color3B red{170, 60, 70};
    row->setActivePipColor(red);
    expectActive(*row, 0, red);
    // An index outside the row is stored as given, not clamped, and lights nothing; 3 is the first
    // index past the end. The colour set meanwhile must not tint any pip.
    for (int outside : {3, -1, 99}) {
        row->setActivePip(outside);
        EXPECT_EQ(row->getActivePip(), outside);
        expectActive(*row, -1, red);
        row->setActivePipColor(teal);
        expectActive(*row, -1, teal);
    }
}

}  // namespace
