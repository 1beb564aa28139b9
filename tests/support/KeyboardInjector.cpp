/*
 * Passes each call straight to the engine's shared Keyboard instance; the injector keeps no state,
 * so separate injectors act on the same keyboard.
 */
#include "support/KeyboardInjector.h"

#include "engine/widgets/Keyboard.h"

namespace testkit {

void KeyboardInjector::type(const std::string& utf8) {
    engine::Keyboard::getInstance().insertText(utf8);
}

void KeyboardInjector::backspace(int times) {
    // A count of zero or less deletes nothing.
    for (int i = 0; i < times; ++i) engine::Keyboard::getInstance().deleteBackward();
}

void KeyboardInjector::pressReturn() {
    engine::Keyboard::getInstance().pressReturn();
}
void KeyboardInjector::close() {
    engine::Keyboard::getInstance().close();
}
bool KeyboardInjector::isOpen() const {
    return engine::Keyboard::getInstance().isOpen();
}

}  // namespace testkit
