#pragma once

// How big a thing a finger must hit is drawn or measured, in window points at the app's design size.
struct TouchTarget {
    // The smallest side of a control's touch area: a finger's width.
    static constexpr float kMinSide = 44.f;
};
