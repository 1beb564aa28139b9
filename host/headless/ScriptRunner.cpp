#include "host/headless/ScriptRunner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/widgets/Keyboard.h"
#include "host/common/WindowFit.h"
#include "host/headless/ScreenTexts.h"
#include "shell/SceneManager.h"

namespace {

using Kind = ScriptCommand::Kind;

// A flick: the finger rests where it lands, as before a throw (long enough for a press to be taken as
// a hold: the chores' hand-in takes a ticket only once it is held), then sweeps this quickly.
constexpr double kFlickRestSeconds = 0.5;
constexpr double kFlickSeconds = 0.1;
// A tap is pressed this long, and a person's next move comes no sooner than this after it (buttons
// refuse a second press in the same moment).
constexpr double kTapPressSeconds = 0.1;
constexpr double kTapAfterSeconds = 0.3;

bool requestInFlight() {
    auto manager = DataManager::getInstance();
    return manager->isWorkerBusy() || !manager->getActionQueueEmpty();
}

// The screen is `title` once its switch is over, page turn and all.
bool screenIs(const std::string& title) {
    auto running = engine::Director::getInstance()->getRunningScene();
    return !SceneManager::getIsTransition() && !dynamic_cast<engine::TransitionScene*>(running.get()) &&
           ScreenTexts::read().title() == title;
}

bool textShown(const std::string& text) {
    return ScreenTexts::read().find(text) != nullptr;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// UTF-8 text as a person types it: one character a key press, each its own text-input event, so a
// field that reacts to each change (the birth date's slashes) sees what a keyboard gives it.
std::vector<std::string> keystrokes(const std::string& text) {
    std::vector<std::string> keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at + 1;
        while (end < text.size() && end - at < 4 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        keys.push_back(text.substr(at, end - at));
        at = end;
    }
    return keys;
}

}  // namespace

ScriptRunner::ScriptRunner(const engine::Size& design, const engine::Size& window, float frameSeconds,
                           std::function<bool(const std::string&)> shot)
    : design_(design),
      window_(window),
      dt_(frameSeconds),
      now_(engine::Clock::monotonicSeconds()),
      input_(design),
      shot_(std::move(shot)) {
    // What the app measures with the monotonic clock (a hold, a flick's speed) is engine time here.
    engine::Clock::setMonotonicSource([this] { return now_; });
}

ScriptRunner::~ScriptRunner() {
    engine::Clock::setMonotonicSource(nullptr);
}

void ScriptRunner::frame() {
    const bool busy = requestInFlight();
    now_ += dt_;
    engine::Director::getInstance()->tick(dt_);
    // The worker talks to the service in wall time: let it, rather than racing the engine ahead.
    if (busy)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void ScriptRunner::frames(double seconds) {
    const long n = std::lround(std::ceil(seconds / dt_ - 1e-6));
    for (long i = 0; i < n; ++i) frame();
}

template <class Pred>
bool ScriptRunner::until(Pred met, double timeout) {
    double left = timeout;
    const auto wallEnd =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout + kWallCapSeconds);
    while (!met()) {
        if (std::chrono::steady_clock::now() > wallEnd)
            return false;
        const bool busy = requestInFlight();
        frame();
        if (!busy && (left -= dt_) < -1e-9)
            return false;
    }
    return true;
}

void ScriptRunner::mouse(unsigned type, double x, double y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = int(std::lround(x));
        e.motion.y = int(std::lround(y));
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(std::lround(x));
        e.button.y = int(std::lround(y));
    }
    input_.handle(e, int(window_.width), int(window_.height));
}

void ScriptRunner::key(int sym) {
    for (unsigned type : {unsigned(SDL_KEYDOWN), unsigned(SDL_KEYUP)}) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        input_.handle(e, int(window_.width), int(window_.height));
    }
}

// A person waits for the spinner before touching: a press while the service is answering lands on the
// busy veil, and on a loaded machine an answer can take longer than the script's own pauses.
void ScriptRunner::awaitAnswers() {
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallCapSeconds);
    while (requestInFlight() && std::chrono::steady_clock::now() < wallEnd) frame();
}

void ScriptRunner::touchPath(double x1, double y1, double x2, double y2, double seconds, double rest) {
    awaitAnswers();
    mouse(SDL_MOUSEBUTTONDOWN, x1, y1);
    frame();
    frames(rest);
    const long steps = std::max(1L, std::lround(std::ceil(seconds / dt_ - 1e-6)));
    for (long i = 1; i <= steps; ++i) {
        const double f = double(i) / double(steps);
        mouse(SDL_MOUSEMOTION, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        frame();
    }
    mouse(SDL_MOUSEBUTTONUP, x2, y2);
    frame();
}

void ScriptRunner::tap(double x, double y) {
    awaitAnswers();
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    frame();
    frames(kTapPressSeconds);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    frame();
    frames(kTapAfterSeconds);
}

bool ScriptRunner::fail(const ScriptCommand& cmd, const std::string& what) {
    failure_ = "script line " + std::to_string(cmd.line) + ": " + ScriptCommand::word(cmd.kind) + " " + what +
               "; " + ScreenTexts::read().describe();
    return false;
}

bool ScriptRunner::step(const ScriptCommand& cmd) {
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
        case Kind::Tap:
            tap(n[0], n[1]);
            return true;
        case Kind::Hold:
            awaitAnswers();
            mouse(SDL_MOUSEBUTTONDOWN, n[0], n[1]);
            frames(n[2]);
            mouse(SDL_MOUSEBUTTONUP, n[0], n[1]);
            frame();
            return true;
        case Kind::Drag:
            touchPath(n[0], n[1], n[2], n[3], n[4], 0);
            return true;
        case Kind::Flick:
            touchPath(n[0], n[1], n[2], n[3], kFlickSeconds, kFlickRestSeconds);
            return true;
        case Kind::Type:
            if (!engine::Keyboard::getInstance().isOpen())
                return fail(cmd, quoted(cmd.text) + ": no field is being edited");
            for (const auto& piece : keystrokes(cmd.text)) {
                SDL_Event e;
                std::memset(&e, 0, sizeof e);
                e.type = SDL_TEXTINPUT;
                std::memcpy(e.text.text, piece.data(), piece.size());
                input_.handle(e, int(window_.width), int(window_.height));
            }
            frame();
            return true;
        case Kind::KeyDelete:
            if (!engine::Keyboard::getInstance().isOpen())
                return fail(cmd, "delete: no field is being edited");
            for (double i = 0; i < n[0]; ++i) key(SDLK_BACKSPACE);
            frame();
            return true;
        case Kind::KeyBack:
            key(SDLK_ESCAPE);
            frame();
            return true;
        case Kind::Wait:
            frames(n[0]);
            return true;
        case Kind::UntilScreen:
            return until([&] { return screenIs(cmd.text); }, cmd.timeout) ||
                   fail(cmd, quoted(cmd.text) + ": not shown in time");
        case Kind::UntilText:
            return until([&] { return textShown(cmd.text); }, cmd.timeout) ||
                   fail(cmd, quoted(cmd.text) + ": not shown in time");
        case Kind::UntilGone:
            // A panel that closes once its answer is in: what it answered first, then its slide away.
            awaitAnswers();
            return until([&] { return !textShown(cmd.text); }, cmd.timeout) ||
                   fail(cmd, quoted(cmd.text) + ": still shown");
        case Kind::TapText: {
            // A person waits for the control to show before pressing it.
            if (!until([&] { return textShown(cmd.text); }, ScriptCommand::kDefaultTimeout))
                return fail(cmd, quoted(cmd.text) + ": no such text on screen");
            awaitAnswers();
            const ScreenTexts screen = ScreenTexts::read();
            const auto* text = screen.find(cmd.text);
            if (!text)
                return fail(cmd, quoted(cmd.text) + ": no such text on screen");
            const engine::Vec2 at =
                WindowFit::toWindow(design_, int(window_.width), int(window_.height), text->target);
            tap(at.x, at.y);
            return true;
        }
        case Kind::Shot: {
            std::string name = cmd.text;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
                name += ".png";
            return shot_(name) || fail(cmd, quoted(name) + ": the picture could not be written");
        }
        case Kind::ExpectScreen:
            return screenIs(cmd.text) || fail(cmd, quoted(cmd.text) + ": not the screen shown");
        case Kind::ExpectText:
            return textShown(cmd.text) || fail(cmd, quoted(cmd.text) + ": not on screen");
    }
    return true;
}

bool ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    failure_.clear();
    for (const auto& cmd : commands) {
        if (!step(cmd))
            return false;
    }
    return true;
}
