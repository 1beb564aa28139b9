// Generates the placeholder art listed in art.json: one PNG per picture (a flat shape with its name
// printed small) and, per sprite sheet, a packed texture with a property-list file of its frames.
//   artgen <art.json> <output folder> [assets folder for fonts.json]
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using engine::Color4B;
using engine::Image;
using nlohmann::json;

namespace {

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Item {
    std::string name;
    int w = 64, h = 64;
    Color4B color{120, 120, 200, 255};
    std::string shape = "rect";
    bool label = true;
    bool rotated = false;
};

Color4B parseColor(const json& j, Color4B fallback) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#')
            s.erase(0, 1);
        if (s.size() == 6 || s.size() == 8) {
            unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
            if (s.size() == 6)
                return Color4B((v >> 16) & 255, (v >> 8) & 255, v & 255, 255);
            return Color4B((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
        }
    } else if (j.is_array() && j.size() >= 3) {
        auto c = [&](size_t i, int d) {
            return static_cast<uint8_t>(std::clamp(i < j.size() ? j[i].get<int>() : d, 0, 255));
        };
        return Color4B(c(0, 0), c(1, 0), c(2, 0), c(3, 255));
    }
    return fallback;
}

Item parseItem(const json& j) {
    Item it;
    it.name = j.value("name", "");
    if (auto s = j.find("size"); s != j.end() && s->is_array() && s->size() == 2) {
        it.w = std::clamp((*s)[0].get<int>(), 1, 4096);
        it.h = std::clamp((*s)[1].get<int>(), 1, 4096);
    }
    if (auto c = j.find("color"); c != j.end())
        it.color = parseColor(*c, it.color);
    it.shape = j.value("shape", "rect");
    it.label = j.value("label", true);
    it.rotated = j.value("rotated", false);
    return it;
}

// Source-over of a colour onto a pixel (straight alpha).
void blend(Image& img, int x, int y, Color4B c, float coverage) {
    if (coverage <= 0.f)
        return;
    Color4B d = img.getPixel(x, y);
    float sa = c.a / 255.f * std::min(coverage, 1.f), da = d.a / 255.f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0.f)
        return;
    auto mix = [&](uint8_t s, uint8_t dd) {
        return static_cast<uint8_t>(std::lround((s * sa + dd * da * (1 - sa)) / oa));
    };
    img.setPixel(
        x, y,
        Color4B(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))));
}

// Pixels inside the pig outline (negative outside): the larger of the head's and the ears' depths.
float pigEdgeDistance(float px, float py, float w, float h) {
    auto ellipse = [&](float cx, float cy, float rx, float ry) {
        const float nx = (px - cx) / rx, ny = (py - cy) / ry;
        return (1.f - std::sqrt(nx * nx + ny * ny)) * std::min(rx, ry);
    };
    const float head = ellipse(0.5f * w, 0.56f * h, 0.5f * w - 1.f, 0.44f * h - 1.f);
    const float leftEar = ellipse(0.24f * w, 0.17f * h, 0.15f * w, 0.16f * h);
    const float rightEar = ellipse(0.76f * w, 0.17f * h, 0.15f * w, 0.16f * h);
    return std::max({head, leftEar, rightEar});
}

Color4B darker(Color4B c) {
    return Color4B(c.r * 3 / 5, c.g * 3 / 5, c.b * 3 / 5, c.a);
}

Image drawItem(const Item& it) {
    Image img;
    img.initWithColor(it.w, it.h, Color4B(it.color.r, it.color.g, it.color.b, 0));
    const Color4B edge = darker(it.color);
    const float cx = it.w / 2.f, cy = it.h / 2.f;
    const float r = std::min(it.w, it.h) / 5.f;
    const int border = std::max(1, std::min(it.w, it.h) / 24);
    for (int y = 0; y < it.h; ++y) {
        for (int x = 0; x < it.w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            if (it.shape == "pig" || it.shape == "pigfill") {
                // A pig's front: a round head with two ears. The filling uses the same outline, so a
                // pie drawn from it fits the pig exactly; only the pig gets the darker rim.
                const float edgeDist = pigEdgeDistance(px, py, float(it.w), float(it.h));
                if (edgeDist <= -0.5f)
                    continue;
                const bool rim = it.shape == "pig" && edgeDist < border;
                blend(img, x, y, rim ? edge : it.color, std::min(1.f, edgeDist + 0.5f));
            } else if (it.shape == "circle" || it.shape == "ring") {
                float nx = (px - cx) / cx, ny = (py - cy) / cy;
                float d = std::sqrt(nx * nx + ny * ny);
                float edgeDist = (1.f - d) * std::min(cx, cy);  // pixels inside the rim
                if (edgeDist <= -0.5f)
                    continue;
                if (it.shape == "ring" && edgeDist > std::max(3.f, std::min(cx, cy) / 5.f))
                    continue;
                blend(img, x, y, edgeDist < border ? edge : it.color, std::min(1.f, edgeDist + 0.5f));
            } else if (it.shape == "fade") {
                // A soft band: opaque at the top, clear at the bottom (shadows).
                float a = 1.f - py / it.h;
                blend(img, x, y, it.color, a);
            } else {
                float inset = 0.f;
                if (it.shape == "round") {
                    float qx = std::max({r - px, px - (it.w - r), 0.f});
                    float qy = std::max({r - py, py - (it.h - r), 0.f});
                    float d = std::sqrt(qx * qx + qy * qy);
                    if (d > r + 0.5f)
                        continue;
                    inset = r - d;
                    if (qx == 0.f && qy == 0.f)
                        inset = r;
                }
                float toEdge = std::min({px, py, it.w - px, it.h - py});
                if (it.shape == "frame") {
                    // A border drawn over other content: only its rim is painted.
                    if (toEdge >= std::max(2.f, std::min(it.w, it.h) / 10.f))
                        continue;
                    blend(img, x, y, toEdge < border ? edge : it.color, 1.f);
                    continue;
                }
                bool rim = (it.shape == "round" && inset < border) || toEdge < border;
                blend(img, x, y, rim ? edge : it.color, 1.f);
            }
        }
    }
    if (!it.label || it.shape == "frame" || it.w < 8 || it.h < 6)
        return img;
    std::string text = std::filesystem::path(it.name).stem().string();
    const Color4B ink = (it.color.r * 299 + it.color.g * 587 + it.color.b * 114) / 1000 > 140
                            ? Color4B(20, 20, 20, 230)
                            : Color4B(250, 250, 250, 230);
    float size = std::clamp(it.h / 3.f, 6.f, 14.f);
    engine::TextLayout layout;
    for (;; size -= 1.f) {
        auto font = engine::FontCache::getInstance().getFont(kLabelFont, size);
        if (!font)
            return img;
        layout.build(*font, text, float(it.w - 4), engine::Size(), engine::TextHAlignment::CENTER,
                     engine::TextVAlignment::TOP);
        if ((layout.getHeight() <= it.h - 2 && layout.getWidth() <= it.w - 2) || size <= 6.f)
            break;
    }
    Image ink_ = layout.render();
    int ox = (it.w - ink_.getWidth()) / 2, oy = (it.h - ink_.getHeight()) / 2;
    for (int y = 0; y < ink_.getHeight(); ++y)
        for (int x = 0; x < ink_.getWidth(); ++x)
            blend(img, ox + x, oy + y, ink, ink_.getPixel(x, y).a / 255.f);
    return img;
}

// A quarter turn clockwise: how rotated frames are stored in a sheet.
Image rotateClockwise(const Image& src) {
    Image out;
    out.initWithColor(src.getHeight(), src.getWidth(), Color4B::transparent());
    for (int y = 0; y < src.getHeight(); ++y)
        for (int x = 0; x < src.getWidth(); ++x) out.setPixel(src.getHeight() - 1 - y, x, src.getPixel(x, y));
    return out;
}

bool writeSheet(const std::string& sheetName, const std::vector<Item>& frames,
                const std::filesystem::path& out) {
    struct Placed {
        const Item* item;
        Image img;
        int x = 0, y = 0;
    };
    std::vector<Placed> placed;
    for (const auto& f : frames) {
        Image img = drawItem(f);
        placed.push_back({&f, f.rotated ? rotateClockwise(img) : std::move(img)});
    }
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return placed[a].img.getHeight() > placed[b].img.getHeight(); });
    const int pad = 2, maxW = 2048;
    int x = pad, y = pad, shelf = 0, width = 0;
    for (size_t i : order) {
        Placed& p = placed[i];
        if (x + p.img.getWidth() + pad > maxW && x > pad) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.img.getWidth() + pad;
        shelf = std::max(shelf, p.img.getHeight());
        width = std::max(width, x);
    }
    int height = y + shelf + pad;
    Image atlas;
    atlas.initWithColor(std::max(width, 1), std::max(height, 1), Color4B::transparent());
    for (const auto& p : placed)
        for (int yy = 0; yy < p.img.getHeight(); ++yy)
            for (int xx = 0; xx < p.img.getWidth(); ++xx)
                atlas.setPixel(p.x + xx, p.y + yy, p.img.getPixel(xx, yy));
    std::string texName = std::filesystem::path(sheetName).replace_extension(".png").filename().string();
    if (!atlas.saveToFile((out / texName).string()))
        return false;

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
    for (const auto& p : placed) {
        const Item& f = *p.item;
        xml << "    <key>" << esc(f.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << p.x << "," << p.y << "},{" << f.w << "," << f.h
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>") << "\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << f.w << "," << f.h << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << f.w << "," << f.h << "}</string>\n    </dict>\n";
    }
    xml << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << esc(texName) << "</string>\n"
        << "    <key>size</key><string>{" << atlas.getWidth() << "," << atlas.getHeight() << "}</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    std::ofstream f(out / sheetName, std::ios::binary);
    f << xml.str();
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artgen <art.json> <output folder> [assets folder]\n");
        return 2;
    }
    if (argc > 3)
        engine::Files::shared()->addSearchPath(argv[3], true);
    std::ifstream in(argv[1]);
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "artgen: %s is not valid JSON\n", argv[1]);
        return 1;
    }
    std::filesystem::path out(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int count = 0;
    for (const auto& p : doc.value("pictures", json::array())) {
        Item it = parseItem(p);
        if (it.name.empty())
            continue;
        std::filesystem::create_directories((out / it.name).parent_path(), ec);
        if (!drawItem(it).saveToFile((out / it.name).string())) {
            std::fprintf(stderr, "artgen: cannot write %s\n", it.name.c_str());
            return 1;
        }
        ++count;
    }
    for (const auto& s : doc.value("sheets", json::array())) {
        std::string name = s.value("name", "");
        if (name.empty())
            continue;
        std::vector<Item> frames;
        for (const auto& f : s.value("frames", json::array())) {
            Item it = parseItem(f);
            if (!it.name.empty())
                frames.push_back(it);
        }
        if (!writeSheet(name, frames, out)) {
            std::fprintf(stderr, "artgen: cannot write sheet %s\n", name.c_str());
            return 1;
        }
        count += static_cast<int>(frames.size());
    }
    std::printf("artgen: %d pictures and frames written to %s\n", count, out.string().c_str());
    return 0;
}
