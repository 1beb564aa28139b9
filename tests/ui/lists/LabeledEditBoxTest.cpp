// The labeled edit box and the edit-box form: sizes from the font size, the font step for long
// texts, cleaning while typing, reading the form back and rebuilding it.
#include <gtest/gtest.h>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"
#include "ui/widgets/forms/DynamicEditBoxScroller.h"
#include "ui/widgets/forms/LabeledEditBox.h"

namespace {

// Creates boxes in the scene and types into them through a simulated keyboard, so the editing
// callbacks run as they do for a user. The form tests below derive from it.
class LabeledEditBoxTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<LabeledEditBox> make(float f = 20) {
        auto box = LabeledEditBox::create("Your name", "Type here", f);
        EXPECT_NE(box, nullptr);
        box->setPosition(540, 960);
        scene->addChild(box);
        return box;
    }
    // With finish false the keyboard stays open, which lets a test look at the text in the middle
    // of editing. A failing ASSERT in here leaves just this helper; the calling test records the
    // failure and goes on.
    void typeInto(LabeledEditBox& box, const std::string& text, bool finish) {
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box.getEditBox())));
        ASSERT_TRUE(keys.isOpen());
        keys.type(text);
        if (finish)
            keys.pressReturn();
    }
    testkit::KeyboardInjector keys;
};

// At font size 20 the prompt gets font 8, the input field font 12, and both are 120 wide. The
// box's origin is at its top, so positions go negative downwards.
TEST_F(LabeledEditBoxTest, SizesFollowTheFontSize) {
    auto box = make(20);
    EXPECT_FLOAT_EQ(box->getPromptLabel()->getFontSize(), 8);
    EXPECT_FLOAT_EQ(box->getPromptLabel()->getDimensions().width, 120);
    EXPECT_FLOAT_EQ(box->getEditBox()->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(box->getEditBox()->getContentSize().height, 30);
    EXPECT_FLOAT_EQ(box->getEditBox()->getFontSize(), 12);
    const float prompt = box->getPromptLabel()->getContentSize().height;
    EXPECT_FLOAT_EQ(box->getContentSize().height, prompt + 18);
    EXPECT_FLOAT_EQ(box->getPromptLabel()->getPositionY(), -prompt / 2);
    // The field's centre lies half its height of 30 below a gap of 6 under the prompt.
    EXPECT_FLOAT_EQ(box->getEditBox()->getPositionY(), -prompt - 15 - 6);
    EXPECT_EQ(box->getEditBox()->getInputFlag(), engine::EditBox::InputFlag::SENSITIVE);

    // Another size re-lays it out by scaling the box, keeping its fonts.
    box->setFontSize(40);
    // The scale is new size over original size, 40 / 20 = 2, so the width doubles from 120 to 240.
    // Reading getFontSize() of the field afterwards still gives the unscaled 12.
    EXPECT_FLOAT_EQ(box->getEditBox()->getScaleY(), 2);
    EXPECT_FLOAT_EQ(box->getEditBox()->getFontSize(), 12);
    EXPECT_FLOAT_EQ(box->getContentSize().width, 240);
}

TEST_F(LabeledEditBoxTest, LongTextsGetTheSmallFontWhenEditingEnds) {
    struct Case {
        std::string text;
        float font;
    };
    // The two sides of the limit: 18 bytes keep the normal font, 19 get the smaller one. The
    // switch is checked after Return, when editing has ended.
    const Case cases[] = {{std::string(18, 'a'), 12}, {std::string(19, 'a'), 9}};
    for (const Case& c : cases) {
        auto box = make(20);
        typeInto(*box, c.text, true);
        EXPECT_FLOAT_EQ(box->getEditBox()->getFontSize(), c.font) << c.text.size() << " bytes";
        EXPECT_EQ(box->getText(), c.text);
        // Each round creates its box at the same spot, so the old one has to go before the next
        // tap is aimed there.
        box->removeFromParent();
    }
}

TEST_F(LabeledEditBoxTest, TextIsCleanedWhileTypingAndKeptAsTypedAtTheEnd) {
    auto box = make(20);
    typeInto(*box, "Hi <there>", false);
    // While the keyboard is open, getText() leaves out the angle brackets. Once Return ends the
    // editing it gives the typed text with them, so the result depends on when it is read.
    EXPECT_EQ(box->getText(), "Hi there");
    keys.pressReturn();
    EXPECT_EQ(box->getText(), "Hi <there>");

    // Changing the hint must not disturb text that was already entered.
    box->setPlaceHolder("Something else");
    EXPECT_EQ(box->getEditBox()->getPlaceHolder(), "Something else");
    EXPECT_EQ(box->getText(), "Hi <there>");
    box->setEnabled(false);
    EXPECT_FALSE(box->getEditBox()->isEnabled());
}

// Adds a way to count what the form's scroll view holds. Deriving the fixture does not run the
// single-box tests a second time.
class DynamicEditBoxScrollerTest : public LabeledEditBoxTest {
  protected:
    // Counts the children that are edit boxes, or with boxes false those that are not. Each
    // comparison yields 0 or 1 and is added to the sum.
    static size_t count(const DynamicEditBoxScroller& form, bool boxes) {
        size_t n = 0;
        for (const auto& child : form.getScrollView()->getInnerContainer()->getChildren())
            n += (dynamic_cast<LabeledEditBox*>(child.get()) != nullptr) == boxes;
        return n;
    }
};

TEST_F(DynamicEditBoxScrollerTest, ReadsTheTextsBackInRecordOrder) {
    auto form = DynamicEditBoxScroller::create(
        {{"first", "First name", "Jane", ""}, {"last", "Last name", "Doe", ""}, {"first", "Again", "", ""}});
    ASSERT_NE(form, nullptr);
    form->setPosition(27, 400);
    scene->addChild(form);
    driver.seconds(1.2);
    const auto& boxes = form->getEditBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Each box's text goes to the first record with the same name, in box order. "Ann" is
    // therefore written first and then replaced by "Other"; names must be unique in a form if
    // every text is to come back.
    boxes[0]->setText("Ann");
    boxes[1]->setText("Smith");
    boxes[2]->setText("Other");
    const auto info = form->getAllEBInfo();
    ASSERT_EQ(info.size(), 3u);
    // The second "first" box fills the first record of that name again; the third record stays empty.
    EXPECT_EQ(info[0].text, "Other");
    EXPECT_EQ(info[1].text, "Smith");
    EXPECT_EQ(info[2].text, "");
    EXPECT_EQ(info[1].prompt, "Last name");
}

TEST_F(DynamicEditBoxScrollerTest, RebuildingLeavesNoOldBoxOrRule) {
    std::vector<EBInfo> many;
    // Eight fields are enough to outgrow the view, which covers half the screen height, so the
    // inner area has to become taller than the view.
    for (int i = 0; i < 8; ++i) many.push_back({"f" + std::to_string(i), "Field", "", ""});
    auto form = DynamicEditBoxScroller::create(many);
    ASSERT_NE(form, nullptr);
    scene->addChild(form);
    const engine::Size view = form->getContentSize();
    const engine::Size screen = UITools::getScaleScreen();
    EXPECT_FLOAT_EQ(view.width, 0.95f * screen.width);
    EXPECT_FLOAT_EQ(view.height, 0.5f * screen.height);
    EXPECT_GT(form->getScrollView()->getInnerContainerSize().height, view.height);
    EXPECT_EQ(count(*form, true), 8u);
    // One separator for each box, so both counts match the number of records.
    EXPECT_EQ(count(*form, false), 8u);

    form->setEditBoxes({{"a", "A", "", ""}});
    // Counting the actual children shows that the eight old boxes and separators were taken out of
    // the container, not just dropped from the form's own lists.
    EXPECT_EQ(count(*form, true), 1u);
    EXPECT_EQ(count(*form, false), 1u);
    EXPECT_EQ(form->getSeparators().size(), 1u);
    // The inner area shrinks again but stops at the height of the view.
    EXPECT_FLOAT_EQ(form->getScrollView()->getInnerContainerSize().height, view.height);
    EXPECT_EQ(form->getAllEBInfo().size(), 1u);

    // No records: an empty view with both bars.
    form->setEditBoxes({});
    EXPECT_EQ(form->getScrollView()->getInnerContainer()->getChildrenCount(), 0u);
    // The bars are children of the form itself, not of the scrolled container, so emptying the
    // records does not remove them.
    size_t bars = 0;
    for (const auto& child : form->getChildren())
        bars += dynamic_cast<engine::ColorLayer*>(child.get()) != nullptr;
    EXPECT_EQ(bars, 2u);
}

}  // namespace
