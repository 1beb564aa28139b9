// The step-by-step panel: paging, labels and pictures, completeness, page changes and the icon grid rule.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "support/PanelTest.h"
#include "support/SceneManagerTestPeer.h"
#include "ui/overlays/panels/StepByStepOB.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

namespace {

using engine::Node;
using engine::Vec2;

// Builds wizards of small label pages, opens them and turns their pages either by code, through
// nextStep and prevStep, or by taps on the paging buttons. GoogleTest makes a new fixture for each
// test, so `finished`, raised by the callback given to the wizard, starts at 0; a test that builds
// several wizards in a loop has to clear it itself.
class WizardTest : public testkit::PanelTest {
  protected:
    // SceneManager's overlay flag is read through a static call and so outlives the fixture. Some
    // tests end with the panel still open, and the reset keeps that state out of the next test.
    void TearDown() override {
        SceneManagerTestPeer::reset();
        PanelTest::TearDown();
    }
    // A wizard of `pages` pages, each asking for one value; page i holds a label child.
    std::shared_ptr<StepByStepOB> make(int pages) {
        auto p = place(StepByStepOB::create(kSize, [this](Node*) { ++finished; }, {0, 144, 170}));
        std::vector<Step> steps;
        for (int i = 0; i < pages; ++i) steps.push_back(page(*p, i));
        p->setSteps(steps);
        // Starts the closed wizard with its pages hidden, since a node is visible when it is
        // created; shown() then gives -1 until the panel opens.
        p->hideChildren();
        return p;
    }
    // The page node becomes a child of the panel here, before the Step goes to setSteps or
    // insertStep. The prompt counts from one, so page(p, 2) carries "Prompt 3". One field with one
    // empty value leaves the page incomplete until fill() is called.
    Step page(StepByStepOB& p, int i) {
        auto node = Node::create();
        node->addChild(engine::Label::createWithTTF("page " + std::to_string(i), "Archer-Semibold.otf", 30));
        p.addChild(node, 1);
        return Step{node, "Prompt " + std::to_string(i + 1), {"value"}, {""}};
    }
    void open(StepByStepOB& p) {
        p.slideOut();
        settle();
    }
    // getSteps() hands out references, so this writes into the panel's own current page. The frame
    // afterwards lets the panel look at the values again and enable the right button; a tap sent
    // before it could still meet a disabled one.
    void fill(StepByStepOB& p) {
        auto steps = p.getSteps();
        steps[p.getCurrentStep()].get().values = {"filled"};
        driver.frame();
    }
    // Taps a paging button in the middle of its hit rectangle.
    bool press(ColorLabeledButton& b) {
        // The hit rectangle is in the button's own coordinates, so its middle must be converted
        // before it can serve as a touch point. The result tells whether the touch was taken, not
        // whether the page changed: a tap on the disabled button also gives true.
        const engine::Rect r = b.getHitRect();
        return touch.tap(b.convertToWorldSpace(Vec2(r.getMidX(), r.getMidY())));
    }
    // Gives the index of the visible page if exactly one is visible. Otherwise the result is
    // negative and tells how many there were: none gives -1, two give -3. It reads the first child
    // of a visible page, so a page without children can't be checked with it.
    static int shown(StepByStepOB& p) {
        int index = -1, count = 0;
        auto steps = p.getSteps();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].get().page->isVisible()) {
                index = int(i);
                ++count;
                EXPECT_TRUE(steps[i].get().page->getChildren()[0]->isVisible());
            }
        }
        return count == 1 ? index : -count - 1;
    }
    // An open three-page wizard moved on to its last page.
    std::shared_ptr<StepByStepOB> onLastOfThree() {
        auto p = make(3);
        open(*p);
        for (int i = 0; i < 2; ++i) {
            // nextStep refuses an incomplete page, so pages 0 and 1 are filled on the way. Page 2
            // is reached but stays empty.
            fill(*p);
            p->nextStep(nullptr);
        }
        EXPECT_EQ(p->getCurrentStep(), 2);
        return p;
    }
    static std::string counter(StepByStepOB& p) { return p.getStepCounter()->getString(); }
    int finished = 0;
};

// A page is complete when it has as many values as field names and none of them is empty. Two
// names with {"x"} fail on the count, {"x", ""} fails on the empty value, and a page that asks for
// nothing is complete at once.
TEST_F(WizardTest, CompletenessDecidesTheRightButton) {
    auto p = make(2);
    open(*p);
    const struct {
        std::vector<std::string> fields, values;
        bool complete;
    } cases[] = {
        {{"a", "b"}, {"x"}, false},
        {{"a", "b"}, {"x", ""}, false},
        {{"a", "b"}, {"x", "y"}, true},
        {{"a", "b"}, {"x", "y", ""}, false},
        {{}, {}, true},
    };
    for (const auto& c : cases) {
        auto steps = p->getSteps();
        steps[0].get().fieldNames = c.fields;
        steps[0].get().values = c.values;
        // The fields were changed in place, with no call that tells the panel, so the button
        // catches up only when a frame runs.
        driver.frame();
        EXPECT_EQ(p->getNextButton()->getButtonEnabled(), c.complete) << c.values.size();
        EXPECT_EQ(p->getNextButton()->getButtonSprite()->getOpacity(), c.complete ? 255 : 125);
    }
    // An incomplete page does not move on, even when pressed by code.
    auto steps = p->getSteps();
    // The last case left the page with no field names, so two empty values make it incomplete
    // again.
    steps[0].get().values = {"", ""};
    p->nextStep(nullptr);
    EXPECT_EQ(p->getCurrentStep(), 0);
}

TEST_F(WizardTest, TwoPagesWithLabelsAndPictures) {
    int fired = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++fired; });
    under->setButtonSize({200, 80});
    // Puts the button at a spot which the open panel covers, so the tap further down shows that
    // the panel keeps touches from what lies beneath.
    under->setPosition(onOpen(0, 0.1f));
    scene->addChild(under, 0);

    auto p = make(2);
    auto& next = *p->getNextButton();
    auto& prev = *p->getPrevButton();
    // Taken before the first label change. Going from "Next" to "Finish" moves the sprite, and
    // coming back must land on exactly this x.
    const float nextPlace = next.getButtonSprite()->getPositionX();
    open(*p);
    EXPECT_EQ(shown(*p), 0);
    EXPECT_EQ(p->getHeaderLabel()->getString(), "Prompt 1");
    EXPECT_EQ(counter(*p), "1/2");
    EXPECT_EQ(prev.getLabelText(), "Cancel");
    EXPECT_EQ(next.getLabelText(), "Next");
    touch.tap(under->getPosition());  // the panel lies over it
    EXPECT_EQ(fired, 0);

    EXPECT_TRUE(press(next));  // disabled until the page is filled
    EXPECT_EQ(p->getCurrentStep(), 0);
    fill(*p);
    EXPECT_TRUE(press(next));
    driver.frame();
    EXPECT_EQ(shown(*p), 1);
    EXPECT_EQ(p->getHeaderLabel()->getString(), "Prompt 2");
    EXPECT_EQ(counter(*p), "2/2");
    EXPECT_EQ(next.getLabelText(), "Finish");
    EXPECT_EQ(next.getNormalImage(), "CW_CheckIcon.png");
    EXPECT_EQ(next.getSelectedImage(), "CW_CheckIconPressed.png");
    EXPECT_EQ(prev.getLabelText(), "Prev");
    EXPECT_EQ(prev.getNormalImage(), "CW_PrevIcon.png");

    // Going back asks for no values: page 1 was never filled, and the step is still taken.
    EXPECT_TRUE(press(prev));
    driver.frame();
    EXPECT_EQ(shown(*p), 0);
    EXPECT_EQ(counter(*p), "1/2");
    EXPECT_EQ(next.getLabelText(), "Next");
    EXPECT_EQ(next.getNormalImage(), "CW_NextIcon.png");
    EXPECT_FLOAT_EQ(next.getButtonSprite()->getPositionX(), nextPlace);  // the shifts never add up
    EXPECT_EQ(prev.getLabelText(), "Cancel");
    EXPECT_EQ(prev.getNormalImage(), "CW_CancelIcon.png");

    EXPECT_TRUE(press(prev));  // "Cancel" closes
    settle();
    EXPECT_FALSE(p->getIsOut());
    EXPECT_EQ(shown(*p), -1);  // nothing shown
    // Cancelling doesn't run the callback; only finishing the last page does.
    EXPECT_EQ(finished, 0);
}

// Each case stands on page 2 of 2, where the button says "Finish", and then adds pages. With two
// more the press leads to "3/4" and "Next", with one more to "3/3" and "Finish". With none it
// stays on "2/2" and runs the callback once.
TEST_F(WizardTest, FinishWithPagesAppendedMovesOn) {
    const struct {
        int appended;
        std::string counterAfter, labelAfter;
    } cases[] = {{2, "3/4", "Next"}, {1, "3/3", "Finish"}, {0, "2/2", "Finish"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appended);
        finished = 0;
        auto p = make(2);
        open(*p);
        fill(*p);
        p->nextStep(nullptr);
        ASSERT_EQ(p->getNextButton()->getLabelText(), "Finish");
        // Index -1 appends, so the current page keeps its index and the fill() below still reaches
        // it.
        for (int i = 0; i < c.appended; ++i) p->insertStep(page(*p, 2 + i), -1);
        fill(*p);
        EXPECT_TRUE(press(*p->getNextButton()));
        driver.frame();
        EXPECT_EQ(counter(*p), c.counterAfter);
        EXPECT_EQ(p->getNextButton()->getLabelText(), c.labelAfter);
        EXPECT_EQ(finished, c.appended == 0 ? 1 : 0);
        EXPECT_TRUE(p->getIsOut());  // finishing leaves the panel open
        // The panel is still open at this point, so it is taken out before the next case places
        // its own.
        p->removeFromParent();
    }
}

TEST_F(WizardTest, ReopeningStartsAtTheFirstPage) {
    auto p = onLastOfThree();
    p->slideIn();
    settle();
    open(*p);
    driver.frame();
    EXPECT_EQ(p->getCurrentStep(), 0);
    EXPECT_EQ(shown(*p), 0);
    EXPECT_EQ(counter(*p), "1/3");
    EXPECT_EQ(p->getPrevButton()->getLabelText(), "Cancel");
    EXPECT_EQ(p->getNextButton()->getLabelText(), "Next");
    EXPECT_EQ(p->getHeaderLabel()->getString(), "Prompt 1");
}

TEST_F(WizardTest, HiddenPagingButtonsStayHidden) {
    auto p = make(2);
    p->setPagingButtonsVisible(false);
    // The second round shows that opening again doesn't bring the buttons back. The step counter
    // doesn't follow this setting and stays visible.
    for (int round = 0; round < 2; ++round) {
        open(*p);
        EXPECT_FALSE(p->getNextButton()->isVisible());
        EXPECT_FALSE(p->getPrevButton()->isVisible());
        EXPECT_TRUE(p->getStepCounter()->isVisible());
        p->slideIn();
        settle();
    }
    p->setPagingButtonsVisible(true);
    open(*p);
    EXPECT_TRUE(p->getNextButton()->isVisible());
    EXPECT_EQ(p->getNextButton()->getName(), "next");
}

// A grid that tells the wizard's own switching apart from what its visibility does to it.
class WatchedGrid : public LabeledIconSelector {
  public:
    static std::shared_ptr<WatchedGrid> make(const std::vector<LIData>& items) {
        auto grid = std::make_shared<WatchedGrid>();
        return grid->initWithSpriteFrames(items, 3) ? grid : nullptr;
    }
    // The base class may call setEnabled while it changes visibility, and as that method is
    // virtual the call lands in the override below. The flag is up for just that time, so such
    // calls stay out of `switched`.
    void setVisible(bool visible) override {
        inVisibility = true;
        LabeledIconSelector::setVisible(visible);
        inVisibility = false;
    }
    void setEnabled(bool on) override {
        if (!inVisibility)
            switched.push_back(on);
        LabeledIconSelector::setEnabled(on);
    }
    bool inVisibility = false;
    std::vector<bool> switched;
};

TEST_F(WizardTest, OnlyAGridNamedExactlyScrollerFollowsItsPage) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    // The grid items name a sprite frame, so the sheet has to be loaded before the grids are made.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist"));
    const std::vector<LIData> items = {{"Home", "HomeButtonUnselected.png", 0}};
    auto p = make(2);
    auto steps = p->getSteps();
    auto grid = WatchedGrid::make(items);
    auto lookalike = WatchedGrid::make(items);
    ASSERT_TRUE(grid && lookalike);
    steps[1].get().page->addChild(grid, 1, "SCROLLER");
    steps[1].get().page->addChild(lookalike, 1, "SCROLLERS");
    p->hideChildren();
    EXPECT_EQ(grid->switched, std::vector<bool>{false});
    EXPECT_FALSE(lookalike->isVisible());

    open(*p);
    fill(*p);
    // Drops what hiding and opening recorded, so that the list holds just the two page changes:
    // one true on arrival, one false on leaving.
    grid->switched.clear();
    p->nextStep(nullptr);
    EXPECT_TRUE(grid->getEnabled());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->switched, std::vector<bool>{true});
    p->prevStep(nullptr);
    EXPECT_FALSE(grid->getEnabled());
    EXPECT_EQ(grid->switched, (std::vector<bool>{true, false}));
    EXPECT_TRUE(lookalike->switched.empty());  // only shown and hidden
}

TEST_F(WizardTest, RemovingTheCurrentLastPage) {
    auto p = onLastOfThree();
    // The current index 2 no longer exists, so the wizard falls back to the new last page, index
    // 1.
    p->removeStep(2);
    driver.frame();
    EXPECT_EQ(p->getCurrentStep(), 1);
    EXPECT_EQ(counter(*p), "2/2");
    EXPECT_EQ(shown(*p), 1);
    EXPECT_EQ(p->getHeaderLabel()->getString(), "Prompt 2");
    EXPECT_EQ(p->getNextButton()->getLabelText(), "Finish");

    p->removeStep(5);  // out of range: nothing
    p->removeStep(-1);
    EXPECT_EQ(p->getStepCount(), 2u);
    p->removeStep(0);
    driver.frame();
    EXPECT_EQ(p->getCurrentStep(), 0);
    EXPECT_EQ(counter(*p), "1/1");
    EXPECT_EQ(p->getPrevButton()->getLabelText(), "Cancel");

    // No pages: nothing to show, nothing to move to.
    p->removeStep(0);
    driver.frame();
    // Without pages nextStep must not count as finishing, so `finished` stays 0.
    p->nextStep(nullptr);
    p->showActStep(0);
    EXPECT_EQ(p->getCurrentStep(), 0);
    EXPECT_EQ(finished, 0);

    // Inserting before a position, and appending for any other index.
    p->insertStep(page(*p, 7), 0);
    p->insertStep(page(*p, 8), 0);
    // Index 9 is beyond the end, so the page is appended. The three calls give "Prompt 8", then 9
    // before 8, then 9, 8, 10.
    p->insertStep(page(*p, 9), 9);
    auto steps = p->getSteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].get().prompt, "Prompt 9");
    EXPECT_EQ(steps[2].get().prompt, "Prompt 10");
}

TEST_F(WizardTest, OpeningWhileClosingDoesNotReopenThePage) {
    auto p = make(2);
    open(*p);
    p->slideIn();
    // Stops partway through the closing slide, so the next call meets a panel that is neither open
    // nor closed.
    driver.seconds(0.1);
    p->slideOut();  // refused by the panel: it is on its way down
    driver.seconds(0.7);
    EXPECT_FALSE(p->getIsOut());
    EXPECT_FALSE(SceneManager::getOverlayOpen());
    // The refused call must not show page 0 either, or the page would be left visible on a closed
    // panel.
    EXPECT_EQ(shown(*p), -1);
}

}  // namespace
