/*
 * Runs edit boxes in an empty scene with injected touches and keystrokes, and checks the text they
 * keep and the order of their delegate calls. The fixture's boxes report to one recorder, which
 * turns each call into a line such as "changed login ab". A tap or openKeyboard starts editing,
 * the keyboard injector then feeds the box being edited, and the end of editing is heard as
 * "ended" followed by "return". Table rows share one box, so the loops reset what an earlier row
 * left behind. The last test drives a text field of its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/NineSlice.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TextField.h"
#include "support/FrameDriver.h"
#include "support/KeyboardInjector.h"
#include "support/TouchInjector.h"

using engine::EditBox;
using engine::TextField;
using engine::Vec2;

namespace {

// Records the delegate calls as lines.
struct Recorder : engine::EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox* b) override { calls.push_back("began " + b->getName()); }
    // The suffix is read from the box during the call, because the flag no longer holds once the
    // delegate calls are over.
    void editBoxEditingDidEnd(EditBox* b) override {
        calls.push_back("ended " + b->getName() + (b->isEndedByReturnKey() ? " by return" : ""));
    }
    void editBoxTextChanged(EditBox* b, const std::string& t) override {
        calls.push_back("changed " + b->getName() + " " + t);
    }
    void editBoxReturn(EditBox* b) override {
        calls.push_back("return " + b->getName() + (b->isEndedByReturnKey() ? " by return" : ""));
    }
};

class EditBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = driver.runEmptyScene();
        box = makeBox("login", {300, 400});
    }

    // Boxes made here share the recorder, so the name is what tells their lines apart. The scene
    // holds the box as well as the caller.
    std::shared_ptr<EditBox> makeBox(const std::string& name, Vec2 at) {
        auto bg = engine::NineSlice::create("EditBoxBG.png", engine::Rect(0, 0, 466, 105));
        auto b = EditBox::create({300, 60}, bg);
        b->setFont("fonts/Roboto-Regular.ttf", 24);
        b->setPlaceHolder("Email");
        b->setName(name);
        b->setDelegate(&recorder);
        b->setPosition(at);
        scene->addChild(b);
        return b;
    }

    // Members are destroyed from the last to the first, so the boxes and the scene go before the
    // recorder. Declared below them, it would be gone while boxes still had its address.
    Recorder recorder;  // outlives the boxes, as a screen outlives its fields
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    testkit::KeyboardInjector keys;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<EditBox> box;
};

}  // namespace

TEST_F(EditBoxTest, TapEditsAndTheDelegateHearsEachStepInOrder) {
    touch.tap({300, 400});
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(keys.isOpen());
    keys.type("ab");
    keys.type("c");
    keys.backspace();
    keys.pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(keys.isOpen());
    EXPECT_EQ(box->getText(), "ab");
    // One type() call gives one "changed" line however many characters it carries: "ab" is
    // reported once, "c" makes "abc", and the backspace makes "ab" again.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began login", "changed login ab",
                                                        "changed login abc", "changed login ab",
                                                        "ended login by return", "return login by return"}));
    EXPECT_FALSE(box->isEndedByReturnKey());  // only inside the calls
    // Typing after the end goes nowhere.
    keys.type("zz");
    EXPECT_EQ(box->getText(), "ab");
}

// Whatever ends the editing without the return key, the delegate hears "ended" and then "return",
// both without the "by return" suffix.
TEST_F(EditBoxTest, EveryWayOfEndingEndsThenReturns) {
    auto other = makeBox("password", {300, 300});
    struct Case {
        const char* name;
        std::function<void()> end;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {"touch elsewhere",
         [&] {
             touch.tap({800, 100});
         },
         {"ended login", "return login"}},
        {"keyboard hidden", [&] { keys.close(); }, {"ended login", "return login"}},
        {"box disabled", [&] { box->setEnabled(false); }, {"ended login", "return login"}},
        {"another box tapped",
         [&] {
             // The first box finishes both of its calls before the second reports that it began.
             touch.tap({300, 300});
         },
         {"ended login", "return login", "began password"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row that disables the box leaves it so, and a disabled box would not open at the tap
        // below.
        box->setEnabled(true);
        other->closeKeyboard();
        touch.tap({300, 400});
        ASSERT_TRUE(box->isEditing());
        // Drops "began login", so that the tail holds only what the way of ending causes.
        recorder.calls.clear();
        c.end();
        EXPECT_FALSE(box->isEditing());
        EXPECT_EQ(recorder.calls, c.tail);
    }
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        int max;
        std::vector<std::string> typed;
        std::string expected;
    };
    // A limit of 0 means none. In the fourth row "ab" leaves room for one more character, so of ç,
    // € and d only ç goes in. That literal is split before the d because a hex escape takes in
    // every hex digit that follows, and d is one.
    const Case cases[] = {
        {5, {"h\xC3\xA9llo w\xC3\xB6rld"}, "h\xC3\xA9llo"},  // héllo
        {3,
         {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86"},
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},                       // 日本語
        {1, {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, "\xF0\x9F\x98\x80"},  // one emoji
        {3,
         {"ab",
          "\xC3\xA7\xE2\x82\xAC"
          "d"},
         "ab\xC3\xA7"},  // abç
        {0, {"unlimited text"}, "unlimited text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        box->setText("");
        box->setMaxLength(c.max);
        box->openKeyboard();
        for (const auto& t : c.typed) keys.type(t);
        EXPECT_EQ(box->getText(), c.expected);
        box->closeKeyboard();
    }
    // Deleting removes a whole character.
    box->setText("a\xE2\x82\xAC");
    // The last row left the limit at 0, so the euro sign went in whole; one backspace must take
    // away all three of its bytes.
    box->openKeyboard();
    keys.backspace();
    EXPECT_EQ(box->getText(), "a");
    // Code that sets a longer text is cut to the limit too.
    box->setMaxLength(2);
    // The box is still being edited here, so the limit also holds for text set while the keyboard
    // is open. Three characters of two bytes each are cut to two characters, four bytes.
    box->setText("\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(box->getText(), "\xC3\xA9\xC3\xA9");
}

TEST_F(EditBoxTest, ByteLimitTakesWholeCharactersAndKeepsEditing) {
    struct Case {
        int maxBytes;
        int maxChars;
        std::vector<std::string> typed;
        std::string expected;
    };
    // In the third row "ab" takes 2 bytes and the euro sign 3, which fills the limit of 5, so "c"
    // is refused. In the fourth row 6 bytes would hold "abc", but the limit of 2 characters stops
    // it first.
    const Case cases[] = {
        {4, 0, {"abcdef"}, "abcd"},
        {4, 0, {"ab\xE2\x82\xAC"}, "ab"},                       // the 3-byte euro sign would pass 4 bytes
        {5, 0, {"ab", "\xE2\x82\xAC", "c"}, "ab\xE2\x82\xAC"},  // full after the euro sign
        {6, 2, {"abc"}, "ab"},                                  // the character limit still applies
        {0, 0, {"no limit at all"}, "no limit at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        box->setText("");
        box->setMaxLength(c.maxChars);
        box->setMaxBytes(c.maxBytes);
        box->openKeyboard();
        // Cleared after opening, so the lines checked below come from typing alone.
        recorder.calls.clear();
        for (const auto& t : c.typed) keys.type(t);
        EXPECT_EQ(box->getText(), c.expected);
        EXPECT_TRUE(box->isEditing());  // a refused character does not end editing
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with "ended".
        for (const auto& call : recorder.calls) EXPECT_EQ(call.rfind("ended", 0), std::string::npos);
        box->closeKeyboard();
    }
    box->setMaxLength(0);
    // Text set by code is cut at a character boundary too.
    box->setMaxBytes(3);
    // The "a" and the first é fill 3 bytes. The second é would make 5, and cutting at 3 bytes
    // leaves no half character.
    box->setText("a\xC3\xA9\xC3\xA9");
    EXPECT_EQ(box->getText(), "a\xC3\xA9");
}

TEST_F(EditBoxTest, PasswordIsShownMasked) {
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    // The password flag does not mask the placeholder; only entered text turns into bullets.
    EXPECT_EQ(box->getDisplayedText(), "Email");  // the placeholder while empty
    box->openKeyboard();
    keys.type("p\xC3\xA4ss");
    EXPECT_EQ(box->getText(), "p\xC3\xA4ss");
    // The mask has one bullet per character, not per byte: "päss" is 5 bytes long but shows 4
    // bullets.
    EXPECT_EQ(box->getDisplayedText(), "\u2022\u2022\u2022\u2022");
}

// The input mode decides what the return key does: under ANY it adds a line break and editing goes
// on, under EMAIL_ADDRESS it ends editing and adds nothing.
TEST_F(EditBoxTest, ReturnEndsSingleLineInputAndBreaksTheLineInFreeText) {
    box->setInputMode(EditBox::InputMode::ANY);
    box->openKeyboard();
    keys.type("one");
    keys.pressReturn();
    keys.type("two");
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->getText(), "one\ntwo");
    keys.close();

    box->setText("");
    box->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    box->openKeyboard();
    // The line break inside the typed text must not reach the box's text either.
    keys.type("a@b.c\n");
    keys.pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "a@b.c");
}

TEST_F(EditBoxTest, InputModesFilterWhatIsTyped) {
    struct Case {
        EditBox::InputMode mode;
        std::string typed, expected;
    };
    // Characters outside the mode's set are dropped one by one and the rest are kept, so "4a2."
    // becomes "42" rather than being refused whole. DECIMAL keeps the comma, while NUMERIC drops
    // the dot. PHONE_NUMBER keeps plus, brackets and spaces, including the space at the end.
    const Case cases[] = {
        {EditBox::InputMode::DECIMAL, "$12,50x", "12,50"},
        {EditBox::InputMode::NUMERIC, "4a2.", "42"},
        {EditBox::InputMode::PHONE_NUMBER, "+1 (555) abc", "+1 (555) "},
        {EditBox::InputMode::SINGLE_LINE, "two\nlines", "twolines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText("");
        box->setInputMode(c.mode);
        box->openKeyboard();
        keys.type(c.typed);
        EXPECT_EQ(box->getText(), c.expected);
        box->closeKeyboard();
    }
    // Code sets any text.
    box->setInputMode(EditBox::InputMode::DECIMAL);
    // The filter works on typing only: the dollar sign, dropped from typed text in this mode,
    // stays when code sets it.
    box->setText("$0.00");
    EXPECT_EQ(box->getText(), "$0.00");
}

TEST_F(EditBoxTest, DisabledBoxDoesNotOpen) {
    box->setEnabled(false);
    touch.tap({300, 400});
    EXPECT_FALSE(box->isEditing());
    // A refused tap is silent: the delegate does not hear even a "began".
    EXPECT_TRUE(recorder.calls.empty());
}

// The hint follows from the flag and the text so far. For sentences it is on at the empty start,
// off after "hello" and on again after the full stop and space.
TEST_F(EditBoxTest, CapitalisationIsAHintForTheShiftKey) {
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    box->openKeyboard();
    EXPECT_TRUE(box->suggestsCapital());
    keys.type("hello");
    EXPECT_FALSE(box->suggestsCapital());
    keys.type(". ");
    EXPECT_TRUE(box->suggestsCapital());
    EXPECT_EQ(box->getText(), "hello. ");  // typed text is never changed
    // The flag changes in the middle of editing and counts at once. The text ends in a space, so a
    // new word is due until "x" starts it.
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_TRUE(box->suggestsCapital());
    keys.type("x");
    EXPECT_FALSE(box->suggestsCapital());
}

TEST_F(EditBoxTest, LeavingTheScreenEndsEditing) {
    box->openKeyboard();
    box->removeFromParent();
    EXPECT_FALSE(keys.isOpen());
    // The fixture's pointer keeps the box alive after its removal, so the end of editing can still
    // be reported for it.
    EXPECT_EQ(recorder.calls.back(), "return login");
    box.reset();  // a box freed while editing leaves the keyboard clean
    // No expectation follows: the typing must simply find no box to go to.
    keys.type("x");
}

TEST(TextFieldTest, AttachTypeDeleteAndDetachAreReported) {
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    testkit::KeyboardInjector keys;
    auto scene = driver.runEmptyScene();
    auto field = TextField::create("Name", "fonts/Roboto-Regular.ttf", 24);
    ASSERT_TRUE(field);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    field->setTouchAreaEnabled(true);
    field->setTouchSize({300, 80});
    field->setPosition(400, 300);
    scene->addChild(field);
    std::vector<TextField::EventType> events;
    field->addEventListener([&](engine::Node*, TextField::EventType e) { events.push_back(e); });

    touch.tap({530, 330});  // off the text, inside the touch area
    ASSERT_TRUE(field->getAttachWithIME());
    // Five characters come in and four fit, giving "été!", which counts as one INSERT_TEXT. The
    // later backspace takes the exclamation mark away.
    keys.type("\xC3\xA9t\xC3\xA9!!");  // été!! cut to four characters
    keys.type("more");                 // full: nothing added, nothing reported
    keys.backspace();
    keys.pressReturn();
    EXPECT_FALSE(field->getAttachWithIME());
    // The "Name" given to create is not part of the text; the string holds only what was typed.
    EXPECT_EQ(field->getString(), "\xC3\xA9t\xC3\xA9");
    using E = TextField::EventType;
    // The two type() calls give a single INSERT_TEXT, since the second adds nothing.
    EXPECT_EQ(events,
              (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::DELETE_BACKWARD, E::DETACH_WITH_IME}));

    field->setPasswordEnabled(true);
    field->setString("");
    EXPECT_EQ(field->getStringLength(), 0u);
    touch.tap({600, 400});  // outside the touch area
    EXPECT_FALSE(field->getAttachWithIME());
}
