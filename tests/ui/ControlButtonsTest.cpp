/*
 * Exercises the row of control buttons, the stand-alone button widgets and the check box with a
 * link by sending them touches and reading back sizes, colours and callback effects. Buttons built
 * through record add their label to one shared list, while the other tests count calls in locals
 * that their callbacks capture by reference. The fixture loads the sprite frames before a widget
 * asks for them by name, and it swaps in a browser that records links, which the check box test
 * reads. A widget goes into the scene before touches are sent to it, and the scene and browser
 * live for one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Browser.h"
#include "engine/platform/Image.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LayoutAudit.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/DescriptiveQuickButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/buttons/LabeledImageButton.h"
#include "ui/widgets/buttons/QuickButton.h"
#include "ui/widgets/text/CheckBoxLinkText.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// 1080 by 1920: the design box is the whole window.
class ControlButtonsTest : public testkit::WidgetTest {
  protected:
    // The browser that was installed before is kept, because the installation is global and would
    // otherwise outlast the test.
    void SetUp() override {
        testkit::WidgetTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
        browser = std::make_shared<engine::RecordingBrowser>();
        previousBrowser = engine::Browser::install(browser);
    }
    // Undoes SetUp in reverse: the earlier browser goes back before the base class takes its own
    // parts down. Without this the next test in the process would still reach this test's
    // recorder.
    void TearDown() override {
        engine::Browser::install(previousBrowser);
        testkit::WidgetTest::TearDown();
    }
    // The label is captured by value, so the callback still has it after the argument is gone, and
    // pressed then lists the taps in order. The callback also holds this, so it must not run once
    // the fixture is gone.
    ControlButtonData record(const std::string& label, engine::Color3B color = {0, 0, 0}) {
        return {label, "GreenCheckMark.png", "AlertIcon.png", color,
                [this, label](Node*) { pressed.push_back(label); }};
    }
    // x 540 is half the 1080 window, so a button's own x counts from the middle of the screen. The
    // scene holds the set too, so a caller can detach it and still own it through the returned
    // pointer.
    std::shared_ptr<ControlButtonSet> row(const std::vector<ControlButtonData>& items) {
        auto set = ControlButtonSet::create(items);
        EXPECT_TRUE(set);
        set->setPosition(540, 200);
        scene->addChild(set);
        return set;
    }
    // A solid, opaque image made in memory, which gives the picture buttons a known size without a
    // file.
    static std::shared_ptr<engine::Image> picture(int w, int h) {
        auto image = std::make_shared<engine::Image>();
        image->initWithColor(w, h, {200, 40, 40, 255});
        return image;
    }

    std::vector<std::string> pressed;
    std::shared_ptr<engine::RecordingBrowser> browser;
    std::shared_ptr<engine::Browser> previousBrowser;
};

}  // namespace

// The spread depends on both the count and the first label. Two buttons led by "Back" or "Prev"
// stand 0.3 of the window, 324 points, either side of the centre; led by "Next" they stand a sixth
// away, 180 points. A lone "Back" keeps the left place, and a lone "New" is centred.
TEST_F(ControlButtonsTest, RowPlacesButtonsByCountAndFirstLabel) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<float> xs;  // in window widths from the row's centre
    };
    const Case cases[] = {
        {{"Back", "Next"}, {-0.3f, 0.3f}},
        {{"Prev", "Next"}, {-0.3f, 0.3f}},
        {{"Next", "Back"}, {-1.f / 6, 1.f / 6}},
        {{"Back", "Deposit", "Withdraw"}, {-0.25f, 0.f, 0.25f}},
        {{"Back"}, {-0.3f}},
        {{"New"}, {0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.front() + " of " + std::to_string(c.labels.size()));
        std::vector<ControlButtonData> items;
        // Index 1 is the one that gets a colour, so a row of two or more shows both kinds of
        // button and a row of one checks the plain kind.
        for (size_t i = 0; i < c.labels.size(); ++i)
            items.push_back(
                record(c.labels[i], i == 1 ? engine::Color3B{100, 160, 67} : engine::Color3B{0, 0, 0}));
        auto set = row(items);
        ASSERT_EQ(set->getButtons().size(), c.labels.size());
        // A button takes half of its share of the window: 270 points for two, 180 for three, 540
        // for one.
        const float width = 1080.f / float(2 * c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            LabeledButton* b = set->getButtons()[i].get();
            EXPECT_EQ(b->getLabelText(), c.labels[i]);
            EXPECT_NEAR(b->getPositionX(), c.xs[i] * 1080.f, 1e-2);
            // In numbers this is -144 + 122.4 = -21.6, a little below the set's own origin,
            // whatever the count of buttons.
            EXPECT_NEAR(b->getPositionY(), -0.075f * 1920.f + 0.5f * 0.85f * 0.15f * 1920.f, 1e-3);
            EXPECT_NEAR(b->getContentSize().width, width, 1e-3);
            // Black makes a plain button, any other colour a coloured one.
            EXPECT_EQ(dynamic_cast<ColorLabeledButton*>(b) != nullptr, i == 1);
        }
        // Labels within a case are distinct, so the last label has to lead to the last button. An
        // unknown label gives null, not some fallback button.
        EXPECT_EQ(set->getButtonByLabel(c.labels.back()), set->getButtons().back().get());
        EXPECT_EQ(set->getButtonByLabel("Nope"), nullptr);
        // The cases share one scene, so the row is taken out before the next one lands on the same
        // spot.
        set->removeFromParent();
    }
}

TEST_F(ControlButtonsTest, DisableDimsAndStopsTouchesAndRebuildLeavesNoStaleButton) {
    auto set = row({record("Back"), record("Deposit")});
    LabeledButton* deposit = set->getButtonByLabel("Deposit");
    // Kept as a plain point because updateButtons replaces the buttons: deposit must not be used
    // after that call, but the place still holds, as the new button stands where the old one did.
    const Vec2 where = at(*deposit, 0, 0);
    set->disableButton("Deposit");
    set->disableButton("Nope");  // changes nothing
    EXPECT_EQ(deposit->getLabel()->getOpacity(), 155);
    touch.tap(where);
    EXPECT_TRUE(pressed.empty());
    set->enableButton("Deposit");
    EXPECT_EQ(deposit->getLabel()->getOpacity(), 255);
    EXPECT_TRUE(touch.tap(where));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Deposit"}));

    set->updateButtons(0.f);
    ASSERT_EQ(set->getButtons().size(), 2u);
    // The vector could hold two new buttons while old ones stayed attached to the set, so the
    // children are counted as well.
    EXPECT_EQ(set->getChildrenCount(), 2u);
    pressed.clear();
    EXPECT_TRUE(touch.tap(where));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Deposit"}));  // once: the old button is gone
}

TEST_F(ControlButtonsTest, QuickButtonPressOutAndLabelFit) {
    int calls = 0;
    auto quick = QuickButton::create("Go", "GreenCheckMark.png", "AlertIcon.png", [&](Node*) { ++calls; });
    ASSERT_TRUE(quick);
    EXPECT_FLOAT_EQ(quick->getContentSize().width, 108);
    quick->setPosition(540, 960);
    scene->addChild(quick);
    // The picture is stretched to the given size in both directions, while a caption that already
    // fits keeps its scale of 1.
    quick->setContentSize({300, 200});
    const auto pic = quick->getButtonSprite()->getBoundingBox();
    EXPECT_NEAR(pic.size.width, 300, 1e-3);
    EXPECT_NEAR(pic.size.height, 200, 1e-3);
    EXPECT_FLOAT_EQ(quick->getButtonLabel()->getScale(), 1.f);  // "Go" is narrow
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto shows = [&](const char* frame) {
        return quick->getButtonSprite()->isFrameDisplayed(frames.getSpriteFrameByName(frame));
    };
    EXPECT_TRUE(shows("GreenCheckMark.png"));

    EXPECT_TRUE(touch.begin(at(*quick, 0, 0)));
    EXPECT_TRUE(shows("AlertIcon.png"));
    // 400 is well past the half width of 150, so the finger has left the button: the resting
    // picture returns and the release makes no call. The tap at 100, 50 further down lies within
    // the half extents of 150 and 100 and does call.
    touch.move(at(*quick, 400, 0));
    touch.end();
    EXPECT_TRUE(shows("GreenCheckMark.png"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(touch.tap(at(*quick, 100, 50)));
    EXPECT_EQ(calls, 1);

    quick->setEnabled(false);
    EXPECT_FALSE(touch.tap(at(*quick, 0, 0)));
    // Enabled again before it is hidden, so the second refusal comes from visibility alone.
    quick->setEnabled(true);
    quick->setVisible(false);
    EXPECT_FALSE(touch.tap(at(*quick, 0, 0)));
    EXPECT_EQ(calls, 1);

    auto wide =
        QuickButton::create("A very long caption indeed", "GreenCheckMark.png", "AlertIcon.png", nullptr);
    wide->setContentSize({200, 200});
    engine::Label* label = wide->getButtonLabel();
    // The content size is the unscaled width, so it is multiplied by the scale to get the width on
    // the button: 170 of the 200 points.
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), 0.85f * 200, 1e-3);
    // An empty callback does nothing.
    wide->setPosition(540, 500);
    scene->addChild(wide);
    EXPECT_TRUE(touch.tap(at(*wide, 0, 0)));
}

TEST_F(ControlButtonsTest, DescriptiveQuickButtonLayout) {
    int calls = 0;
    auto b = DescriptiveQuickButton::create("Chores", "Set up chores", "GreenCheckMark.png", {100, 160, 67},
                                            [&](Node* s) { calls += s != nullptr; });
    ASSERT_TRUE(b);
    b->setContentSize({800, 200});
    EXPECT_EQ(b->getButtonSprite()->getColor(), (engine::Color3B{100, 160, 67}));
    // For a button of 800 by 200 the icon is 0.6 of the height, its x is -280, the description's
    // font of 28 is 0.14 of the height, and the border is 8 wider than the button.
    EXPECT_NEAR(b->getIconSprite()->getBoundingBox().size.height, 120, 1e-3);
    EXPECT_NEAR(b->getIconSprite()->getPositionX(), -0.35f * 800, 1e-3);
    EXPECT_NEAR(b->getDescriptionLabel()->getFontSize(), 28, 1e-3);
    EXPECT_NEAR(b->getBorder()->getBoundingBox().size.width, 808, 1e-2);
    b->setPosition(540, 960);
    scene->addChild(b);
    EXPECT_TRUE(touch.tap(at(*b, 0, 0)));
    // The callback adds 1 only for a sender that is not null, so this shows both a single call and
    // a real sender.
    EXPECT_EQ(calls, 1);
}

// The description stands under the title and above the face's rim, and beside the icon: a long one
// (the hub's resources button names the whole institution) shrinks to stay there.
TEST_F(ControlButtonsTest, ADescriptiveButtonsDescriptionStaysAboveItsRim) {
    const char* texts[] = {
        "Set up chores", "Learn more about what Ostrander Federal Credit Union has to offer!",
        "Learn more about what a very long institution name of many words has to offer you!"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto b =
            DescriptiveQuickButton::create("Resources", text, "GreenCheckMark.png", {146, 148, 151}, nullptr);
        ASSERT_TRUE(b);
        b->setContentSize({497, 144});
        b->setPosition(270, 500);
        scene->addChild(b);
        const engine::Rect ink = testkit::LayoutAudit::inkBox(*b->getDescriptionLabel());
        const engine::Rect title = testkit::LayoutAudit::inkBox(*b->getButtonLabel());
        // An empty box could meet the bounds below without any text being drawn, so the height is
        // checked first.
        ASSERT_GT(ink.size.height, 0.f);
        // With the button at 270, 500 and 497 by 144 in size, the text may go no lower than y
        // 442.4 and no further right than x 493.65.
        EXPECT_GE(ink.getMinY(), 500 - 0.4f * 144) << "above the rim";
        EXPECT_LT(ink.getMaxY(), title.getMinY()) << "under the title";
        EXPECT_LE(ink.getMaxX(), 270 + 0.45f * 497) << "inside the face";
        EXPECT_EQ(b->getDescriptionLabel()->getDrawnString(), text) << "shrunk, not cut";
        b->removeFromParent();
    }
}

TEST_F(ControlButtonsTest, LabeledImageButtonNeedsAPictureAndFitsIt) {
    // A missing image and an image that was given no pixels are both refused at creation, so the
    // caller has to expect null.
    EXPECT_EQ(LabeledImageButton::create("Cat", nullptr, nullptr), nullptr);
    EXPECT_EQ(LabeledImageButton::create("Cat", std::make_shared<engine::Image>(), nullptr), nullptr);

    int calls = 0;
    auto labelled = LabeledImageButton::create("Cat", picture(50, 50), [&](Node*) { ++calls; });
    ASSERT_TRUE(labelled);
    labelled->setContentSize({200, 200});
    // With a caption the picture gets 0.86 of the height, 172 of 200, and the label's y is 188.
    // With an empty caption no label exists and the picture takes the full 200.
    EXPECT_NEAR(labelled->getButtonSprite()->getBoundingBox().size.height, 0.86f * 200, 1e-3);
    EXPECT_NEAR(labelled->getButtonLabel()->getPositionY(), 200 - 12, 1e-3);

    auto bare = LabeledImageButton::create("", picture(50, 50), nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getButtonLabel(), nullptr);
    bare->setContentSize({200, 200});
    EXPECT_NEAR(bare->getButtonSprite()->getBoundingBox().size.height, 200, 1e-3);

    labelled->setPosition(100, 100);
    scene->addChild(labelled);
    EXPECT_TRUE(touch.tap(at(*labelled, 100, 80)));
    EXPECT_EQ(calls, 1);
    bare->setPosition(500, 100);
    scene->addChild(bare);
    EXPECT_TRUE(touch.tap(at(*bare, 100, 100)));  // no callback: nothing happens
}

TEST_F(ControlButtonsTest, CheckBoxLinkTextOpensItsLinkAndTogglesItsBubble) {
    std::vector<unsigned> states;
    std::shared_ptr<CheckBoxLinkText> box;
    box = CheckBoxLinkText::create(
        {800, 100}, "I agree to the terms",
        [&](Node* sender) {
            // The sender is the toggle item inside the widget, not the CheckBoxLinkText itself.
            // Its index is 1 when checked and 0 when not.
            states.push_back(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        "https://coinwick.example/terms");
    ASSERT_TRUE(box);
    box->setPosition(540, 960);
    scene->addChild(box);
    const auto labelBox = box->getLabel()->getBoundingBox();
    const Vec2 text = at(*box, labelBox.getMinX() + 20, 0);
    // 50 points in from the left edge of the 800-wide box, whose local origin is its middle.
    const Vec2 bubble = at(*box, -400 + 50, 0);

    EXPECT_TRUE(touch.tap(text));
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{"https://coinwick.example/terms"}));
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(states.empty());

    EXPECT_TRUE(touch.tap(bubble));
    EXPECT_TRUE(touch.tap(bubble));
    EXPECT_EQ(states, (std::vector<unsigned>{1, 0}));
    // Toggling the bubble twice must not have opened the link again.
    EXPECT_EQ(browser->opened().size(), 1u);

    // Hidden, or clipped away: neither part reacts.
    box->setVisible(false);
    EXPECT_FALSE(touch.tap(text));
    EXPECT_FALSE(touch.tap(bubble));
    box->setVisible(true);
    // The clip shows 0 to 100 on both axes while the box keeps its position of 540, 960, so both
    // saved touch points fall outside the visible part.
    auto clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 100, 100));
    scene->addChild(clip);
    // box is a shared pointer, so the widget survives being detached and can be given another
    // parent.
    box->removeFromParentAndCleanup(true);
    clip->addChild(box);
    EXPECT_FALSE(touch.tap(text));
    EXPECT_FALSE(touch.tap(bubble));
    EXPECT_EQ(browser->opened().size(), 1u);
    EXPECT_EQ(states.size(), 2u);

    // Out of the clip again, after the clean-up dropped its listeners: it works.
    box->removeFromParentAndCleanup(true);
    scene->addChild(box);
    EXPECT_TRUE(touch.tap(text));
    EXPECT_TRUE(touch.tap(bubble));
    EXPECT_EQ(browser->opened().size(), 2u);
    EXPECT_EQ(states.size(), 3u);
}
