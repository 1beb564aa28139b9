// The AM/PM selector: taps toggle each button on its own, what the pair reads as, setting it from a
// text without telling anyone, and the taps it refuses or takes without effect.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/WidgetTest.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"

namespace {

using engine::Vec2;

class TimeOfDayTest : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        selector = TimeOfDaySelector::create({600, 100});
        ASSERT_NE(selector, nullptr);
        selector->setPosition(540, 900);
        // Counts the reports and checks that the selector, not the button that was hit, is passed
        // as sender.
        selector->setCallbackFunction([this](engine::Node* sender) {
            EXPECT_EQ(sender, selector.get());
            ++calls;
        });
        scene->addChild(selector);
    }
    // The selector is 600 by 100 and the buttons sit half a height in from the ends: 300 - 50 =
    // 250 to either side. Names other than "AM" give the PM side.
    Vec2 buttonPoint(const std::string& name) const {
        return at(*selector, name == "AM" ? -250.f : 250.f, 0);
    }
    void tap(const std::string& name) { EXPECT_TRUE(touch.tap(buttonPoint(name))); }
    // The frame name the button shows, of the two it can show.
    std::string frameOf(const std::string& name) const {
        // Asks the button itself what it displays instead of trusting the selection state. "?"
        // means neither frame is on display and matches no expected name, so the comparison fails.
        auto* button = selector->getButton(name);
        for (const char* state : {"ButtonActive.png", "ButtonInactive.png"}) {
            const std::string frame = "Chores" + name + state;
            if (button->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)))
                return frame;
        }
        return "?";
    }
    // Taps click and values set from code don't, so this tells the two apart even where the button
    // pictures are the same.
    size_t clicks() const { return audio->effectFiles().size(); }

    std::shared_ptr<TimeOfDaySelector> selector;
    int calls = 0;
};

struct TapCase {
    const char* name;
    std::vector<std::string> taps;
    std::string reads;
    // Tells apart the two states that both read "ANY": nothing on and both on.
    std::vector<std::string> on;  // in the order switched on
};

class TimeOfDayTaps : public TimeOfDayTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TimeOfDayTaps, EachTapTogglesOneButton) {
    const auto& c = GetParam();
    for (const auto& t : c.taps) tap(t);
    EXPECT_EQ(selector->getOptionSelected(), c.reads);
    EXPECT_EQ(selector->getSelectedOptions(), c.on);
    // One report and one click per tap, including the taps that switch a button off.
    EXPECT_EQ(calls, static_cast<int>(c.taps.size()));
    EXPECT_EQ(clicks(), c.taps.size());
    for (const char* name : {"AM", "PM"}) {
        // The picture is compared with the selection state, so the two can't drift apart
        // unnoticed.
        const bool on = selector->isSelected(name);
        EXPECT_EQ(frameOf(name),
                  std::string("Chores") + name + (on ? "ButtonActive.png" : "ButtonInactive.png"));
    }
}

// The buttons are independent and don't act as a pair where one replaces the other. AM, PM, AM
// leaves just PM on; PM twice leaves nothing on, which reads "ANY" just as both on does.
INSTANTIATE_TEST_SUITE_P(Selector, TimeOfDayTaps,
                         ::testing::Values(TapCase{"Fresh", {}, "ANY", {}},
                                           TapCase{"Am", {"AM"}, "AM", {"AM"}},
                                           TapCase{"AmPm", {"AM", "PM"}, "ANY", {"AM", "PM"}},
                                           TapCase{"AmPmAm", {"AM", "PM", "AM"}, "PM", {"PM"}},
                                           TapCase{"PmPm", {"PM", "PM"}, "ANY", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SetCase {
    const char* name;
    std::string option;
    std::vector<std::string> on;
    std::string reads;
};

class TimeOfDaySet : public TimeOfDayTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(TimeOfDaySet, FromBothOnWithoutTheCallback) {
    const auto& c = GetParam();
    tap("AM");
    tap("PM");
    // The two taps above put both buttons on and reported twice. Only the report count is reset;
    // the click count stays at 2, so finding 2 again below proves that setting the option was
    // silent.
    calls = 0;
    selector->setOptionSelected(c.option);
    EXPECT_EQ(selector->getSelectedOptions(), c.on);
    EXPECT_EQ(selector->getOptionSelected(), c.reads);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clicks(), 2u);
    // Setting from code must also redraw: for "PM" the AM button has to go back to its inactive
    // picture.
    EXPECT_EQ(frameOf("PM"),
              selector->isSelected("PM") ? "ChoresPMButtonActive.png" : "ChoresPMButtonInactive.png");
    EXPECT_EQ(frameOf("AM"),
              selector->isSelected("AM") ? "ChoresAMButtonActive.png" : "ChoresAMButtonInactive.png");
}

// "ANY" in capitals switches both on. "Any" matches no name, so it switches both off like the
// empty text, yet the selector still reads "ANY".
INSTANTIATE_TEST_SUITE_P(Selector, TimeOfDaySet,
                         ::testing::Values(SetCase{"Pm", "PM", {"PM"}, "PM"},
                                           SetCase{"Any", "ANY", {"AM", "PM"}, "ANY"},
                                           SetCase{"Empty", "", {}, "ANY"},
                                           SetCase{"NoButtonsName", "Any", {}, "ANY"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeOfDayTest, SettingOneOptionFromNoneSwitchesOnlyItOn) {
    // Starts with nothing on, whereas the SetCase tests start with both on, so here a button has
    // to be switched on rather than left on.
    selector->setOptionSelected("AM");
    EXPECT_EQ(selector->getOptionSelected(), "AM");
    selector->setOptionSelected("AM");  // already on: stays on, not listed twice
    EXPECT_EQ(selector->getSelectedOptions(), std::vector<std::string>{"AM"});
    EXPECT_EQ(calls, 0);
}

TEST_F(TimeOfDayTest, ATapBetweenTheButtonsIsTakenWithoutEffect) {
    // The buttons reach inwards to -200 and 200, so the middle belongs to neither. The selector
    // still takes the touch, which means nothing behind it would get this tap.
    EXPECT_TRUE(touch.tap(at(*selector, 0, 0)));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(selector->getOptionSelected(), "ANY");
    // Up by 80, while the selector ends 50 above its centre.
    EXPECT_FALSE(touch.tap(at(*selector, 0, 80)));  // outside the selector's rectangle
}

TEST_F(TimeOfDayTest, HiddenOrDisabledIgnoresTaps) {
    selector->setEnabled(false);
    EXPECT_FALSE(selector->getEnabled());
    EXPECT_FALSE(touch.tap(buttonPoint("AM")));
    // Enabled again before hiding, so the second refusal can only come from the selector being
    // invisible.
    selector->setEnabled(true);
    selector->setVisible(false);
    EXPECT_FALSE(touch.tap(buttonPoint("AM")));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(selector->getOptionSelected(), "ANY");
}

TEST_F(TimeOfDayTest, ButtonsSitHalfAHeightInFromEachEndAtTheSelectorsHeight) {
    auto* am = selector->getButton("AM");
    auto* pm = selector->getButton("PM");
    // Half the width less half the height: 300 - 50 = 250. The buttons stay flush with the ends
    // whatever size the selector is given.
    EXPECT_NEAR(am->getPositionX(), -250, 1e-3);
    EXPECT_NEAR(pm->getPositionX(), 250, 1e-3);
    EXPECT_NEAR(am->getBoundingBox().size.height, 100, 1e-3);
    EXPECT_NEAR(pm->getBoundingBox().size.width, 100, 1e-3);  // square art, uniform scale
}

}  // namespace
