#pragma once
#include <string>

#include "engine/base/Size.h"

// The window's proportions and bar heights, read from the director on every call. The app is laid
// out for a portrait window with a 9:16 design box; windows narrower than 0.55 (width / height) are
// tall and get a taller title bar.
class UITools {
public:
    static const std::string checkTag;
    static const std::string boxhighlightTag;
    static const std::string alertTag;

    static bool getIsTall();
    static engine::Size getScaleScreen();
    static float getTopBarHeight();
    static float getRegularBarHeight();
    static float getTopOfScreen();
};
