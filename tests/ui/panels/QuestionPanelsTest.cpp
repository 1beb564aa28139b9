// The question panels: the yes/no confirmation, the general question panel and the no-players panel.
#include <gtest/gtest.h>

#include "api/LoginData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "support/PanelTest.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestScreens.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/panels/NoPlayersOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/text/TextInk.h"

namespace {

using engine::Node;
using engine::Vec2;

// The common base of the question panel tests, also used directly by the no-players test. The
// scene manager's state is static, so it is cleared after each test, before the base fixture is
// taken down.
class QuestionPanelsTest : public testkit::PanelTest {
  protected:
    void TearDown() override {
        SceneManagerTestPeer::reset();
        PanelTest::TearDown();
    }
    // The window point of a child's centre.
    static Vec2 centre(const Node& child) {
        // The position is relative to the parent, so the child must be attached to one before this
        // is called.
        return child.getParent()->convertToWorldSpace(child.getPosition());
    }
};

// --- Confirmation -------------------------------------------------------------------------------------

class ConfirmationTest : public QuestionPanelsTest {
  protected:
    // Records the tag of whichever button answered. A null sender is stored as -9, which neither
    // button uses, so it cannot be mistaken for an answer.
    std::shared_ptr<ConfirmationOverlayBox> make() {
        return place(ConfirmationOverlayBox::create(
            kSize, "Delete?", "This removes the account.", "Delete", "Keep", {0, 144, 170},
            [this](Node* sender) { senders.push_back(sender ? sender->getTag() : -9); }));
    }
    std::vector<int> senders;
};

TEST_F(ConfirmationTest, EachButtonAnswersWithItselfThenCloses) {
    // Tag 1 belongs to the confirm button and tag 0 to the deny button. Each gets a new panel and
    // an empty list, so exactly one entry is expected per pass.
    for (int tag : {1, 0}) {
        SCOPED_TRACE(tag);
        senders.clear();
        auto p = make();
        p->slideOut();
        settle();
        GenericButton* button = tag == 1 ? p->getConfirmButton() : p->getDenyButton();
        EXPECT_TRUE(touch.tap(centre(*button)));
        EXPECT_EQ(senders, std::vector<int>{tag});
        // The answer has already been delivered while the panel is still sliding, so the callback
        // does not wait for the closing to finish.
        EXPECT_TRUE(p->getIsSliding());
        settle();
        EXPECT_FALSE(p->getIsOut());
        p->removeFromParent();
    }
}

// Three ways that must stay silent: a callback while the panel is rising, a tap on the top strip,
// and a callback after it has closed. The list is checked once at the end and covers all three.
TEST_F(ConfirmationTest, NoAnswerWhileChildrenAreHiddenOrFromTheStrip) {
    auto p = make();
    p->slideOut();
    // Called directly, with no time passed since slideOut(), because a tap could not reach a
    // hidden button.
    p->confirmMenuCallback(nullptr);  // rising: children still hidden
    settle();
    EXPECT_TRUE(touch.tap(onOpen(0, 0.46f)));
    settle();
    EXPECT_FALSE(p->getIsOut());
    p->denyMenuCallback(nullptr);
    EXPECT_TRUE(senders.empty());
}

// The subject line ("Delete Ann?") in the panel's accent only where the accent reads on the panel.
TEST_F(ConfirmationTest, TheSubjectReadsOnThePanelWhateverItsAccent) {
    const struct {
        engine::Color3B accent;
        engine::Color3B subject;
    } cases[] = {
        {{135, 206, 235}, {135, 206, 235}},  // a light sky keeps its colour
        {{0, 144, 170}, {255, 255, 255}},    // a dark teal would be faint: white instead
        {{38, 50, 56}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        // No callback is given, since these panels are never opened or answered.
        auto p = place(ConfirmationOverlayBox::create(kSize, "Delete?", "This removes the account.", "Delete",
                                                      "Keep", c.accent, nullptr));
        p->setConfirmSubject("Delete Ann?");
        const engine::Color4B ink = p->getSubjectLabel()->getTextColor();
        EXPECT_TRUE(engine::Color3B(ink.r, ink.g, ink.b) == c.subject)
            << int(c.accent.r) << "," << int(c.accent.g);
        // Whatever colour was chosen must reach 4.5 against the panel's colour. By the WCAG
        // formula the sky accent gives about 4.9 and is kept, the teal only about 2.2, and white
        // about 8.5.
        EXPECT_GE(contrastRatio(engine::Color3B(ink.r, ink.g, ink.b), engine::Color3B(59, 79, 99)), 4.5);
        p->removeFromParent();
    }
}

TEST_F(ConfirmationTest, TheQuestionLineSitsAboveTheConfirmButton) {
    auto p = make();
    const float h = kSize.height;
    auto* subject = p->getSubjectLabel();
    // Measured while the label still shows its default question, because the button's place is
    // derived from the height of that text.
    const float line = subject->getContentSize().height;
    EXPECT_EQ(subject->getString(), "Are you sure?");
    // The getter returns only a subject that was set, so it is empty although the label shows the
    // default question.
    EXPECT_TRUE(p->getConfirmSubject().empty());
    // Positions count upwards from the panel's middle. With a height of 500 and a line of 30, the
    // confirm button sits at -50 - 30 = -80 and the deny button 1.15 * 50 = 57.5 lower, at -137.5.
    EXPECT_NEAR(p->getConfirmButton()->getPositionY(), -0.1f * h - line, 0.01);
    EXPECT_NEAR(p->getDenyButton()->getPositionY(), p->getConfirmButton()->getPositionY() - 1.15f * 0.1f * h,
                0.01);

    const float confirmY = p->getConfirmButton()->getPositionY();
    // A short and a long subject, to show that the label grows upwards while the buttons stay put.
    for (const std::string text : {"Remove Ann?",
                                   "Remove the account of the player called Annabelle Longname "
                                   "and every chore and goal that belongs to it?"}) {
        p->setConfirmSubject(text);
        EXPECT_EQ(p->getConfirmSubject(), text);
        const float height = subject->getContentSize().height;
        const float lower = subject->getPositionY() - height;  // it hangs from its top
        const float buttonTop = confirmY + 0.5f * p->getConfirmButton()->getContentSize().height;
        // The gap is a twentieth of the label's height, so it grows with the text: 2 units for a
        // label 40 high.
        EXPECT_NEAR(lower - buttonTop, 0.05f * height, 0.01) << text;
        EXPECT_FLOAT_EQ(p->getConfirmButton()->getPositionY(), confirmY);
    }
}

// --- Formatted question -------------------------------------------------------------------------------

class FmtConfTest : public QuestionPanelsTest {
  protected:
    // Builds a panel with two rows and two options unless told otherwise. The panel passes itself
    // as the sender, so the callback can read the choice, mode and id from it.
    std::shared_ptr<FmtConfOB> make(std::vector<std::string> info = {"Chore: Dishes", "Ann"},
                                    std::vector<std::string> options = {"Approve", "Reject"}) {
        return place(FmtConfOB::create(kSize, "id0", "Approve chore?", info, "Approve it?", options,
                                       {0, 144, 170}, [this](Node* sender) {
                                           auto* p = static_cast<FmtConfOB*>(sender);
                                           // Copied at the moment of delivery, so later changes to
                                           // the panel cannot alter what the test compares.
                                           answers.push_back({p->getSelectedOption(), p->getSelectedMode(),
                                                              p->getConfID(), driver.now()});
                                       }));
    }
    // One delivered answer. Option 0 or 1 is the button that was tapped, and 2 means the panel was
    // closed without a choice.
    struct Answer {
        int option;
        int mode;
        std::string id;
        double at;
    };
    std::vector<Answer> answers;
};

TEST_F(FmtConfTest, EachWayOfAnsweringDeliversOnce) {
    struct Case {
        const char* how;
        int option;
    };
    for (const Case c : {Case{"first", 0}, Case{"second", 1}, Case{"owner", 2}}) {
        SCOPED_TRACE(c.how);
        answers.clear();
        // Sounds add up over the whole test, so each pass compares with the count it started from.
        const size_t clicks = effectsPlayed(FmtConfOB::kAnswerSound);
        auto p = make();
        p->setConfMode(1);
        p->setConfID("chore-17");
        p->slideOut();
        settle();
        if (c.option == 2)
            p->slideIn();
        else
            EXPECT_TRUE(touch.tap(centre(*p->getOptionButton(c.option))));
        // No time has passed since the tap or the close, so the answer must have been delivered
        // within that call.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].option, c.option);
        EXPECT_EQ(answers[0].mode, 1);
        EXPECT_EQ(answers[0].id, "chore-17");
        // Only a tapped button clicks. A close by the owner is silent.
        EXPECT_EQ(effectsPlayed(FmtConfOB::kAnswerSound) - clicks, c.option == 2 ? 0u : 1u);
        EXPECT_TRUE(p->getIsSliding());
        // Within 0.4 s nothing more is delivered; the panel keeps the answer.
        p->slideIn();
        // Tries to change the answer directly, since a sliding panel's buttons may not take a tap.
        // Neither the count nor the kept option may move.
        p->menuOptionCallback(p->getOptionButton(0));
        // Stops just short of the 0.4 s, so the next close is still refused. The further 0.05 s
        // brings the total to 0.43 and ends the wait.
        driver.seconds(0.38);
        p->slideIn();
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(p->getSelectedOption(), c.option);
        driver.seconds(0.05);
        // A closed panel answered by its owner still reports "no choice" once.
        p->slideIn();
        // Falls into the wait started by the call just before, so the total is two answers and not
        // three.
        p->slideIn();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[1].option, 2);
        p->removeFromParent();
    }
}

// A close that comes too early is neither lost nor acted on at once: it is kept until the panel is
// open, then answers with "no choice" and closes.
TEST_F(FmtConfTest, ClosedWhileOpeningAnswersOnceWhenOpen) {
    auto p = make();
    p->slideOut();
    // Half the slide time puts the panel in the middle of its rise.
    driver.seconds(0.5f * p->getSlideSpeed());
    p->slideIn();
    EXPECT_TRUE(answers.empty()) << "no answer while the panel is still opening";
    settle();
    driver.seconds(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].option, 2);
    EXPECT_FALSE(p->getIsOut());
    // The result of the tap is not checked, because nothing has to be there to take it. Only the
    // answer count matters.
    touch.tap(centre(*p->getOptionButton(0)));
    driver.seconds(1.0);
    EXPECT_EQ(answers.size(), 1u) << "one panel, one answer";
}

TEST_F(FmtConfTest, NothingBeneathReactsToATapOnThePanel) {
    int fired = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++fired; });
    under->setButtonSize({300, 100});
    // The button sits at a point the open panel will cover, so the very same tap can be tried with
    // the panel open and closed.
    under->setPosition(onOpen(0, 0.3f));
    scene->addChild(under, 0);
    auto p = make();
    p->slideOut();
    settle();
    EXPECT_TRUE(touch.tap(under->getPosition()));
    // The tap was taken by the panel, which neither passed it on nor closed because of it.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(p->getIsOut());  // no top strip on this panel
    EXPECT_FALSE(p->getIsSliding());
    p->slideIn();
    settle();
    // With the panel closed the tap reaches the button, which shows that the earlier silence was
    // the panel's doing.
    touch.tap(under->getPosition());
    EXPECT_EQ(fired, 1);
}

TEST_F(FmtConfTest, RowsAreShortenedAtACharacterBoundary) {
    const std::string e = "\xc3\xa9";  // two bytes
    // Lengths are in bytes. Up to 85 the text is kept; beyond that 82 bytes plus three dots
    // remain. In the third row byte 82 is the first half of the two-byte letter, so the cut moves
    // back to 81 and the result is 84 long. In the last row the letter ends exactly at 82 and
    // stays.
    const struct {
        std::string text, shown;
    } cases[] = {
        {std::string(85, 'a'), std::string(85, 'a')},
        {std::string(86, 'a'), std::string(82, 'a') + "..."},
        {std::string(81, 'a') + e + "bbb", std::string(81, 'a') + "..."},  // the cut would split the e
        {std::string(80, 'a') + e + "bbbb", std::string(80, 'a') + e + "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FmtConfOB::truncateToLength(c.text, 85), c.shown) << c.text.size();
    }
    // Rows given at creation are shown whole; later ones are shortened.
    auto p = make({std::string(86, 'a')});
    auto* row = p->getChildByName<engine::Label>("label0");
    EXPECT_EQ(row->getString().size(), 86u);
    // The panel was made with one row, so the second string has no label to go to and is dropped.
    // No new row is created for it.
    p->setInfoStrs({std::string(86, 'b'), "no such row"});
    EXPECT_EQ(row->getString(), std::string(82, 'b') + "...");
    EXPECT_EQ(p->getChildByName("label1"), nullptr);
}

TEST_F(FmtConfTest, OptionLabelsAndLayout) {
    const struct {
        std::vector<std::string> given;
        // Missing options are filled with "Yes!" and "Not yet!" by position, and a third one is
        // ignored.
        std::string first, second;
    } cases[] = {{{}, "Yes!", "Not yet!"}, {{"Sure"}, "Sure", "Not yet!"}, {{"A", "B", "C"}, "A", "B"}};
    for (const auto& c : cases) {
        auto p = make({"row"}, c.given);
        EXPECT_EQ(p->getOptionButton(0)->getText(), c.first);
        EXPECT_EQ(p->getOptionButton(1)->getText(), c.second);
        p->removeFromParent();
    }

    auto p = make();
    const float h = kSize.height;
    auto* first = p->getOptionButton(0);
    auto* second = p->getOptionButton(1);
    // For a height of 500 the buttons are 62.5 apart at creation. Setting the rows again lays the
    // panel out with tighter buttons, 52.5 apart, even though the number of rows is the same.
    EXPECT_NEAR(first->getPositionY() - second->getPositionY(), 1.25f * 0.1f * h, 0.01);
    auto* row0 = p->getChildByName("label0");
    // The border lies under the lower edge of its row, found as the row's middle minus half its
    // height. For a height of 500 the gap is 3.75 at creation and 5 after the rows are set again.
    EXPECT_NEAR(p->getChildByName("border0")->getPositionY(),
                row0->getPositionY() - 0.5f * row0->getContentSize().height - 0.75f * 0.01f * h, 0.01);
    p->setInfoStrs({"Chore: Laundry", "Bob"});
    EXPECT_NEAR(first->getPositionY() - second->getPositionY(), 1.05f * 0.1f * h, 0.01);
    EXPECT_NEAR(p->getChildByName("border0")->getPositionY(),
                row0->getPositionY() - 0.5f * row0->getContentSize().height - 0.01f * h, 0.01);

    p->setButtonStrs({"Deny"});
    EXPECT_EQ(first->getText(), "Deny");
    p->setButtonStrs({"", "Later"});
    EXPECT_EQ(first->getText(), "Approve");  // an empty label brings back the one from creation
    EXPECT_EQ(second->getText(), "Later");
    // Options are counted from 0, so this colours the second button.
    p->setConfButtonColor(1, {10, 20, 30});
    EXPECT_EQ(second->getButtonColor(), engine::Color3B(10, 20, 30));
    p->setPromptStr("Really?");
    EXPECT_EQ(p->getChildByName<engine::Label>("promptText")->getString(), "Really?");

    // Without any rows the panel builds neither header nor buttons. The getters then return null,
    // and the setters below must simply do nothing.
    auto empty = make({});
    EXPECT_EQ(empty->getHeaderLabel(), nullptr);
    EXPECT_EQ(empty->getOptionButton(0), nullptr);
    empty->setInfoStrs({"x"});  // nothing to show it on
    empty->setPromptStr("y");
}

// --- No players ---------------------------------------------------------------------------------------

TEST_F(QuestionPanelsTest, NoPlayersNamesTheSectionAndSwitchesOnce) {
    SceneManager::noteSceneRunning(true);
    const struct {
        const char* ownerType;
        const char* word;
    } cases[] = {{"Credit Union", "The Accounts and Chores"}, {"Bank", "The Bank and Chores"}};
    for (const auto& c : cases) {
        auto login = std::make_shared<LoginData>("parent@example.com", "00", "Droid");
        login->ownertype = c.ownerType;
        // Set before the panel is created, because the message is worded for the owner type of the
        // current login.
        SceneManager::setCurrentLogin(login);
        auto p = place(NoPlayersOB::create(kSize, {0, 144, 170}));
        // A search limited to position 0 returns 0 only if the message begins with the expected
        // words.
        EXPECT_EQ(p->getMessageLabel()->getString().rfind(c.word, 0), 0u) << c.ownerType;
        p->removeFromParent();
    }

    int switches = 0;
    // Counts the requests and returns no scene, so the test scene and its panels remain for the
    // checks that follow.
    testkit::setScreenBuilder("New Player", [&] {
        ++switches;
        return std::shared_ptr<engine::Scene>();
    });
    auto p = place(NoPlayersOB::create(kSize, {0, 144, 170}));
    p->slideOut();
    settle();
    auto* button = p->getNewPlayerButton();
    ASSERT_NE(button, nullptr);
    p->menuNewPlayerCallback(button);
    // Called straight after the first with no time in between, like a double tap. Only one switch
    // may come of it.
    p->menuNewPlayerCallback(button);
    EXPECT_EQ(switches, 1);

    // The top strip closes without switching.
    auto q = place(NoPlayersOB::create(kSize, {0, 144, 170}));
    q->slideOut();
    settle();
    // Aims near the top of the open panel, away from its button.
    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    settle();
    EXPECT_FALSE(q->getIsOut());
    // The count covers the whole test, so it still holds just the one switch from the first panel.
    EXPECT_EQ(switches, 1);
}

}  // namespace
