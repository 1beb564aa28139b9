#pragma once
#include <string>

namespace testkit {

// Types into whatever the engine's keyboard is attached to, as the host's text input would.
class KeyboardInjector {
  public:
    void type(const std::string& utf8);
    // The delete key, `times` times.
    void backspace(int times = 1);
    void pressReturn();
    // The keyboard goes away (the host hides it).
    void close();
    bool isOpen() const;
};

}  // namespace testkit
