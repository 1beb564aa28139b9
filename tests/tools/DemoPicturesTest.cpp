// The demo family service's pictures: every entry of assets/demo-art.json is drawn by the art kit in
// the app's house style, the build tree holds exactly what the kit draws at the entry's size, and no
// two pictures (above all no two avatars, no two badges) look alike.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "support/CheckoutDirs.h"
#include "tools/art/ArtBook.h"

using engine::Image;
using nlohmann::json;

namespace {

json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// The service's list with the app's style, as the generator reads it.
const art::ArtBook& demoBook() {
    static art::ArtBook book = [] {
        engine::Files::shared()->addSearchPath(testkit::sourceDir() + "/assets/", true);
        json doc = readJson(testkit::sourceDir() + "/assets/demo-art.json");
        EXPECT_EQ(doc.value("styleFrom", ""), "art.json");
        doc["style"] = readJson(testkit::sourceDir() + "/assets/art.json")["style"];
        art::ArtBook b;
        std::string error;
        EXPECT_TRUE(b.load(doc, &error)) << error;
        return b;
    }();
    return book;
}

// Of the pixels either picture inks, the share whose colour over mid grey differs by more than a tenth
// of the scale (worn pieces are mostly clear: only what is drawn counts).
float changedShare(const Image& a, const Image& b) {
    int changed = 0, inked = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const engine::Color4B p = a.getPixel(x, y), q = b.getPixel(x, y);
            auto over = [](const engine::Color4B& c, uint8_t v) {
                return c.a / 255.f * v + (1 - c.a / 255.f) * 128;
            };
            const float d =
                std::max({std::abs(over(p, p.r) - over(q, q.r)), std::abs(over(p, p.g) - over(q, q.g)),
                          std::abs(over(p, p.b) - over(q, q.b))});
            changed += d > 25.f;
            inked += p.a > 0 || q.a > 0;
        }
    return inked == 0 ? 0.f : float(changed) / float(inked);
}

}  // namespace

TEST(DemoPictures, TheBuildHoldsWhatTheArtKitDrawsAtEachSize) {
    const auto& pictures = demoBook().pictures();
    ASSERT_GE(pictures.size(), 29u);
    for (const art::ArtEntry& e : pictures) {
        SCOPED_TRACE(e.name);
        Image drawn, built;
        std::string error;
        ASSERT_TRUE(demoBook().draw(e, drawn, &error)) << error;
        ASSERT_TRUE(built.initWithImageFile(testkit::binaryDir() + "/demo-pictures/" + e.name));
        ASSERT_EQ(built.getWidth(), e.width);
        ASSERT_EQ(built.getHeight(), e.height);
        // Byte for byte the kit's picture: nothing else wrote it.
        ASSERT_EQ(built.getDataLen(), drawn.getDataLen());
        EXPECT_TRUE(std::equal(built.getData(), built.getData() + built.getDataLen(), drawn.getData()));
    }
}

TEST(DemoPictures, NoTwoPicturesOfOneSizeLookAlike) {
    std::map<std::pair<int, int>, std::vector<std::pair<std::string, Image>>> bySize;
    for (const art::ArtEntry& e : demoBook().pictures()) {
        Image img;
        std::string error;
        ASSERT_TRUE(demoBook().draw(e, img, &error)) << error;
        bySize[{e.width, e.height}].emplace_back(e.name, std::move(img));
    }
    size_t avatars = 0, badges = 0;
    for (const auto& [size, group] : bySize)
        for (size_t i = 0; i < group.size(); ++i) {
            avatars += group[i].first.rfind("avatar-", 0) == 0;
            badges += group[i].first.rfind("badge-", 0) == 0;
            for (size_t j = i + 1; j < group.size(); ++j) {
                // Avatars and badges sit side by side where a child picks or reads them: a third of
                // the picture differs; any other two at least a tenth.
                const bool sideBySide =
                    group[i].first.substr(0, 5) == group[j].first.substr(0, 5) &&
                    (group[i].first.rfind("avatar-", 0) == 0 || group[i].first.rfind("badge-", 0) == 0);
                EXPECT_GT(changedShare(group[i].second, group[j].second), sideBySide ? 0.3f : 0.1f)
                    << group[i].first << " looks like " << group[j].first;
            }
        }
    EXPECT_GE(avatars, 6u);
    EXPECT_EQ(badges, 5u);
}
