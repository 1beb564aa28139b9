// The desktop host: an SDL2 window titled "Coinwick" showing the app's frames at 60 a second.
// The mouse is touch 0 (press, drag, release); Escape and Backspace are the back key; minimising
// the window pauses the app and restoring it resumes it; closing the window ends the app. For whoever
// drives the window from outside, the log tells each screen once it has settled ("Screen: TITLE") and
// each opening and closing of the keyboard ("Keyboard: open", "Keyboard: closed").
//   coinwick_desktop [--size WxH] [--frames N] [--first-frame] [--seed N] [--demo]
// The window size can also come from COINWICK_WINDOW_SIZE ("WxH"); --frames ends after N frames;
// --first-frame ends after the first frame that shows a screen, printing "first frame" on stdout (for
// timing the start-up from outside);
// --seed N (or COINWICK_SEED=N) fixes every random draw of the app, so a run can be replayed.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/SecretRedactor.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/WorkerPool.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/scene/DemoScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/widgets/Keyboard.h"
#include "host/common/ScreenCatalogue.h"
#include "host/common/WindowFit.h"
#include "host/desktop/DesktopInput.h"
#include "host/desktop/ScreenWatch.h"
#include "shell/SceneManager.h"
#include "shell/frame/AppDelegate.h"

namespace {

struct Options {
    int width = 540, height = 960;
    long frames = -1;
    bool firstFrame = false;
    bool demo = false;
};

bool parseSize(const char* text, int& w, int& h) {
    int pw = 0, ph = 0;
    if (!text || std::sscanf(text, "%dx%d", &pw, &ph) != 2 || pw < 64 || ph < 64 || pw > 8192 || ph > 8192)
        return false;
    w = pw;
    h = ph;
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    if (const char* env = std::getenv("COINWICK_WINDOW_SIZE");
        env && *env && !parseSize(env, o.width, o.height)) {
        std::fprintf(stderr, "coinwick_desktop: COINWICK_WINDOW_SIZE must look like 540x960\n");
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--demo") {
            o.demo = true;
        } else if (a == "--size" && i + 1 < argc) {
            if (!parseSize(argv[++i], o.width, o.height))
                return false;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--first-frame") {
            o.firstFrame = true;
        } else if (a == "--seed" && i + 1 < argc) {
            engine::Random::setProcessSeed(std::strtoull(argv[++i], nullptr, 10));
        } else {
            return false;
        }
    }
    return true;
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
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: coinwick_desktop [--size WxH] [--frames N] [--first-frame] [--seed N] [--demo]\n");
        return 2;
    }
    // Frames are drawn in software and put on the window as they are: a GL-backed window surface
    // would only load and set up the GL driver before the first frame shows.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "coinwick_desktop: no display (%s); use coinwick_headless instead\n",
                     SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Coinwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "coinwick_desktop: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    // E-mail, photos and the store page go through the desktop's own services.
    engine::HostBridge::install(std::make_shared<engine::DesktopHostBridge>());
    auto* director = engine::Director::getInstance();
    // A landscape window shows the portrait layout whole and centred, between bars.
    const engine::Size design = WindowFit::designFor(o.width, o.height);
    director->setWinSize(design);
    director->setAnimationInterval(1.0 / 60.0);
    engine::Renderer renderer(int(design.width), int(design.height));
    renderer.attachTo(*director);
    // The app opens on its first screen ("Welcome!"); --demo shows the engine's demo scene instead.
    AppDelegate app(screenCatalogue(), linkAchievements);
    if (o.demo) {
        director->runWithScene(engine::DemoScene::create(design));
    } else if (!app.launch()) {
        std::fprintf(stderr, "coinwick_desktop: the app could not start\n");
    }

    DesktopInput input(design);
    // Text input runs only while a text box is being edited.
    SDL_StopTextInput();
    engine::Keyboard::getInstance().setVisibilityHandler([](bool open) {
        if (open)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        engine::log(open ? "Keyboard: open" : "Keyboard: closed");
    });
    ScreenWatch watch;
    SDL_Surface* frame = renderer.getCanvas().getSurface();
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    const double interval = director->getAnimationInterval();
    long drawn = 0;
    bool running = true;
    while (running) {
        const double start = engine::Clock::monotonicSeconds();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (o.demo)
                        director->stopAnimation();
                    else
                        app.enterBackground();
                    engine::Audio::shared()->pauseAll();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    if (!director->isAnimating()) {
                        if (o.demo)
                            director->startAnimation();
                        else
                            app.enterForeground();
                        engine::Audio::shared()->resumeAll();
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    running = false;
                }
                input.handle(e, 0, 0);
            } else {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window, &ww, &wh);
                input.handle(e, ww, wh);
            }
        }
        if (!running)
            break;
        director->mainLoop();
        if (!o.demo) {
            const auto scene = director->getRunningScene();
            const auto manager = DataManager::getInstance();
            const bool switching = dynamic_cast<engine::TransitionScene*>(scene.get()) != nullptr ||
                                   SceneManager::getIsTransition();
            const bool busy = manager && (!manager->getActionQueueEmpty() ||
                                          manager->getManagerState() == DataManager::kBusy);
            const std::string told =
                watch.frame(scene.get(), switching, busy, SceneManager::getCurrentSceneTitle());
            if (!told.empty())
                engine::logText(told);
        }
        if (director->isAnimating()) {
            if (SDL_Surface* screen = SDL_GetWindowSurface(window)) {
                // The layout at the largest scale that fits the window as it is now, centred.
                const auto at = WindowFit::place(design, screen->w, screen->h);
                SDL_Rect shown{int(at.x), int(at.y), int(std::lround(at.scale * design.width)),
                               int(std::lround(at.scale * design.height))};
                if (shown.w != screen->w || shown.h != screen->h)
                    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
                SDL_BlitScaled(frame, nullptr, screen, &shown);
                SDL_UpdateWindowSurface(window);
            }
            ++drawn;
            if (o.firstFrame && director->getRunningScene() && !SceneManager::isWaitingForPictures()) {
                std::printf("first frame\n");
                std::fflush(stdout);
                break;
            }
        }
        if (o.frames >= 0 && drawn >= o.frames)
            break;
        const double left = interval - (engine::Clock::monotonicSeconds() - start);
        SDL_Delay(left > 0 ? Uint32(left * 1000.0) : (director->isAnimating() ? 0 : 50));
    }

    // A request still running must end before the statics it logs through are destroyed.
    if (!o.demo)
        DataManager::getInstance()->getWorkerLauncher().joinAll();
    renderer.detach();
    director->reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
