// The notes box with its byte counter and the "Other" entry box.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "shell/SceneManager.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/text/CharCountTextBox.h"
#include "ui/widgets/text/OtherEntryBox.h"

using engine::Vec2;

namespace {

// Drives two text boxes with injected touches and keys. The notes box holds the whole note apart
// from the cut text it shows, so its tests compare the stored text, the shown text and the
// counter. The entry box ends in a done or a cancelled state, hides itself, and hands itself to
// its owner when done. Editing has to be started by a tap before keys are typed, and ending it by
// Return, by a touch elsewhere, by a button or by removal can give different results.
const std::string kFortyBytes = "Take the recycling out before dinner ok!";  // 40 bytes

class NotesBoxTest : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The third argument does not become the placeholder: a new box shows "Additional notes?"
        // all the same.
        box = CharCountTextBox::create({800, 200}, {800, 600}, "ignored");
        ASSERT_TRUE(box);
        box->setPosition(540, 960);
        scene->addChild(box);
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
    // without an open keyboard.
    void startEditing() {
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
        ASSERT_TRUE(keys.isOpen());
    }
    std::string counter() const { return box->getCounter()->getString(); }
    // This is the text in the edit field, which may be cut; the box's own getText gives the whole
    // note.
    std::string shown() const { return box->getEditBox()->getText(); }

    testkit::KeyboardInjector keys;
    std::shared_ptr<CharCountTextBox> box;
};

class OtherBoxTest : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        box = OtherEntryBox::create({0, 120, 70}, [this](engine::Node* sender) { calls.push_back(sender); });
        ASSERT_TRUE(box);
        // Order 5 puts the box above the button that a later test adds at order 1, so the box
        // meets a touch first.
        scene->addChild(box, 5);
    }
    void startEditing() {
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
        ASSERT_TRUE(keys.isOpen());
    }

    testkit::KeyboardInjector keys;
    std::shared_ptr<OtherEntryBox> box;
    // One entry for each hand-over, in order. The pointers are borrowed and serve for counting and
    // comparing.
    std::vector<engine::Node*> calls;
};

}  // namespace

TEST_F(NotesBoxTest, ANewBoxShowsThePlaceholderAndAnEmptyCount) {
    EXPECT_EQ(box->getEditBox()->getDisplayedText(), "Additional notes?");
    EXPECT_EQ(counter(), "0/120");
    EXPECT_EQ(box->getText(), "");
    // Half of the 800 by 600 given to create.
    EXPECT_EQ(box->getReturnPoint(), Vec2(400, 300));
}

TEST_F(NotesBoxTest, ALongNoteIsShownCutButKeptWholeThroughEditing) {
    ASSERT_EQ(kFortyBytes.size(), 40u);
    box->setText(kFortyBytes);
    // The shown text is 30 bytes with its dots, 27 + 3, while the counter and getText go by all
    // 40.
    EXPECT_EQ(shown(), kFortyBytes.substr(0, 27) + "...");
    EXPECT_EQ(counter(), "40/120");
    EXPECT_EQ(box->getText(), kFortyBytes);

    startEditing();
    EXPECT_EQ(shown(), kFortyBytes);  // editing starts from the whole note
    EXPECT_EQ(audio->effectFiles().back(), "menuclickv3.mp3");
    // Nothing was typed. Had the edit field still held the cut text, ending here could have stored
    // 30 bytes in place of the 40.
    keys.pressReturn();
    EXPECT_EQ(box->getText(), kFortyBytes);
    EXPECT_EQ(counter(), "40/120");
    EXPECT_EQ(shown(), kFortyBytes.substr(0, 27) + "...");

    // Ending by a touch elsewhere keeps it whole too.
    startEditing();
    touch.tap({20, 20});
    EXPECT_FALSE(keys.isOpen());
    EXPECT_EQ(box->getText(), kFortyBytes);
}

TEST_F(NotesBoxTest, TheCutKeepsWholeCharactersAndShortNotesWhole) {
    // Exactly at the limit of 30 bytes: no cut and no dots.
    const std::string thirty(30, 'n');
    box->setText(thirty);
    EXPECT_EQ(shown(), thirty);
    // "é" spans bytes 26 and 27: the cut falls before it.
    const std::string accented = std::string(26, 'a') + "\xC3\xA9" + std::string(10, 'b');
    // A plain cut at 27 bytes would keep the first half of the two-byte character and leave broken
    // UTF-8. Stepping back to 26 gives 29 bytes with the dots.
    box->setText(accented);
    EXPECT_EQ(shown(), std::string(26, 'a') + "...");
    EXPECT_EQ(CharCountTextBox::truncateTextToLength("short", 30), "short");
}

TEST_F(NotesBoxTest, RefusedCharactersAreDroppedAndTheLimitCountsBytes) {
    startEditing();
    // 18 bytes are typed and the two angle brackets are dropped, which leaves 16. The count is
    // already right before Return.
    keys.type("Walk the dog <now>");
    EXPECT_EQ(box->getText(), "Walk the dog now");
    EXPECT_EQ(counter(), "16/120");
    keys.pressReturn();
    EXPECT_EQ(shown(), "Walk the dog now");

    box->setText("");
    startEditing();
    keys.type(std::string(119, 'x'));
    // 119 + 2 is 121, so the character is refused as a whole instead of leaving one of its bytes
    // in the text.
    keys.type("\xC3\xA9");  // two bytes would pass 120
    EXPECT_TRUE(keys.isOpen());
    EXPECT_EQ(box->getEditBox()->getText().size(), 119u);
    // The "y" takes the last free byte and the "!" is dropped: input that is too long is cut to
    // fit as far as whole characters go.
    keys.type("y!");
    EXPECT_EQ(box->getEditBox()->getText().size(), 120u);
    EXPECT_EQ(counter(), "120/120");
    keys.pressReturn();
    EXPECT_EQ(box->getText(), std::string(119, 'x') + "y");
}

TEST_F(NotesBoxTest, ANewLimitIsShownAndAppliedAndTheBoxCanBeDisabled) {
    box->setText("0123456789");
    box->setMaxChars(50);
    EXPECT_EQ(counter(), "10/50");
    box->setEnabled(false);
    touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox()));
    EXPECT_FALSE(keys.isOpen());
    box->setCounterVisible(false);
    EXPECT_FALSE(box->getCounter()->isVisible());
}

TEST_F(OtherBoxTest, OnlyTheExactCatchAllWordsCountAsOther) {
    const struct {
        const char* text;
        bool other;
    } cases[] = {{"Other", true},   {"Something", true},       {"other", false},
                 {"Other ", false}, {"Something else", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(OtherEntryBox::getIsOther(c.text), c.other) << c.text;
}

TEST_F(OtherBoxTest, LongTextStepsTheFontDownAndItStaysSmall) {
    auto* edit = box->getEditBox();
    const float h = edit->getContentSize().height;  // 0.099 of the window
    EXPECT_FLOAT_EQ(edit->getFontSize(), std::floor(0.4f * h));
    startEditing();
    keys.type(std::string(18, 'a'));
    EXPECT_FLOAT_EQ(edit->getFontSize(), std::floor(0.4f * h));
    keys.type("a");  // 19 bytes
    EXPECT_FLOAT_EQ(edit->getFontSize(), std::floor(0.3f * h));
    keys.type(std::string(11, 'a'));  // 30
    EXPECT_FLOAT_EQ(edit->getFontSize(), std::floor(0.3f * h));
    keys.type("a");  // 31
    EXPECT_FLOAT_EQ(edit->getFontSize(), std::floor(0.2f * h));
    keys.backspace(28);  // through 30 to 19 bytes and below
    EXPECT_FLOAT_EQ(edit->getFontSize(), std::floor(0.2f * h));
    // 31 less 28 leaves 3 bytes. The stored text follows the deletions while the keyboard is still
    // open.
    EXPECT_EQ(box->getStoredText(), "aaa");
    keys.pressReturn();
}

// Return and the Done button both set the done state, pass the box itself to the owner and hide
// it. Cancel hides it without a call. Since the box is hidden after an answer, it has to be shown
// again before the next one.
TEST_F(OtherBoxTest, ReturnActsAsDoneAndCancelStoresOther) {
    startEditing();
    keys.type("Bike <repair>");
    keys.pressReturn();
    EXPECT_EQ(box->getState(), BOX_STATE_DONE);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], box.get());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getText(), "Bike repair");  // the cleaned text was put back

    box->setVisible(true);
    box->setText("Groceries");
    touch.tap(at(*box, box->getCancelButton()->getPositionX(), box->getCancelButton()->getPositionY()));
    EXPECT_EQ(box->getState(), BOX_STATE_CANCELLED);
    EXPECT_EQ(box->getStoredText(), "Other");
    // After Cancel the two texts differ: the stored one is the catch-all word, while the edit
    // field keeps what it held.
    EXPECT_EQ(box->getText(), "Groceries");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(calls.size(), 1u);

    box->setVisible(true);
    touch.tap(at(*box, box->getDoneButton()->getPositionX(), box->getDoneButton()->getPositionY()));
    EXPECT_EQ(box->getState(), BOX_STATE_DONE);
    EXPECT_EQ(calls.size(), 2u);
    box->setPlaceHolderText("What for?");
    EXPECT_EQ(box->getPlaceHolderText(), "What for?");
}

// With the keyboard up, the tap on a button ends editing first: only the button decides the answer.
TEST_F(OtherBoxTest, CancelWhileTypingHandsNothingAndDoneHandsOnce) {
    startEditing();
    keys.type("Bike");
    touch.tap(at(*box, box->getCancelButton()->getPositionX(), box->getCancelButton()->getPositionY()));
    EXPECT_FALSE(keys.isOpen());
    EXPECT_EQ(box->getState(), BOX_STATE_CANCELLED);
    EXPECT_EQ(box->getStoredText(), "Other");
    // Had the end of editing counted as an answer, as Return does, the owner would have been
    // called before Cancel was handled.
    EXPECT_TRUE(calls.empty()) << "a cancelled entry is not handed to the owner";

    box->setVisible(true);
    startEditing();
    keys.type("Lunch");
    // This tap both ends editing and presses Done; if both answered, the count would be 2.
    touch.tap(at(*box, box->getDoneButton()->getPositionX(), box->getDoneButton()->getPositionY()));
    EXPECT_EQ(box->getState(), BOX_STATE_DONE);
    EXPECT_EQ(calls.size(), 1u) << "one answer for one Done";
}

TEST_F(OtherBoxTest, WhileShownTouchesAroundItDoNothing) {
    int behind = 0;
    auto button = GenericButton::create("Behind", {0, 0, 0}, [&](engine::Node*) { ++behind; });
    button->setButtonSize({300, 100});
    button->setPosition(540, 200);
    scene->addChild(button, 1);
    // The tap is reported as taken, yet the button's count stays 0: the box above it swallowed the
    // touch.
    EXPECT_TRUE(touch.tap({540, 200}));
    EXPECT_EQ(behind, 0);
    // Hidden, or with a picker open, it lets them through.
    SceneManager::setPickerOpen(true);
    touch.tap({540, 200});
    EXPECT_EQ(behind, 1);
    // Cleared before the box is hidden, so that the next tap gets through because of the hiding
    // and not because of this flag.
    SceneManager::setPickerOpen(false);
    box->setVisible(false);
    touch.tap({540, 200});
    EXPECT_EQ(behind, 2);
}

TEST_F(OtherBoxTest, LeavingTheScreenWhileTypingIsNoAnswer) {
    startEditing();
    keys.type("Half typed");
    // Removal closes the keyboard, but that must not act like Return: no call is made and the
    // state stays unset.
    box->removeFromParent();
    EXPECT_FALSE(keys.isOpen());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(box->getState(), BOX_STATE_NONE);
}
