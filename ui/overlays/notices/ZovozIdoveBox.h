#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/BackKeyCloser.h"
#include "ui/widgets/touch/SwallowingListener.h"

class MessageData;

namespace engine {
class Event;
class Label;
class Menu;
class Sprite;
class Touch;
}  // namespace engine

// The account owner's message: a box that grows out of the message button with a header picture, the
// text and a link button. It remembers per account (the user id + "ZovozIdoveID") which message it
// has shown, so the screen can make the button glow only while a message is unread. The box's
// position is its visual centre.
//
// While shown or growing and shrinking it swallows touches on its background (a tap on the header
// sends it back home, as the back key does); while closed it takes nothing.
class ZovozIdoveBox : public engine::Node {
  public:
    static std::shared_ptr<ZovozIdoveBox> create(const engine::Size& size);
    virtual bool init(const engine::Size& size);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void showQC(const engine::Vec2& target);
    void hideQC(const engine::Vec2& target);
    bool getIsShown() const { return shown_; }
    bool getHasSeen() const { return hasSeen_; }
    bool getIsMessage() const { return isMessage_; }
    bool getIsAnimating() const { return animating_; }
    void learnMoreCallback(engine::Node* sender);
    void setShown(float dt);
    void setHidden(float dt);
    void setAllChildrenVisible(float dt);
    void setAllChildrenHidden(float dt);
    void addGlowEffect(engine::Node* node, const engine::Color3B& colour, const engine::Size& size);
    void onEnter() override;

    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Label* getTextLabel() const { return textLabel_.get(); }
    engine::Menu* getLinkMenu() const { return linkMenu_.get(); }
    const engine::Vec2& getHomePoint() const { return homePoint_; }
    const engine::Vec2& getShownPoint() const { return shownPoint_; }
    float getSlideTime() const { return slideTime_; }

    static std::string seenKeyFor(const std::string& userId) { return userId + "ZovozIdoveID"; }
    static constexpr const char* kSheet = "ZovozIdoveSS.plist";

  private:
    void addEvents();
    bool linkShown() const { return !link_.empty() && link_ != " "; }
    std::string seenKey() const;

    float slideTime_ = 0.25f;
    std::shared_ptr<MessageData> message_;
    bool isMessage_ = true;
    bool animating_ = false;
    bool shown_ = false;
    bool hasSeen_ = false;
    engine::Vec2 shownPoint_;
    engine::Vec2 homePoint_;
    std::string text_;
    std::string link_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Label> textLabel_;
    std::shared_ptr<engine::Menu> linkMenu_;
    SwallowingListener listener_;
    BackKeyCloser backKey_;
};
