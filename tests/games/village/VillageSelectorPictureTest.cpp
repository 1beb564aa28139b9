// The village chooser as a person sees it at 540 x 960: the three slot names on the signpost, and
// nothing outside the window but the panning background (wider than the window on purpose) and the
// birds waiting off the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/village/SVGull.h"
#include "games/village/SVSelector.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "tests/games/village/VillageFixture.h"

using engine::Rect;

namespace {

class VillageSelectorPicture : public testkit::ScreenTest {};

}  // namespace

TEST_F(VillageSelectorPicture, TheThreeSlotNamesOnTheSignpost) {
    signIn();
    villagetest::setEdition(false);
    testkit::setScreenBuilder(SVSelector::kTitle, [] { return SVSelector::scene(); });
    auto* selector = show<SVSelector>(SVSelector::kTitle);
    ASSERT_TRUE(selector);
    driver.seconds(0.05);

    int names = 0;
    for (const auto& label : visibleLabels()) {
        if (label.text != "New Village")
            continue;
        ++names;
        EXPECT_GE(label.box.getMinX(), 0.f);
        EXPECT_LE(label.box.getMaxX(), 540.f);
    }
    EXPECT_EQ(names, 3);
    // Only the background and the birds, waiting off the left edge, reach outside the window.
    ASSERT_TRUE(selector->getGull());
    const Rect birds = worldBox(*selector->getGull()->getFlock());
    EXPECT_LT(birds.getMaxX(), 0.f);
    auto isBirds = [&](const Rect& box) {
        return std::abs(box.getMinX() - birds.getMinX()) < 0.5f &&
               std::abs(box.getMinY() - birds.getMinY()) < 0.5f;
    };
    for (const auto& off : offWindow())
        if (off.what != SVSelector::kBackgroundName && !isBirds(off.box))
            ADD_FAILURE() << "outside the window: " << off.what;

    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    if (const char* folder = std::getenv("COINWICK_SHOTS"))
        probe.save(std::string(folder) + "/village_selector.png");
}
