// Draws the app's art from art.json: one PNG per picture and, per sprite sheet, a packed texture
// with a property list of its frames. Each entry is drawn by its kind (tools/art/).
//   artgen <art.json> <output folder> [assets folder for fonts.json] [--debug-labels]
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tools/art/ArtBook.h"
#include "tools/art/SheetWriter.h"

using nlohmann::json;

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool debugLabels = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--debug-labels") == 0)
            debugLabels = true;
        else
            args.push_back(argv[i]);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: artgen <art.json> <output folder> [assets folder] [--debug-labels]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    if (args.size() > 2)
        engine::Files::shared()->addSearchPath(args[2], true);
    std::ifstream in(args[0]);
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "artgen: %s is not valid JSON\n", args[0].c_str());
        return 1;
    }
    art::ArtBook book;
    std::string error;
    if (!book.load(doc, &error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    book.setDebugLabels(debugLabels);
    const std::filesystem::path out(args[1]);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int count = 0;
    for (const auto& e : book.pictures()) {
        engine::Image img;
        if (!book.draw(e, img, &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        std::filesystem::create_directories((out / e.name).parent_path(), ec);
        if (!img.saveToFile((out / e.name).string())) {
            std::fprintf(stderr, "artgen: cannot write %s\n", e.name.c_str());
            return 1;
        }
        ++count;
    }
    for (const auto& s : book.sheets()) {
        std::vector<art::SheetWriter::Frame> frames;
        for (const auto& f : s.frames) {
            engine::Image img;
            if (!book.draw(f, img, &error)) {
                std::fprintf(stderr, "artgen: %s: %s\n", s.name.c_str(), error.c_str());
                return 1;
            }
            frames.push_back({&f, std::move(img)});
        }
        count += static_cast<int>(frames.size());
        if (!art::SheetWriter::write(s.name, std::move(frames), out)) {
            std::fprintf(stderr, "artgen: cannot write sheet %s\n", s.name.c_str());
            return 1;
        }
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::printf("artgen: %d pictures and frames written to %s in %lld ms\n", count, out.string().c_str(),
                static_cast<long long>(ms));
    return 0;
}
