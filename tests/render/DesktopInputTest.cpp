/*
 * Feeds hand-made SDL mouse and key events to the desktop host's DesktopInput and checks what
 * reaches the listeners of a running scene. The callbacks append short texts to one shared list,
 * so the single comparison at the end covers the content, the order and the absence of extra
 * events. The listeners have to be registered before the first event is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The desktop host's event translation is part of the host program, not of a library; the test
// builds it in.
#include "host/desktop/DesktopInput.cpp"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "support/FrameDriver.h"

namespace {

// SDL_Event is a union, so only the member that belongs to the type is filled; button presses and
// releases share the second branch. The other fields stay zero.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

}  // namespace

TEST(DesktopInput, MouseIsTouchZeroAndEscapeOrBackspaceIsTheBackKey) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    auto& dispatcher = driver.director().getEventDispatcher();
    std::vector<std::string> seen;
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("began " + std::to_string(t->getId()) + " " + std::to_string(int(t->getLocation().x)) +
                       "," + std::to_string(int(t->getLocation().y)));
        return true;
    };
    touches->onTouchMoved = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("moved " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
    };
    touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("ended " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touches, scene.get());
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        seen.push_back("released " + std::to_string(int(k)));
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, scene.get());

    // A window shown at half the design size: window pixels map onto design points, y up.
    DesktopInput input(engine::Size(540, 960));
    input.handle(mouse(SDL_MOUSEMOTION, 10, 10), 270, 480);  // no button held: nothing
    // Twice the window pixel gives the design point, with y counted from the bottom: (100, 400)
    // becomes x 200 and y 960 - 800 = 160.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 400), 270, 480);
    input.handle(mouse(SDL_MOUSEMOTION, 110, 390), 270, 480);
    // A right press while the left button is held must add nothing, and the left touch still ends
    // normally.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT), 270, 480);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 120, 380), 270, 480);
    // Only releases are recorded, so the key-down adds no entry. Escape and Backspace both arrive
    // as code 6, and the letter a gives nothing.
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), 270, 480);
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE), 270, 480);
    input.handle(key(SDL_KEYUP, SDLK_BACKSPACE), 270, 480);
    input.handle(key(SDL_KEYUP, SDLK_a), 270, 480);
    const std::vector<std::string> want = {"began 0 200,160", "moved 220,180", "ended 240,200", "released 6",
                                           "released 6"};
    EXPECT_EQ(seen, want);
}
