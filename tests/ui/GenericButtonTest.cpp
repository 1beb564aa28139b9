// The standard text button: its numbers (darkening, label fitting, sizing, decal) and its touches.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/GenericButton.h"

namespace {

using engine::Color3B;
using engine::Node;

// The callback counts its runs and keeps the sender, so a test can tell a touch that was merely
// taken from one that made a call.
class GenericButtonTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<GenericButton> make(const std::string& text = "Go", Color3B color = {255, 128, 40}) {
        auto b = GenericButton::create(text, color, [this](Node* sender) {
            ++calls;
            lastSender = sender;
        });
        EXPECT_NE(b, nullptr);
        b->setPosition(540, 960);
        scene->addChild(b);
        return b;
    }
    int calls = 0;
    Node* lastSender = nullptr;
};

TEST_F(GenericButtonTest, DarkeningRule) {
    struct Case {
        Color3B in, out;
    };
    // A channel above 50 loses 50, and one of 50 or less is halved and rounded down, so nothing
    // goes below zero. The rule changes between 51, which gives 1, and 50, which gives 25.
    const Case cases[] = {
        {{255, 128, 40}, {205, 78, 20}},
        {{51, 50, 0}, {1, 25, 0}},
        {{49, 1, 100}, {24, 0, 50}},
    };
    for (const Case& c : cases) {
        const Color3B d = GenericButton::darkened(c.in);
        EXPECT_EQ(d, c.out) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    }
}

TEST_F(GenericButtonTest, DarkenedRestingColourAndPressedGrey) {
    auto b = make();
    b->setDarken(true);
    b->setButtonColor({255, 128, 40});
    EXPECT_EQ(b->getBody()->getColor(), Color3B(205, 78, 20));
    b->setButtonSize({300, 100});
    const auto p = at(*b, 0, 0);
    ASSERT_TRUE(touch.begin(p));
    // The pressed grey is shown as it is, even with darkening on.
    EXPECT_EQ(b->getBody()->getColor(), GenericButton::kPressedGrey);
    touch.end(p);
    EXPECT_EQ(b->getBody()->getColor(), Color3B(205, 78, 20));
    // The button keeps the colour it was given and derives the darkened one from it, so turning
    // darkening off brings back the exact original.
    b->setDarken(false);
    EXPECT_EQ(b->getBody()->getColor(), Color3B(255, 128, 40));
}

TEST_F(GenericButtonTest, AnUnsizedButtonKeepsTheNaturalFrames) {
    auto b = make("Go");
    const engine::Size body = b->getBody()->getContentSize();
    const engine::Size border = b->getBorder()->getContentSize();
    EXPECT_FLOAT_EQ(body.width, 116);
    EXPECT_FLOAT_EQ(border.width, 130);
    // The content size follows the 116-wide body, not the 130-wide border.
    EXPECT_EQ(b->getContentSize(), body);
    // The label was bounded to the whole button, so fitting leaves it at 0.6 with the wrap widened.
    EXPECT_FLOAT_EQ(b->getLabel()->getScale(), 0.6f);
    EXPECT_NEAR(b->getLabel()->getDimensions().width, 116 / 0.6f, 0.01);
    // The touch area is the border's natural box, larger than the body.
    EXPECT_TRUE(touch.begin(at(*b, 64, 0)));
    touch.end(at(*b, 200, 0));
    EXPECT_FALSE(touch.begin(at(*b, 66, 0)));
    EXPECT_EQ(calls, 0);
}

TEST_F(GenericButtonTest, SizingAndLabelBounds) {
    auto b = make("Go");
    b->setButtonSize({300, 100});
    EXPECT_EQ(b->getContentSize(), engine::Size(300, 100));
    // The body is 0.98 of the button's width and 0.935 of its height, and the font size is a third
    // of the full height.
    EXPECT_NEAR(b->getBody()->getContentSize().width, 294, 0.01);
    EXPECT_NEAR(b->getBody()->getContentSize().height, 93.5, 0.01);
    EXPECT_NEAR(b->getLabel()->getFontSize(), 100.f / 3, 0.01);

    struct Case {
        const char* text;
        float wrap;  // 0: not wrapped
    };
    // Text with a space between words wraps at 0.8 of the body's width, 235.2 of 294. The leading
    // space in " Lead" does not count, so that text stays on one line.
    const Case cases[] = {{" Lead", 0}, {"Lead", 0}, {"Not yet!", 0.8f * 294}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        b->setText(c.text);
        const float scale = b->getLabel()->getScale();
        // The label's dimensions are in unscaled units, so they are multiplied by the scale to
        // give the width on the button.
        EXPECT_NEAR(b->getLabel()->getDimensions().width * scale, c.wrap, 0.05);
    }
    // An empty text neither blanks the button nor keeps "Not yet!": it reads "Go" again.
    b->setText("");
    EXPECT_EQ(b->getText(), "Go");
    EXPECT_EQ(b->getLabel()->getString(), "Go");
}

TEST_F(GenericButtonTest, ALongOneLineTextIsShrunkToEightTenths) {
    auto b = make();
    b->setButtonSize({200, 60});
    b->setText("Supercalifragilisticexpialidocious");
    auto* label = b->getLabel();
    EXPECT_LT(label->getScale(), 1.f);
    // The body is 0.98 of 200, which is 196, and 0.8 of that is 156.8. A single word has nowhere
    // to wrap, so scaling is what makes it fit.
    EXPECT_NEAR(label->getContentSize().width * label->getScale(), 0.8f * 196, 0.05);
}

TEST_F(GenericButtonTest, OpacityLeavesTheDecalAlone) {
    auto b = make();
    b->setButtonSize({300, 100});
    b->setDecal("GreenCheckMark.png");
    ASSERT_NE(b->getDecal(), nullptr);
    // 0.6 of the height, its left edge half its own width inside the button's left edge.
    const auto box = b->getDecal()->getBoundingBox();
    EXPECT_NEAR(box.size.height, 60, 0.01);
    EXPECT_NEAR(box.getMinX(), -150 + box.size.width / 2, 0.01);
    b->setButtonOpacity(125);
    EXPECT_EQ(b->getBody()->getOpacity(), 125);
    EXPECT_EQ(b->getBorder()->getOpacity(), 125);
    EXPECT_EQ(b->getLabel()->getOpacity(), 125);
    EXPECT_EQ(b->getDecal()->getOpacity(), 255);
}

TEST_F(GenericButtonTest, CallbackTiming) {
    auto b = make();
    b->setButtonSize({300, 100});
    struct Case {
        const char* what;
        engine::Vec2 press;
        std::vector<engine::Vec2> moves;
        engine::Vec2 release;
        bool taken;
        int calls;
    };
    // The half extents are 150 and 50, so a press at 149 is taken and one at 151 is not. The place
    // of release decides the call: a finger that leaves and comes back still calls, and a release
    // 60 above the centre does not.
    const Case cases[] = {
        {"release inside", {149, 0}, {}, {0, 0}, true, 1},
        {"release outside", {0, 0}, {}, {0, 60}, true, 0},
        {"slide out and back", {0, 0}, {{200, 0}, {10, 10}}, {10, 10}, true, 1},
        {"press outside the border", {151, 0}, {}, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        EXPECT_EQ(touch.begin(at(*b, c.press.x, c.press.y)), c.taken);
        for (const auto& m : c.moves) touch.move(at(*b, m.x, m.y));
        touch.end(at(*b, c.release.x, c.release.y));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(b->getBody()->getColor(), b->getRestingColor());
    }
    // calls is reset for each case but lastSender is not. It still holds the sender from the slide
    // case, because the press outside makes no call.
    EXPECT_EQ(lastSender, b.get());
}

// A finger hits the pill it sees: its face inside, not the corners of its box that the rounded ends
// leave empty.
TEST_F(GenericButtonTest, ThePillTakesTouchesOnItsOwnShape) {
    auto b = make();
    b->setButtonSize({300, 100});
    // Stops the test early when the border has no picture, since the cases below are about a shape
    // that is seen.
    ASSERT_GT(b->getBorder()->getOriginalSize().width, 0) << "the border's picture";
    const struct {
        const char* what;
        engine::Vec2 at;
        bool taken;
    } cases[] = {
        {"the middle", {0, 0}, true},
        {"inside the left end", {-144, 0}, true},
        {"inside the right end", {144, 0}, true},
        {"just under the top edge", {0, 46}, true},
        {"just over the bottom edge", {0, -46}, true},
        {"the box's top-left corner", {-149, 49}, false},
        {"the box's top-right corner", {149, 49}, false},
        {"the box's bottom-left corner", {-149, -49}, false},
        {"the box's bottom-right corner", {149, -49}, false},
        {"beside the box", {151, 0}, false},
    };
    // The corner points at 149, 49 lie inside the 300 by 100 box but beyond the rounded ends. The
    // points at 144 and 46 lie on the body, whose half extents are 147 and 46.75.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        EXPECT_EQ(touch.tap(at(*b, c.at.x, c.at.y)), c.taken);
        EXPECT_EQ(calls, c.taken ? 1 : 0);
    }
}

TEST_F(GenericButtonTest, SlidingOutRestoresTheColourAndBackDoesNotGreyAgain) {
    auto b = make();
    b->setButtonSize({300, 100});
    touch.begin(at(*b, 0, 0));
    touch.move(at(*b, 0, 200));
    EXPECT_EQ(b->getBody()->getColor(), b->getRestingColor());
    touch.move(at(*b, 0, 0));
    // The body stays in its resting colour although the finger is back inside, where a release
    // would still make the call, as CallbackTiming shows.
    EXPECT_EQ(b->getBody()->getColor(), b->getRestingColor());
    touch.end();
}

TEST_F(GenericButtonTest, WithoutACallbackAReleaseDoesNothing) {
    auto b = GenericButton::create("Go", {0, 120, 70}, nullptr);
    b->setPosition(540, 960);
    scene->addChild(b);
    EXPECT_TRUE(touch.tap(at(*b, 0, 0)));
    // Called directly as well, without a touch. There is no result to compare, so the test passes
    // when this returns.
    b->buttonSelected();
}

TEST_F(GenericButtonTest, TouchRectIsCentredInTheParent) {
    auto b = make();
    b->setButtonSize({300, 100});
    // 540 - 150 and 960 - 50 give the corner at 390, 910 in the parent's coordinates. The size is
    // the full 300 by 100, not that of the smaller body.
    EXPECT_EQ(b->getTouchRect(), engine::Rect(390, 910, 300, 100));
}

}  // namespace
