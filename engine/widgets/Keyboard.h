#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {

class EventListenerTouchOneByOne;

// What the keyboard types into: an edit box or a text field while it is being edited.
class KeyboardTarget {
  public:
    virtual ~KeyboardTarget() = default;
    virtual void keyboardInsertText(const std::string& utf8) = 0;
    virtual void keyboardDeleteBackward() = 0;
    // The keyboard's return key.
    virtual void keyboardReturn() = 0;
    // The keyboard goes away (a touch elsewhere, the host hides it): editing ends.
    virtual void keyboardClosed() = 0;
    // Whether a window point is on the target (a touch there does not close the keyboard).
    virtual bool keyboardOwnsPoint(const Vec2& worldPoint) const = 0;
};

// The one on-screen keyboard. A target attaches to it to start editing and detaches when done; the
// host feeds it typed text, the delete key and the return key (the desktop host from the window's
// text input, tests from testkit::KeyboardInjector). While a target is attached, a touch that begins
// anywhere off the target closes the keyboard first (the touch then goes on as usual). Engine thread
// only.
class Keyboard {
  public:
    static Keyboard& getInstance();

    // Makes `target` the one typed into; a previous target is closed first.
    void attach(KeyboardTarget* target);
    // Lets go of `target` if it is the current one (it is not told).
    void detach(KeyboardTarget* target);
    KeyboardTarget* getTarget() const { return target_; }
    bool isOpen() const { return target_ != nullptr; }

    // --- Host entry points ----------------------------------------------------------------------
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();
    // Hides the keyboard: the target's editing ends.
    void close();

    // Told when the keyboard opens and closes (the desktop host starts and stops text input).
    void setVisibilityHandler(std::function<void(bool open)> handler) { visibility_ = std::move(handler); }

  private:
    Keyboard() = default;
    void watchTouches(bool on);

    KeyboardTarget* target_ = nullptr;
    std::function<void(bool)> visibility_;
    std::shared_ptr<EventListenerTouchOneByOne> outsideTouch_;
};

}  // namespace engine
