#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/VideoPlayer.h"
#include "screens/goals/LessonResult.h"
#include "shell/frame/StyleNode.h"
#include "ui/widgets/lessons/CategoryData.h"

class ColorLabeledButton;
class GenericButton;
class LessonButton;
class LessonCategoryButton;
class LessonData;
class LessonIntroOB;
class LessonQuizOB;
class LessonResultOB;
class LessonVideoData;
class PlayerLessonData;

namespace engine {
class Label;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

// The rows of the lessons screen: the upper one holds the first three categories or the "Beginner"
// lessons, the lower one the other three categories or the "Advanced" lessons.
enum ScrollViewPosition : int { SVP_UPPER = 0, SVP_LOWER = 1 };

// The child's lessons: six category tiles in two rows; a category's lessons in two scrolling rows by
// difficulty (a category of one lesson goes straight to it); a lesson's video on a chalkboard, and once
// it has played to its end, "Take the Quiz!": the intro, the quiz and the result panels. "Done" on the
// result saves the score, and the saved score refreshes the lesson's and the category's tiles.
//
// The lessons, videos, results and achievements are the data manager's model, loaded before the screen
// opens; the screen keeps the current lesson and reads the rest by id, never changing any of it.
class LessonsScene : public StyleNode {
  public:
    static constexpr engine::Color3B kColor{83, 126, 52};
    static constexpr int kCategoryTag = 757;
    static constexpr int kLessonTag = 747;
    static constexpr int kSelectorTag = 787;
    static constexpr const char* kSheet = "LessonsSpriteSheet.plist";

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<LessonsScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    virtual void categoryButtonCallback(LessonCategoryButton* tile);
    virtual void lessonButtonCallback(LessonButton* tile);

    void updateCategories();
    CategoryData getCategoryDataForCategory(const std::string& name) const;
    void updateLessons();
    std::vector<std::shared_ptr<LessonData>> getLessonsForCategoryAndDifficulty(
        const std::string& category, const std::string& difficulty) const;

    void openCategorySelector(engine::Node* sender);
    void openLessonSelector(engine::Node* sender);
    void setCategoryEnabled(bool on);
    void setSelectorsEnabled(bool on);
    void setVideoPlayerEnabled(bool on);
    void videoEventCallback(engine::Node* sender, engine::VideoPlayer::EventType event);
    void takeQuizCallback(engine::Node* sender);
    void startQuiz(engine::Node* sender);
    void endQuiz(engine::Node* sender);
    // What the result panel shows after a quiz of `lesson` (null: none chosen): its category, and the
    // name and picture of the achievement it earns when the model holds one.
    static LessonResult resultFor(const LessonData* lesson, int score, int questionCount);
    void dismissQuizResults(engine::Node* sender);

    std::shared_ptr<LessonData> getLessonForLID(const std::string& id) const;
    std::shared_ptr<LessonVideoData> getVideoForVID(const std::string& id) const;
    std::shared_ptr<PlayerLessonData> getPlayerLessonForLID(const std::string& id) const;

    // What a lesson tile does, keeping the current lesson and its drawn quiz.
    void openLesson();
    void selectCategory(const std::string& name) { selectedCategory_ = name; }
    void selectLesson(const std::string& id);
    void setLessonQuizEnabled(bool on);

    // --- What tests reach ----------------------------------------------------------------------------
    const std::vector<std::shared_ptr<LessonCategoryButton>>& getCategoryTiles(ScrollViewPosition row) const {
        return row == SVP_UPPER ? upperCategoryTiles_ : lowerCategoryTiles_;
    }
    const std::vector<std::shared_ptr<LessonButton>>& getLessonTiles(ScrollViewPosition row) const {
        return row == SVP_UPPER ? beginnerTiles_ : advancedTiles_;
    }
    engine::Node* getCategoryRow(ScrollViewPosition row) const {
        return row == SVP_UPPER ? upperCategoryRow_.get() : lowerCategoryRow_.get();
    }
    engine::ScrollView* getLessonRow(ScrollViewPosition row) const {
        return row == SVP_UPPER ? beginnerRow_.get() : advancedRow_.get();
    }
    engine::Sprite* getLessonBar(ScrollViewPosition row) const {
        return row == SVP_UPPER ? beginnerBar_.get() : advancedBar_.get();
    }
    engine::Label* getDifficultyLabel(ScrollViewPosition row) const {
        return row == SVP_UPPER ? beginnerLabel_.get() : advancedLabel_.get();
    }
    const std::string& getSelectedCategory() const { return selectedCategory_; }
    const std::shared_ptr<LessonData>& getCurrentLesson() const { return currentLesson_; }
    engine::VideoPlayer* getVideoPlayer() const { return videoPlayer_.get(); }
    engine::Sprite* getChalkboard() const { return chalkboard_.get(); }
    GenericButton* getQuizButton() const { return quizButton_.get(); }
    ColorLabeledButton* getBackToCategories() const { return backToCategories_.get(); }
    ColorLabeledButton* getBackToLessons() const { return backToLessons_.get(); }
    LessonIntroOB* getIntroBox() const { return introBox_.get(); }
    LessonQuizOB* getQuizBox() const { return quizBox_.get(); }
    LessonResultOB* getResultBox() const { return resultBox_.get(); }
    bool getSavePending() const { return savePending_; }

  private:
    struct LessonRow {
        std::shared_ptr<engine::ScrollView> view;
        std::shared_ptr<engine::Sprite> bar;
        std::shared_ptr<engine::Label> label;
    };
    std::shared_ptr<engine::Node> createCategoryScroller(const std::vector<CategoryData>& categories,
                                                         ScrollViewPosition position);
    std::shared_ptr<LessonCategoryButton> createCategoryButton(const CategoryData& category,
                                                               const engine::Size& size);
    LessonRow createLessonScroller(const std::vector<std::shared_ptr<LessonData>>& lessons,
                                   ScrollViewPosition position);
    std::shared_ptr<LessonButton> createLessonButton(const std::shared_ptr<LessonData>& lesson,
                                                     const engine::Size& size);
    std::shared_ptr<ColorLabeledButton> createBackButton(void (LessonsScene::*action)(engine::Node*));
    void removeLessonRows();
    void closePanels();
    // The current lesson's video on a new player; false when it has none the player can play.
    bool startVideo();
    static float rowY(ScrollViewPosition position);

    std::shared_ptr<engine::Node> upperCategoryRow_;
    std::shared_ptr<engine::Node> lowerCategoryRow_;
    std::vector<std::shared_ptr<LessonCategoryButton>> upperCategoryTiles_;
    std::vector<std::shared_ptr<LessonCategoryButton>> lowerCategoryTiles_;
    std::string selectedCategory_;

    std::shared_ptr<engine::ScrollView> beginnerRow_;
    std::shared_ptr<engine::ScrollView> advancedRow_;
    std::vector<std::shared_ptr<LessonButton>> beginnerTiles_;
    std::vector<std::shared_ptr<LessonButton>> advancedTiles_;
    std::shared_ptr<engine::Sprite> beginnerBar_;
    std::shared_ptr<engine::Sprite> advancedBar_;
    std::shared_ptr<engine::Label> beginnerLabel_;
    std::shared_ptr<engine::Label> advancedLabel_;

    std::shared_ptr<ColorLabeledButton> backToCategories_;
    std::shared_ptr<ColorLabeledButton> backToLessons_;
    std::shared_ptr<GenericButton> quizButton_;
    std::shared_ptr<engine::VideoPlayer> videoPlayer_;
    std::shared_ptr<engine::Sprite> chalkboard_;

    std::shared_ptr<LessonIntroOB> introBox_;
    std::shared_ptr<LessonQuizOB> quizBox_;
    std::shared_ptr<LessonResultOB> resultBox_;

    std::shared_ptr<LessonData> currentLesson_;
    bool savePending_ = false;
};
