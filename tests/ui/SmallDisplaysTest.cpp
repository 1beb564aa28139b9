// The marquee ticker, the trophy display, the label frame and the signature pad.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/widgets/goals/TrophyDisplay.h"
#include "ui/widgets/text/LabelFrame.h"
#include "ui/widgets/text/MarqueeTextBox.h"
#include "ui/widgets/touch/SVPen.h"

using engine::Vec2;

namespace {

// Adds one image check to WidgetTest, which supplies the scene, the frame driver, the touch
// injector and the at() helper used below.
class SmallDisplaysTest : public testkit::WidgetTest {
  protected:
    // Looks the frame up in the shared cache by name at the moment of the call, so the same check
    // works before and after a widget swaps its image.
    bool shows(engine::Sprite& sprite, const std::string& frame) {
        return sprite.isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

}  // namespace

// Follows the first copy from its start beyond the right edge to its jump behind the second, then
// checks that a new text restarts the run and that speed 0 stops it.
TEST_F(SmallDisplaysTest, MarqueeRunsAtItsSpeedAndTheCopiesLeapfrog) {
    auto marquee = MarqueeTextBox::create({400, 100}, "CHORES DONE");
    ASSERT_TRUE(marquee);
    marquee->setPosition(540, 960);
    scene->addChild(marquee);
    auto* first = marquee->getFirstCopy();
    auto* second = marquee->getSecondCopy();
    const float clipW = marquee->getClip()->getContentSize().width;
    // With a clip 392 wide the gap between the copies is 0.33 x 392 = 129.36 points. It depends on
    // the clip and not on the text.
    const float gap = 0.33f * clipW;
    EXPECT_FLOAT_EQ(clipW, 392);
    EXPECT_FLOAT_EQ(first->getPositionX(), clipW + first->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + first->getContentSize().width + gap);
    EXPECT_FLOAT_EQ(first->getPositionY(), 0.735f * 100 / 2);

    const float x0 = first->getPositionX();
    driver.seconds(1.0);
    EXPECT_NEAR(first->getPositionX(), x0 - 120, 0.05);  // 400 x 30 / 100 a second

    // Run until the first copy leaves on the left and jumps behind the second.
    float before = first->getPositionX();
    bool jumped = false;
    // The copies run left, so x falls every frame and the first rise can only be the jump. The
    // limit of 3600 frames ends the loop if no jump comes, and the assertion after it then fails.
    for (int i = 0; i < 60 * 60 && !jumped; ++i) {
        driver.frame();
        jumped = first->getPositionX() > before;
        before = first->getPositionX();
    }
    ASSERT_TRUE(jumped);
    // In the frame of the jump the copies stand one frame's travel further apart than width plus
    // gap, so that step is part of the expected distance.
    const float step = 120.f * driver.frameSeconds();
    EXPECT_NEAR(first->getPositionX() - second->getPositionX(), second->getContentSize().width + gap + step,
                0.05);
    EXPECT_FLOAT_EQ(first->getPositionY(), 0.735f * 100 / 2);

    marquee->setMarqueeText("NEW");
    EXPECT_EQ(marquee->getMarqueeText(), "NEW");
    EXPECT_EQ(second->getString(), "NEW");
    // A new text has its own width, so the start position is worked out again from the copy's
    // current size.
    EXPECT_FLOAT_EQ(first->getPositionX(), clipW + first->getContentSize().width / 2);
    marquee->setScrollSpeed(0);
    const float still = first->getPositionX();
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(first->getPositionX(), still);
}

// An empty goal changes both the text and the plaque but not the trophy image. With a goal, the
// type picks both images, and a later change of type replaces both.
TEST_F(SmallDisplaysTest, TrophyWithoutAGoalInvitesOneOnTheBlankPlaque) {
    auto trophy = TrophyDisplay::create("Saving", "", nullptr);
    ASSERT_TRUE(trophy);
    EXPECT_EQ(trophy->getGoalInfo(), "Set a new Saving goal.");
    EXPECT_EQ(trophy->getGoalLabel()->getString(), "Set a new Saving goal.");
    EXPECT_TRUE(shows(*trophy->getPlaque(), "BlankPlaque.png"));
    EXPECT_TRUE(shows(*trophy->getTrophy(), "SavingTrophy.png"));
    auto withGoal = TrophyDisplay::create("Giving", "Give $5 to the shelter", nullptr);
    EXPECT_TRUE(shows(*withGoal->getPlaque(), "GivingPlaque.png"));
    withGoal->setTrophyType("Spending");
    EXPECT_TRUE(shows(*withGoal->getPlaque(), "SpendingPlaque.png"));
    EXPECT_TRUE(shows(*withGoal->getTrophy(), "SpendingTrophy.png"));

    const struct {
        const char* type;
        const char* raw;
    } raws[] = {
        {"Saving", "Save"}, {"Spending", "Spend"}, {"Giving", "Give"}, {"saving", "Error"}, {"", "Error"}};
    // The lookup is exact: "saving" in lower case and the empty string both give "Error", not a
    // default type.
    for (const auto& r : raws) EXPECT_EQ(TrophyDisplay::rawTypeFor(r.type), r.raw) << r.type;
    EXPECT_EQ(withGoal->getRawType(), "Spend");
}

// The font size depends on both the display's height and the byte length of the goal, so it has to
// come out right whichever of the two is set last.
TEST_F(SmallDisplaysTest, TrophyFontFollowsTheGoalTextLengthInEitherOrderOfCalls) {
    // The goal text may come before the size: the label already exists.
    auto early = TrophyDisplay::create("Saving", "Save for a bike", nullptr);
    early->setGoalInfo("Save $40 for a new bike helmet");
    early->setTrophyDisplaySize({400, 200});
    EXPECT_EQ(early->getGoalLabel()->getString(), "Save $40 for a new bike helmet");

    auto trophy = TrophyDisplay::create("Saving", "Save $20 for a kite!", nullptr);  // 20 bytes
    trophy->setTrophyDisplaySize({400, 200});
    const float big = trophy->getGoalLabel()->getFontSize();
    // For a height of 200 this is 0.3 x 171 = 51.3, where 171 is also the label's height. The
    // label's width, 204, is 0.51 x 400.
    EXPECT_FLOAT_EQ(big, 0.3f * 0.855f * 200);
    EXPECT_EQ(trophy->getGoalLabel()->getDimensions(), engine::Size(204, 171));
    trophy->setGoalInfo("Save $30 for a new kite string");  // 30 bytes
    // Ten bytes more bring the size down to 0.7 x 51.3 = 35.91.
    EXPECT_NEAR(trophy->getGoalLabel()->getFontSize(), 0.7f * big, 1e-4);
    trophy->setGoalInfo("Save $20 for a kite!");
    // Going back to 20 bytes restores the full size, so the reduction is taken from the base size
    // each time and does not build up.
    EXPECT_NEAR(trophy->getGoalLabel()->getFontSize(), big, big * 1e-4);
    EXPECT_FLOAT_EQ(trophy->getPlaque()->getPositionX(), 60);
    EXPECT_FLOAT_EQ(trophy->getTrophy()->getPositionX(), -0.43f * 400);
}

// A callback needs both ends of the touch on the trophy and neither an overlay nor a picker open.
TEST_F(SmallDisplaysTest, TrophyCallsBackForATapThatStartsAndEndsOnIt) {
    int taps = 0;
    auto trophy = TrophyDisplay::create("Giving", "Help out", [&](engine::Node*) { ++taps; });
    trophy->setTrophyDisplaySize({400, 200});
    trophy->setPosition(540, 900);
    scene->addChild(trophy);
    const Vec2 on = at(*trophy, 0, 100);
    EXPECT_TRUE(touch.tap(on));
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(touch.begin(on));
    // The release is 400 points higher, at a local height of 500 on a display 200 high, so the
    // touch was taken but does not count as a tap.
    touch.end(on + Vec2(0, 400));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(touch.tap(at(*trophy, 0, -20)));  // below its base
    SceneManager::setOverlayOpen(true);
    EXPECT_FALSE(touch.tap(on));
    // The overlay flag is cleared first so that the next refusal can only come from the picker
    // flag.
    SceneManager::setOverlayOpen(false);
    SceneManager::setPickerOpen(true);
    EXPECT_FALSE(touch.tap(on));
    EXPECT_EQ(taps, 1);
}

// The last argument is the distance between the two lines, split evenly about the origin: 60 puts
// them at 30 and -30, and 0 puts one on the other.
TEST_F(SmallDisplaysTest, LabelFrameStacksTwoLinesAndSwitchesShadows) {
    auto frame = LabelFrame::create("Top", "Bottom", {300, 40}, 60);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getTopLabel()->getPosition(), Vec2(0, 30));
    EXPECT_EQ(frame->getBotLabel()->getPosition(), Vec2(0, -30));
    EXPECT_FLOAT_EQ(frame->getTopLabel()->getFontSize(), 40);
    EXPECT_EQ(frame->getBotLabel()->getFontName(), "Archer-Book-Pro.otf");
    EXPECT_EQ(frame->getTopLabel()->getTextColor(), engine::Color4B::white());
    frame->enableShadows(true);
    EXPECT_TRUE(frame->getTopLabel()->isShadowEnabled());
    EXPECT_TRUE(frame->getBotLabel()->isShadowEnabled());
    frame->enableShadows(false);
    EXPECT_FALSE(frame->getTopLabel()->isShadowEnabled());
    EXPECT_FALSE(frame->getBotLabel()->isShadowEnabled());
    frame->setTopText("New top");
    frame->setBotText("New bottom");
    EXPECT_EQ(frame->getTopLabel()->getString(), "New top");
    EXPECT_EQ(frame->getBotLabel()->getString(), "New bottom");
    auto stacked = LabelFrame::create("A", "B", {300, 40}, 0);
    EXPECT_EQ(stacked->getTopLabel()->getPosition(), stacked->getBotLabel()->getPosition());
}

// Each sampled point leaves a stamp, and a move also fills the way from the previous point with 19
// more, so a move adds 20 strokes and a touch's beginning adds one.
TEST_F(SmallDisplaysTest, SignaturePadStampsTapsAndFillsGapsEvenly) {
    auto pad = SVPen::create({600, 200});
    ASSERT_TRUE(pad);
    pad->setPosition(540, 960);
    scene->addChild(pad);
    EXPECT_FALSE(pad->hasDrawn());

    EXPECT_TRUE(touch.tap(at(*pad, 10, 10)));
    EXPECT_EQ(pad->getStrokes().size(), 1u);  // the release at the same point adds nothing
    EXPECT_TRUE(pad->hasDrawn());
    EXPECT_NEAR(pad->getStrokes()[0]->getContentSize().width * pad->getStrokes()[0]->getScale(),
                0.013f * 1080, 1e-3);

    const size_t before = pad->getStrokes().size();
    ASSERT_TRUE(touch.begin(at(*pad, -250, 0)));
    touch.move(at(*pad, -150, 0));
    touch.move(at(*pad, -50, 0));
    // This is a reference to the pad's own list, so the later size checks see strokes added after
    // this line.
    const auto& strokes = pad->getStrokes();
    ASSERT_EQ(strokes.size(), before + 1 + 20 + 20);
    // The second move: its own point, then 19 between, 5 apart.
    const size_t second = before + 21;
    EXPECT_NEAR(strokes[second]->getPositionX(), -50, 1e-3);
    for (size_t k = 1; k <= 19; ++k) {
        EXPECT_NEAR(strokes[second + k]->getPositionX(), -150 + 5.f * float(k), 1e-3);
        EXPECT_NEAR(strokes[second + k]->getPositionY(), 0, 1e-3);
    }
    // Leaving the pad draws nothing; coming back joins from the last point inside.
    touch.move(at(*pad, -50, 300));
    EXPECT_EQ(strokes.size(), before + 41);
    touch.move(at(*pad, 50, 0));
    // The point outside was not remembered: the join runs from (-50, 0) to (50, 0) and adds the
    // usual 20.
    EXPECT_EQ(strokes.size(), before + 61);
    touch.cancel();

    // After a cancel the next stroke starts on its own.
    const size_t afterCancel = strokes.size();
    ASSERT_TRUE(touch.begin(at(*pad, 200, 0)));
    // One stamp only: a join to the point before the cancel would have added 19 more.
    EXPECT_EQ(strokes.size(), afterCancel + 1);
    touch.end();

    // A touch that begins outside draws nothing, even moving inside.
    const size_t total = strokes.size();
    EXPECT_FALSE(touch.begin(at(*pad, 0, 400)));
    touch.move(at(*pad, 0, 0));
    touch.end();
    EXPECT_EQ(strokes.size(), total);

    pad->notSigned();
    EXPECT_TRUE(shows(*pad->getSignatureLine(), "SVsignaturelinered.png"));
}

// The angle is measured from the second point towards the first, in degrees, which is why (-1, 0)
// as the second point gives 0 and not 180.
TEST_F(SmallDisplaysTest, SignaturePadGeometryHelpers) {
    EXPECT_FLOAT_EQ(SVPen::getAngleBtwnPts({0, 0}, {-1, 0}), 0.f);
    EXPECT_FLOAT_EQ(SVPen::getAngleBtwnPts({0, 0}, {0, -1}), 90.f);
    const Vec2 p = SVPen::getPointAtDistWithAngle({1, 1}, 90.f, 2.f);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // The way is cut into 20 equal parts and both ends are left out: 40 / 20 = 2, so the points
    // run from 2 to 38.
    const auto points = SVPen::getIntermediatePoints({0, 0}, {0, 40});
    ASSERT_EQ(points.size(), 19u);
    EXPECT_NEAR(points.front().y, 2, 1e-4);
    EXPECT_NEAR(points.back().y, 38, 1e-4);
}
