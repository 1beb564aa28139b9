#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// Plain, quiet surfaces that text is drawn on: panels, tip and speech bubbles, edit boxes, list
// rows. They keep margins clear and carry no pattern.
class SurfaceArt {
  public:
    static void drawPanel(ArtPainter& p);
    static void drawBubble(ArtPainter& p);
    static void drawField(ArtPainter& p);
    static void drawRow(ArtPainter& p);
};

}  // namespace art
