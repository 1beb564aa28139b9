// The track still: three sets of the fixed level, both meters' numbers, and every piece but the
// building strips (which stand on the window's edges) inside the window.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "games/dash/HazardSet.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SideBuildings.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "host/headless/pages/DashTrackGallery.h"
#include "tests/games/DashFixture.h"

using dashtest::DashTest;
using dashtest::kH;
using dashtest::kW;

namespace {

using DashTrackGalleryTest = DashTest;

template <class T>
T* find(engine::Scene& scene) {
    for (const auto& child : scene.getChildren())
        if (auto* t = dynamic_cast<T*>(child.get()))
            return t;
    return nullptr;
}

TEST_F(DashTrackGalleryTest, ShowsThreeSetsAndBothMetersInsideTheWindow) {
    auto page = DashTrackGallery::createScene({kW, kH});
    size_t sets = 0;
    for (const auto& child : page->getChildren()) sets += dynamic_cast<HazardSet*>(child.get()) != nullptr;
    EXPECT_EQ(sets, 3u);
    auto* points = find<SnoutlyPointsMeter>(*page);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getFirstLabel()->getString(), "150");
    EXPECT_EQ(points->getSecondLabel()->getString(), "35");
    ASSERT_NE(find<ProgressMeter>(*page), nullptr);
    ASSERT_NE(find<SideBuildings>(*page), nullptr);

    driver.director().runWithScene(page);
    driver.frame();
    const engine::Rect window(0, 0, kW, kH);
    for (engine::Node* piece :
         {static_cast<engine::Node*>(points), static_cast<engine::Node*>(find<ProgressMeter>(*page))}) {
        for (const auto& child : piece->getChildren()) {
            const engine::Rect box = child->getBoundingBox();
            const engine::Vec2 low = piece->convertToWorldSpace(box.origin);
            const engine::Vec2 high = piece->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
            EXPECT_TRUE(window.containsPoint(low) && window.containsPoint(high))
                << child->getName() << " " << low.x << "," << low.y << " " << high.x << "," << high.y;
        }
    }
}

}  // namespace
