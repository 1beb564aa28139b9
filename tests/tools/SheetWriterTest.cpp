// The sheet writer: every frame lands whole at the place its list names, apart from every other
// frame, and a mix of one tall frame and many square ones packs into a texture little larger than
// the frames themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/render/PropertyList.h"
#include "support/TempFolder.h"
#include "tools/art/SheetWriter.h"

using engine::Color4B;
using engine::Image;

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Written {
    Image texture;
    std::vector<Rect> rects;  // in the order of the frames handed in
    bool ok = false;
};

// A colour no other frame of the set has.
Color4B colourOf(size_t i) {
    return Color4B(uint8_t(40 + 9 * i % 200), uint8_t(200 - 7 * i % 180), uint8_t(17 * i % 256), 255);
}

Written writeSheet(const std::vector<art::ArtEntry>& entries) {
    testkit::TempFolder folder("sheetwriter");
    std::vector<art::SheetWriter::Frame> frames;
    for (size_t i = 0; i < entries.size(); ++i) {
        Image img;
        img.initWithColor(entries[i].width, entries[i].height, colourOf(i));
        if (entries[i].width > 1)
            img.setPixel(0, 0, Color4B(255, 255, 255, 255));  // marks the top left, so a turn shows
        frames.push_back({&entries[i], std::move(img)});
    }
    Written out;
    if (!art::SheetWriter::write("Test.plist", std::move(frames), folder.path()))
        return out;
    std::ifstream in(folder.path() + "Test.plist");
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = engine::PropertyList::parse(text.str());
    for (const auto& e : entries) {
        Rect r;
        if (std::sscanf(doc["frames"][e.name]["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y,
                        &r.w, &r.h) != 4)
            return out;
        if (e.rotated)
            std::swap(r.w, r.h);  // the stored rectangle is the turned one
        out.rects.push_back(r);
    }
    out.ok = out.texture.initWithImageFile(folder.path() + "Test.png");
    return out;
}

art::ArtEntry entry(const std::string& name, int w, int h, bool rotated = false) {
    art::ArtEntry e;
    e.name = name;
    e.width = w;
    e.height = h;
    e.rotated = rotated;
    return e;
}

bool apart(const Rect& a, const Rect& b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y ||
           b.y + b.h + gap <= a.y;
}

}  // namespace

TEST(SheetWriter, EveryFrameLandsWholeApartFromTheOthers) {
    const std::vector<art::ArtEntry> entries{
        entry("tall.png", 30, 90), entry("wide.png", 120, 16), entry("a.png", 30, 30),
        entry("b.png", 30, 30),    entry("c.png", 20, 10),     entry("turned.png", 40, 12, true),
        entry("dot.png", 1, 1),    entry("d.png", 64, 48),     entry("e.png", 30, 31)};
    const Written sheet = writeSheet(entries);
    ASSERT_TRUE(sheet.ok);
    ASSERT_EQ(sheet.rects.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Rect& r = sheet.rects[i];
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(r.w, entries[i].rotated ? entries[i].height : entries[i].width);
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.w + 2, sheet.texture.getWidth());
        EXPECT_LE(r.y + r.h + 2, sheet.texture.getHeight());
        for (size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(r, sheet.rects[j], 2)) << entries[j].name;
        // Its pixels, the marked corner included (stored turned a quarter clockwise when rotated).
        int marked = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const Color4B p = sheet.texture.getPixel(r.x + x, r.y + y);
                if (p == Color4B(255, 255, 255, 255) && entries[i].width > 1) {
                    ++marked;
                    EXPECT_EQ(x, entries[i].rotated ? r.w - 1 : 0);
                    EXPECT_EQ(y, 0);
                } else {
                    ASSERT_EQ(p, colourOf(i)) << x << "," << y;
                }
            }
        EXPECT_EQ(marked, entries[i].width > 1 ? 1 : 0);
    }
}

TEST(SheetWriter, OneTallFrameAmongManySquaresLeavesLittleEmpty) {
    // As a sheet of buildings with one signpost: rows of squares beside the tall frame, not one row
    // as tall as the signpost with the rest of it empty.
    std::vector<art::ArtEntry> entries{entry("post.png", 300, 900)};
    for (int i = 0; i < 22; ++i) entries.push_back(entry("house" + std::to_string(i) + ".png", 300, 300));
    for (int i = 0; i < 12; ++i) entries.push_back(entry("button" + std::to_string(i) + ".png", 200, 100));
    const Written sheet = writeSheet(entries);
    ASSERT_TRUE(sheet.ok);
    double frames = 0;
    for (const auto& e : entries) frames += double(e.width + 2) * (e.height + 2);
    const double texture = double(sheet.texture.getWidth()) * sheet.texture.getHeight();
    EXPECT_LT(texture, 1.12 * frames) << sheet.texture.getWidth() << "x" << sheet.texture.getHeight();
    EXPECT_LE(sheet.texture.getWidth(), 2048);
    EXPECT_LE(sheet.texture.getHeight(), 4096);
}
