#include "tools/art/ButtonArt.h"

#include <algorithm>

#include "tools/art/GroundArt.h"

using engine::Color4B;

namespace art {

namespace {
const Color4B kInactiveFace(0x5c, 0x63, 0x6b, 255);
}  // namespace

void ButtonArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    // A button of ground (a world of the dig) is a rounded face filled with that ground.
    const bool ground = GroundArt::isMaterial(e.shape);
    const std::string shape = e.shape.empty() || ground ? "round" : e.shape;
    Color4B color = p.base();
    Box room = p.bounds();
    const bool selected = e.state == "selected";
    const bool inactive = e.state == "inactive";
    const float ring = std::max(2.f, room.side() * 0.07f);
    if (selected || inactive)
        room = room.inset(ring);
    // Off is one dark neutral face whatever the button's colour: never lighter than on, and the two
    // halves of a pair (AM and PM) look alike when both are off.
    if (inactive)
        color = kInactiveFace;
    const Box face = p.face(shape, color, room, e.state == "pressed");
    if (selected) {
        const Box around = face.inset(-ring * 0.9f);
        p.canvas().fill(p.outline(shape, around).rim(ring), p.palette().accent);
    }
    if (ground) {
        Canvas soil(e.width, e.height);
        GroundArt::drawTexture(soil, face, e.shape, color, e.name);
        soil.clip(p.outline(shape, face).grow(-std::max(1.f, face.side() * p.style().outline)));
        if (e.state == "pressed" || inactive)
            soil.desaturate(0.85f);
        p.canvas().paint(soil.image(), 0, 0, float(e.width), float(e.height));
        if (!e.caption.empty()) {
            // A dark plate keeps the words readable over the speckles, below the middle where a lock sits.
            const Box plate{face.x + face.w * 0.1f, face.y + face.h * 0.64f, face.w * 0.8f, face.h * 0.26f};
            p.canvas().fill(p.outline("pill", plate), withAlpha(Color4B(0x1c, 0x14, 0x10, 255), 0.62f));
            p.content(plate.inset(-plate.h * 0.1f), Color4B(255, 255, 255, 255));
        }
        return;
    }
    Color4B ink = p.inkOn(color);
    p.content(face, ink);
}

}  // namespace art
