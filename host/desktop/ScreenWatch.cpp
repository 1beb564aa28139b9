/*
 * A change of scene or an unsettled frame restarts the count, and the scene told last stays silent
 * until another is told.
 */
#include "host/desktop/ScreenWatch.h"

std::string ScreenWatch::frame(const void* scene, bool switching, bool busy, const std::string& title) {
    if (scene != seen_) {
        seen_ = scene;
        settled_ = 0;
    }
    if (!scene || scene == told_ || switching || busy) {
        settled_ = 0;
        return "";
    }
    if (++settled_ < kSettledFrames)
        return "";
    told_ = scene;
    return "Screen: " + title;
}
