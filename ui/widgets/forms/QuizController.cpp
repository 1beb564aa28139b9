/*
 * Runs a question loop over items_, with activeIndex_ marking the item on screen. init builds the
 * submit button and then calls showActiveQuizItem, which fills and shows the input widget for the
 * item's type. A press on the button runs menuSubmitAnswer, which copies the input into the item
 * and then either moves the index on or runs the callback. The owner can then collect the results
 * through getAnswers.
 */
#include "ui/widgets/forms/QuizController.h"

#include "core/UITools.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/LabeledEditBox.h"
#include "ui/widgets/forms/MultipleChoice.h"

using namespace engine;

namespace {
// A written item without options has no placeholder to show.
std::string placeholderOf(const QuizItem& item) {
    return item.options.empty() ? std::string() : item.options.front();
}
}  // namespace

std::shared_ptr<QuizController> QuizController::create(const std::vector<QuizItem>& items,
                                                       Callback callback) {
    return createNode<QuizController>(items, std::move(callback));
}

bool QuizController::init(const std::vector<QuizItem>& items, Callback callback) {
    if (!Node::init())
        return false;
    setContentSize(UITools::getScaleScreen());
    items_ = items;
    callback_ = std::move(callback);
    const float W = getContentSize().width, H = getContentSize().height;
    // The button has to exist before the first showActiveQuizItem call, because the height left
    // for a choice is worked out from the button's height.
    submitButton_ =
        GenericButton::create("Submit!", themeColour_, [this](Node* sender) { menuSubmitAnswer(sender); });
    if (!submitButton_)
        return false;
    submitButton_->setButtonSize({0.95f * W, 0.15f * H});
    submitButton_->setPosition(0, -0.5f * H + submitButton_->getContentSize().height / 2);
    addChild(submitButton_, 1);
    showActiveQuizItem();
    return true;
}

// Stored answers stay in items_ until their item is submitted again, so getAnswers still returns
// the earlier round's text after a restart.
void QuizController::restartQuiz() {
    activeIndex_ = 0;
    showActiveQuizItem();
}

void QuizController::setQuizItems(const std::vector<QuizItem>& items) {
    activeIndex_ = 0;
    items_ = items;
    showActiveQuizItem();
}

void QuizController::setThemeColor(const Color3B& colour) {
    themeColour_ = colour;
    submitButton_->setButtonColor(colour);
}

void QuizController::setSelectedColor(const Color3B& colour) {
    selectedColour_ = colour;
    if (choice_)
        choice_->setSelectedColor(colour);
}

void QuizController::setSubmitText(const std::string& text) {
    submitText_ = text;
    submitButton_->setText(text);
}

std::vector<std::string> QuizController::getAnswers() const {
    std::vector<std::string> answers;
    for (const auto& item : items_) answers.push_back(item.answer);
    return answers;
}

void QuizController::showActiveQuizItem() {
    if (items_.empty()) {
        // setVisible calls back into this method only for true, so hiding an empty quiz from here
        // cannot recurse.
        setVisible(false);
        return;
    }
    const QuizItem& item = items_[size_t(activeIndex_)];
    const float W = getContentSize().width, H = getContentSize().height;
    if (item.type == kChoice) {
        if (textEntry_)
            textEntry_->setVisible(false);
        if (choice_) {
            choice_->setPrompt(item.prompt);
            choice_->setOptions(item.options);
            choice_->setSelected("");
            choice_->setVisible(true);
        } else {
            choice_ = MultipleChoice::create(item.prompt, item.options, kChoiceColour);
            if (!choice_)
                return;
            choice_->setSelectedColor(selectedColour_);
            // The choice fills the space above the button. With H 1000, a button 150 high and an
            // own height of 425, the scale is 850 / 425 = 2 and the centre lies at 500 - 425 = 75,
            // so it spans 500 down to -350, the button's top edge.
            const float own = choice_->getContentSize().height;
            if (own > 0)
                choice_->setScale((H - submitButton_->getContentSize().height) / own);
            choice_->setPosition(0, 0.5f * H - own * choice_->getScaleY() / 2);
            addChild(choice_, 1);
        }
    } else if (item.type == kWritten) {
        if (choice_)
            choice_->setVisible(false);
        if (textEntry_) {
            textEntry_->setPrompt(item.prompt);
            textEntry_->setPlaceHolder(placeholderOf(item));
            textEntry_->setText("");
            textEntry_->setVisible(true);
        } else {
            textEntry_ = LabeledEditBox::create(item.prompt, placeholderOf(item), 0.09f * H);
            if (!textEntry_)
                return;
            const float own = textEntry_->getContentSize().width;
            if (own > 0)
                textEntry_->setScale(W / own);
            textEntry_->setPosition(
                0, 0.5f * H - textEntry_->getContentSize().height * textEntry_->getScaleY() / 2);
            addChild(textEntry_, 1);
        }
    }
}

void QuizController::menuSubmitAnswer(Node*) {
    if (items_.empty()) {
        setVisible(false);
        return;
    }
    QuizItem& item = items_[size_t(activeIndex_)];
    std::string answer;
    if (item.type == kChoice && choice_)
        answer = choice_->getSelected();
    else if (item.type == kWritten && textEntry_)
        answer = textEntry_->getText();
    item.answer = answer;
    // With three items the index goes 0, 1, 2 and stays at 2, so the submit at 2 runs the callback
    // and a further one overwrites that last answer and calls back again.
    if (activeIndex_ + 1 < int(items_.size())) {
        ++activeIndex_;
        showActiveQuizItem();
    } else if (callback_) {
        auto hold = self();
        // Calling a copy keeps the running function alive even if the callback replaces or
        // destroys callback_.
        auto call = callback_;
        call(this);
    }
}

void QuizController::setVisible(bool visible) {
    Node::setVisible(visible);
    // Passing true to every child would show both input widgets at once, so showActiveQuizItem
    // runs afterwards to hide the one not in use. It also clears the input it shows.
    for (const auto& child : getChildren()) child->setVisible(visible);
    if (visible)
        showActiveQuizItem();
}
