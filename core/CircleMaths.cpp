/*
 * Places points on a circle, measures between points and tests whether text is a number. The
 * circle points are built one at a time from an angle and a distance, with degrees turned into
 * radians just before the trigonometry. The methods keep no state.
 */
#include "core/CircleMaths.h"

#include <cmath>
#include <cstdlib>

std::vector<engine::Vec2> CircleMaths::getPointsOnCircumference(int n, const engine::Vec2& centre,
                                                                float radius) {
    std::vector<engine::Vec2> points;
    if (n <= 0)
        return points;
    points.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Worked out from k each time, so rounding errors do not add up; n = 4 gives 0, 90, 180
        // and 270.
        float angle = static_cast<float>(k) * 360.f / static_cast<float>(n);
        points.push_back(getPointWithAngleAndHypoteneuse(angle, centre, radius));
    }
    return points;
}

engine::Vec2 CircleMaths::getPointWithAngleAndHypoteneuse(float angle, const engine::Vec2& origin,
                                                          float distance) {
    float rad = angle * kDegToRad;
    return origin + engine::Vec2(std::cos(rad), std::sin(rad)) * distance;
}

float CircleMaths::getTrueDistance(const engine::Vec2& a, const engine::Vec2& b) {
    return a.distance(b);
}

float CircleMaths::getAngleBetweenPoints(const engine::Vec2& a, const engine::Vec2& b) {
    return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg;
}

bool CircleMaths::isInteger(const std::string& text) {
    if (text.empty())
        return false;
    char first = text[0];
    // strtol would skip leading spaces, so the first character is checked here.
    if (!(first >= '0' && first <= '9') && first != '-' && first != '+')
        return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    // Digits must follow a sign: for "-" alone strtol leaves end at the start.
    return end == text.c_str() + text.size() && end != text.c_str();
}

bool CircleMaths::isNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}
