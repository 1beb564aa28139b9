#include "tools/art/PageArt.h"

#include <algorithm>

#include "tools/art/Caption.h"

using engine::Color4B;

namespace art {

void PageArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    const Color4B paper = e.color ? *e.color : p.palette().surface;
    p.surface(e.shape.empty() ? "round" : e.shape, paper, b, true);
    const float margin = b.side() * 0.08f;
    if (!e.caption.empty()) {
        const Box title{b.x + margin, b.y + margin * 0.6f, b.w - 2 * margin, std::min(b.h * 0.16f, 64.f)};
        engine::Image text = Caption::render(p.style().captionFont, e.caption, int(title.w), int(title.h));
        if (!text.empty())
            p.canvas().paintMask(text, int(title.cx() - text.getWidth() / 2.f),
                                 int(title.cy() - text.getHeight() / 2.f), p.inkOn(paper));
    }
    if (!e.pictogram.empty()) {
        const float s = std::min(b.w, b.h) * 0.3f;
        p.pictogram({b.cx() - s / 2, b.y + b.h - margin - s, s, s});
    }
}

}  // namespace art
