// Every font name the app's sources and assets write resolves through the font map to an installed
// file that a package of scripts/packages.txt brings, so a new name cannot slip through to the
// fallback face, and a face cannot be missing on a fresh machine.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "support/CheckoutDirs.h"
#include "support/FrameDriver.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json fontMap() {
    return nlohmann::json::parse(readText(testkit::sourceDir() + "/assets/fonts.json"));
}

// Quoted strings of the code outside comment lines, and string values of the asset files, that name a
// font: a font file name, or any name the map knows ("Arial"). Each with the first file it is in.
std::map<std::string, std::string> fontNamesWritten(const nlohmann::json& map) {
    std::set<std::string> known;
    for (const auto& [name, file] : map.at("fonts").items()) known.insert(name);
    std::map<std::string, std::string> found;
    auto consider = [&](const std::string& s, const std::string& where) {
        const std::string ext = s.size() > 4 ? s.substr(s.size() - 4) : std::string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF" || known.count(s))
            found.emplace(s, where);
    };
    // The quoted strings of one line of code (escapes skipped over, not decoded).
    auto quotedIn = [](const std::string& line) {
        std::vector<std::string> texts;
        for (size_t i = line.find('"'); i != std::string::npos; i = line.find('"', i + 1)) {
            std::string text;
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size())
                    text += line[j++];
                text += line[j];
            }
            if (j >= line.size())
                break;
            texts.push_back(text);
            i = j;
        }
        return texts;
    };
    const fs::path root = testkit::sourceDir();
    for (const char* folder :
         {"engine", "core", "api", "data", "shell", "ui", "screens", "games", "host", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".json"))
                continue;
            std::istringstream lines(readText(entry.path()));
            for (std::string line; std::getline(lines, line);) {
                if (const auto first = line.find_first_not_of(" \t");
                    first != std::string::npos && line.compare(first, 2, "//") == 0)
                    continue;
                for (const std::string& text : quotedIn(line))
                    consider(text, fs::relative(entry.path(), root).string());
            }
        }
    }
    // The assets' own texts (asset names, styles): every string value, at any depth.
    for (const auto& entry : fs::directory_iterator(root / "assets")) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "fonts.json")
            continue;
        const auto doc = nlohmann::json::parse(readText(entry.path()), nullptr, false);
        std::vector<const nlohmann::json*> todo{&doc};
        while (!todo.empty()) {
            const nlohmann::json* node = todo.back();
            todo.pop_back();
            if (node->is_string())
                consider(node->get<std::string>(), "assets/" + entry.path().filename().string());
            else if (node->is_structured())
                for (const auto& child : *node) todo.push_back(&child);
        }
    }
    return found;
}

// The files the packages of scripts/packages.txt installed, from dpkg's own lists.
std::set<std::string> packagedFiles() {
    std::set<std::string> files;
    std::istringstream packages(readText(testkit::sourceDir() + "/scripts/packages.txt"));
    for (std::string name; std::getline(packages, name);) {
        if (name.empty() || name[0] == '#')
            continue;
        for (const char* suffix : {".list", ":amd64.list", ":all.list"}) {
            std::istringstream lines(readText("/var/lib/dpkg/info/" + name + suffix));
            for (std::string file; std::getline(lines, file);) files.insert(file);
        }
    }
    return files;
}

class FontNamesTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
};

}  // namespace

TEST_F(FontNamesTest, EveryNameWrittenResolvesThroughTheMapToAnInstalledFile) {
    const auto map = fontMap();
    const auto names = fontNamesWritten(map);
    // The scan sees the names the screens use, so a broken scan cannot pass by finding nothing.
    for (const char* expected : {"Archer-Semibold.otf", "Bryant-Bold.ttf", "DigitalICG.ttf", "Architex.ttf"})
        EXPECT_TRUE(names.count(expected)) << expected;
    const auto& fonts = map.at("fonts");
    for (const auto& [name, where] : names) {
        SCOPED_TRACE(name + " (in " + where + ")");
        if (!name.empty() && name[0] == '/') {
            // A face named by its path (the art's caption and emoji faces) is used as it stands.
            EXPECT_TRUE(fs::is_regular_file(name));
            continue;
        }
        const std::string base = fs::path(name).filename().string();
        const bool mapped = fonts.contains(name) || fonts.contains(base);
        EXPECT_TRUE(mapped) << "not in assets/fonts.json: it would be drawn in the fallback face";
        if (!mapped)
            continue;
        const std::string file = engine::FontCache::getInstance().resolveFontFile(name);
        EXPECT_EQ(file, fonts.contains(name) ? fonts.at(name).get<std::string>()
                                             : fonts.at(base).get<std::string>());
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

TEST_F(FontNamesTest, EveryMappedFileIsInstalledByAListedPackage) {
    const auto map = fontMap();
    const auto packaged = packagedFiles();
    std::set<std::string> mapped{map.at("fallback").get<std::string>()};
    for (const auto& [name, file] : map.at("fonts").items()) mapped.insert(file.get<std::string>());
    for (const std::string& file : mapped) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_TRUE(packaged.count(file)) << "no package of scripts/packages.txt installs it";
    }
    // Tuned metrics name files the map uses, or they would silently tune nothing.
    const nlohmann::json tuned = map.value("metrics", nlohmann::json::object());
    for (const auto& [file, metrics] : tuned.items()) EXPECT_TRUE(mapped.count(file)) << file;
}
