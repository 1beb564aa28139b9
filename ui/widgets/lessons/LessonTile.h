#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "ui/widgets/touch/PassingListener.h"

class PlayerLessonData;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// What the lesson and category tiles share: the tap (a one-by-one listener that does not swallow, so
// a drag that starts on a tile still scrolls the row under it; a touch during which the row carried
// the tile away is a scroll, not a tap), the category key that picks their art, and the pass mark of a
// lesson result. The tile's origin is its centre; its area is its content
// size centred on its position.
class LessonTile : public engine::Node {
  public:
    // What a tap does; each kind of tile hands it its own typed callback with itself.
    using Tap = std::function<void()>;

    static constexpr const char* kSheet = "LessonsSpriteSheet.plist";
    static constexpr const char* kCheckMark = "GreenCheckMark.png";

    // The art key of a category name: spaces and full stops removed, then one of the six keys, else
    // "Currency".
    static std::string categoryKey(const std::string& category);
    // A result passes with at least 80 % of the quiz's five questions right.
    static bool isCompleted(const PlayerLessonData& result);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onEnter() override;

    engine::Label* getCountLabel() const { return countLabel_.get(); }
    engine::Sprite* getCheckMark() const { return checkMark_.get(); }
    // The tile's area in its parent's space.
    engine::Rect getTouchRect() const;

  protected:
    bool initTile(const engine::Size& size, Tap tap);
    void addEvents();
    // The check mark scaled to `height`, its centre at `fraction` of `around`'s box, hidden.
    void makeCheckMark(const engine::Node& around, float height, float fraction, int zOrder);

    Tap tap_;
    std::shared_ptr<engine::Label> countLabel_;
    std::shared_ptr<engine::Sprite> checkMark_;

  private:
    bool inArea(const engine::Touch& touch) const;

    PassingListener listener_;
    engine::Vec2 placeAtBegan_;  // the tile's window position when the touch began
};
