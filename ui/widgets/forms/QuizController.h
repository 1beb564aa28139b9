#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "ui/widgets/forms/QuizItem.h"

class GenericButton;
class LabeledEditBox;
class MultipleChoice;

// Steps through quiz items one at a time above a "Submit!" button: a multiple choice for choice
// items, a text entry for written ones (each made once and reused), storing each answer on submit
// and calling back when the last item is answered. The controller is the design box, centred on
// its origin.
class QuizController : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr int kWritten = 1;
    static constexpr int kChoice = 2;
    static constexpr engine::Color3B kChoiceColour{146, 148, 151};

    static std::shared_ptr<QuizController> create(const std::vector<QuizItem>& items, Callback callback);
    using Node::init;
    virtual bool init(const std::vector<QuizItem>& items, Callback callback);

    void restartQuiz();
    void setQuizItems(const std::vector<QuizItem>& items);
    void setThemeColor(const engine::Color3B& colour);
    void setSelectedColor(const engine::Color3B& colour);
    void setSubmitText(const std::string& text);
    std::vector<std::string> getAnswers() const;
    std::vector<QuizItem> getQuizItems() const { return items_; }
    void menuSubmitAnswer(engine::Node* sender);
    void showActiveQuizItem();
    void setVisible(bool visible) override;

    int getActiveIndex() const { return activeIndex_; }
    LabeledEditBox* getTextEntry() const { return textEntry_.get(); }
    MultipleChoice* getChoice() const { return choice_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }

  private:
    int activeIndex_ = 0;
    std::vector<QuizItem> items_;
    Callback callback_;
    engine::Color3B themeColour_{0, 0, 255};
    engine::Color3B selectedColour_{0, 0, 0};
    std::string submitText_;
    std::shared_ptr<LabeledEditBox> textEntry_;
    std::shared_ptr<MultipleChoice> choice_;
    std::shared_ptr<GenericButton> submitButton_;
};
