// The quiz, intro and result panels of the lessons screen on their own: the draw, the judging of
// answers (with the catch-all forms the choice buttons show), the feedback and its touch, cancels,
// and the result's bar, mark, texts and picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/LessonData.h"
#include "api/Question.h"
#include "engine/platform/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "screens/goals/LessonIntroOB.h"
#include "screens/goals/LessonQuizOB.h"
#include "screens/goals/LessonResultOB.h"
#include "support/CheckoutDirs.h"
#include "support/LessonCatalogue.h"
#include "support/PanelTest.h"
#include "support/RenderProbe.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;
using testkit::makeQuestion;
using testkit::makeQuestions;

namespace {

// Converts the node's position from its parent's space to window space. That is the centre only
// for a node placed by its middle, and the node must have a parent.
Vec2 centreOf(const Node& node) {
    return node.getParent()->convertToWorldSpace(node.getPosition());
}

class LessonQuizTest : public testkit::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The callback reads `quiz`, which is assigned only once create() and place() have
        // returned, so it must not run before then. It notes the cancelled flag at the moment of
        // the call, when the owner of the panel would read it.
        quiz = place(LessonQuizOB::create(kSize, [this](Node*) {
            ++calls;
            cancelledAtCall = quiz->getIsCancelled();
        }));
        ASSERT_TRUE(quiz);
    }
    // Loads the questions before the panel slides out, then waits for the slide to end so that
    // taps land on buttons at rest.
    void open(const std::vector<Question>& questions) {
        quiz->setQuiz(questions);
        quiz->slideOut();
        settle();
    }
    // at() throws if the step ever runs past the last page, where plain indexing would read
    // outside the vector.
    MultipleChoice& page() { return *quiz->getChoices().at(static_cast<size_t>(quiz->getCurrentStep())); }
    // Taps the button showing `text` on the current page.
    void choose(const std::string& text) {
        // The lookup goes by the text on the button, not the stored answer, and gives null when no
        // button shows it.
        auto* button = page().getButtonForStr(text);
        ASSERT_NE(button, nullptr) << text;
        ASSERT_TRUE(touch.tap(centreOf(*button)));
    }
    // The right (or a wrong) answer of the current page, as its button shows it.
    void answer(bool right) {
        // A page bears its question's number as its name, which leads to the right answer. The
        // wrong ones are built from the same number, so page "3" has a "Wrong 3 a".
        const std::string id = page().getName();
        choose(right ? quiz->getAnswerForQID(id) : "Wrong " + id + " a");
    }

    std::shared_ptr<LessonQuizOB> quiz;
    int calls = 0;
    bool cancelledAtCall = false;
};

TEST_F(LessonQuizTest, DrawsEachQuestionOnceAndNoMoreThanFive) {
    // The draw can differ from call to call, so it is repeated to give a doubled or lost question
    // many chances to show.
    for (int round = 0; round < 20; ++round) {
        quiz->setQuiz(makeQuestions(5));
        // A set drops duplicates. With five questions to draw from, all five numbers must be
        // there; a question drawn twice would leave one out.
        std::set<std::string> five;
        for (const auto& q : quiz->getQuestions()) five.insert(q.number);
        EXPECT_EQ(five, (std::set<std::string>{"0", "1", "2", "3", "4"}));

        quiz->setQuiz(makeQuestions(8));
        std::set<std::string> drawn;
        for (const auto& q : quiz->getQuestions()) drawn.insert(q.number);
        // Five different numbers out of eight: a repeat would make the set smaller than five.
        EXPECT_EQ(drawn.size(), 5u);
        EXPECT_EQ(quiz->getNumQuestions(), 5);
        EXPECT_EQ(quiz->getChoices().size(), 5u);
    }
    // Fewer questions than a quiz asks: one page each, and the count says so.
    quiz->setQuiz(makeQuestions(3));
    EXPECT_EQ(quiz->getNumQuestions(), 3);
    EXPECT_EQ(quiz->getStepCount(), 3u);
    EXPECT_EQ(quiz->getChoices().size(), 3u);
    quiz->setQuiz({});
    EXPECT_EQ(quiz->getNumQuestions(), 0);
    // Scoring a quiz without questions must work and give 0.
    quiz->scoreQuiz();
    EXPECT_EQ(quiz->getScore(), 0);
}

TEST_F(LessonQuizTest, JudgesWithTheFormsTheButtonsShow) {
    // `stored` is the answer in the lesson data and `judged` the text its button shows. Known
    // catch-all wordings are brought to one form whatever their case; "all of them" is not among
    // them and stays as written.
    const struct {
        const char* stored;
        const char* judged;
    } cases[] = {{"all", "All of the Above"},
                 {"All of these", "All of the Above"},
                 {"ALL OF THE ABOVE", "All of the Above"},
                 {"none", "None of the Above"},
                 {"None of these", "None of the Above"},
                 {"none of the above", "None of the Above"},
                 {"Savings", "Savings"},
                 {"all of them", "all of them"}};
    // A quiz draws five at most: the table goes in two quizzes.
    for (int first : {0, 5}) {
        std::vector<Question> qs;
        // The first quiz takes rows 0 to 4 and the second rows 5 to 7, since min(5 + 5, 8) is 8.
        // The number given to each question is its row in the table, so lookups hold whatever
        // order the draw gives.
        for (int k = first; k < std::min(first + 5, 8); ++k) qs.push_back(makeQuestion(k, cases[k].stored));
        quiz->setQuiz(qs);
        for (int k = first; k < std::min(first + 5, 8); ++k) {
            const std::string id = std::to_string(k);
            EXPECT_EQ(quiz->getAnswerForQID(id), cases[k].judged) << cases[k].stored;
            EXPECT_TRUE(quiz->checkAnswerForQID(id, cases[k].judged));
        }
        // Question "2" is in the first quiz only.
        if (first == 0) {
            EXPECT_FALSE(quiz->checkAnswerForQID("2", "ALL OF THE ABOVE"))
                << "the stored form is not what shows";
        }
    }
    for (const auto& c : cases) EXPECT_EQ(MultipleChoice::displayedAnswer(c.stored), c.judged) << c.stored;
    // The second quiz is still loaded here, so "6" is the "Savings" row.
    EXPECT_FALSE(quiz->checkAnswerForQID("6", "savings")) << "case counts";
    EXPECT_TRUE(quiz->checkAnswerForQID("6", "Savings"));
    // An unknown number gives an empty answer, and an empty choice must not count as right against
    // it.
    EXPECT_EQ(quiz->getAnswerForQID("9"), "");
    EXPECT_FALSE(quiz->checkAnswerForQID("9", ""));
}

TEST_F(LessonQuizTest, FeedbackAfterEachAnswerAndATouchMovesOn) {
    std::vector<Question> qs = makeQuestions(5);
    // The draw decides on which page this question turns up, so any of the answers below may be
    // the one that depends on the shown form.
    qs[2].correct = "ALL OF THE ABOVE";  // the button reads "All of the Above"
    open(qs);
    ASSERT_TRUE(quiz->getIsOut());
    EXPECT_FALSE(quiz->getFeedbackLayer()->isVisible());

    // Right: the sound, "Correct!", the buttons off until the touch.
    answer(true);
    EXPECT_EQ(effectsPlayed("gotit.mp3"), 1u);
    EXPECT_TRUE(quiz->getFeedbackLayer()->isVisible());
    EXPECT_EQ(quiz->getFeedbackText()->getString(), "Correct!");
    // With the buttons off, a second tap cannot change or repeat an answer while the feedback is
    // up.
    for (const auto& b : page().getButtons()) EXPECT_FALSE(b->getButtonEnabled());
    // The layer covers the window from its origin.
    EXPECT_NEAR(quiz->getFeedbackLayer()->convertToWorldSpace({0, 0}).x, 0.f, 0.5f);
    EXPECT_NEAR(quiz->getFeedbackLayer()->convertToWorldSpace({0, 0}).y, 0.f, 0.5f);
    driver.seconds(0.6);
    EXPECT_TRUE(touch.tap({100, 100}));
    EXPECT_FALSE(quiz->getFeedbackLayer()->isVisible());
    EXPECT_EQ(quiz->getCurrentStep(), 1);
    // The first step keeps the chosen answer as the button showed it, which is the form the
    // judging compares.
    EXPECT_EQ(quiz->getSteps()[0].get().values,
              std::vector<std::string>{quiz->getAnswerForQID(quiz->getChoices()[0]->getName())});
    // The page left behind gets its buttons back, so they are not stuck off if it is shown again.
    for (const auto& b : quiz->getChoices()[0]->getButtons()) EXPECT_TRUE(b->getButtonEnabled());
    // Steps count from 0 and the header from 1, so step 1 is "Question #2".
    EXPECT_EQ(quiz->getHeaderLabel()->getString(), "Question #2");

    // Wrong: the other sound and the right answer in quotes.
    const std::string correct = quiz->getAnswerForQID(page().getName());
    answer(false);
    EXPECT_EQ(effectsPlayed("Oof.wav"), 1u);
    EXPECT_EQ(quiz->getFeedbackText()->getString(), "Oops! The correct answer was \"" + correct + "\"");
    EXPECT_TRUE(touch.tap({900, 1800}));

    // Three more right answers; the touch after the fifth ends the quiz, and the fifth counts.
    for (int i = 0; i < 3; ++i) {
        // Checked before each answer: the quiz must not report until the touch that follows the
        // last feedback.
        EXPECT_EQ(calls, 0);
        answer(true);
        EXPECT_TRUE(touch.tap({540, 960}));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cancelledAtCall);
    EXPECT_TRUE(quiz->getIsFinished());
    // One right, one wrong and three more right make 4 of 5. If the fifth answer were not counted,
    // this would be 3.
    EXPECT_EQ(quiz->getScore(), 4);
    EXPECT_FALSE(touch.tap({50, 1800})) << "no feedback, no touch taken outside the panel";
    // Closing a finished quiz reports nothing.
    quiz->slideIn();
    EXPECT_EQ(calls, 1);
}

// The chosen answer takes a deeper shade of the theme that its white letters read on, not black; the
// feedback's words stand on their own sheet, long enough for the longest, never across the answers.
TEST_F(LessonQuizTest, TheChosenAnswerStaysReadableAndTheFeedbackStandsOnItsOwnSheet) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        // The long answer is there to stretch the feedback: the wrong case quotes it in full, and
        // the sheet still has to hold it.
        open({makeQuestion(0, "A savings account at the credit union down the street from school")});
        const std::string chosen = right ? quiz->getAnswerForQID(page().getName()) : "Wrong 0 a";
        choose(chosen);
        // Gives the feedback time to finish appearing before colours and opacity are measured.
        driver.seconds(0.6);
        const GenericButton* button = page().getButtonForStr(chosen);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getButtonColor(), LessonQuizOB::kChosenColor);
        EXPECT_GE(contrastRatio(engine::Color3B::white(), button->getButtonColor()), 4.5);

        const Node* card = quiz->getFeedbackCard();
        // Both rectangles are built in window space from a node's origin and its content size,
        // which is right only as long as neither node is scaled.
        const engine::Rect sheet(card->convertToWorldSpace({0, 0}), card->getContentSize());
        const engine::Label& text = *quiz->getFeedbackText();
        const engine::Rect words(text.convertToWorldSpace({0, 0}), text.getContentSize());
        // The rectangles are upright, so if two opposite corners of the words lie inside the
        // sheet, all of the words do.
        EXPECT_TRUE(sheet.containsPoint({words.getMinX(), words.getMinY()}));
        EXPECT_TRUE(sheet.containsPoint({words.getMaxX(), words.getMaxY()}));
        // Opacity runs to 255, so 240 is nearly solid and keeps the answers underneath from
        // showing through the words.
        EXPECT_GE(card->getOpacity(), 240);
        EXPECT_GE(contrastRatio(text.getTextColor().rgb(), card->getColor()), 4.5);
        testkit::RenderProbe probe(1080, 1920);
        probe.render(*scene);
        EXPECT_TRUE(probe.save(testkit::binaryDir() + "/lesson-quiz-feedback-" + (right ? "right" : "wrong") +
                               ".png"));
        // The touch dismisses the feedback and ends the one-question quiz. The panel is then
        // closed, so the next round starts from the same state.
        touch.tap({10, 10});
        quiz->slideIn();
        settle();
    }
}

TEST_F(LessonQuizTest, TheWrongFeedbackNamesTheAnswerAsItsButtonShowsIt) {
    open({makeQuestion(0, "Savings")});
    choose("Wrong 0 b");
    EXPECT_EQ(quiz->getFeedbackText()->getString(), "Oops! The correct answer was \"Savings\"");
    touch.tap({10, 10});
    // With a single question, the touch after its feedback is also the one that ends the quiz and
    // reports.
    EXPECT_EQ(calls, 1);
    quiz->slideIn();
    settle();

    std::vector<Question> qs = {makeQuestion(0, "all of these")};
    open(qs);
    choose("Wrong 0 a");
    EXPECT_EQ(quiz->getFeedbackText()->getString(), "Oops! The correct answer was \"All of the Above\"");
    touch.tap({10, 10});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(quiz->getScore(), 0);
    // The same question is loaded again without sliding the panel in first. The new quiz must drop
    // the earlier wrong answer, so the score goes from 0 to 1.
    quiz->setQuiz(qs);
    quiz->slideOut();
    settle();
    choose("All of the Above");
    EXPECT_EQ(quiz->getFeedbackText()->getString(), "Correct!");
    touch.tap({10, 10});
    EXPECT_EQ(quiz->getScore(), 1);
}

TEST_F(LessonQuizTest, ClosingAnOpenUnfinishedQuizIsACancel) {
    quiz->setQuiz(makeQuestions(5));
    quiz->slideIn();  // not open: nothing
    EXPECT_EQ(calls, 0);
    quiz->slideOut();
    settle();
    // Leaves the feedback up on purpose: closing now has to report the cancel and also take the
    // feedback away, which is checked before the slide has run.
    answer(true);
    quiz->slideIn();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelledAtCall);
    EXPECT_FALSE(quiz->getFeedbackLayer()->isVisible());
    settle();
    // The panel is already closed, so a second close must not report the cancel again.
    quiz->slideIn();
    EXPECT_EQ(calls, 1);
    // A new quiz starts over.
    quiz->setQuiz(makeQuestions(5));
    // The flags belong to one run of the quiz; loading questions clears them, or the cancel just
    // made would be reported for the new quiz too.
    EXPECT_FALSE(quiz->getIsCancelled());
    EXPECT_FALSE(quiz->getIsFinished());
    EXPECT_EQ(quiz->getCurrentStep(), 0);
}

// --- Intro --------------------------------------------------------------------------------------------

class LessonIntroTest : public testkit::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // As in the quiz fixture, `intro` is assigned after create() returns, and the flag is
        // copied inside the callback because it tells a start from a cancel: both use this one
        // callback.
        intro = place(LessonIntroOB::create(kSize, [this](Node*) {
            ++calls;
            cancelledAtCall = intro->getIsCancelled();
        }));
        ASSERT_TRUE(intro);
        lesson = std::make_shared<LessonData>();
        lesson->category = "Need vs. Want";
        lesson->quiz_prompt = "Do you need it, or want it?";
    }
    std::shared_ptr<LessonIntroOB> intro;
    std::shared_ptr<LessonData> lesson;
    int calls = 0;
    bool cancelledAtCall = false;
};

TEST_F(LessonIntroTest, ReadyStartsAndATopStripTapBeforeItCancels) {
    intro->setLesson(lesson);
    EXPECT_EQ(intro->getHeaderLabel()->getString(), "Need vs. Want");
    EXPECT_EQ(intro->getPromptLabel()->getString(), "Do you need it, or want it?");
    intro->slideOut();
    settle();
    ASSERT_TRUE(touch.tap(centreOf(*intro->getReadyButton())));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cancelledAtCall);
    intro->slideIn();
    EXPECT_EQ(calls, 1) << "a close after the start is no cancel";
    settle();

    intro->setLesson(lesson);
    // Loading a lesson clears the state of the last opening. Without that, the close after a start
    // would decide whether the next opening can be cancelled.
    EXPECT_FALSE(intro->getIsCancelled());
    intro->slideOut();
    settle();
    ASSERT_TRUE(touch.tap(onOpen(0, 0.45f)));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(cancelledAtCall);
    settle();
    // The cancel closes the panel by itself; the test makes no slideIn() call here.
    EXPECT_FALSE(intro->getIsOut());
    // A real lesson would have cleared the cancelled flag, so finding it still set shows that null
    // was turned away before any reset.
    intro->setLesson(nullptr);
    EXPECT_TRUE(intro->getIsCancelled()) << "a null lesson changes nothing";
}

// --- Result -------------------------------------------------------------------------------------------

class LessonResultTest : public testkit::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel = place(LessonResultOB::create(kSize, [this](Node*) { ++calls; }));
        ASSERT_TRUE(panel);
    }
    // Builds a result with fixed names, which the expected texts repeat. An empty `file` stands
    // for a result without a picture.
    static LessonResult result(int score, int count, const std::string& file = "") {
        return LessonResult{score, count, "Saving", "Super Saver", file};
    }
    // Where the pass mark belongs: four fifths along the drawn bar, counted from the bar's
    // position as its left end. A bar at x 100 with scale 2 and width 300 has it at 100 + 2 * 300
    // * 0.8 = 580.
    float markAtPassX() const {
        return panel->getBar()->getPositionX() +
               panel->getBar()->getScale() * panel->getBar()->getContentSize().width * 0.8f;
    }
    std::string picturePath() const { return Files::shared()->fullPathFor("GreenCheckMark.png"); }
    // Counts the children that are the panel's current picture, so a picture added twice would
    // give 2. An older one left behind is not seen here.
    int pictures() const {
        int n = 0;
        for (const auto& child : panel->getChildren()) n += child.get() == panel->getPicture();
        return n;
    }
    std::shared_ptr<LessonResultOB> panel;
    int calls = 0;
};

TEST_F(LessonResultTest, BelowThePassMarkTheBarStopsShortOfTheMark) {
    panel->setResult(result(3, 5), true);
    // 3 of 5 is 60%, short of the mark at 80%.
    EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 60.f);
    EXPECT_NEAR(panel->getMark()->getPositionX(), markAtPassX(), 0.01f);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "Saving Results");
    EXPECT_EQ(
        panel->getTextLabel()->getString(),
        "You answered 3 out of 5 questions correctly. But you need at least 4 right to earn the Super Saver "
        "achievement. \n\nBetter luck next time!");
    EXPECT_EQ(panel->getBar()->getType(), ProgressTimer::Type::BAR);
    EXPECT_EQ(panel->getBar()->getMidpoint(), Vec2(0, 0.5f));
    // With the midpoint at the left edge and change along x only, the bar grows from left to right
    // at full height.
    EXPECT_EQ(panel->getBar()->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(panel->getPicture(), nullptr) << "no picture file, no picture";
}

TEST_F(LessonResultTest, AtThePassMarkTheMarkGoesAndTheTextCongratulates) {
    panel->setResult(result(4, 5), true);
    EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 80.f);
    // The mark is moved far off to the left instead of being hidden, so the test looks at its
    // position and not its visibility.
    EXPECT_LT(panel->getMark()->getPositionX(), -1000.f);
    EXPECT_EQ(panel->getTextLabel()->getString(),
              "Congratulations! You answered 4 out of 5 the questions correctly, earning you the Super Saver "
              "achievement.");
    // The mark is four right, whatever was asked; nothing asked fills nothing.
    panel->setResult(result(4, 4), true);
    EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 100.f);
    EXPECT_LT(panel->getMark()->getPositionX(), -1000.f);
    // 3 of 3 fills the bar, but the mark stays because passing takes four right answers and not a
    // share of those asked.
    panel->setResult(result(3, 3), true);
    EXPECT_NEAR(panel->getMark()->getPositionX(), markAtPassX(), 0.01f);
    // A count of zero has to be caught before the division, or the percentage would not be a
    // number.
    panel->setResult(result(0, 0), true);
    EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 0.f);
}

TEST_F(LessonResultTest, ASecondResultReplacesThePicture) {
    panel->setResult(result(4, 5, picturePath()), true);
    auto* first = panel->getPicture();
    ASSERT_NE(first, nullptr);
    // The picture is scaled to a fifth of the panel's width, whatever the size of the file.
    EXPECT_NEAR(first->getBoundingBox().size.width, kSize.width * 0.2f, 0.5f);
    EXPECT_LT(first->getPositionY(), panel->getTextLabel()->getPositionY());
    panel->setResult(result(2, 5, picturePath()), true);
    ASSERT_NE(panel->getPicture(), nullptr);
    EXPECT_EQ(pictures(), 1);
    // Counts sprites by the picture's scale to catch an old picture the panel no longer points to.
    // Both results use the same file, so a leftover would have the same scale.
    int sprites = 0;
    for (const auto& child : panel->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child.get());
            s && s->getScale() == panel->getPicture()->getScale())
            ++sprites;
    EXPECT_EQ(sprites, 1);
    // A result without a file must also take away the picture of the one before.
    panel->setResult(result(2, 5), true);
    EXPECT_EQ(panel->getPicture(), nullptr);
}

TEST_F(LessonResultTest, TopStripTapActsAsDoneAndLeavesThePanelOpen) {
    panel->setResult(result(3, 5), true);
    panel->slideOut();
    settle();
    ASSERT_TRUE(touch.tap(onOpen(0, 0.45f)));
    // The top strip reports like the done button but leaves the panel out, unlike the intro, where
    // the same tap cancels and closes.
    EXPECT_EQ(calls, 1);
    settle();
    EXPECT_TRUE(panel->getIsOut());
    ASSERT_TRUE(touch.tap(centreOf(*panel->getDoneButton())));
    EXPECT_EQ(calls, 2);
    // The qualified name runs the base class's slideIn() directly, past any override in the result
    // panel. This closes the panel without another report, so the count stays at 2.
    panel->OverlayBox::slideIn();
    settle();
    EXPECT_FALSE(panel->getIsOut());
    EXPECT_EQ(calls, 2);
}

}  // namespace
