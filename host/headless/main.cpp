// Runs the app loop without a display for a number of frames or an engine time, writing screenshots
// as PNG files:
//   coinwick_headless [--frames N | --seconds S] [--size WxH] [--every N] [--at t1,t2,...]
//                     [--out FOLDER] [--fps F] [--seed N] [--demo] [--gallery NAME]
//                     [--screen "TITLE" [--sign-in EMAIL:PASSWORD]] [--script FILE|-]
// Without --every or --at, the last frame is written. Each file written is printed on its own line.
// The app starts as on a device ("Welcome!"); --screen opens that screen's title instead, signed out
// unless --sign-in (or COINWICK_DEMO_LOGIN) gives a login.
// --gallery NAME runs a page of widgets (host/headless/Gallery.h) instead of the app.
// --seed N (or COINWICK_SEED=N) fixes every random draw of the app, so a run can be replayed.
// --script FILE (or - for standard input) plays a person's taps, keys and checks on the engine clock
// (host/headless/ScriptReader.h); its `shot` pictures go to --out. An unmet check ends it with 1 and
// one line on standard error; a bad script ends it with 2 before anything runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "api/SecretRedactor.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/WorkerPool.h"
#include "engine/platform/Image.h"
#include "engine/scene/DemoScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/VideoPlayer.h"
#include "host/common/ScreenCatalogue.h"
#include "host/common/ScreenEntry.h"
#include "host/common/WindowFit.h"
#include "host/headless/Gallery.h"
#include "host/headless/GalleryWorkerLauncher.h"
#include "host/headless/ScriptBrowser.h"
#include "host/headless/ScriptReader.h"
#include "host/headless/ScriptRunner.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/PlaceholderScreen.h"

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
    // The screen to open instead of the start-up's, and the login to open it with.
    std::string screen;
    bool hasScreen = false;
    std::string signIn;
    std::string gallery;
    std::string script;  // a file, or "-" for standard input
};

void usage() {
    std::fprintf(
        stderr,
        "usage: coinwick_headless [--frames N | --seconds S] [--size WxH] [--every N] [--at t1,t2,...]\n"
        "                         [--out FOLDER] [--fps F] [--seed N] [--demo] [--gallery NAME]\n"
        "                         [--screen \"TITLE\" [--sign-in EMAIL:PASSWORD]] [--script FILE|-]\n");
}

// --- Opening one screen by its title ---------------------------------------------------------------------

// Exit code 2 and a message for a title that opens nothing; 0 when it can be opened.
int checkScreenTitle(const std::string& title) {
    if (const auto row = ScreenTableHost::find(title)) {
        if (!row->opensNothing)
            return 0;
        std::fprintf(stderr, "screen title \"%s\" opens no screen\n", title.c_str());
        return 2;
    }
    std::fprintf(stderr, "unknown screen title \"%s\"; known titles:\n", title.c_str());
    for (const auto& row : ScreenTableHost::rows()) {
        if (!row.opensNothing)
            std::fprintf(stderr, "  %s\n", row.title.c_str());
    }
    return 2;
}

// Ticks the engine (and lets the data manager's worker run) until its queue is empty; false after
// `limitSeconds` of wall time.
bool settleDataManager(float dt, double limitSeconds) {
    auto manager = DataManager::getInstance();
    auto* director = engine::Director::getInstance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        director->tick(dt);
        if (manager->getActionQueueEmpty() && manager->getManagerState() == DataManager::kReady &&
            !manager->isWorkerBusy())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Signs in with "EMAIL:PASSWORD", loads the family and what the title's usual way in loads
// (host/common/ScreenEntry). Failures are reported and the screen opens signed out.
void signInForScreen(const std::string& login, const std::string& title, float dt) {
    const size_t colon = login.find(':');
    if (colon == std::string::npos || colon == 0) {
        std::fprintf(stderr, "coinwick_headless: --sign-in wants EMAIL:PASSWORD\n");
        return;
    }
    auto settle = [dt] { return settleDataManager(dt, 30.0); };
    const std::string why = ScreenEntry::signIn(login.substr(0, colon), login.substr(colon + 1), settle);
    if (!why.empty()) {
        std::fprintf(stderr, "coinwick_headless: sign-in failed (%s); the screen opens signed out\n",
                     why.c_str());
        DataManager::getInstance()->clearActionQueue();
        // The screen asked for is shown all the same, not the lost-connection screen.
        SceneManager::setConnectionLost(false);
        return;
    }
    if (!ScreenEntry::enter(title, settle))
        std::fprintf(stderr, "coinwick_headless: the screen's data did not load in time\n");
}

// The start-up without its first screen, then the title's own run operation.
void openScreen(AppDelegate& app, const Options& o, float dt) {
    app.prepare();
    // Another screen asked for: a still stand-in holds the first place, so the splash's own start-up
    // (the saved sign-in, the way to the sign-in screen) does not run behind it.
    SceneManager::runWelcome(o.screen != "Welcome!" ? PlaceholderScreen::scene("Welcome!") : nullptr);
    if (!o.signIn.empty())
        signInForScreen(o.signIn, o.screen, dt);
    if (o.screen == "Welcome!")
        return;
    if (o.screen == "Connection Lost") {
        SceneManager::runConnectionLost();
        return;
    }
    SceneManager::getAllScenes().at(o.screen)();
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h")
            return false;
        if (a == "--demo") {
            o.demo = true;
            continue;
        }
        if (a == "--screen" || a == "--sign-in") {
            if (!(v = next()))
                return false;
            if (a == "--screen") {
                o.screen = v;
                o.hasScreen = true;
            } else {
                o.signIn = v;
            }
            continue;
        }
        if (!(v = next()))
            return false;
        if (a == "--frames")
            o.frames = std::strtol(v, nullptr, 10);
        else if (a == "--seconds")
            o.seconds = std::strtod(v, nullptr);
        else if (a == "--every")
            o.every = std::strtol(v, nullptr, 10);
        else if (a == "--out")
            o.out = v;
        else if (a == "--gallery")
            o.gallery = v;
        else if (a == "--script")
            o.script = v;
        else if (a == "--fps")
            o.fps = std::strtod(v, nullptr);
        else if (a == "--seed")
            engine::Random::setProcessSeed(std::strtoull(v, nullptr, 10));  // every draw replays
        else if (a == "--size") {
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
                return false;
        } else if (a == "--at") {
            std::string list = v;
            size_t pos = 0;
            while (pos <= list.size()) {
                size_t comma = list.find(',', pos);
                std::string item =
                    list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
                if (!item.empty())
                    o.at.push_back(std::strtod(item.c_str(), nullptr));
                if (comma == std::string::npos)
                    break;
                pos = comma + 1;
            }
        } else {
            return false;
        }
    }
    if (!(o.fps > 0) || o.fps > 1000)
        return false;
    if (!o.signIn.empty() && !o.hasScreen)
        return false;
    // A script drives the app, not a gallery page or the demo scene.
    if (!o.script.empty() && (o.demo || !o.gallery.empty()))
        return false;
    // Started through the demo service's launch script, a screen opens with the demo family.
    if (o.hasScreen && o.signIn.empty()) {
        if (const char* demo = std::getenv("COINWICK_DEMO_LOGIN"); demo && *demo)
            o.signIn = demo;
    }
    return true;
}

// The window's picture: the frame drawn in the layout's box, centred in a window of `ww` x `wh`
// with black bars beside it (the frame itself when they are the same size, moved rather than copied:
// a shot adds no second picture of the window to the process's memory).
engine::Image windowPicture(engine::Image frame, int ww, int wh) {
    if (frame.getWidth() == ww && frame.getHeight() == wh)
        return frame;
    engine::Image window;
    window.initWithColor(ww, wh, engine::Color4B(0, 0, 0, 255));
    const auto at = WindowFit::place(engine::Size(float(frame.getWidth()), float(frame.getHeight())), ww, wh);
    for (int y = 0; y < frame.getHeight() && y + int(at.y) < wh; ++y)
        std::copy_n(frame.getData() + size_t(y) * size_t(frame.getWidth()) * 4,
                    size_t(std::min(frame.getWidth(), ww - int(at.x))) * 4,
                    window.getData() + (size_t(y + int(at.y)) * size_t(ww) + size_t(at.x)) * 4);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    // However main ends, the workers finish first: their jobs use the process's statics.
    struct WorkersStop {
        ~WorkersStop() { engine::WorkerPool::shared().stop(); }
    } workersStop;
    // Build settings (settings file, environment) and the log redactor come before anything else runs.
    GlobalConfigs::loadAtStartup();
    SecretRedactor::install();
    // The start-up installs the screen table, which the options read.
    AppDelegate app(screenCatalogue(), linkAchievements);
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    if (o.hasScreen) {
        if (int rc = checkScreenTitle(o.screen))
            return rc;
    }
    // The whole script is read first: a bad line runs nothing.
    ScriptReader::Result script;
    if (!o.script.empty()) {
        engine::Browser::install(std::make_shared<ScriptBrowser>());
        script = ScriptReader::readFile(o.script);
        if (!script.ok()) {
            std::fprintf(stderr, "coinwick_headless: %s\n", script.error.c_str());
            return 2;
        }
    }
    // Frames here come at engine time, not the wall's: a video shows the frame of each tick's time.
    engine::VideoPlayer::setFrameExact(true);
    // Nor is a screen's wait for its pictures: each switch shows at the frame it is asked for.
    engine::PicturePreloader::setReadyAtOnce(true);
    const float dt = float(1.0 / o.fps);
    long frames = o.frames;
    if (frames < 0)
        frames = o.seconds >= 0 ? long(std::ceil(o.seconds * o.fps - 1e-9)) : 60;
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);

    auto* director = engine::Director::getInstance();
    // A landscape window shows the portrait layout centred between bars, as the window host does.
    const engine::Size win = WindowFit::designFor(o.width, o.height);
    director->setWinSize(win);
    director->setAnimationInterval(dt);
    engine::Renderer renderer(int(win.width), int(win.height));
    renderer.attachTo(*director);
    if (!o.gallery.empty()) {
        // A gallery sends nothing, whatever service is configured.
        DataManager::getInstance()->setWorkerLauncher(std::make_shared<GalleryWorkerLauncher>());
        auto page = Gallery::openPage(o.gallery, win);
        if (!page) {
            renderer.detach();
            director->reset();
            return 2;
        }
        director->runWithScene(page);
    } else if (o.demo) {
        director->runWithScene(engine::DemoScene::create(win));
    } else if (o.hasScreen) {
        openScreen(app, o, dt);
    } else {
        app.launch();
    }

    std::vector<double> at = o.at;
    size_t nextAt = 0;
    int written = 0;
    auto save = [&](const std::string& name) {
        std::string path = (std::filesystem::path(o.out) / name).string();
        if (windowPicture(renderer.snapshot(), o.width, o.height).saveToFile(path)) {
            std::printf("%s\n", path.c_str());
            ++written;
        } else {
            engine::log("coinwick_headless: cannot write %s", path.c_str());
        }
    };
    if (!o.script.empty()) {
        bool passed = false;
        {
            ScriptRunner runner(win, engine::Size(float(o.width), float(o.height)), dt,
                                [&](const std::string& name) {
                                    const int before = written;
                                    save(name);
                                    return written > before;
                                });
            passed = runner.run(script.commands);
            if (!passed)
                std::fprintf(stderr, "coinwick_headless: %s\n", runner.failure().c_str());
        }
        DataManager::getInstance()->getWorkerLauncher().joinAll();
        renderer.detach();
        director->reset();
        return passed ? 0 : 1;
    }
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
    // A request the start-up sent may still be running: it must end before the statics it logs
    // through are destroyed.
    if (o.gallery.empty() && !o.demo)
        DataManager::getInstance()->getWorkerLauncher().joinAll();
    renderer.detach();
    director->reset();
    return written > 0 || frames == 0 ? 0 : 1;
}
