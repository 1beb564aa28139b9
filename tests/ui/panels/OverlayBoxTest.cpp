// The slide-in panel base: its timing, what it puts aside while open, its touches, header and filter.
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "shell/SceneManager.h"
#include "support/PanelTest.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lists/CoverableList.h"

namespace {

using engine::Vec2;

// Records the order of the delayed steps.
class StepPanel : public OverlayBox {
  public:
    // Follows the order a panel's own factory needs: the child is added before hideChildren, so it
    // starts hidden like the rest of a closed panel and appears with showChildren.
    static std::shared_ptr<StepPanel> create(const engine::Size& size) {
        auto p = std::make_shared<StepPanel>();
        if (!p->init(size))
            return nullptr;
        p->addEvents();
        p->child = engine::Node::create();
        p->addChild(p->child, 1);
        p->hideChildren();
        return p;
    }
    // Both overrides note their name and then pass on to the base, so the panel behaves as usual
    // while steps shows which delayed calls ran, in what order and how often.
    void finishSliding(float dt) override {
        steps.push_back("finishSliding");
        OverlayBox::finishSliding(dt);
    }
    void showChildren(float dt) override {
        steps.push_back("showChildren");
        OverlayBox::showChildren(dt);
    }
    std::vector<std::string> steps;
    std::shared_ptr<engine::Node> child;
};

// Stands in for a scrolling list and writes down the calls the panel makes on it, so a test can
// compare their exact order.
class FakeList : public CoverableList {
  public:
    void setEnabled(bool on) override { calls.push_back(on ? "enable" : "disable"); }
    void resetProtections() override { calls.push_back("reset"); }
    std::vector<std::string> calls;
};

std::shared_ptr<engine::EditBox> makeEditBox(float height = 120) {
    return engine::EditBox::create({600, height},
                                   engine::NineSlice::create("EditBoxBG.png", {0, 0, 466, 105}));
}

class OverlayBoxTest : public testkit::PanelTest {
  protected:
    std::shared_ptr<StepPanel> panel() { return place(StepPanel::create(kSize)); }
};

TEST_F(OverlayBoxTest, OpeningAndClosingOverTime) {
    auto p = panel();
    // The expected state at one moment of a slide. A negative y means that the height is not
    // checked in that row.
    struct Row {
        double at;  // seconds since the call
        bool flag, out, sliding, shown;
        float y;  // panel centre
    };
    const float up = kClosed.y + 500;
    // A slide takes 0.3 s. At 0.15 s half the time is gone, so the panel has risen 0.5 * 0.5 * 500
    // = 125. The children stay hidden until the slide is over and show by 0.31 s.
    const Row opening[] = {
        {0.0, true, true, true, false, kClosed.y},
        {0.15, true, true, true, false, kClosed.y + 500 * 0.25f},  // eased in at rate 2: t squared
        {0.29, true, true, true, false, -1},
        {0.31, true, true, false, true, up},
        {0.6, true, true, false, true, up},
    };
    // Closing hides the children at once, but the panel counts as out, and the overlay flag stays
    // set, until it is fully down. At 0.15 s it has already dropped 500 * 0.707, about 354.
    const Row closing[] = {
        {0.0, true, true, true, false, up},
        {0.15, true, true, true, false, up - 500 * std::sqrt(0.5f)},  // eased out: square root
        {0.29, true, true, true, false, -1},
        {0.31, false, false, false, false, kClosed.y},
    };
    // Row times count from the start of the slide, so the clock is advanced by the difference from
    // the previous row. The first row, at 0.0, is checked before any frame has run.
    auto run = [&](const Row* rows, size_t n, const char* what) {
        double now = 0;
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(rows[i].at));
            if (rows[i].at > now)
                driver.seconds(rows[i].at - now);
            now = rows[i].at;
            EXPECT_EQ(SceneManager::getOverlayOpen(), rows[i].flag);
            EXPECT_EQ(p->getIsOut(), rows[i].out);
            EXPECT_EQ(p->getIsSliding(), rows[i].sliding);
            EXPECT_EQ(p->child->isVisible(), rows[i].shown);
            if (rows[i].y >= 0) {
                EXPECT_NEAR(p->getPositionY(), rows[i].y, 2.0);
            }
        }
    };
    p->slideOut();
    run(opening, std::size(opening), "opening");
    EXPECT_EQ(effectsPlayed(OverlayBox::kCloseSound), 0u);  // opening is silent
    // The background grows with the slide, from no height when closed to the full panel height
    // when open, and shrinks back on closing.
    EXPECT_NEAR(p->getBackgroundRect().size.height, kSize.height, 0.5);
    EXPECT_EQ(p->steps, (std::vector<std::string>{"finishSliding", "showChildren"}));

    p->slideIn();
    run(closing, std::size(closing), "closing");
    EXPECT_EQ(effectsPlayed(OverlayBox::kCloseSound), 1u);
    EXPECT_NEAR(p->getBackgroundRect().size.height, 0, 0.01);
}

TEST_F(OverlayBoxTest, CallsDuringASlideAreIgnored) {
    auto p = panel();
    p->slideIn();  // closed: nothing, not even the sound
    EXPECT_EQ(effectsPlayed(OverlayBox::kCloseSound), 0u);
    p->slideOut();
    driver.seconds(0.1);
    // Both calls fall into the opening slide and are dropped, not queued: after settling the panel
    // is still up and no closing sound has played.
    p->slideIn();
    p->slideOut();
    settle();
    EXPECT_NEAR(p->getPositionY(), kClosed.y + 500, 0.5);
    EXPECT_EQ(effectsPlayed(OverlayBox::kCloseSound), 0u);
    p->slideIn();
    driver.seconds(0.1);
    p->slideOut();
    p->slideIn();
    settle();
    EXPECT_NEAR(p->getPositionY(), kClosed.y, 0.5);
    // Just the slideIn that started the closing plays the sound; the one made during the slide
    // does not.
    EXPECT_EQ(effectsPlayed(OverlayBox::kCloseSound), 1u);
}

TEST_F(OverlayBoxTest, DelayedOpening) {
    auto p = panel();
    p->slideOutWithDelay(1.0f);
    // 0.95 s and then 1.05 s bracket the delay of one second.
    driver.seconds(0.95);
    EXPECT_FALSE(p->getIsOut());
    driver.seconds(0.1);
    EXPECT_TRUE(p->getIsOut());
    settle();
    EXPECT_NEAR(p->getPositionY(), kClosed.y + 500, 0.5);

    // An opening in between wins; the delayed one then finds the panel out and does nothing.
    auto q = panel();
    q->slideOutWithDelay(1.0f);
    driver.seconds(0.5);
    q->slideOut();
    // At 1.2 s the delayed opening has come due. Had it started a second slide, the steps checked
    // below would be listed twice.
    driver.seconds(0.7);
    EXPECT_TRUE(q->getIsOut());
    EXPECT_NEAR(q->getPositionY(), kClosed.y + 500, 0.5);
    EXPECT_EQ(q->steps, (std::vector<std::string>{"finishSliding", "showChildren"}));
}

TEST_F(OverlayBoxTest, WhatIsPutAsideComesBackAtEveryClosing) {
    auto p = panel();
    auto a = makeEditBox(), b = makeEditBox();
    scene->addChild(a);
    scene->addChild(b);
    p->setDisabledWidgets({a, b});
    // Two rounds show that the widgets given to setDisabledWidgets are remembered from one closing
    // to the next, unlike the list further down, which has to be given again for each opening.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The test switches the boxes off by hand; what is under test is that the panel switches
        // them on again.
        a->setEnabled(false);
        b->setEnabled(false);
        p->slideOut();
        settle();
        EXPECT_FALSE(a->isEnabled());
        p->slideIn();
        EXPECT_TRUE(a->isEnabled());  // at the start of closing
        EXPECT_TRUE(b->isEnabled());
        settle();
    }

    auto button = engine::Node::create();
    scene->addChild(button);
    p->slideOutWithHiddenButton(button.get());
    EXPECT_FALSE(button->isVisible());
    p->slideIn();  // refused: still sliding
    settle();
    p->slideIn();
    // Two thirds of the closing slide: the edit boxes above come back at its start, a hidden
    // button at its end.
    driver.seconds(0.2);
    EXPECT_FALSE(button->isVisible());  // until the panel is fully down
    settle();
    EXPECT_TRUE(button->isVisible());

    auto list = std::make_shared<FakeList>();
    p->slideOutWithDisabledScroll(list);
    settle();
    p->slideIn();
    settle();
    EXPECT_EQ(list->calls, (std::vector<std::string>{"disable", "enable", "reset"}));
    p->slideOut();  // forgotten after closing
    settle();
    p->slideIn();
    settle();
    EXPECT_EQ(list->calls.size(), 3u);

    // A list or node that went away while the panel was open is skipped.
    auto gone = std::make_shared<FakeList>();
    p->slideOutWithDisabledScroll(gone);
    // Drops the test's own reference while the panel is still rising. The panel must not keep the
    // list alive nor call it on closing; the same goes for the node below, which is passed as a
    // bare pointer.
    gone.reset();
    settle();
    p->slideIn();
    settle();
    auto goneNode = engine::Node::create();
    p->slideOutWithHiddenButton(goneNode.get());
    goneNode.reset();
    settle();
    p->slideIn();
    settle();
    EXPECT_FALSE(p->getIsOut());
}

TEST_F(OverlayBoxTest, TopStripClosesAnOpenRestingPanel) {
    auto p = panel();
    EXPECT_FALSE(touch.tap(onOpen(0, -0.48f)));  // closed: nothing is taken, not even the strip
    p->slideOut();
    driver.seconds(0.1);
    // During the slide the background is shorter than the panel, so the strip has to be found from
    // its present height; 0.45 of that above the middle lies in its top tenth.
    const float shown = p->getBackgroundRect().size.height;  // the strip of the background as it is now
    EXPECT_TRUE(touch.tap(p->getPosition() + Vec2(0, 0.45f * shown)));  // sliding: swallowed, no close
    settle();
    EXPECT_TRUE(p->getIsOut());
    EXPECT_FALSE(p->getIsSliding());

    // While a picker is open, a tap on the strip must not close the panel behind it.
    SceneManager::setPickerOpen(true);
    touch.tap(onOpen(0, 0.48f));
    SceneManager::setPickerOpen(false);
    EXPECT_FALSE(p->getIsSliding());

    // The strip is the top tenth of the panel and begins 0.4 of its height above the middle, so
    // 0.39 just misses it.
    EXPECT_TRUE(touch.tap(onOpen(0, 0.39f)));  // just below the strip: taken, nothing happens
    EXPECT_FALSE(p->getIsSliding());

    p->setTouchEnabled(false);
    // The same point closes the panel a few lines further down, so it is the switch that makes the
    // difference and not the position.
    touch.tap(onOpen(0.3f, 0.45f));
    EXPECT_FALSE(p->getIsSliding());
    p->setTouchEnabled(true);

    EXPECT_TRUE(touch.tap(onOpen(0.3f, 0.45f)));
    EXPECT_TRUE(p->getIsSliding());
    settle();
    EXPECT_FALSE(p->getIsOut());
}

// A panel that a tap on its top strip closes says so with a close mark at the strip's right end,
// shown with its children; one whose strip closes nothing shows none.
TEST_F(OverlayBoxTest, APanelThatItsTopStripClosesShowsACloseMarkThere) {
    const struct {
        const char* what;
        bool stripTap, touchOn;
    } cases[] = {{"the strip closes it", true, true},
                 {"no strip tap registered", false, true},
                 {"the strip switched off", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain OverlayBox is used because StepPanel::create always calls addEvents, which one
        // of the cases has to leave out.
        auto made = std::make_shared<OverlayBox>();
        ASSERT_TRUE(made->init(kSize));
        if (c.stripTap)
            made->addEvents();
        made->setTouchEnabled(c.touchOn);
        made->hideChildren();
        auto p = place(made);
        engine::Sprite* cue = p->getCloseCue();
        // The mark exists in all three cases, with its picture loaded; what the cases change is
        // whether it is shown.
        ASSERT_TRUE(cue && cue->getTexture()) << "the close mark's picture";
        EXPECT_FALSE(cue->isVisible()) << "closed";
        p->slideOut();
        settle();
        ASSERT_TRUE(p->getIsOut());
        EXPECT_EQ(cue->isVisible(), c.stripTap && c.touchOn);
        // Inside the top strip, whole, at its right end.
        const engine::Rect bg = p->getBackgroundRect();
        // Mark and background are both measured in the panel's own space, so they can be compared
        // directly; the tap below needs the point converted to world space.
        const engine::Rect mark = cue->getBoundingBox();
        EXPECT_GE(mark.getMinY(), bg.getMinY() + 0.9f * bg.size.height - 0.5f);
        EXPECT_LE(mark.getMaxY(), bg.getMaxY() + 0.5f);
        EXPECT_LE(mark.getMaxX(), bg.getMaxX());
        // More than 0.3 of the width right of the middle means that the whole mark lies in the
        // rightmost fifth.
        EXPECT_GT(mark.getMinX(), bg.getMidX() + 0.3f * bg.size.width);
        if (!cue->isVisible())
            continue;
        // A tap on the mark closes the panel; closing hides the mark with the rest.
        EXPECT_TRUE(touch.tap(p->convertToWorldSpace({mark.getMidX(), mark.getMidY()})));
        settle();
        EXPECT_FALSE(p->getIsOut());
        EXPECT_FALSE(cue->isVisible());
    }
}

TEST_F(OverlayBoxTest, AnOpenPanelCoversWhatLiesBeneath) {
    // The button beneath adds 1 and the one beside adds 10, so a single number tells which of them
    // fired: 11 is one tap on each.
    int fired = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](engine::Node*) { ++fired; });
    under->setButtonSize({300, 100});
    under->setPosition(onOpen(0, -0.2f));
    scene->addChild(under, 0);
    auto beside = GenericButton::create("Beside", {0, 120, 70}, [&](engine::Node*) { fired += 10; });
    beside->setButtonSize({100, 100});
    // This spot lies beside the open panel, where a tap must still get through.
    beside->setPosition(1010, 900);
    scene->addChild(beside, 0);

    auto p = panel();
    // The panel's own children come first.
    int own = 0;
    auto mine = GenericButton::create("Mine", {0, 120, 70}, [&](engine::Node*) { ++own; });
    mine->setButtonSize({300, 100});
    mine->setPosition(0, 0.2f * kSize.height);
    p->addChild(mine, 2);
    // The panel's children were hidden when it was created, before this button was added, so they
    // are hidden again to include it.
    p->hideChildren();

    EXPECT_TRUE(touch.tap(under->getPosition()));  // closed: the button beneath fires
    EXPECT_EQ(fired, 1);
    p->slideOut();
    driver.seconds(0.2);
    // The panel must block taps during the slide too, not just once it has come to rest.
    touch.tap(under->getPosition());  // still rising, already in the way
    settle();
    touch.tap(under->getPosition());
    EXPECT_EQ(fired, 1);
    touch.tap(beside->getPosition());
    EXPECT_EQ(fired, 11);
    touch.tap(onOpen(0, 0.2f));
    EXPECT_EQ(own, 1);
    p->slideIn();
    settle();
    touch.tap(under->getPosition());
    EXPECT_EQ(fired, 12);
}

TEST_F(OverlayBoxTest, HeaderSizeFollowsTheTextLength) {
    auto p = panel();
    p->setHeaderText("no header yet");  // nothing to change
    EXPECT_EQ(p->getHeaderLabel(), nullptr);
    // Without a header, content may reach up to the panel's top edge, half its height above the
    // middle.
    EXPECT_FLOAT_EQ(p->getHighestContentY(), 0.5f * kSize.height);
    p->createHeaderLabelWithBorder("Title", {0, 144, 170});
    const float h = kSize.height;
    // A header brings the limit down to 0.4 h - 0.75 * 0.05 h = 0.3625 h.
    EXPECT_FLOAT_EQ(p->getHighestContentY(), 0.4f * h - 0.75f * 0.05f * h);
    // Each pair of lengths straddles a limit: up to 20 bytes keep 0.05 h, 21 to 35 get 0.04 h, and
    // 36 drop to 0.03 h.
    const struct {
        size_t bytes;
        float size;
    } cases[] = {{20, 0.05f * h}, {21, 0.04f * h}, {35, 0.04f * h}, {36, 0.03f * h}};
    for (const auto& c : cases) {
        p->setHeaderText(std::string(c.bytes, 'x'));
        EXPECT_FLOAT_EQ(p->getHeaderLabel()->getFontSize(), c.size) << c.bytes;
    }
    p->createHeaderLabelWithBorder(std::string(36, 'y'), {0, 144, 170});  // only the text changes
    EXPECT_EQ(p->getHeaderLabel()->getString(), std::string(36, 'y'));
    EXPECT_FLOAT_EQ(p->getHeaderLabel()->getFontSize(), 0.03f * h);
}

TEST_F(OverlayBoxTest, EditingEndFiltersAndShrinksLongTexts) {
    auto p = panel();
    // Removing "&" leaves the spaces on both sides of it, and both bytes of the accented letter
    // go. Nineteen characters are the first to get the other font, and the unfiltered tag keeps
    // the "&".
    const struct {
        std::string typed, kept;
        int tag;
        bool longFont;
    } cases[] = {
        {"a & b", "a  b", -1, false},
        {"caf\xc3\xa9 ok", "caf ok", -1, false},
        {std::string(18, 'x'), std::string(18, 'x'), -1, false},
        {std::string(19, 'x'), std::string(19, 'x'), -1, true},
        {"a & b", "a & b", OverlayBox::kUnfilteredTag, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto box = makeEditBox(120);
        // A known starting font and size, so that a short text can be seen to keep them.
        box->setFont("Archer-Semibold.otf", 30);
        box->setTag(c.tag);
        box->setText(c.typed);
        // Called directly, as if the user had just finished typing in this box.
        p->editBoxEditingDidEnd(box.get());
        EXPECT_EQ(box->getText(), c.kept);
        EXPECT_EQ(box->getFontName(), c.longFont ? "fonts/Roboto-Regular.ttf" : "Archer-Semibold.otf");
        EXPECT_FLOAT_EQ(box->getFontSize(), c.longFont ? 36.f : 30.f);
    }
}

TEST_F(OverlayBoxTest, ChildrenNamedBgAndEditBoxes) {
    auto p = panel();
    auto keep = engine::Node::create();
    // Shares its name with the panel's own background, which showChildren passes over by that
    // name.
    p->addChild(keep, 1, "bg");
    auto box = makeEditBox();
    p->addChild(box, 1, "editBox");
    p->showChildren(0);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(p->getErrorMgr()->isVisible());
    // Hidden by hand first, because a node that is already visible could not show whether
    // showChildren had touched it.
    keep->setVisible(false);
    p->showChildren(0);
    EXPECT_FALSE(keep->isVisible());  // left alone
    p->hideChildren();
    EXPECT_FALSE(box->isVisible());
    // Edit boxes are switched off as well as hidden, and showChildren switches them on again.
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(p->getBackground()->isVisible());
    EXPECT_EQ(p->getChildByName("bg"), p->getBackground());  // the background is found first
    EXPECT_EQ(p->getErrorMgr()->getLocalZOrder(), OverlayBox::kBannerZOrder);
}

}  // namespace
