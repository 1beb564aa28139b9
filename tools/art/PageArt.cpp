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
    const Color4B ink = p.inkOn(paper);
    auto write = [&](const std::string& words, const Box& box, Color4B c) {
        engine::Image text = Caption::render(p.style().captionFont, words, int(box.w), int(box.h));
        if (!text.empty())
            p.canvas().paintMask(text, int(box.cx() - text.getWidth() / 2.f),
                                 int(box.cy() - text.getHeight() / 2.f), c);
    };
    float top = b.y + margin * 0.6f;
    if (!e.caption.empty()) {
        const Box title{b.x + margin, top, b.w - 2 * margin, std::min(b.h * 0.16f, 64.f)};
        write(e.caption, title, ink);
        top = title.y + title.h + margin * 0.3f;
    }
    float bottom = b.y + b.h - margin;
    if (!e.pictogram.empty()) {
        // With a body the picture is a small mark under it; alone it fills the lower part.
        const float s = std::min(b.w, b.h) * (e.text.empty() ? 0.3f : 0.2f);
        p.pictogram({b.cx() - s / 2, bottom - s, s, s});
        bottom -= s + margin * 0.3f;
    }
    if (!e.text.empty() && bottom - top > 8) {
        // The body takes the largest size at which its wrapped lines fit between title and mark.
        write(e.text, {b.x + margin, top, b.w - 2 * margin, bottom - top}, mix(ink, paper, 0.12f));
    }
}

}  // namespace art
