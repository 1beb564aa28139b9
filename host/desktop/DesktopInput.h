#pragma once
#include <SDL.h>

#include <set>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// Turns SDL mouse and key events into the engine's touches and back key: the left button is touch 0
// (began, moved while held, ended), Escape and Backspace are the back key. Window pixels are mapped
// onto the design size, y up, where the layout shows in the window (WindowFit). While the engine's keyboard
// is open (a text box is being edited), the window's text input types into it, Backspace deletes, Return is
// the return key and Escape hides the keyboard and does nothing else (its release is not a back press).
class DesktopInput {
  public:
    explicit DesktopInput(const engine::Size& design) : design_(design) {}

    void handle(const SDL_Event& e, int windowWidth, int windowHeight);
    bool isPressed() const { return pressed_; }

  private:
    engine::Vec2 toScene(int x, int y, int ww, int wh) const;

    engine::Size design_;
    bool pressed_ = false;
    engine::Vec2 last_;
    std::set<SDL_Keycode> keyboardKeys_;  // pressed while a text box was being edited, not yet released
};
