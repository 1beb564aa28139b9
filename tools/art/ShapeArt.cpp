/*
 * Offers the entry's shape to the candy, village and track drawers in that order, and the first
 * that knows it draws the picture alone.
 */
#include "tools/art/ShapeArt.h"

#include "tools/art/CandyArt.h"
#include "tools/art/TrackArt.h"
#include "tools/art/VillageArt.h"

namespace art {

bool ShapeArt::draw(ArtPainter& p) {
    const std::string& shape = p.entry().shape;
    if (CandyArt::knows(shape))
        CandyArt::draw(p);
    else if (VillageArt::knows(shape))
        VillageArt::draw(p);
    else if (TrackArt::knows(shape))
        TrackArt::draw(p);
    else
        return false;
    return true;
}

}  // namespace art
