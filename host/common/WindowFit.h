#pragma once
#include <algorithm>
#include <cmath>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// The app is laid out for a portrait phone. A window of another shape (a landscape desktop window)
// shows that layout whole and centred, with bars either side: the app lays out in the tallest
// portrait box of the window's height, so a control is as big on screen as its layout makes it.
// Header-only: both hosts and the input tests use it.
struct WindowFit {
    // Wider than this (width over height), a window gets a portrait box of its own height.
    static constexpr float kWidestPortrait = 0.75f;
    // The portrait box: nine wide for sixteen tall, a phone's shape.
    static constexpr float kPortraitShape = 9.f / 16.f;

    // The box the app lays out in for a window of `ww` x `wh` pixels.
    static engine::Size designFor(int ww, int wh) {
        if (ww <= 0 || wh <= 0 || float(ww) <= kWidestPortrait * float(wh))
            return {float(ww), float(wh)};
        return {std::round(kPortraitShape * float(wh)), float(wh)};
    }

    // Where a design box shows in a window: its top-left corner in window pixels and its scale, the
    // largest that fits, centred.
    struct Place {
        float x = 0, y = 0, scale = 1;
    };
    static Place place(const engine::Size& design, int ww, int wh) {
        if (design.width <= 0 || design.height <= 0 || ww <= 0 || wh <= 0)
            return {};
        const float scale = std::min(float(ww) / design.width, float(wh) / design.height);
        return {std::round(0.5f * (float(ww) - scale * design.width)),
                std::round(0.5f * (float(wh) - scale * design.height)), scale};
    }

    // A window pixel (from the top-left) as a design point (y up).
    static engine::Vec2 toDesign(const engine::Size& design, int ww, int wh, float x, float y) {
        const Place p = place(design, ww, wh);
        return {(x - p.x) / p.scale, design.height - (y - p.y) / p.scale};
    }
    // A design point (y up) as a window pixel (from the top-left).
    static engine::Vec2 toWindow(const engine::Size& design, int ww, int wh, const engine::Vec2& point) {
        const Place p = place(design, ww, wh);
        return {p.x + point.x * p.scale, p.y + (design.height - point.y) * p.scale};
    }
};
