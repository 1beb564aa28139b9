#pragma once
#include <string>

#include "tools/art/ArtPainter.h"

namespace art {

// Clothes and gear drawn by code, for the pieces no pictogram shows as what they are called: a
// football helmet, a fur hat with ear flaps, bunny ears, a shirt with its number, suits and capes
// with their pattern, puffy boots, a cotton tail. One piece is drawn over the mascot where it is
// worn and, for the store's shelf, filling a picture of its own, so the two always look alike.
class WornArt {
  public:
    // "helmet", "furhat", "ears", "shirt", "suit", "cape", "boots", "puff".
    static bool known(const std::string& garment);
    // Draws the entry's garment (its colour, pattern, its pictogram as a badge and its caption as a
    // number) into the box.
    static void draw(ArtPainter& p, const Box& box);
    // Where the garment stands in a shelf picture: the largest box of the garment's own proportions
    // in the room, centred.
    static Box shelfBox(const std::string& garment, const Box& room);
};

}  // namespace art
