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

// The back key, pressed and released as a person does: with a box being edited it hides the keyboard
// and nothing else (the screen hears neither its press nor its release, and the text stays); without
// one it is the back key.
TEST(DesktopKeyboard, TheBackKeyWhileEditingOnlyHidesTheKeyboard) {
    const struct {
        bool editing;
        SDL_Keycode sym;
        bool openAfter;
        int backs;  // presses and releases the screen hears
        const char* text;
    } cases[] = {
        {true, SDLK_ESCAPE, false, 0, "Maya"},     {true, SDLK_AC_BACK, false, 0, "Maya"},
        {true, SDLK_BACKSPACE, true, 0, "May"},    {true, SDLK_RETURN, false, 0, "Maya"},
        {false, SDLK_ESCAPE, false, 2, "Maya"},    {false, SDLK_AC_BACK, false, 2, "Maya"},
        {false, SDLK_BACKSPACE, false, 2, "Maya"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editing ? "editing, " : "not editing, ") + SDL_GetKeyName(c.sym));
        testkit::FrameDriver driver;
        auto scene = driver.runEmptyScene();
        int backs = 0;
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { backs += k == engine::KeyCode::BACK; };
        keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { backs += k == engine::KeyCode::BACK; };
        driver.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());
        auto box = engine::EditBox::create({300, 60}, engine::NineSlice::create("EditBoxBG.png"));
        box->setText("Maya");
        scene->addChild(box);
        if (c.editing)
            box->openKeyboard();
        DesktopInput input({960, 640});

        SDL_Event e = keyDown(c.sym);
        input.handle(e, 960, 640);
        e.type = SDL_KEYUP;
        input.handle(e, 960, 640);
        EXPECT_EQ(box->isEditing(), c.openAfter);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(box->getText(), c.text);
        box->closeKeyboard();
    }
}
