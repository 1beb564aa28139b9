// Multiple choice and the quiz controller: the catch-all shuffle, button layout, selection
// callbacks, and stepping through written and choice items.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Label.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/LabeledEditBox.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/forms/QuizController.h"

namespace {

using engine::Color3B;
using engine::Node;

// Reads the answers off the buttons in their order, so the tests see what is displayed and not the
// options passed in.
std::vector<std::string> texts(const MultipleChoice& choice) {
    std::vector<std::string> out;
    for (const auto& b : choice.getButtons()) out.push_back(b->getText());
    return out;
}

// The callback's sender is the choice itself; the fixture asks it for the selected answer at that
// moment, which shows that the selection is stored before the owner is told.
class MultipleChoiceTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<MultipleChoice> make(const std::vector<std::string>& options,
                                         const std::string& prompt = "Pick") {
        auto choice = MultipleChoice::create(prompt, options, {0, 0, 255}, [this](Node* sender) {
            ++calls;
            seen = static_cast<MultipleChoice*>(sender)->getSelected();
        });
        EXPECT_NE(choice, nullptr);
        choice->setPosition(540, 960);
        scene->addChild(choice);
        return choice;
    }
    int calls = 0;
    std::string seen;
};

TEST_F(MultipleChoiceTest, ShuffleKeepsTheCatchAllsLast) {
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> ordinary;  // shuffled, each once
        std::vector<std::string> tail;      // in this order at the end
    };
    // An option counts as a catch-all when its whole text matches a known form, whatever the case.
    // "all of these" and "None" are replaced by the standard wording, while a trailing full stop
    // or "Nonee" makes an ordinary answer. The catch-alls keep the order in which they were given,
    // so "None" comes first in the second case.
    const Case cases[] = {
        {{"A", "B", "all of these"}, {"A", "B"}, {"All of the Above"}},
        {{"None", "A", "ALL OF THE ABOVE"}, {"A"}, {"None of the Above", "All of the Above"}},
        {{"A", "all of the above.", "B"}, {"A", "all of the above.", "B"}, {}},
        {{"A", "B", "all of the above", "none of the above"},
         {"A", "B"},
         {"All of the Above", "None of the Above"}},
        {{"All", "None", "Nonee"}, {"Nonee"}, {"All of the Above", "None of the Above"}},
    };
    for (const Case& c : cases) {
        auto choice = make(c.options);
        // A single shuffle could leave a catch-all last by chance; ten rounds make a wrong result
        // far more likely to show.
        for (int round = 0; round < 10; ++round) {
            choice->shuffleAnswers();
            const auto shown = texts(*choice);
            // Has to stop the test on a mismatch, because the slices below would otherwise run
            // past the end of the vector.
            ASSERT_EQ(shown.size(), c.ordinary.size() + c.tail.size()) << c.options[0];
            std::vector<std::string> head(shown.begin(), shown.begin() + long(c.ordinary.size()));
            std::vector<std::string> tail(shown.begin() + long(c.ordinary.size()), shown.end());
            // The ordinary answers may come in any order, so both sides are sorted before
            // comparing. The tail is compared as it stands, because its order matters.
            std::sort(head.begin(), head.end());
            std::vector<std::string> expected = c.ordinary;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(head, expected);
            EXPECT_EQ(tail, c.tail);
            // Restores the original wording, so each round has to recognise the catch-alls again
            // and does not start from texts that were already replaced.
            choice->setOptions(c.options);
        }
    }
}

TEST_F(MultipleChoiceTest, ButtonsAndGapsFillTheSpaceUnderThePrompt) {
    auto choice = make({"A", "B", "C", "D"});
    const float H = choice->getContentSize().height;
    const float prompt = choice->getPromptLabel()->getContentSize().height;
    const auto& buttons = choice->getButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // Each button has a gap of a quarter of its height above it, so four buttons take 4 * 1.25 = 5
    // button heights. With 500 left under the prompt, buttons are 100 high, gaps 25, and the step
    // from one to the next is 125.
    const float b = (H - prompt) / 5;
    EXPECT_NEAR(buttons[0]->getContentSize().height, b, 0.01f);
    EXPECT_NEAR(buttons[0]->getPositionY() - buttons[1]->getPositionY(), b + b / 4, 0.01f);
    EXPECT_NEAR(buttons[3]->getPositionY() - b / 2, -H / 2, 0.01f);  // the last one on the bottom edge

    // A longer prompt leaves less room: every button gets shorter.
    choice->setPrompt("A much longer question that certainly needs a second line and maybe a third to show");
    EXPECT_GT(choice->getPromptLabel()->getContentSize().height, prompt);
    EXPECT_LT(choice->getButtons()[0]->getContentSize().height, b);
}

TEST_F(MultipleChoiceTest, SelectingPaintsAndCallsBack) {
    auto choice = make({"A", "B", "C"});
    ASSERT_TRUE(touch.tap(at(*choice->getButtons()[1], 0, 0)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "B");
    // The chosen button turns black and the others keep the theme colour passed to create().
    EXPECT_EQ(choice->getButtons()[1]->getButtonColor(), Color3B(0, 0, 0));
    EXPECT_EQ(choice->getButtons()[0]->getButtonColor(), Color3B(0, 0, 255));

    choice->setSelected("C");
    // Selecting the current answer again is no change and gives no second callback: one tap and
    // one new selection make 2.
    choice->setSelected("C");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, "C");
    EXPECT_EQ(choice->getButtons()[1]->getButtonColor(), Color3B(0, 0, 255));

    // A text that matches no button is still stored and returned by getSelected(), but the owner
    // is not told and the previous button loses its highlight.
    choice->setSelected("Z");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(choice->getSelected(), "Z");
    for (const auto& b : choice->getButtons()) EXPECT_EQ(b->getButtonColor(), Color3B(0, 0, 255));
    EXPECT_EQ(choice->getButtonForStr("Z"), nullptr);
}

// Counts how often a quiz reports its end. The quiz is driven through its submit button, as a user
// would do it.
class QuizControllerTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<QuizController> make(const std::vector<QuizItem>& items) {
        auto quiz = QuizController::create(items, [this](Node*) { ++done; });
        EXPECT_NE(quiz, nullptr);
        quiz->setPosition(540, 960);
        scene->addChild(quiz);
        return quiz;
    }
    int done = 0;
};

TEST_F(QuizControllerTest, OneWidgetAtATimeAndTheAnswersAtTheEnd) {
    // Type 1 asks for written text and type 2 for a choice. The order written, choice, written
    // makes the quiz go back to a widget it has already used.
    auto quiz = make({{1, "Your name?", {"Name"}, "", ""},
                      {2, "Save or spend?", {"Save", "Spend"}, "", ""},
                      {1, "Why?", {}, "", ""}});
    EXPECT_EQ(quiz->getSubmitButton()->getText(), "Submit!");
    auto* entry = quiz->getTextEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    // The choice widget is not created until the first item that needs one.
    EXPECT_EQ(quiz->getChoice(), nullptr);
    entry->setText("Ann");
    ASSERT_TRUE(touch.tap(at(*quiz->getSubmitButton(), 0, 0)));

    auto* choice = quiz->getChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isVisible());
    EXPECT_FALSE(entry->isVisible());
    // The theme colour that applies until setThemeColor() is called.
    EXPECT_EQ(choice->getThemeColor(), Color3B(146, 148, 151));
    choice->setSelected("Save");
    touch.tap(at(*quiz->getSubmitButton(), 0, 0));

    // The text entry comes back, emptied, with no placeholder for an item without options.
    EXPECT_EQ(quiz->getTextEntry(), entry);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(entry->getText(), "");
    EXPECT_EQ(entry->getPlaceHolder(), "");
    EXPECT_EQ(entry->getPrompt(), "Why?");
    entry->setText("Because");
    // Entering the last answer does not end the quiz; the submit that follows does.
    EXPECT_EQ(done, 0);
    touch.tap(at(*quiz->getSubmitButton(), 0, 0));
    EXPECT_EQ(done, 1);
    // One answer per item in question order. "Ann" survives the clearing of the shared entry
    // because it was stored at its submit.
    EXPECT_EQ(quiz->getAnswers(), (std::vector<std::string>{"Ann", "Save", "Because"}));

    quiz->setThemeColor({10, 20, 30});
    EXPECT_EQ(quiz->getSubmitButton()->getButtonColor(), Color3B(10, 20, 30));
    quiz->setSubmitText("Next");
    EXPECT_EQ(quiz->getSubmitButton()->getText(), "Next");
}

// Without items the quiz hides itself. An item of an unknown type can still be submitted: it adds
// an empty answer, so answers stay in step with items, and the quiz moves on, here straight to its
// end.
TEST_F(QuizControllerTest, NoItemsOrAnUnknownType) {
    auto empty = make({});
    EXPECT_FALSE(empty->isVisible());
    auto odd = make({{7, "?", {}, "", ""}});
    touch.tap(at(*odd->getSubmitButton(), 0, 0));
    EXPECT_EQ(odd->getAnswers(), std::vector<std::string>{""});
    // Both quizzes share this counter, so the single call also shows that creating the empty one
    // and finishing the other did not both report an end.
    EXPECT_EQ(done, 1);
}

}  // namespace
