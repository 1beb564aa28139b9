// The sliding avatar row on a window 1000 points wide: drag and slide bounds, the release nudge,
// choosing by tap and hold, delete mode with its bucket, what passes through, and a cancelled touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "tests/ui/SelectorTestKit.h"
#include "ui/widgets/selectors/GenericSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

namespace {

using engine::Vec2;

class AvatarRow : public selectorkit::SelectorTest {
  protected:
    static constexpr float kRowY = 900;
    std::shared_ptr<GenericSelector> row(const std::vector<GenericSelectorData>& records) {
        auto r = GenericSelector::create(records);
        EXPECT_NE(r, nullptr);
        r->setPosition(0, kRowY);
        scene->addChild(r, 1);
        return r;
    }
    // The screen's bucket: 160 by 160 at (500, 300), hidden until delete mode.
    void giveBucket(GenericSelector& r) {
        bucket = engine::Sprite::create("TrashCanButton.png");
        ASSERT_NE(bucket, nullptr);
        bucket->setPosition(500, 300);
        bucket->setVisible(false);
        scene->addChild(bucket, 2);
        r.enableDeleteBucket(bucket, [this](engine::Node* sender) {
            dropped.push_back(static_cast<GenericSelectorButton*>(sender)->getCaption());
        });
    }
    float rowX(const GenericSelector& r) const { return r.getRowNode()->getPositionX(); }
    // The window point of an avatar's picture centre.
    Vec2 avatarAt(const GenericSelector& r, size_t i) const {
        auto& b = *r.getButtons()[i];
        return r.getRowNode()->convertToWorldSpace(b.getPosition() + Vec2(0, -40));
    }
    bool inDeleteMode(const GenericSelector& r) const {
        return r.getRowNode()->getChildByName("darkLayer") != nullptr;
    }
    const Vec2 rightEnd{960, kRowY};
    const Vec2 leftEnd{40, kRowY};
    std::shared_ptr<engine::Sprite> bucket;
    std::vector<std::string> dropped;
};

TEST_F(AvatarRow, LaysOutFiveAvatarsOnTheBar) {
    auto r = row(family());
    ASSERT_EQ(r->getButtons().size(), 5u);
    EXPECT_EQ(r->getContentSize(), engine::Size(1000, 350));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(r->getButtons()[i]->getPositionX(), 200 + 300 * float(i), 1e-3);
        EXPECT_EQ(r->getButtons()[i]->getButtonSize(), engine::Size(200, 200));
    }
    // A record without its picture is left out; the others close up.
    auto records = family();
    records[1].imageName = "NoSuchFrame.png";
    auto gap = row(records);
    ASSERT_EQ(gap->getButtons().size(), 4u);
    EXPECT_EQ(gap->getButtons()[1]->getCaption(), "Ben");
    EXPECT_NEAR(gap->getButtons()[1]->getPositionX(), 500, 1e-3);
}

TEST_F(AvatarRow, DraggingStaysBetweenThreeHundredAndMinusNineHundred) {
    auto r = row(family());
    giveBucket(*r);
    ASSERT_TRUE(touch.begin(avatarAt(*r, 0)));  // the parent's avatar: no hold
    touch.drag(avatarAt(*r, 0) + Vec2(700, 0), 14, &driver);
    EXPECT_FLOAT_EQ(rowX(*r), 300);
    EXPECT_TRUE(r->getIsSliding());
    EXPECT_EQ(effectCount(GenericSelector::kSwipeSound), 1u);  // once, at the first step
    touch.drag({-1500, 800}, 40, &driver);
    EXPECT_FLOAT_EQ(rowX(*r), -900);
    touch.end();
    EXPECT_FALSE(r->getIsSliding());
    EXPECT_TRUE(chosen.empty());  // a drag chooses nothing
    // Steps of the threshold (20) or less do not move the row.
    driver.seconds(1);
    const float x = rowX(*r);
    ASSERT_TRUE(touch.begin(avatarAt(*r, 4)));
    touch.drag(avatarAt(*r, 4) + Vec2(20, 0), 1, &driver);
    EXPECT_FLOAT_EQ(rowX(*r), x);
    touch.end();
}

TEST_F(AvatarRow, OneAvatarIsPlacedAtThreeTenths) {
    auto r = row({avatar("Mom", "Parent")});
    giveBucket(*r);
    ASSERT_TRUE(touch.begin(avatarAt(*r, 0)));
    touch.drag(avatarAt(*r, 0) + Vec2(-30, 0), 1, &driver);
    EXPECT_FLOAT_EQ(rowX(*r), 300);
    touch.end();
}

TEST_F(AvatarRow, ATapOnTheRightEndSlidesOnePlaceAndDropsTheNudgeMeanwhile) {
    auto r = row(family());
    ASSERT_TRUE(touch.tap(rightEnd));  // released at once: the nudge comes while the slide runs
    EXPECT_TRUE(r->isSlideRunning());
    driver.seconds(0.09);
    EXPECT_NEAR(rowX(*r), -300, 1e-3);
    EXPECT_FALSE(r->isSlideRunning());
    driver.seconds(0.5);
    EXPECT_NEAR(rowX(*r), -300, 1e-3);

    // Held until the slide is over, the release nudges 100 on and 50 back.
    ASSERT_TRUE(touch.begin(rightEnd));
    driver.seconds(0.2);
    EXPECT_NEAR(rowX(*r), -600, 1e-3);
    touch.end();
    driver.seconds(0.5);
    EXPECT_NEAR(rowX(*r), -650, 1e-2);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(AvatarRow, SlidesStopAtTheirBoundsAndIgnoreATapDuringASlide) {
    auto r = row(family());
    ASSERT_TRUE(touch.tap(rightEnd));
    ASSERT_TRUE(touch.tap(rightEnd));  // during the slide: no sound, no move
    EXPECT_EQ(effectCount(GenericSelector::kSwipeSound), 1u);
    driver.seconds(0.2);
    EXPECT_NEAR(rowX(*r), -300, 1e-3);
    for (int i = 0; i < 5; ++i) {
        touch.tap(rightEnd);
        driver.seconds(0.2);
    }
    EXPECT_NEAR(rowX(*r), -1200, 1e-3);  // the last avatar at 200
    // Back to the right: never beyond 300.
    r->getRowNode()->setPositionX(150);
    touch.tap(leftEnd);
    driver.seconds(0.2);
    EXPECT_NEAR(rowX(*r), 300, 1e-3);
    touch.tap(leftEnd);
    driver.seconds(0.2);
    EXPECT_NEAR(rowX(*r), 300, 1e-3);
}

TEST_F(AvatarRow, HoldingAChildsAvatar) {
    auto r = row(family());
    giveBucket(*r);
    // Released after 0.9 s: a tap, the child is chosen.
    ASSERT_TRUE(touch.hold(avatarAt(*r, 1), driver, 0.9));
    EXPECT_EQ(chosen, std::vector<std::string>{"Ann"});
    EXPECT_FALSE(inDeleteMode(*r));

    // After 1.0 s: darkened, the bucket shows, the avatar wiggles.
    ASSERT_TRUE(touch.begin(avatarAt(*r, 2)));
    driver.seconds(1.0);
    EXPECT_TRUE(r->getDeleteArmed());
    EXPECT_TRUE(inDeleteMode(*r));
    EXPECT_TRUE(bucket->isVisible());
    auto* dark = r->getRowNode()->getChildByName<engine::ColorLayer>("darkLayer");
    EXPECT_EQ(dark->getOpacity(), 155);
    auto* ben = r->getButtons()[2].get();
    EXPECT_EQ(ben->getNumberOfRunningActions(), 1u);
    driver.seconds(0.05);
    EXPECT_GT(ben->getRotation(), 0.f);
    // Released away from the bucket: delete mode ends and the avatar snaps home.
    touch.drag(avatarAt(*r, 2) + Vec2(0, -200), 4, &driver);
    EXPECT_NEAR(ben->getPositionY(), -240, 1e-3);  // under the finger
    touch.end();
    EXPECT_FALSE(inDeleteMode(*r));
    EXPECT_FALSE(bucket->isVisible());
    EXPECT_FLOAT_EQ(ben->getRotation(), 0);
    EXPECT_EQ(ben->getPosition(), Vec2(800, 0));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(AvatarRow, ASquareThatOnlyTouchesTheBucketIsDropped) {
    auto r = row(family());
    giveBucket(*r);
    // The bucket's box reaches up to 380; the avatar's square is 200 high around the finger.
    struct Case {
        float fingerY;
        bool drops;
    };
    for (const auto& c : std::vector<Case>{{481, false}, {480, true}}) {
        SCOPED_TRACE(c.fingerY);
        dropped.clear();
        ASSERT_TRUE(touch.begin(avatarAt(*r, 3)));
        driver.seconds(1.0);
        touch.drag({500, c.fingerY}, 5, &driver);  // the bucket's box spans 420..580 across
        touch.end();
        EXPECT_EQ(dropped, c.drops ? std::vector<std::string>{"Cal"} : std::vector<std::string>{});
        EXPECT_FALSE(inDeleteMode(*r));
        driver.seconds(0.5);
    }
}

TEST_F(AvatarRow, TheParentAndNewPlayerNeverEnterDeleteMode) {
    auto r = row(family());
    giveBucket(*r);
    for (size_t i : {size_t(0), size_t(4)}) {
        ASSERT_TRUE(touch.begin(avatarAt(*r, i)));
        driver.seconds(2.0);
        EXPECT_FALSE(r->getDeleteArmed());
        EXPECT_FALSE(inDeleteMode(*r));
        EXPECT_FALSE(bucket->isVisible());
        touch.end();
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"Mom", "New Player"}));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(AvatarRow, WithoutABucketAvatarTapsPassThrough) {
    addListenerBehind();
    auto r = row(family());
    EXPECT_TRUE(touch.tap(avatarAt(*r, 1)));
    EXPECT_EQ(behindTouches, 1);
    EXPECT_TRUE(chosen.empty());
    // The ends of the bar still slide.
    touch.tap(rightEnd);
    EXPECT_EQ(behindTouches, 1);
    // Above the bar's band nothing is claimed by the row.
    touch.tap({500, kRowY + 400});
    EXPECT_EQ(behindTouches, 2);
    giveBucket(*r);
    driver.seconds(0.2);
    touch.tap(avatarAt(*r, 2));
    EXPECT_EQ(behindTouches, 2);
    EXPECT_EQ(chosen, std::vector<std::string>{"Ben"});
}

TEST_F(AvatarRow, AnOpenOverlayLeavesTouchesUnclaimed) {
    auto r = row(family());
    giveBucket(*r);
    SceneManager::setOverlayOpen(true);
    EXPECT_FALSE(touch.tap(rightEnd));
    EXPECT_FALSE(touch.tap(avatarAt(*r, 1)));
    driver.seconds(0.2);
    EXPECT_FLOAT_EQ(rowX(*r), 0);
    EXPECT_TRUE(chosen.empty());
    // A picker does not stop the row, but the choice stays silent.
    SceneManager::setOverlayOpen(false);
    SceneManager::setPickerOpen(true);
    EXPECT_TRUE(touch.tap(avatarAt(*r, 1)));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(AvatarRow, ACancelledTouchEndsDeleteModeWithoutAChoiceOrDrop) {
    auto r = row(family());
    giveBucket(*r);
    auto* ben = r->getButtons()[2].get();
    // Cancelled before the hold is over: the timer never fires.
    ASSERT_TRUE(touch.begin(avatarAt(*r, 2)));
    driver.seconds(0.5);
    touch.cancel();
    driver.seconds(1.0);
    EXPECT_FALSE(r->getDeleteArmed());
    EXPECT_FALSE(inDeleteMode(*r));
    EXPECT_FALSE(bucket->isVisible());

    // Cancelled in delete mode, over the bucket: no drop, the avatar goes home.
    ASSERT_TRUE(touch.begin(avatarAt(*r, 2)));
    driver.seconds(1.0);
    ASSERT_TRUE(inDeleteMode(*r));
    touch.drag({500, 300}, 5, &driver);
    touch.cancel();
    EXPECT_FALSE(r->getDeleteArmed());
    EXPECT_FALSE(inDeleteMode(*r));
    EXPECT_FALSE(bucket->isVisible());
    EXPECT_EQ(ben->getPosition(), Vec2(800, 0));
    EXPECT_FLOAT_EQ(ben->getRotation(), 0);
    EXPECT_EQ(ben->getNumberOfRunningActions(), 0u);

    // Cancelled during a drag: no nudge, not sliding any more.
    ASSERT_TRUE(touch.begin(avatarAt(*r, 0)));
    touch.drag(avatarAt(*r, 0) + Vec2(-100, 0), 4, &driver);
    ASSERT_TRUE(r->getIsSliding());
    const float x = rowX(*r);
    touch.cancel();
    EXPECT_FALSE(r->getIsSliding());
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(rowX(*r), x);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(dropped.empty());
    // The next tap is an ordinary choice.
    touch.tap(avatarAt(*r, 1));
    EXPECT_EQ(chosen, std::vector<std::string>{"Ann"});
}

TEST_F(AvatarRow, BadgesRemovalAndOpacity) {
    auto r = row(family());
    r->setAlertByPlayerName("Ben", true);
    r->setMissedByPlayerName("Cal", true);
    r->setAlertByPlayerName("Nobody", true);
    EXPECT_TRUE(r->getButtons()[2]->getAlertIcon()->isVisible());
    EXPECT_TRUE(r->getButtons()[3]->getMissedIcon()->isVisible());
    EXPECT_FALSE(r->getButtons()[1]->getAlertIcon()->isVisible());
    r->removeButtonByCaption("Ann");
    r->removeButtonByCaption("Nobody");
    ASSERT_EQ(r->getButtons().size(), 4u);
    EXPECT_NEAR(r->getButtons()[1]->getPositionX(), 500, 1e-3);  // Ben moved up
    r->setOpacity(0);
    EXPECT_EQ(r->getButtons()[1]->getAlertIcon()->getOpacity(), 0);
    EXPECT_EQ(r->getButtons()[1]->getChildByName("label")->getOpacity(), 0);
}

// A node's content rectangle in window points (nothing here is rotated).
engine::Rect windowBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const Vec2 a = node.convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node.convertToWorldSpace(Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

size_t labelsUnder(const engine::Node& node) {
    size_t n = dynamic_cast<const engine::Label*>(&node) ? 1 : 0;
    for (const auto& child : node.getChildren()) n += labelsUnder(*child);
    return n;
}

TEST_F(AvatarRow, CaptionsStandClearOfTheRingsAndTheRingsInsideTheBar) {
    auto records = family();
    records[2].caption = "Maya";               // a name that hangs below its line
    records[3].caption = "Bartholomew-Jones";  // wider than its place
    auto r = row(records);
    ASSERT_EQ(r->getButtons().size(), 5u);
    const float barBottom = kRowY - r->getContentSize().height / 2;
    const float barTop = kRowY + r->getContentSize().height / 2;
    std::vector<engine::Rect> rings, captions;
    for (const auto& b : r->getButtons()) {
        SCOPED_TRACE(b->getCaption());
        EXPECT_EQ(labelsUnder(*b), 1u) << "one caption per avatar";
        rings.push_back(windowBox(*b->getChildByName("frameImage")));
        captions.push_back(windowBox(*b->getChildByName("label")));
        EXPECT_GE(rings.back().getMinY(), barBottom - 0.5f);
        EXPECT_LE(rings.back().getMaxY(), barTop + 0.5f);
        EXPECT_GE(captions.back().getMinY(), barBottom - 0.5f);
        EXPECT_LE(captions.back().getMaxY(), barTop + 0.5f);
    }
    for (size_t i = 0; i < captions.size(); ++i) {
        for (size_t j = 0; j < rings.size(); ++j)
            EXPECT_FALSE(captions[i].intersectsRect(rings[j])) << "caption " << i << " on ring " << j;
        for (size_t j = i + 1; j < captions.size(); ++j)
            EXPECT_FALSE(captions[i].intersectsRect(captions[j])) << "captions " << i << " and " << j;
    }
}

// A name is shown whole or not at all: one the window's edge would cut waits until its avatar
// scrolls in, and shows again once it has.
TEST_F(AvatarRow, ANameTheWindowWouldCutWaitsTillItsAvatarScrollsIn) {
    auto records = family();
    records[3].caption = "Bartholomew-Jones";  // at 1100, 280 wide: across the right edge
    auto r = row(records);
    driver.frames(1);
    auto caption = [&](size_t i) { return r->getButtons()[i]->getChildByName("label"); };
    auto everyShownNameWhole = [&] {
        for (size_t i = 0; i < r->getButtons().size(); ++i) {
            if (!caption(i)->isVisible())
                continue;
            const engine::Rect box = windowBox(*caption(i));
            if (box.getMaxX() > 0 && box.getMinX() < 1000) {
                EXPECT_TRUE(box.getMinX() >= -1 && box.getMaxX() <= 1001) << r->getButtons()[i]->getCaption();
            }
        }
    };
    everyShownNameWhole();
    EXPECT_FALSE(caption(3)->isVisible());
    EXPECT_TRUE(caption(1)->isVisible());
    touch.tap(rightEnd);
    for (int frame = 0; frame < 20; ++frame) {
        driver.frames(1);
        everyShownNameWhole();
    }
    EXPECT_TRUE(caption(3)->isVisible());
    EXPECT_LE(windowBox(*caption(3)).getMaxX(), 1001);
}

TEST_F(AvatarRow, ArrowsShowWhichWayTheRowScrollsAndItSlidesToNewPlayer) {
    auto r = row(family());
    giveBucket(*r);
    driver.frames(1);
    // Avatars at 200 .. 1400 in a window 1000 wide: more to the right only.
    EXPECT_TRUE(r->getMoreRightHint()->isVisible());
    EXPECT_FALSE(r->getMoreLeftHint()->isVisible());
    auto& newPlayer = *r->getButtons().back();
    auto newPlayerRing = [&] { return windowBox(*newPlayer.getChildByName("frameImage")); };
    int taps = 0;
    while (newPlayerRing().getMaxX() > 1000 && taps < 10) {
        touch.tap(rightEnd);
        driver.seconds(0.3);
        ++taps;
    }
    EXPECT_LE(taps, 4);
    EXPECT_GE(newPlayerRing().getMinX(), 0);
    EXPECT_LE(newPlayerRing().getMaxX(), 1000);
    EXPECT_FALSE(r->getMoreRightHint()->isVisible());
    EXPECT_TRUE(r->getMoreLeftHint()->isVisible());
    touch.tap(avatarAt(*r, 4));
    EXPECT_EQ(chosen, std::vector<std::string>{"New Player"});
}

}  // namespace
