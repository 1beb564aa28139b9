#include "tools/art/SheetWriter.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

using engine::Color4B;
using engine::Image;

namespace art {

Image SheetWriter::rotateClockwise(const Image& src) {
    Image out;
    out.initWithColor(src.getHeight(), src.getWidth(), Color4B::transparent());
    for (int y = 0; y < src.getHeight(); ++y)
        for (int x = 0; x < src.getWidth(); ++x) out.setPixel(src.getHeight() - 1 - y, x, src.getPixel(x, y));
    return out;
}

bool SheetWriter::write(const std::string& sheetName, std::vector<Frame> frames,
                        const std::filesystem::path& out) {
    struct Placed {
        int x = 0, y = 0;
    };
    for (auto& f : frames)
        if (f.entry->rotated)
            f.image = rotateClockwise(f.image);
    std::vector<Placed> placed(frames.size());
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return frames[a].image.getHeight() > frames[b].image.getHeight();
    });
    const int pad = 2, maxW = 2048;
    int x = pad, y = pad, shelf = 0, width = 0;
    for (size_t i : order) {
        const Image& img = frames[i].image;
        if (x + img.getWidth() + pad > maxW && x > pad) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += img.getWidth() + pad;
        shelf = std::max(shelf, img.getHeight());
        width = std::max(width, x);
    }
    const int height = y + shelf + pad;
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
