/*
 * Checks the sprite frame cache from sheet text to finished frames: two property list layouts, a
 * refused rectangle, a missing name, purging and broken input, and then the art named in art.json.
 * The sheet tests write small lists and a generated picture into a test environment and load them
 * by file name. The cache is one shared instance, so frames loaded by one test stay for the next
 * unless removed; the reading and purging tests therefore clear it before they load and again when
 * they end. The art test reads the built assets folder instead.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/platform/Files.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

using engine::Rect;
using engine::SpriteFrameCache;

namespace {

// The rectangles are chosen for the 40x32 picture the tests write as sheet.png. plain.png and
// turned.png lie inside it, while outside.png starts at (60,60), past both edges. turned.png is
// 8x4 with a source size of 10x6, so its rectangle and its original size can't be mistaken for
// each other.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>plain.png</key>
        <dict>
            <key>frame</key><string>{{2,3},{10,6}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{10,6}</string>
        </dict>
        <key>turned.png</key>
        <dict>
            <key>frame</key><string>{{20,0},{8,4}}</string>
            <key>offset</key><string>{1,-1}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{10,6}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key><string>{{60,60},{10,10}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

// The same kind of data under the key names of format 3: textureRect, spriteOffset,
// spriteSourceSize and textureRotated. It names sheet.png too, so both lists can be loaded over
// one picture.
const char* kFormat3 = R"(<plist version="1.0"><dict><key>frames</key><dict>
<key>three.png</key><dict><key>textureRect</key><string>{{1,1},{4,5}}</string>
<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{4,5}</string>
<key>textureRotated</key><true/></dict></dict>
<key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

std::string pngOf(int w, int h) {
    engine::Image img;
    img.initWithColor(w, h, engine::Color4B(10, 20, 30, 255));
    // PNG data holds zero bytes, so the string is built from the byte range; building it from a C
    // string would stop at the first zero.
    auto b = img.encodePNG();
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(SpriteFrameCache, ReadsFramesWithRectanglesOffsetsAndRotation) {
    testkit::TestEnvironment env;
    env.writeAsset("sheet.png", pngOf(40, 32));
    env.writeAsset("sheet.plist", kSheet);
    env.writeAsset("three.plist", kFormat3);
    auto& cache = SpriteFrameCache::getInstance();
    // Starts from an empty cache, so that a frame left by an earlier test can't satisfy the
    // lookups below.
    cache.removeSpriteFrames();
    testkit::LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));
    auto plain = cache.getSpriteFrameByName("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getRect(), Rect(2, 3, 10, 6));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 40);
    auto turned = cache.getSpriteFrameByName("turned.png");
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->getRect(), Rect(20, 0, 8, 4));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), engine::Vec2(1, -1));
    EXPECT_EQ(turned->getOriginalSize(), engine::Size(10, 6));
    // Both frames share the sheet's one texture.
    EXPECT_EQ(plain->getTexture(), turned->getTexture());
    // A frame reaching outside its texture is refused rather than drawn from beyond the pixels.
    EXPECT_FALSE(cache.hasSpriteFrame("outside.png"));
    // Loaded on top of the first sheet, without clearing, so the cache has to take both formats
    // side by side.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("three.plist"));
    auto three = cache.getSpriteFrameByName("three.png");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->getRect(), Rect(1, 1, 4, 5));
    EXPECT_TRUE(three->isRotated());
    cache.removeSpriteFrames();
}

TEST(SpriteFrameCache, MissingFrameGivesNullAndOneLogLine) {
    auto& cache = SpriteFrameCache::getInstance();
    // A missing name is logged once per run: a name no other test asks for keeps this test whole
    // whatever ran before it in the same program.
    const std::string name =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-NoSuchFrame.png";
    // Capturing starts just before the lookups, so the count below covers these two calls and not
    // earlier output.
    testkit::LogCapture log;
    EXPECT_FALSE(cache.getSpriteFrameByName(name));
    EXPECT_FALSE(cache.getSpriteFrameByName(name));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(name), std::string::npos);
}

TEST(SpriteFrameCache, PurgeKeepsHeldSheetsAndFramesInUse) {
    testkit::TestEnvironment env;
    env.writeAsset("sheet.png", pngOf(40, 32));
    env.writeAsset("sheet.plist", kSheet);
    env.writeAsset("three.plist", kFormat3);
    auto& cache = SpriteFrameCache::getInstance();
    cache.removeSpriteFrames();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("three.plist"));
    // The test keeps no frame pointer at this stage, so the hold alone carries both frames of
    // sheet.plist through the purge. three.png has neither a hold nor a user and goes.
    cache.holdSpriteFramesFromFile("sheet.plist");
    cache.removeUnusedSpriteFrames();
    EXPECT_TRUE(cache.hasSpriteFrame("plain.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("turned.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("three.png"));
    // The hold has to end before the second purge, or turned.png would survive as well. From here
    // on the pointer in inUse is what keeps plain.png, which shows that use is judged frame by
    // frame and not for the whole sheet.
    cache.releaseSpriteFramesFromFile("sheet.plist");
    auto inUse = cache.getSpriteFrameByName("plain.png");
    cache.removeUnusedSpriteFrames();
    EXPECT_TRUE(cache.hasSpriteFrame("plain.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("turned.png"));
    cache.removeSpriteFrames();
}

TEST(SpriteFrameCache, MalformedSheetsFailCleanly) {
    testkit::TestEnvironment env;
    env.writeAsset("sheet.png", pngOf(40, 32));
    std::string good = kSheet;
    // In order: no text, text that isn't XML, elements left open, a real sheet cut in half, a
    // string where the frames dictionary belongs, and a frame with a width of -5. The last is well
    // formed and names a.png, so there it is the rectangle that must be refused.
    const std::vector<std::string> bad = {
        "",
        "not xml",
        "<plist><dict><key>frames</key>",
        good.substr(0, good.size() / 2),
        "<plist version=\"1.0\"><dict><key>frames</key><string>x</string></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{-5,9}}</"
        "string></dict></dict></dict></plist>",
    };
    auto& cache = SpriteFrameCache::getInstance();
    testkit::LogCapture log;
    for (size_t i = 0; i < bad.size(); ++i) {
        std::string name = "bad" + std::to_string(i) + ".plist";
        env.writeAsset(name, bad[i]);
        // The picture is passed by name because none of these lists gets as far as a
        // textureFileName.
        cache.addSpriteFramesWithFile(name, "sheet.png");
        EXPECT_FALSE(cache.hasSpriteFrame("a.png")) << i;
    }
    EXPECT_FALSE(cache.addSpriteFramesWithFile("never-written.plist"));
    std::string err;
    // The first 300 characters end while elements are still open. The parser has to report that
    // twice over: by an empty value and by a message in err.
    EXPECT_TRUE(engine::PropertyList::parse(good.substr(0, 300), &err).isNone());
    EXPECT_FALSE(err.empty());
}

// Every picture, sheet and frame of the art list is generated and loads through the runtime code.
TEST(GeneratedArt, EveryListedNameLoads) {
    auto files = engine::Files::shared();
    files->addSearchPath(testkit::binaryDir() + "/assets/", true);
    std::ifstream in(testkit::sourceDir() + "/assets/art.json");
    auto doc = nlohmann::json::parse(in);
    auto& frames = SpriteFrameCache::getInstance();
    // Counts pictures and frames together. Without the check at the end, an art list with empty
    // arrays would pass, since the loops would never run.
    int checked = 0;
    for (const auto& p : doc["pictures"]) {
        std::string name = p["name"];
        auto t = engine::TextureCache::getInstance().addImage(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->getPixelsWide(), p["size"][0].get<int>()) << name;
        EXPECT_EQ(t->getPixelsHigh(), p["size"][1].get<int>()) << name;
        ++checked;
    }
    for (const auto& s : doc["sheets"]) {
        std::string sheet = s["name"];
        ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        for (const auto& f : s["frames"]) {
            std::string name = f["name"];
            ASSERT_TRUE(frames.hasSpriteFrame(name)) << sheet << " " << name;
            auto frame = frames.getSpriteFrameByName(name);
            // Compares the original size and not the rectangle, because a trimmed frame covers
            // less of the sheet than the size it was drawn at.
            EXPECT_EQ(frame->getOriginalSize(),
                      engine::Size(f["size"][0].get<float>(), f["size"][1].get<float>()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}
