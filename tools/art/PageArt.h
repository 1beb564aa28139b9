#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A sheet that carries words: rules, tips, certificates, score cards. Paper with clear margins and,
// when the entry has one, its title drawn across the top.
class PageArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
