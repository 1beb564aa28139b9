#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<uint32_t> TextLayout::decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp > 0x10FFFF ? 0xFFFD : cp);
        i += size_t(extra) + 1;
    }
    return out;
}

void TextLayout::build(Font& font, const std::string& utf8, float maxWidth, Size box, TextHAlignment h,
                       TextVAlignment v) {
    letters_.clear();
    font_ = &font;
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    const int wrap = maxWidth > 0.f ? static_cast<int>(std::floor(maxWidth)) : 0;

    // First pass: pen positions per line, breaking at spaces when a word would pass the width.
    letters_.resize(cps.size());
    std::vector<int> lineWidths;
    int line = 0, pen = 0;
    uint32_t prev = 0;
    size_t lineStart = 0;
    auto lineWidthOf = [&](size_t from, size_t to) {
        int w = 0;
        for (size_t k = from; k < to; ++k) {
            const Letter& L = letters_[k];
            if (L.codepoint == ' ' || L.codepoint == '\n')
                continue;
            w = std::max(w, L.x + L.advance);
        }
        return w;
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        uint32_t cp = cps[i];
        Letter& L = letters_[i];
        L.codepoint = cp;
        if (cp == '\n') {
            L.line = line;
            L.x = pen;
            lineWidths.push_back(lineWidthOf(lineStart, i));
            ++line;
            pen = 0;
            prev = 0;
            lineStart = i + 1;
            continue;
        }
        const Glyph& g = font.measure(cp);
        int kern = font.kerning(prev, cp);
        L.glyph = &g;
        L.advance = g.advance;
        L.line = line;
        L.x = pen + kern;
        if (wrap > 0 && cp != ' ' && L.x + g.advance > wrap && i > lineStart) {
            // Break after the last space of this line; a word wider than the line breaks where it is.
            size_t breakAt = i;
            for (size_t k = i; k > lineStart; --k) {
                if (letters_[k - 1].codepoint == ' ') {
                    breakAt = k;
                    break;
                }
            }
            lineWidths.push_back(lineWidthOf(lineStart, breakAt));
            ++line;
            pen = 0;
            prev = 0;
            lineStart = breakAt;
            for (size_t k = breakAt; k <= i; ++k) {
                Letter& M = letters_[k];
                M.line = line;
                int kk = k == breakAt ? 0 : font.kerning(letters_[k - 1].codepoint, M.codepoint);
                M.x = pen + kk;
                pen = M.x + M.advance;
            }
            prev = cp;
            continue;
        }
        pen = L.x + g.advance;
        prev = cp;
    }
    lineWidths.push_back(lineWidthOf(lineStart, cps.size()));
    // An empty text has no lines and takes no room beyond its box.
    lineCount_ = cps.empty() ? 0 : static_cast<int>(lineWidths.size());

    // A glyph may reach past its advance (a "J" leaning left, a "y" tail right) or below the font's
    // descent: the text's box holds its ink too, so no glyph is cut at an edge.
    std::vector<int> inkLeft(lineWidths.size(), 0), inkRight(lineWidths.size(), 0);
    int glyphHeight = 0;
    for (const Letter& L : letters_) {
        if (!L.drawn())
            continue;
        const int left = L.x + L.glyph->offsetX, right = left + L.glyph->width;
        inkLeft[size_t(L.line)] = std::min(inkLeft[size_t(L.line)], left);
        inkRight[size_t(L.line)] = std::max(inkRight[size_t(L.line)], right);
        glyphHeight = std::max(glyphHeight, L.glyph->height);
    }
    int padLeft = 0, padRight = 0;
    for (size_t k = 0; k < lineWidths.size(); ++k) {
        padLeft = std::max(padLeft, -inkLeft[k]);
        padRight = std::max(padRight, inkRight[k] - lineWidths[k]);
    }
    int textWidth = 0;
    for (int w : lineWidths) textWidth = std::max(textWidth, w);
    if (textWidth > 0)
        textWidth += padLeft + padRight;
    int textHeight =
        lineCount_ > 0 ? font.getLineSkip() * (lineCount_ - 1) + std::max(font.getHeight(), glyphHeight) : 0;
    textHeight_ = textHeight;
    // A box narrower than its text's ink grows to hold it, as a short box grows to hold its lines.
    width_ = box.width > 0.f ? std::max(static_cast<int>(std::ceil(box.width)), textWidth) : textWidth;
    if (box.width > 0.f && h == TextHAlignment::CENTER)
        width_ += (width_ - static_cast<int>(std::ceil(box.width))) & 1;
    const int boxHeight = box.height > 0.f ? static_cast<int>(std::ceil(box.height)) : textHeight;
    // A box shorter than its lines (ascent to descent) grows to hold them whole, so no glyph is cut by
    // its own box: a centred text grows both ways, a top-aligned one down, a bottom-aligned one up.
    // The growth is even, so a centred box keeps its middle on the same pixel and the text stays put.
    int grow = std::max(0, textHeight - boxHeight);
    grow += grow & 1;
    height_ = boxHeight + grow;
    int boxTop = 0;
    if (v == TextVAlignment::CENTER)
        boxTop = grow / 2;
    else if (v == TextVAlignment::BOTTOM)
        boxTop = grow;

    int top = boxTop;
    if (v == TextVAlignment::CENTER)
        top += (boxHeight - textHeight) / 2;
    else if (v == TextVAlignment::BOTTOM)
        top += boxHeight - textHeight;

    for (Letter& L : letters_) {
        int lw = lineWidths[size_t(L.line)];
        int shift = 0;
        if (h == TextHAlignment::CENTER)
            shift = (width_ - lw) / 2;
        else if (h == TextHAlignment::RIGHT)
            shift = width_ - lw;
        // Kept whole inside the box where the line fits it: moved in from an edge its ink passes.
        const int lo = inkLeft[size_t(L.line)], hi = std::max(inkRight[size_t(L.line)], lw);
        if (shift + hi > width_)
            shift = width_ - hi;
        if (shift + lo < 0)
            shift = -lo;
        int lineTop = top + L.line * font.getLineSkip();
        if (L.drawn()) {
            L.x = L.x + shift + L.glyph->offsetX;
            L.y = lineTop;
            L.width = L.glyph->width;
            L.height = L.glyph->height;
        } else {
            L.x += shift;
            L.y = lineTop;
        }
    }
}

Image TextLayout::render() const {
    Image out;
    // A text too large for one picture (more than 16 million pixels) draws nothing.
    if (width_ <= 0 || height_ <= 0 || int64_t(width_) * height_ > (int64_t(1) << 24))
        return out;
    // A text too large for one picture draws nothing rather than overrunning it.
    if (!out.initWithColor(width_, height_, Color4B(255, 255, 255, 0)))
        return Image();
    uint8_t* dst = out.getData();
    for (const Letter& L : letters_) {
        const auto picture = image(L);
        if (!picture)
            continue;
        const Image& g = *picture;
        for (int gy = 0; gy < g.getHeight(); ++gy) {
            int y = L.y + gy;
            if (y < 0 || y >= height_)
                continue;
            const uint8_t* src = g.getData() + size_t(gy) * g.getWidth() * 4;
            for (int gx = 0; gx < g.getWidth(); ++gx) {
                int x = L.x + gx;
                if (x < 0 || x >= width_)
                    continue;
                unsigned a = src[gx * 4 + 3];
                if (!a)
                    continue;
                uint8_t& da = dst[(size_t(y) * width_ + x) * 4 + 3];
                da = static_cast<uint8_t>(a + da * (255 - a) / 255);
            }
        }
    }
    return out;
}

std::shared_ptr<const Image> TextLayout::image(const Letter& letter) const {
    if (!letter.drawn() || !font_)
        return nullptr;
    return font_->image(letter.codepoint);
}

std::vector<uint32_t> TextLayout::inkedCodepoints() const {
    std::vector<uint32_t> cps;
    for (const Letter& L : letters_)
        if (L.drawn() && std::find(cps.begin(), cps.end(), L.codepoint) == cps.end())
            cps.push_back(L.codepoint);
    return cps;
}

Image blurAlpha(const Image& src, int radius) {
    if (src.empty() || radius <= 0)
        return src;
    int w = src.getWidth() + 2 * radius, h = src.getHeight() + 2 * radius;
    if (int64_t(w) * h > (int64_t(1) << 24))
        return src;
    std::vector<int> a(size_t(w) * h, 0), tmp(size_t(w) * h, 0);
    for (int y = 0; y < src.getHeight(); ++y)
        for (int x = 0; x < src.getWidth(); ++x)
            a[size_t(y + radius) * w + x + radius] = src.getData()[(size_t(y) * src.getWidth() + x) * 4 + 3];
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            for (int x = -radius; x <= radius; ++x) sum += (x >= 0 && x < w) ? a[size_t(y) * w + x] : 0;
            for (int x = 0; x < w; ++x) {
                tmp[size_t(y) * w + x] = sum / span;
                int add = x + radius + 1, sub = x - radius;
                if (add < w)
                    sum += a[size_t(y) * w + add];
                if (sub >= 0)
                    sum -= a[size_t(y) * w + sub];
            }
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += (y >= 0 && y < h) ? tmp[size_t(y) * w + x] : 0;
            for (int y = 0; y < h; ++y) {
                a[size_t(y) * w + x] = sum / span;
                int add = y + radius + 1, sub = y - radius;
                if (add < h)
                    sum += tmp[size_t(add) * w + x];
                if (sub >= 0)
                    sum -= tmp[size_t(sub) * w + x];
            }
        }
    }
    Image out;
    if (!out.initWithColor(w, h, Color4B(255, 255, 255, 0)))
        return Image();
    for (size_t i = 0; i < a.size(); ++i)
        out.getData()[i * 4 + 3] = static_cast<uint8_t>(std::clamp(a[i], 0, 255));
    return out;
}

Image dilateAlpha(const Image& src, int radius) {
    if (src.empty() || radius <= 0)
        return src;
    const int sw = src.getWidth(), sh = src.getHeight();
    const int w = sw + 2 * radius, h = sh + 2 * radius;
    if (int64_t(w) * h > (int64_t(1) << 24))
        return src;
    // Row pass (spans of the disc per vertical offset) keeps it exact for a round pen.
    std::vector<int> span(size_t(2 * radius + 1));
    for (int dy = -radius; dy <= radius; ++dy)
        span[size_t(dy + radius)] = int(std::floor(std::sqrt(double(radius * radius - dy * dy))));
    Image out;
    if (!out.initWithColor(w, h, Color4B(255, 255, 255, 0)))
        return Image();
    const uint8_t* in = src.getData();
    uint8_t* o = out.getData();
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const uint8_t a = in[(size_t(y) * sw + x) * 4 + 3];
            if (a == 0)
                continue;
            for (int dy = -radius; dy <= radius; ++dy) {
                const int s = span[size_t(dy + radius)];
                uint8_t* row = o + (size_t(y + radius + dy) * w) * 4;
                for (int dx = -s; dx <= s; ++dx) {
                    uint8_t& dst = row[size_t(x + radius + dx) * 4 + 3];
                    if (dst < a)
                        dst = a;
                }
            }
        }
    }
    return out;
}

}  // namespace engine
