#include "host/desktop/DesktopInput.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/widgets/Keyboard.h"
#include "host/common/WindowFit.h"

namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

engine::Vec2 DesktopInput::toScene(int x, int y, int ww, int wh) const {
    if (ww <= 0 || wh <= 0)
        return {float(x), design_.height - float(y)};
    // The layout shows centred at the largest scale that fits the window (bars beside a landscape one).
    return WindowFit::toDesign(design_, ww, wh, float(x), float(y));
}

void DesktopInput::handle(const SDL_Event& e, int ww, int wh) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || pressed_)
                return;
            pressed_ = true;
            last_ = toScene(e.button.x, e.button.y, ww, wh);
            dispatcher().handleTouchesBegan({{0, last_}});
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_)
                return;
            last_ = toScene(e.motion.x, e.motion.y, ww, wh);
            dispatcher().handleTouchesMoved({{0, last_}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !pressed_)
                return;
            pressed_ = false;
            last_ = toScene(e.button.x, e.button.y, ww, wh);
            dispatcher().handleTouchesEnded({{0, last_}});
            break;
        case SDL_WINDOWEVENT:
            // A press that leaves with the pointer (focus lost) must not stay down for ever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed_) {
                pressed_ = false;
                dispatcher().handleTouchesCancelled({{0, last_}});
            }
            break;
        case SDL_TEXTINPUT:
            engine::Keyboard::getInstance().insertText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key pressed into the keyboard is the keyboard's until it is released: Escape hides
            // the keyboard on its way down, and its way up must not reach the screen as a back press.
            if (e.type == SDL_KEYUP && keyboardKeys_.erase(e.key.keysym.sym))
                return;
            // While a text box is being edited the keys edit it; Escape hides the keyboard.
            if (engine::Keyboard::getInstance().isOpen()) {
                if (e.type != SDL_KEYDOWN)
                    return;
                keyboardKeys_.insert(e.key.keysym.sym);
                auto& keyboard = engine::Keyboard::getInstance();
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        keyboard.deleteBackward();
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        keyboard.pressReturn();
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        keyboard.close();
                        break;
                    default:
                        break;
                }
                return;
            }
            if (e.key.repeat)
                return;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK) {
                dispatcher().handleKey(engine::KeyCode::BACK, e.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
    }
}
