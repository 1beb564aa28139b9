#pragma once
#include <memory>
#include <string>

#include "ui/widgets/lessons/CategoryData.h"
#include "ui/widgets/lessons/LessonTile.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The tile of one lesson category: its picture, its name at the top and at the bottom how many of its
// lessons there are or how many the player has passed ("1 Lesson", "Coming Soon!", "2/3 Completed").
// The green check shows once every lesson of the category is passed and stays from then on.
class LessonCategoryButton : public LessonTile {
  public:
    // Receives the tile tapped.
    using Callback = std::function<void(LessonCategoryButton*)>;
    static std::shared_ptr<LessonCategoryButton> create(const CategoryData& category,
                                                        const engine::Size& size, Callback callback);
    using Node::init;
    virtual bool init(const CategoryData& category, const engine::Size& size, Callback callback);
    // Counts the category's lessons and passed results in the model again.
    virtual void updateButton();

    // The category as the model holds it now: its lessons and the player's passed results.
    static CategoryData categoryDataFor(const std::string& name);

    CategoryData getCategoryData() const { return category_; }
    engine::Label* getNameLabel() const { return nameLabel_.get(); }
    engine::Sprite* getPicture() const { return picture_.get(); }

  private:
    CategoryData category_;
    std::shared_ptr<engine::Sprite> picture_;
    std::shared_ptr<engine::Label> nameLabel_;
};
