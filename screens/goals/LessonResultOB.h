#pragma once
#include <functional>
#include <memory>

#include "screens/goals/LessonResult.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The panel after a quiz: a bar filled to the share of right answers with a mark at the pass mark
// (gone once passed), what the score earned, and the achievement's picture. "Done", or a tap on the
// top strip, calls back; the panel does not close itself, the screen closes it once the score is saved
// (with the plain OverlayBox::slideIn).
class LessonResultOB : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr int kPassScore = 4;

    static std::shared_ptr<LessonResultOB> create(const engine::Size& size, Callback callback);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, Callback callback);

    void setResult(const LessonResult& result, bool redraw);
    void updateResult();
    // The sentence under the bar: the score, and the achievement it earns or misses when the lesson has one.
    static std::string resultText(const LessonResult& result);
    void doneWithResult(engine::Node* sender);
    // Calls back exactly as "Done" does, and leaves the panel open.
    void slideIn() override;

    const LessonResult& getResult() const { return result_; }
    engine::ProgressTimer* getBar() const { return bar_.get(); }
    engine::Sprite* getMark() const { return mark_.get(); }
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getTextLabel() const { return text_.get(); }
    engine::Sprite* getPicture() const { return picture_.get(); }
    GenericButton* getDoneButton() const { return done_.get(); }

  private:
    Callback callback_;
    LessonResult result_;
    std::shared_ptr<engine::ProgressTimer> bar_;
    std::shared_ptr<engine::Sprite> mark_;
    std::shared_ptr<engine::Label> title_;
    std::shared_ptr<engine::Label> text_;
    std::shared_ptr<engine::Sprite> picture_;
    std::shared_ptr<GenericButton> done_;
};
