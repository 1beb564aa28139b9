#include "tools/art/ButtonArt.h"

#include <algorithm>

using engine::Color4B;

namespace art {

void ButtonArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const std::string shape = e.shape.empty() ? "round" : e.shape;
    Color4B color = p.base();
    Box room = p.bounds();
    const bool selected = e.state == "selected";
    const bool inactive = e.state == "inactive";
    const float ring = std::max(2.f, room.side() * 0.07f);
    if (selected || inactive)
        room = room.inset(ring);
    if (inactive)
        color = lighten(greyed(color, p.style().inactiveGrey), 0.35f);
    const Box face = p.face(shape, color, room, e.state == "pressed");
    if (selected) {
        const Box around = face.inset(-ring * 0.9f);
        p.canvas().fill(p.outline(shape, around).rim(ring), p.palette().accent);
    }
    Color4B ink = p.inkOn(color);
    if (inactive)
        ink = withAlpha(ink, 0.75f);
    p.content(face, ink);
}

}  // namespace art
