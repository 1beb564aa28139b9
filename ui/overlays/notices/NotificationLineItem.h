#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// One row of the notification list: the sentence and a trash can. A press in the row's left 30 % or
// its right quarter calls the trash callback with the row; the middle does nothing. A row scrolled out
// of its list's window takes no touch, so a row hidden under the header cannot be dismissed unseen.
// The row's origin is its centre.
class NotificationLineItem : public engine::Node {
  public:
    // Receives the row itself.
    using Callback = std::function<void(NotificationLineItem*)>;

    static std::shared_ptr<NotificationLineItem> create(const std::string& line, const std::string& id,
                                                        const std::string& type, const engine::Size& size,
                                                        Callback trashCallback);
    virtual bool init(const std::string& line, const std::string& id, const std::string& type,
                      const engine::Size& size, Callback trashCallback);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onEnter() override;

    std::string getLine() const { return line_; }
    std::string getNotificationID() const { return id_; }
    std::string getNotificationType() const { return type_; }
    // The text slides right by the row's width while fading (0.5 s); the row then leaves its parent.
    void runTrashAnimation();
    // The same after `seconds`, the slide and fade stretched over seconds + 0.5 s.
    void runTrashAnimationWithDelay(float seconds);
    void trashCanCallback(engine::Node* sender);
    void scaleUpCallback(float dt);
    void scaleBackCallback(float dt);

    engine::Label* getTextLabel() const { return textLabel_.get(); }
    engine::Sprite* getTrashCan() const { return trashCan_.get(); }

  private:
    void addEvents();

    std::string id_;
    std::string type_;
    bool enlarged_ = false;
    std::string line_;
    Callback trashCallback_;
    std::shared_ptr<engine::Label> textLabel_;
    std::shared_ptr<engine::Sprite> trashCan_;
    SwallowingListener listener_;
};
