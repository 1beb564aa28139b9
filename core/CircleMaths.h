#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

// Points, distances and angles (degrees, counter-clockwise from the positive x axis) and number tests.
class CircleMaths {
  public:
    static constexpr float kDegToRad = 0.017453292f;
    static constexpr float kRadToDeg = 57.29578f;

    static std::vector<engine::Vec2> getPointsOnCircumference(int n, const engine::Vec2& centre,
                                                              float radius);
    static engine::Vec2 getPointWithAngleAndHypoteneuse(float angle, const engine::Vec2& origin,
                                                        float distance);
    static float getTrueDistance(const engine::Vec2& a, const engine::Vec2& b);
    // The angle of the line from a to b, between -180 and 180.
    static float getAngleBetweenPoints(const engine::Vec2& a, const engine::Vec2& b);
    // Not empty, starts with a digit, "-" or "+", and strtol (base 10) uses the whole text.
    static bool isInteger(const std::string& text);
    // strtod uses the whole text (the empty text included).
    static bool isNumber(const std::string& text);
};
