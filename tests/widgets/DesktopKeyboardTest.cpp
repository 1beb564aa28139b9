#include <gtest/gtest.h>

#include <cstring>

// The desktop host's event translation is part of the host program; the test builds it in.
#include "host/desktop/DesktopInput.cpp"

#include "engine/input/EventListener.h"
#include "engine/scene/NineSlice.h"
#include "engine/widgets/EditBox.h"
#include "support/FrameDriver.h"

namespace {

SDL_Event keyDown(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

struct Ends : engine::EditBoxDelegate {
    int returns = 0;
    void editBoxReturn(engine::EditBox*) override { ++returns; }
};

}  // namespace

TEST(DesktopKeyboard, WindowTextTypesIntoTheBoxBeingEdited) {
    Ends delegate;
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    int backKeys = 0;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { backKeys += k == engine::KeyCode::BACK; };
    driver.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());
    auto box = engine::EditBox::create({300, 60}, engine::NineSlice::create("EditBoxBG.png"));
    box->setDelegate(&delegate);
    scene->addChild(box);
    DesktopInput input({960, 640});

    box->openKeyboard();
    input.handle(text("caf\xC3\xA9"), 960, 640);
    input.handle(keyDown(SDLK_BACKSPACE), 960, 640);  // deletes, is not the back key
    input.handle(text("e!"), 960, 640);
    input.handle(keyDown(SDLK_RETURN), 960, 640);
    EXPECT_EQ(box->getText(), "cafe!");
    EXPECT_EQ(delegate.returns, 1);
    EXPECT_EQ(backKeys, 0);

    // With no box being edited, Backspace is the back key again and text goes nowhere.
    input.handle(text("x"), 960, 640);
    input.handle(keyDown(SDLK_BACKSPACE), 960, 640);
    EXPECT_EQ(backKeys, 1);
    EXPECT_EQ(box->getText(), "cafe!");

    // Escape hides the keyboard.
    box->openKeyboard();
    input.handle(keyDown(SDLK_ESCAPE), 960, 640);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(backKeys, 1);
}
