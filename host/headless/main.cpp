// Runs the app loop without a display for a number of frames or an engine time, writing screenshots
// as PNG files:
//   coinwick_headless [--frames N | --seconds S] [--size WxH] [--every N] [--at t1,t2,...]
//                     [--out FOLDER] [--fps F] [--demo] [--gallery kit]
// Without --every or --at, the last frame is written. Each file written is printed on its own line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "api/SecretRedactor.h"
#include "engine/base/Log.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/kit/KitGallery.h"
#include "shell/GlobalConfigs.h"

namespace {

struct Options {
    long frames = -1;
    double seconds = -1;
    int width = 540, height = 960;
    long every = 0;
    std::vector<double> at;
    std::string out = "screenshots";
    double fps = 60;
    bool demo = false;
    std::string gallery;  // a page of widgets instead of the app ("kit": the game kit)
};

void usage() {
    std::fprintf(stderr,
                 "usage: coinwick_headless [--frames N | --seconds S] [--size WxH] [--every N] [--at t1,t2,...]\n"
                 "                         [--out FOLDER] [--fps F] [--demo] [--gallery kit]\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") return false;
        if (a == "--demo") {
            o.demo = true;
            continue;
        }
        if (!(v = next())) return false;
        if (a == "--frames") o.frames = std::strtol(v, nullptr, 10);
        else if (a == "--seconds") o.seconds = std::strtod(v, nullptr);
        else if (a == "--every") o.every = std::strtol(v, nullptr, 10);
        else if (a == "--out") o.out = v;
        else if (a == "--fps") o.fps = std::strtod(v, nullptr);
        else if (a == "--gallery") {
            o.gallery = v;
            if (o.gallery != KitGallery::kName) return false;
        }
        else if (a == "--size") {
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) return false;
        } else if (a == "--at") {
            std::string list = v;
            size_t pos = 0;
            while (pos <= list.size()) {
                size_t comma = list.find(',', pos);
                std::string item = list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
                if (!item.empty()) o.at.push_back(std::strtod(item.c_str(), nullptr));
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
        } else {
            return false;
        }
    }
    if (!(o.fps > 0) || o.fps > 1000) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Build settings (settings file, environment) and the log redactor come before anything else runs.
    GlobalConfigs::loadAtStartup();
    SecretRedactor::install();
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    const float dt = float(1.0 / o.fps);
    long frames = o.frames;
    if (frames < 0) frames = o.seconds >= 0 ? long(std::ceil(o.seconds * o.fps - 1e-9)) : 60;
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);

    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(float(o.width), float(o.height)));
    director->setAnimationInterval(dt);
    engine::Renderer renderer(o.width, o.height);
    renderer.attachTo(*director);
    // The app's start-up replaces this scene once the shell runs here.
    engine::Size win(float(o.width), float(o.height));
    if (!o.gallery.empty())
        director->runWithScene(KitGallery::createScene(win));
    else
        director->runWithScene(o.demo ? engine::DemoScene::create(win) : engine::Scene::create("Coinwick"));

    std::vector<double> at = o.at;
    size_t nextAt = 0;
    int written = 0;
    auto save = [&](const std::string& name) {
        std::string path = (std::filesystem::path(o.out) / name).string();
        if (renderer.snapshot().saveToFile(path)) {
            std::printf("%s\n", path.c_str());
            ++written;
        } else {
            engine::log("coinwick_headless: cannot write %s", path.c_str());
        }
    };
    double time = 0;
    for (long f = 1; f <= frames; ++f) {
        director->tick(dt);
        time += dt;
        char name[64];
        if (o.every > 0 && f % o.every == 0) {
            std::snprintf(name, sizeof name, "frame_%06ld.png", f);
            save(name);
        }
        while (nextAt < at.size() && at[nextAt] <= time + 1e-6) {
            std::snprintf(name, sizeof name, "time_%08.3f.png", at[nextAt]);
            save(name);
            ++nextAt;
        }
    }
    if (o.every <= 0 && at.empty()) {
        char name[64];
        std::snprintf(name, sizeof name, "frame_%06ld.png", frames);
        save(name);
    }
    renderer.detach();
    director->reset();
    return written > 0 || frames == 0 ? 0 : 1;
}
