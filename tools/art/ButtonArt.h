#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A control's face with its caption or pictogram, in one of its states: pressed (darker, sunk),
// selected (a highlight ring), inactive (greyed), active or normal.
class ButtonArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
