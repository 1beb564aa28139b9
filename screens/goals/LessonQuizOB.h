#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/Question.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "ui/overlays/panels/StepByStepOB.h"

class MultipleChoice;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The quiz of a lesson: up to five of its questions drawn at random, one page each with the question
// and its shuffled answers. After each answer a dark layer over the whole window says whether it was
// right (picture, sound, text, a short flight of the picture); a touch anywhere moves on, and after
// the last page the panel counts the right answers and calls back. The paging buttons stay hidden,
// so a page is left only through an answer. Closing an open, unfinished quiz is a cancel.
class LessonQuizOB : public StepByStepOB {
  public:
    static constexpr engine::Color3B kThemeColor{83, 126, 52};
    // The chosen answer: a deeper shade of the theme, white letters still readable on it.
    static constexpr engine::Color3B kChosenColor{46, 78, 28};

    static std::shared_ptr<LessonQuizOB> create(const engine::Size& size, Callback callback);
    using StepByStepOB::init;
    virtual bool init(const engine::Size& size, Callback callback);

    // A new draw from `questions` (as many as there are, up to five), on its first page.
    void setQuiz(const std::vector<Question>& questions);
    void clearQuiz();
    int getScore() const { return score_; }
    // The number of questions drawn, which is the number of pages.
    int getNumQuestions() const { return static_cast<int>(questions_.size()); }
    void scoreQuiz();
    // The correct answer of the question with this id as the choice buttons show it; "" for no such
    // question.
    std::string getAnswerForQID(const std::string& id) const;
    bool checkAnswerForQID(const std::string& id, const std::string& answer) const;
    void submitAnswer(engine::Node* sender);
    bool getIsCancelled() const { return cancelled_; }
    bool getIsFinished() const { return finished_; }

    void update(float dt) override;
    void addEvents() override;
    // Taken only while the feedback shows: it hides it and moves on.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Its touches turn the quiz's pages; its top strip closes nothing.
    bool takesTopStripTap() const override { return false; }
    void slideIn() override;
    // The choice widgets' callback: records the answer and shows the feedback.
    void nextStep(engine::Node* sender) override;
    // A choice answered: its answer is kept and the feedback shown.
    void answerChosen(MultipleChoice* choice);
    void prevStep(engine::Node* sender) override;
    void endCallback(engine::Node* sender) override;

    const std::vector<Question>& getQuestions() const { return questions_; }
    const std::vector<std::shared_ptr<MultipleChoice>>& getChoices() const { return choices_; }
    engine::Node* getFeedbackLayer() const { return feedback_.get(); }
    engine::Sprite* getFeedbackPicture() const { return feedbackPicture_.get(); }
    engine::Label* getFeedbackText() const { return feedbackText_.get(); }
    // The sheet the feedback's picture and words stand on, so they never print across the answers.
    engine::Node* getFeedbackCard() const { return feedbackCard_.get(); }

  private:
    void showFeedback(bool right, const std::string& correct);
    MultipleChoice* currentChoice() const;

    Callback callback_;
    bool finished_ = false;
    bool cancelled_ = false;
    int score_ = 0;
    std::vector<Question> questions_;
    std::vector<std::shared_ptr<MultipleChoice>> choices_;
    std::shared_ptr<engine::Node> feedback_;
    std::shared_ptr<engine::Sprite> feedbackPicture_;
    std::shared_ptr<engine::Label> feedbackText_;
    std::shared_ptr<engine::Node> feedbackCard_;
    float restScale_ = 1.f;
    engine::Vec2 restPosition_;
};
