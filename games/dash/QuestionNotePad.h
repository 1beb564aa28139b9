#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class NotePadAnswer;
namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Touch;
}  // namespace engine

// The toll stop's notepad: swoops up from below the window with a question and its answer rows
// A to D (mode 0), or with a prompt and one or two choice rows (modes 1 to 3). A release on a row is
// a pick, reported to the owner; in mode 0 every row then flips to its mark, and once the marks
// show after a right pick any touch calls the triggered exit. Engine thread only.
class QuestionNotePad : public engine::Node {
  public:
    // Receives the note pad itself.
    using Callback = std::function<void(QuestionNotePad* pad)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kBackground = "DDInfoBG.png";
    static constexpr float kSwoopSeconds = 0.5f;
    static constexpr double kTouchDebounceSeconds = 0.1;
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr int kSwoopTag = 41;

    static std::shared_ptr<QuestionNotePad> create();
    bool init() override;

    // texts[0] is the question or prompt, texts[1...] the rows; the row numbered correctIndex is the
    // right one (for prompts: choice one).
    void setQuestion(int mode, Callback callback, int correctIndex, const std::vector<std::string>& texts);
    void setTriggeredExit(Callback callback) { triggeredExit_ = std::move(callback); }
    void swoopUp(float dt = 0);
    void swoopDown(float dt = 0);
    void revealCorrectAnswer(float dt = 0);
    bool answeredCorrect() const { return answeredCorrectly_; }
    bool didPickChoiceOne() const { return pickedChoiceOne_; }
    void answersRevealed(float dt);

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    // The row pictures of a mode, in row order (any mode above 2 is the out-of-tries prompt).
    static const std::vector<std::string>& rowPictures(int mode);

    int getMode() const { return mode_; }
    bool getAnswersRevealed() const { return answersRevealed_; }
    const engine::Size& getPadSize() const { return padSize_; }
    // Where the pad stands once swooped up (its middle's height): the whole pad above the window's
    // bottom edge, with a margin.
    float restingY() const;
    engine::Label* getQuestionLabel() const { return questionLabel_.get(); }
    const std::vector<std::shared_ptr<NotePadAnswer>>& getRows() const { return rows_; }
    // The row's hit box in window points.
    engine::Rect hitBoxOf(const NotePadAnswer& row) const;

  private:
    void highlightAt(const engine::Vec2& location);

    int mode_ = 0;
    float swoopDuration_ = kSwoopSeconds;
    double lastTouchBegan_ = 0;
    Callback answerCallback_;
    Callback triggeredExit_;
    engine::Size padSize_;
    std::shared_ptr<engine::Label> questionLabel_;
    std::vector<std::shared_ptr<NotePadAnswer>> rows_;
    bool answeredCorrectly_ = false;
    bool answersRevealed_ = false;
    bool pickedChoiceOne_ = false;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
