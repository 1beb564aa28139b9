#include "host/desktop/DesktopInput.h"

#include "engine/base/Log.h"

engine::Vec2 DesktopInput::toScene(int x, int y, int ww, int wh) const {
    float sx = ww > 0 ? design_.width / float(ww) : 1.f;
    float sy = wh > 0 ? design_.height / float(wh) : 1.f;
    return {float(x) * sx, design_.height - float(y) * sy};
}

void DesktopInput::handle(const SDL_Event& e, int ww, int wh) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || pressed_) return;
            pressed_ = true;
            (void)toScene(e.button.x, e.button.y, ww, wh);
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_) return;
            (void)toScene(e.motion.x, e.motion.y, ww, wh);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !pressed_) return;
            pressed_ = false;
            (void)toScene(e.button.x, e.button.y, ww, wh);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_BACKSPACE) {
                engine::log("Back key");
            }
            break;
        default:
            break;
    }
}
