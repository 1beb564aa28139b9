/*
 * Packs drawn frames into one texture and writes it beside a property list that says where each
 * frame lies. Frames marked as rotated are turned first, because packing works with the sizes as
 * stored. Many sheet widths are then tried and the best packing is kept. The texture is saved
 * before the list, and a failed save ends the work with false.
 */
#include "tools/art/SheetWriter.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <numeric>
#include <sstream>

using engine::Color4B;
using engine::Image;

namespace art {

Image SheetWriter::rotateClockwise(const Image& src) {
    Image out;
    out.initWithColor(src.getHeight(), src.getWidth(), Color4B::transparent());
    // Pixel (x, y) lands at (height - 1 - y, x). In a source 3 wide and 2 high the top left pixel
    // moves to (1, 0), the top right corner of the 2 by 3 result.
    for (int y = 0; y < src.getHeight(); ++y)
        for (int x = 0; x < src.getWidth(); ++x) out.setPixel(src.getHeight() - 1 - y, x, src.getPixel(x, y));
    return out;
}

namespace {

constexpr int kPad = 2;         // empty pixels around every frame, so sampling never bleeds
constexpr int kMaxSide = 4096;  // the largest texture side a sheet may have
constexpr int kMaxWidth = 2048;

// Top left corner of a frame's picture in the sheet, without its padding.
struct Spot {
    int x = 0, y = 0;
};

// Skyline packing: each frame, tallest first, goes where its top ends lowest (leftmost on a tie),
// resting on the frames already placed below it. Returns the height used, or -1 when a frame does
// not fit the width.
int packInto(int width, const std::vector<SheetWriter::Frame>& frames, const std::vector<size_t>& order,
             std::vector<Spot>& spots) {
    // A stretch of the skyline: from x, for w pixels, everything at y and below is free. The
    // stretches stay sorted by x and cover the width from kPad on without gaps.
    struct Segment {
        int x, y, w;
    };
    std::vector<Segment> line{{kPad, kPad, width - kPad}};
    int height = kPad;
    for (size_t i : order) {
        // The padding is counted on the right and below; the left and top edges get theirs from
        // the skyline's start at kPad.
        const int w = frames[i].image.getWidth() + kPad, h = frames[i].image.getHeight() + kPad;
        int bestTop = INT_MAX, bestX = 0, bestY = 0;
        for (size_t s = 0; s < line.size(); ++s) {
            const int x = line[s].x;
            // Stretches further right start at a larger x, so they cannot fit either.
            if (x + w > width)
                break;
            int y = 0;
            // A frame may span several stretches and has to clear the highest-reaching one, hence
            // the largest y among them.
            for (size_t t = s; t < line.size() && line[t].x < x + w; ++t) y = std::max(y, line[t].y);
            if (y + h < bestTop) {
                bestTop = y + h;
                bestX = x;
                bestY = y;
            }
        }
        if (bestTop == INT_MAX)
            return -1;
        spots[i] = {bestX, bestY};
        height = std::max(height, bestTop);
        // Cut the frame's span out of the skyline and put a raised stretch in its place. With one
        // stretch from 2 to 100, a padded width of 30 placed at 2 leaves 32 to 100 as it was and
        // lifts 2 to 32 to bestTop.
        std::vector<Segment> next;
        for (const Segment& s : line) {
            if (s.x + s.w <= bestX || s.x >= bestX + w) {
                next.push_back(s);
                continue;
            }
            if (s.x < bestX)
                next.push_back({s.x, s.y, bestX - s.x});
            if (s.x + s.w > bestX + w)
                next.push_back({bestX + w, s.y, s.x + s.w - bestX - w});
        }
        next.push_back({bestX, bestTop, w});
        // The raised stretch was added last, so the order by x has to be restored before the next
        // search.
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        line.clear();
        for (const Segment& s : next) {
            // Touching stretches at the same height become one, which keeps the list short.
            if (!line.empty() && line.back().y == s.y && line.back().x + line.back().w == s.x)
                line.back().w += s.w;
            else
                line.push_back(s);
        }
    }
    return height;
}

}  // namespace

bool SheetWriter::write(const std::string& sheetName, std::vector<Frame> frames,
                        const std::filesystem::path& out) {
    for (auto& f : frames)
        if (f.entry->rotated)
            f.image = rotateClockwise(f.image);
    int widest = 0;
    for (const auto& f : frames) widest = std::max(widest, f.image.getWidth());
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Being stable, the sort leaves frames of equal size in the order given, so the same input
    // packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image &one = frames[a].image, &two = frames[b].image;
        if (one.getHeight() != two.getHeight())
            return one.getHeight() > two.getHeight();
        return one.getWidth() > two.getWidth();
    });
    // A sheet's texture is held whole while its screen shows, so the sheet takes the width (in steps
    // of eight) whose packing leaves the smallest texture within the largest side.
    std::vector<Spot> placed(frames.size()), trial(frames.size());
    int width = 0, height = 0;
    long long bestArea = LLONG_MAX;
    bool bestFits = false;
    // A widest frame of 10 needs 14: two pixels on each side. If this is more than kMaxWidth, it
    // is the one width tried.
    const int narrowest = widest + 2 * kPad;
    for (int w = narrowest; w <= std::max(kMaxWidth, narrowest); w += 8) {
        const int h = packInto(w, frames, order, trial);
        if (h < 0)
            continue;
        // The texture is cut to the rightmost frame plus padding, so area is judged by what the
        // packing really uses and not by the trial width.
        int used = kPad;
        for (size_t i = 0; i < frames.size(); ++i)
            used = std::max(used, trial[i].x + frames[i].image.getWidth() + kPad);
        const long long area = static_cast<long long>(used) * h;
        const bool fits = h <= kMaxSide;
        if (bestFits && !fits)
            continue;
        // Fitting kMaxSide counts before area: 1000 by 4000 replaces 700 by 5000 although it is
        // larger. On equal area the earlier, narrower trial stays.
        if ((fits && !bestFits) || area < bestArea) {
            bestArea = area;
            bestFits = fits;
            width = used;
            height = h;
            // Copied because the next trial writes over the same spots.
            placed = trial;
        }
    }
    Image atlas;
    atlas.initWithColor(std::max(width, 1), std::max(height, 1), Color4B::transparent());
    for (size_t i = 0; i < frames.size(); ++i) {
        const Image& img = frames[i].image;
        for (int yy = 0; yy < img.getHeight(); ++yy)
            std::copy_n(img.getData() + size_t(yy) * img.getWidth() * 4, size_t(img.getWidth()) * 4,
                        atlas.getData() + (size_t(placed[i].y + yy) * atlas.getWidth() + placed[i].x) * 4);
    }
    const std::string texName =
        std::filesystem::path(sheetName).replace_extension(".png").filename().string();
    if (!atlas.saveToFile((out / texName).string()))
        return false;

    // Escapes the characters that would read as markup. Quotes can stay, since the results are
    // only placed between tags and not in attributes.
    auto esc = [](const std::string& s) {
        std::string o;
        for (char c : s) {
            if (c == '&')
                o += "&amp;";
            else if (c == '<')
                o += "&lt;";
            else if (c == '>')
                o += "&gt;";
            else
                o += c;
        }
        return o;
    };
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const ArtEntry& f = *frames[i].entry;
        // The size written is the entry's own, before turning. A rotated 30 by 50 entry covers 50
        // by 30 in the texture but is listed as {30,50} with rotated set. Frames are not trimmed,
        // so the offset is zero and the source rectangle is the full size.
        xml << "    <key>" << esc(f.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << placed[i].x << "," << placed[i].y << "},{" << f.width
            << "," << f.height << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>") << "\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height
            << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << f.width << "," << f.height
            << "}</string>\n    </dict>\n";
    }
    xml << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << esc(texName) << "</string>\n"
        << "    <key>size</key><string>{" << atlas.getWidth() << "," << atlas.getHeight() << "}</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    std::ofstream f(out / sheetName, std::ios::binary);
    f << xml.str();
    return bool(f);
}

}  // namespace art
