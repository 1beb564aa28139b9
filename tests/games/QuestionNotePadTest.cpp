// The toll stop's notepad driven by touches on a driven director: picks, the reveal flip, the
// triggered exit, the prompt modes and the touch debounce.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DashFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/NotePadAnswer.h"
#include "games/dash/QuestionNotePad.h"
#include "support/TouchInjector.h"

namespace {

using dashtest::DashTest;

class NotePadTest : public DashTest {
  protected:
    void SetUp() override {
        DashTest::SetUp();
        pad = QuestionNotePad::create();
        ASSERT_TRUE(pad);
        pad->setPosition(0.5f * dashtest::kW, 0.35f * dashtest::kH);
        pad->setTriggeredExit([this](engine::Node* sender) {
            ++exits;
            EXPECT_EQ(sender, pad.get());
        });
        scene->addChild(pad);
    }
    void ask(int mode, int correct, const std::vector<std::string>& texts) {
        pad->setQuestion(
            mode,
            [this](engine::Node* sender) {
                ++picks;
                EXPECT_EQ(sender, pad.get());
            },
            correct, texts);
    }
    engine::Vec2 rowAt(size_t i) const {
        const auto& row = *pad->getRows().at(i);
        return row.getPosition() + pad->getPosition();
    }
    static bool shows(engine::Sprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    std::vector<bool> highlighted() const {
        std::vector<bool> out;
        for (const auto& row : pad->getRows()) out.push_back(row->isSelected());
        return out;
    }

    std::shared_ptr<QuestionNotePad> pad;
    testkit::TouchInjector touch;
    int picks = 0;
    int exits = 0;
};

const std::vector<std::string> kQuestion = {"What do you call money you keep?", "Spending", "Savings",
                                            "Giving", "Taxes"};

TEST_F(NotePadTest, ARightPickFlipsEveryRowAndTheNextTouchLeaves) {
    ask(0, 1, kQuestion);
    ASSERT_EQ(pad->getRows().size(), 4u);
    EXPECT_EQ(pad->getQuestionLabel()->getString(), kQuestion[0]);
    const char* letters[] = {"DDAnswerA.png", "DDAnswerB.png", "DDAnswerC.png", "DDAnswerD.png"};
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(shows(pad->getRows()[i]->getLetter(), letters[i])) << i;

    touch.tap(rowAt(1));
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(pad->answeredCorrect());
    for (const auto& row : pad->getRows()) EXPECT_TRUE(row->isRevealing());
    driver.seconds(0.3);  // past the half-way point of the flip
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(shows(pad->getRows()[i]->getLetter(), i == 1 ? "DDCorrect.png" : "DDIncorrect.png")) << i;
    // Before the marks have settled a touch does nothing.
    touch.tap({10, 10});
    EXPECT_EQ(exits, 0);
    driver.seconds(0.25);
    EXPECT_TRUE(pad->getAnswersRevealed());
    for (const auto& row : pad->getRows()) EXPECT_FALSE(row->isRevealing());
    touch.tap({10, 10});
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(picks, 1);
}

TEST_F(NotePadTest, AfterAWrongPickTouchesDoNothingUntilTheNextQuestion) {
    ask(0, 1, kQuestion);
    touch.tap(rowAt(3));
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(pad->answeredCorrect());
    driver.seconds(0.6);
    EXPECT_TRUE(shows(pad->getRows()[3]->getLetter(), "DDIncorrect.png"));
    EXPECT_TRUE(shows(pad->getRows()[1]->getLetter(), "DDCorrect.png"));
    const auto before = highlighted();
    touch.tap(rowAt(0));
    touch.tap(rowAt(1));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(highlighted(), before);

    ask(0, 0, kQuestion);
    EXPECT_FALSE(pad->getAnswersRevealed());
    driver.seconds(0.2);
    touch.tap(rowAt(0));
    EXPECT_EQ(picks, 2);
    EXPECT_TRUE(pad->answeredCorrect());
}

TEST_F(NotePadTest, PromptModesTakeTheirRowsAndReportChoiceOne) {
    ask(1, 0, {"Try or pay?", "Let's try again! - 2 tries left", "I'll pay the toll.", "ignored"});
    ASSERT_EQ(pad->getRows().size(), 2u);  // mode 1 has two row pictures
    EXPECT_TRUE(shows(pad->getRows()[0]->getLetter(), "DDTryAgainButtonUnselected.png"));
    EXPECT_TRUE(shows(pad->getRows()[1]->getLetter(), "DDPayButtonUnselected.png"));
    touch.tap(rowAt(0));
    EXPECT_TRUE(pad->didPickChoiceOne());
    driver.seconds(0.2);
    touch.tap(rowAt(1));
    EXPECT_FALSE(pad->didPickChoiceOne());
    EXPECT_EQ(picks, 2);
    // Prompts are never revealed: every release on a row is reported.
    driver.seconds(0.6);
    touch.tap(rowAt(1));
    EXPECT_EQ(picks, 3);
    EXPECT_FALSE(pad->getRows()[0]->isRevealing());

    ask(2, 0, {"Sure?", "Yes, go ahead.", "No, I changed my mind!"});
    EXPECT_TRUE(shows(pad->getRows()[0]->getLetter(), "DDOkayButtonUnselected.png"));
    EXPECT_TRUE(shows(pad->getRows()[1]->getLetter(), "DDBackButtonUnselected.png"));
    ask(3, 0, {"Out of attempts", "Okay..."});
    ASSERT_EQ(pad->getRows().size(), 1u);
    EXPECT_TRUE(shows(pad->getRows()[0]->getLetter(), "DDPayButtonUnselected.png"));
    driver.seconds(0.2);
    touch.tap(rowAt(0));
    EXPECT_TRUE(pad->didPickChoiceOne());
}

// The letter at a row's end stands out past its bar: it is pressed as the row, no two rows' letters
// overlap, and no two rows' press areas do.
TEST_F(NotePadTest, ALettersDiscPicksItsRowAndNoTwoRowsOverlap) {
    const struct {
        int mode;
        std::vector<std::string> texts;
    } cases[] = {{0, kQuestion},
                 {1, {"Try or pay?", "Let's try again! - 2 tries left", "I'll pay the toll."}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ask(c.mode, 1, c.texts);
        const auto& rows = pad->getRows();
        std::vector<engine::Rect> discs, boxes;
        for (const auto& row : rows) {
            const engine::Rect own = row->getLetter()->getBoundingBox();
            discs.emplace_back(row->convertToWorldSpace(own.origin), own.size);
            boxes.push_back(pad->hitBoxOf(*row));
            const engine::Rect& box = boxes.back();
            EXPECT_GE(box.size.height, 44.f);
            EXPECT_TRUE(box.containsPoint(discs.back().origin + engine::Vec2(1, 1)) &&
                        box.containsPoint(discs.back().origin +
                                          engine::Vec2(own.size.width - 1, own.size.height - 1)))
                << "the disc lies in its row's press area";
        }
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            EXPECT_FALSE(discs[i].intersectsRect(discs[i + 1])) << "discs " << i << " and " << i + 1;
            EXPECT_FALSE(boxes[i].intersectsRect(boxes[i + 1])) << "press areas " << i << " and " << i + 1;
        }
        // A tap on the disc's outer half, left of the bar, picks its row.
        const engine::Rect& disc = discs[1];
        driver.seconds(0.2);
        touch.tap({disc.getMinX() + 0.2f * disc.size.width, disc.getMidY()});
        EXPECT_TRUE(c.mode == 0 ? pad->answeredCorrect() : pad->didPickChoiceOne()) << "row 1 picked";
        driver.seconds(0.6);
    }
    EXPECT_EQ(picks, 2);
}

TEST_F(NotePadTest, ATouchBeganWithinATenthOfASecondLeavesTheHighlight) {
    ask(0, 2, kQuestion);
    touch.begin(rowAt(0), 0);
    touch.end(rowAt(0) + engine::Vec2(0, 1000), 0);  // released off every row: no pick
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, false, false}));
    driver.seconds(0.2);

    touch.begin(rowAt(0), 1);
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false, false}));
    driver.frame(0.05f);
    touch.begin(rowAt(2), 2);  // too soon: ignored
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false, false}));
    touch.move(rowAt(3), 2);  // the moves and the release still count
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, false, true}));
    touch.end(rowAt(3), 2);
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(pad->answeredCorrect());
    touch.cancel(1);
}

TEST_F(NotePadTest, SwoopsBetweenBelowTheWindowAndItsPlace) {
    pad->setPosition(270, -1.35f * dashtest::kH);
    pad->swoopUp();
    driver.seconds(0.5);
    EXPECT_NEAR(pad->getPositionY(), pad->restingY(), 1e-3);
    EXPECT_GE(pad->getPositionY() - 0.5f * pad->getPadSize().height, 0.02f * dashtest::kH - 1e-3f)
        << "the pad's bottom edge clear of the window's";
    pad->swoopDown();
    driver.seconds(0.5);
    EXPECT_NEAR(pad->getPositionY(), -1.35f * dashtest::kH, 1e-3);
    EXPECT_NEAR(pad->getPositionX(), 270, 1e-3);
}

}  // namespace
