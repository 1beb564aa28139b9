// Where a tip bubble goes beside its control: inside the window, never over the control, over as little
// of the other controls as can be, the side asked for first among equals.
#include <gtest/gtest.h>

#include <vector>

#include "ui/overlays/TipPlacement.h"

namespace {

using engine::Rect;

constexpr float kSide = 216, kPointer = 14, kSlide = 86;
const engine::Size kWindow{540, 960};

struct PlacementCase {
    const char* what;
    Rect target;
    std::vector<Rect> controls;
    TPUB_Orientation asked;
    TPUB_Orientation expected;
    bool clear;
};

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.f;
}

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, BesideItsTargetInsideTheWindow) {
    const PlacementCase& c = GetParam();
    const auto choice = TipPlacement::choose(c.target, kWindow, c.controls, c.asked, kSide, kPointer, kSlide);
    EXPECT_EQ(choice.orientation, c.expected);
    EXPECT_EQ(choice.clear, c.clear);
    EXPECT_FALSE(choice.body.intersectsRect(c.target)) << "the bubble covers what it explains";
    if (c.clear) {
        EXPECT_GE(choice.body.getMinX(), -0.5f);
        EXPECT_GE(choice.body.getMinY(), -0.5f);
        EXPECT_LE(choice.body.getMaxX(), kWindow.width + 0.5f);
        EXPECT_LE(choice.body.getMaxY(), kWindow.height + 0.5f);
    }
    if (c.expected == c.asked && c.clear) {
        for (const auto& control : c.controls) EXPECT_EQ(overlap(choice.body, control), 0.f);
    }
    // The pointer stays on the body's side, pointing at the target's edge.
    EXPECT_LE(std::abs(choice.bodyShift), kSlide);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Placement,
    testing::Values(
        // Room above: the side asked for.
        PlacementCase{"RoomAbove", Rect(220, 300, 100, 60), {}, TPUB_ABOVE, TPUB_ABOVE, true},
        // Too near the top for a bubble above: below instead.
        PlacementCase{"NearTheTop", Rect(220, 800, 100, 60), {}, TPUB_ABOVE, TPUB_BELOW, true},
        // A button in the right corner: the body slides left to stay in the window.
        PlacementCase{"RightCorner", Rect(470, 300, 60, 60), {}, TPUB_ABOVE, TPUB_ABOVE, true},
        // A full-width control with another above it: the bubble goes below, where nothing is.
        PlacementCase{
            "ControlAbove", Rect(20, 400, 500, 140), {Rect(20, 600, 500, 140)}, TPUB_ABOVE, TPUB_BELOW, true},
        // Controls above and below: the side covering less of them.
        PlacementCase{"LessCovered",
                      Rect(20, 400, 500, 140),
                      {Rect(20, 600, 500, 140), Rect(20, 230, 500, 60)},
                      TPUB_ABOVE,
                      TPUB_BELOW,
                      true},
        // A button at the bottom left under a wide control: to its right, where less is covered.
        PlacementCase{"BesideALeftControl",
                      Rect(20, 40, 120, 120),
                      {Rect(0, 180, 540, 250)},
                      TPUB_ABOVE,
                      TPUB_RIGHT,
                      true}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.what); });

// Where no square fits beside a control, a wider, shorter shape that fits a gap is chosen over one
// covering another control; where the square fits it stays.
struct ShapeCase {
    const char* what;
    Rect target;
    std::vector<Rect> controls;
    TPUB_Orientation expected;
    size_t shape;
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, TheShapeThatCoversNothing) {
    const ShapeCase& c = GetParam();
    const std::vector<engine::Size> bodies{{kSide, kSide}, {324, 120}, {500, 60}};
    const auto choice =
        TipPlacement::choose(c.target, kWindow, c.controls, TPUB_ABOVE, bodies, kPointer, 0.4f);
    EXPECT_EQ(choice.orientation, c.expected);
    EXPECT_EQ(choice.shape, c.shape);
    EXPECT_TRUE(choice.clear);
    EXPECT_FLOAT_EQ(choice.body.size.width, bodies[c.shape].width);
    EXPECT_FLOAT_EQ(choice.body.size.height, bodies[c.shape].height);
    EXPECT_FALSE(choice.body.intersectsRect(c.target));
    for (const auto& control : c.controls) EXPECT_EQ(overlap(choice.body, control), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, Shapes,
    testing::Values(
        // Full-width buttons 80 points apart: only the flattest shape fits between them.
        ShapeCase{"NarrowGap",
                  Rect(20, 400, 500, 80),
                  {Rect(20, 560, 500, 80), Rect(20, 240, 500, 80), Rect(20, 720, 500, 80)},
                  TPUB_ABOVE,
                  2},
        // A 140-point gap below: the middle shape there, the gap above being too narrow for it.
        ShapeCase{"MiddleGapBelow",
                  Rect(20, 400, 500, 80),
                  {Rect(20, 560, 500, 80), Rect(20, 180, 500, 80)},
                  TPUB_BELOW,
                  1},
        // A meter beside a small button: the square goes where neither is.
        ShapeCase{"SquareBesideAMeter", Rect(220, 300, 100, 60), {Rect(150, 380, 240, 300)}, TPUB_BELOW, 0},
        // Room above: the square as asked.
        ShapeCase{"SquareWithRoom", Rect(220, 300, 100, 60), {}, TPUB_ABOVE, 0}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.what); });

}  // namespace

// Within an area that leaves out the frame's bottom bar: a bubble that would stand on the bar goes to
// a side inside the area, and one that slides along its side stays above the bar.
TEST(PlacementAboveTheBar, TheBodyStaysInsideTheArea) {
    const Rect area(0, 70, 540, 890);  // the bar's top at 70
    const std::vector<engine::Size> bodies = {{kSide, kSide}};
    const struct {
        const char* what;
        Rect target;
        std::vector<Rect> controls;
        TPUB_Orientation asked, expected;
    } cases[] = {
        // The side under a low rule is free in the window but on the bar: the controls above are
        // covered rather than the bar.
        {"UnderALowRule", Rect(30, 260, 480, 4), {Rect(80, 300, 380, 80)}, TPUB_ABOVE, TPUB_ABOVE},
        // Beside a low button the body slides up off the bar.
        {"BesideALowButton", Rect(20, 90, 60, 60), {}, TPUB_RIGHT, TPUB_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto inWindow =
            TipPlacement::choose(c.target, kWindow, c.controls, c.asked, bodies, kPointer, kSlide / kSide);
        const auto inArea =
            TipPlacement::choose(c.target, area, c.controls, c.asked, bodies, kPointer, kSlide / kSide);
        EXPECT_LT(inWindow.body.getMinY(), area.getMinY()) << "the case puts the bubble on the bar";
        EXPECT_EQ(inArea.orientation, c.expected);
        EXPECT_GE(inArea.body.getMinY(), area.getMinY() - 0.5f);
        EXPECT_FALSE(inArea.body.intersectsRect(c.target));
    }
}
