#pragma once
#include <vector>

namespace engine {

class Node;
class Touch;

// Key codes of the host. The back key is the platform's code 6.
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    BACKSPACE = 7,
    TAB = 8,
    ENTER = 9,
    SPACE = 10,
    LEFT = 11,
    RIGHT = 12,
    UP = 13,
    DOWN = 14,
    MENU = 15,
};

class Event {
  public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // No listener after the current one receives the event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for a fixed-priority listener).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), code_(code), touches_(std::move(touches)) {}
    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
