#pragma once
#include <functional>
#include <memory>

#include "engine/base/Color.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;
class LessonData;

namespace engine {
class Label;
}

// The panel between a lesson's video and its quiz: the lesson's category as the header, its quiz
// prompt and "I'm ready!", which starts the quiz. Closed any other way while open, it reports a cancel.
class LessonIntroOB : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<LessonIntroOB> create(const engine::Size& size, Callback callback);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, Callback callback);
    virtual bool getIsCancelled() const { return cancelled_; }

    // Fills the panel for the lesson and clears both flags; a null lesson changes nothing.
    void setLesson(const std::shared_ptr<LessonData>& lesson);
    void startQuizCallback(engine::Node* sender);
    void slideIn() override;

    bool getIsStarted() const { return started_; }
    engine::Label* getPromptLabel() const { return prompt_.get(); }
    GenericButton* getReadyButton() const { return button_.get(); }

  private:
    void placeButton();

    Callback callback_;
    bool started_ = false;
    bool cancelled_ = false;
    std::shared_ptr<LessonData> lesson_;
    std::shared_ptr<engine::Label> prompt_;
    std::shared_ptr<GenericButton> button_;
};
