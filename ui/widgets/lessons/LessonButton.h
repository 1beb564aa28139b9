#pragma once
#include <memory>
#include <string>

#include "ui/widgets/lessons/LessonTile.h"

class LessonData;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The tile of one lesson: a frame tinted in the lesson's colour with its category's icon, the lesson's
// name above it and, below it, the player's last score ("3/5 Correct") or, before any result, the
// length of the lesson's video ("2.5 minutes"). The green check shows once the lesson is passed.
// The lesson is a record of the data manager's model; the tile only reads it.
class LessonButton : public LessonTile {
  public:
    // Receives the tile tapped.
    using Callback = std::function<void(LessonButton*)>;
    static std::shared_ptr<LessonButton> create(const std::shared_ptr<LessonData>& lesson,
                                                const engine::Size& size, Callback callback);
    using Node::init;
    virtual bool init(const std::shared_ptr<LessonData>& lesson, const engine::Size& size, Callback callback);
    // Reads the player's result and the video again.
    virtual void updateButton();

    const std::shared_ptr<LessonData>& getLessonData() const { return lesson_; }
    engine::Label* getNameLabel() const { return nameLabel_.get(); }
    // The count text for the lesson as the model holds it now; empty without a result and a video.
    std::string countText() const;

  private:
    std::shared_ptr<LessonData> lesson_;
    std::shared_ptr<engine::Sprite> border_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> icon_;
    std::shared_ptr<engine::Label> nameLabel_;
};
