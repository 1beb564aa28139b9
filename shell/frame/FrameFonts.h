#pragma once
#include <string>
#include <vector>

#include "engine/scene/Label.h"

// The texts the frame of every screen but the games' lays out as it is built, at the window's size:
// the bars and the heading take their sizes from here, and the screens' switch opens their fonts on
// the workers before it builds one.
class FrameFonts {
  public:
    // The screen's title on the strip under the top bar.
    static engine::Label::TextSpec title(const std::string& text);
    // The name over the top bar beside its avatar, when the bars' logo stands at the bottom.
    static engine::Label::TextSpec header(const std::string& text);
    // The heading over the screen's content (hidden until a screen sets it).
    static engine::Label::TextSpec context();
    // All the frame opens: those, the error banner, the side menu and the top bar's avatar caption
    // (once its picture is in, so its size is known); with or without the frame, a first visit's tip.
    static std::vector<engine::Label::TextSpec> all(bool framed);
};
