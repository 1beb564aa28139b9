// The text page selector: the seven days from Tuesday, the 0.4 s throttle, neighbour taps, what it
// refuses and the sized form's slots.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "tests/ui/SelectorTestKit.h"
#include "ui/widgets/selectors/PageSelector.h"

namespace {

using engine::Vec2;

// Exercises a bar of texts that slide between fixed places: the choice in the centre, a dimmed
// neighbour at either side, the rest invisible beyond the edges. A swipe changes the choice at
// once and calls back when the slide ends, while a tap on a neighbour does both at once. Slides
// that follow too soon are refused, so the tests run frames between gestures. The fixture counts
// callbacks, and its helpers build the bar, find a label by its text and swipe along the bar's
// height.
class DayBar : public selectorkit::SelectorTest {
  protected:
    static constexpr float kBarY = 900;
    static std::vector<std::string> week() {
        return {"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday"};
    }
    std::shared_ptr<PageSelector> bar(const std::vector<std::string>& options = week()) {
        auto b = PageSelector::create(options, [this](engine::Node*) { ++calls; });
        EXPECT_NE(b, nullptr);
        b->setPosition(0, kBarY);
        scene->addChild(b);
        return b;
    }
    // The callers use the result straight away, so the text must be one of the bar's options. If
    // two labels share a text, the first is returned.
    engine::Label* label(const PageSelector& b, const std::string& text) const {
        for (const auto& l : b.getLabels())
            if (l->getString() == text)
                return l.get();
        return nullptr;
    }
    // No frame runs between the touch, the move and the lift. A swipe to the left, as from 600 to
    // 500, asks for the next option.
    void swipe(float from, float to) {
        touch.begin({from, kBarY});
        touch.move({to, kBarY});
        touch.end();
    }
    int calls = 0;
};

TEST_F(DayBar, SevenDaysFromTuesday) {
    auto b = bar();
    // 1780 high: the design box is 1000 by 1780; the bar is 2 x 0.03 of its height.
    EXPECT_NEAR(b->getContentSize().height, 2 * 0.03f * 1780, 1e-3);
    EXPECT_EQ(b->getSelected(), "Tuesday");
    EXPECT_EQ(b->getType(), "Meal");
    EXPECT_EQ(b->getOptions(), week());
    auto* tue = label(*b, "Tuesday");
    EXPECT_NEAR(tue->getPositionX(), 500, 1e-3);
    EXPECT_EQ(tue->getOpacity(), 255);
    EXPECT_TRUE(tue->isShadowEnabled());
    EXPECT_NEAR(tue->getFontSize(), 0.03f * 1780, 1e-3);
    auto* wed = label(*b, "Wednesday");
    EXPECT_NEAR(wed->getPositionX(), 800, 1e-3);
    EXPECT_EQ(wed->getOpacity(), PageSelector::kDimmedOpacity);
    EXPECT_FALSE(wed->isShadowEnabled());
    // Options beyond the neighbour wait together at 1.3 bar widths, unseen. Monday is among them:
    // the last day does not wrap round to the left of Tuesday.
    for (const char* parked : {"Thursday", "Friday", "Monday"}) {
        EXPECT_NEAR(label(*b, parked)->getPositionX(), 1300, 1e-3) << parked;
        EXPECT_EQ(label(*b, parked)->getOpacity(), 0) << parked;
    }

    swipe(600, 500);
    EXPECT_EQ(b->getSelected(), "Wednesday");
    driver.seconds(0.18);
    // The choice has already changed, but the callback waits for the slide: it comes between 0.18
    // s and 0.22 s.
    EXPECT_EQ(calls, 0);
    driver.seconds(0.04);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(wed->getPositionX(), 500, 1e-3);
    EXPECT_TRUE(wed->isShadowEnabled());
    EXPECT_NEAR(tue->getPositionX(), 200, 1e-3);
    EXPECT_EQ(tue->getOpacity(), PageSelector::kDimmedOpacity);
    EXPECT_NEAR(label(*b, "Thursday")->getPositionX(), 800, 1e-3);
    EXPECT_EQ(label(*b, "Thursday")->getOpacity(), PageSelector::kDimmedOpacity);
    EXPECT_NEAR(label(*b, "Friday")->getPositionX(), 1300, 1e-3);
    // The first day cannot slide further right than the centre: back, then nothing.
    driver.seconds(0.5);
    // The waits of 0.5 s outlast the throttle, so the second swipe back fails for want of an
    // earlier day and not for coming too soon. The two calls are for Wednesday and for the return
    // to Tuesday.
    swipe(500, 600);
    driver.seconds(0.5);
    EXPECT_EQ(b->getSelected(), "Tuesday");
    swipe(500, 600);
    driver.seconds(0.5);
    EXPECT_EQ(b->getSelected(), "Tuesday");
    EXPECT_EQ(calls, 2);
}

TEST_F(DayBar, TwoSwipesWithinFourTenthsSlideOnce) {
    auto b = bar();
    swipe(600, 500);
    driver.seconds(0.3);
    swipe(600, 500);  // its move and its release are both too soon
    driver.seconds(0.5);
    // The refused swipe is dropped, not kept for later: half a second on, the bar has still moved
    // by one day.
    EXPECT_EQ(b->getSelected(), "Wednesday");
    EXPECT_EQ(calls, 1);
    swipe(600, 500);
    EXPECT_EQ(b->getSelected(), "Thursday");
}

TEST_F(DayBar, ATapOnANeighbourChoosesItAtOnceTheCentreIsNotTappable) {
    auto b = bar();
    swipe(600, 500);
    driver.seconds(0.5);
    ASSERT_EQ(calls, 1);
    // The centre label does nothing.
    touch.tap({500, kBarY});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->getSelected(), "Wednesday");
    // The dimmed left neighbour is chosen at once.
    touch.tap({200, kBarY});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(b->getSelected(), "Tuesday");
    EXPECT_NEAR(label(*b, "Tuesday")->getPositionX(), 500, 1e-3);
    EXPECT_NEAR(label(*b, "Wednesday")->getPositionX(), 800, 1e-3);
    driver.seconds(0.5);
    // No second call follows: a slide would have called back about 0.2 s after the tap.
    EXPECT_EQ(calls, 2);
}

TEST_F(DayBar, TouchesFallThroughWhenDisabledHiddenOrUnderAPicker) {
    addListenerBehind();
    auto b = bar();
    b->setEnabled(false);
    // 960 is at the right end, where a tap slides an active bar, as the end of this test shows. A
    // touch that reaches the listener behind was therefore given up by the bar.
    touch.tap({960, kBarY});
    EXPECT_EQ(behindTouches, 1);
    b->setEnabled(true);
    SceneManager::setPickerOpen(true);
    touch.tap({960, kBarY});
    EXPECT_EQ(behindTouches, 2);
    SceneManager::setPickerOpen(false);
    b->setVisible(false);
    touch.tap({960, kBarY});
    EXPECT_EQ(behindTouches, 3);
    b->setVisible(true);
    // Outside the bar's band (its height either side of the centre line).
    const float h = b->getContentSize().height;
    // The height is 106.8, so the band is 213.6 tall in all, twice the bar's content height. Two
    // points beyond its edge the touch passes; two points inside it the bar keeps it.
    touch.tap({500, kBarY + h + 2});
    EXPECT_EQ(behindTouches, 4);
    touch.tap({500, kBarY + h - 2});
    EXPECT_EQ(behindTouches, 4);
    driver.seconds(0.5);
    EXPECT_EQ(b->getSelected(), "Tuesday");
    // The touch kept inside the band was at the centre, so it did not slide the bar either.
    EXPECT_EQ(calls, 0);
    // The right end slides.
    touch.tap({960, kBarY});
    EXPECT_EQ(b->getSelected(), "Wednesday");
}

TEST_F(DayBar, SelectOptionMovesWithoutACallback) {
    auto b = bar();
    b->selectOption("Friday");
    EXPECT_EQ(b->getSelected(), "Friday");
    // The labels are in place before a frame has run, even though Friday is three steps away.
    EXPECT_NEAR(label(*b, "Friday")->getPositionX(), 500, 1e-3);
    EXPECT_NEAR(label(*b, "Thursday")->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(label(*b, "Saturday")->getPositionX(), 800, 1e-3);
    driver.seconds(0.5);
    EXPECT_EQ(calls, 0);
    // An unknown text moves right until the first option is centred, yet is kept as the choice.
    b->selectOption("Holiday");
    EXPECT_EQ(b->getSelected(), "Holiday");
    EXPECT_NEAR(label(*b, "Tuesday")->getPositionX(), 500, 1e-3);
    b->setOptions({"A", "B"});
    EXPECT_EQ(b->getOptions(), (std::vector<std::string>{"A", "B"}));
    // New options reset the choice to the first of them, which also clears the unknown text kept
    // above.
    EXPECT_EQ(b->getSelected(), "A");
}

TEST_F(DayBar, TheSizedForm) {
    auto b = PageSelector::create({"Ann", "Ben"}, nullptr, {400, 30});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(400, 30));
    // The places are -0.3, 0.2, 0.5, 0.8 and 1.3 of the width: for 400, 0.2 gives 80 and 0.8 gives
    // 320. The outer two lie off the bar.
    const std::vector<float> xs{-120, 80, 200, 320, 520};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(b->getSlots()[i].x, xs[i], 1e-3);
    // The font still follows the design height, 53.4, and not the height of 30 that was asked for.
    EXPECT_NEAR(b->getLabels()[0]->getFontSize(), 0.03f * 1780, 1e-3);
    EXPECT_NEAR(b->getLabels()[0]->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(b->getLabels()[1]->getPositionX(), 320, 1e-3);
    // Without a callback a slide still happens.
    b->setPosition(100, 500);
    scene->addChild(b);
    // The bar starts at 100, so 490 is 390 along its 400: the right end.
    touch.tap({490, 500});
    driver.seconds(0.5);
    EXPECT_EQ(b->getSelected(), "Ben");
}

}  // namespace
