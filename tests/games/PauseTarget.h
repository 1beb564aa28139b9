#pragma once
#include <gtest/gtest.h>

#include "engine/base/Rect.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

// The window box of a game's pause target, checked a finger wide and inside a window `width` by
// `height`.
inline engine::Rect pauseTargetInWindow(const DoubleAreaButton& pause, float width, float height) {
    const engine::Rect area = pause.getNodeToWorldTransform().apply(pause.getTouchArea());
    EXPECT_GE(area.size.width, 44.f);
    EXPECT_GE(area.getMinX(), 0.f);
    EXPECT_GE(area.getMinY(), 0.f);
    EXPECT_LE(area.getMaxX(), width);
    EXPECT_LE(area.getMaxY(), height);
    return area;
}
