// The labeled, colour-labeled, touch-area and single-touch picture buttons: layout numbers, hit
// areas, pictures while pressed and frames held through a purge.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

namespace {

using engine::Node;
using engine::Size;
using engine::SpriteFrameCache;

// Presses several kinds of picture button with injected touches and checks where they react, what
// they show while held and when they call back. Points and rectangles are in a button's own
// coordinates, with zero at its centre, and are turned into screen points before a touch. The
// callbacks count into one shared number, so a test with more than one press checks the running
// total. The sprite sheet has to be in the cache before a button is made from frame names.
class PictureButtons : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        testkit::WidgetTest::SetUp();
        // The frame cache is one shared instance and a test below purges it, so the sheet is
        // loaded again for each test.
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    }
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> b) {
        EXPECT_NE(b, nullptr);
        b->setPosition(540, 960);
        scene->addChild(b);
        return b;
    }
    // The callback captures the fixture, so it may be used while the test runs and not after.
    std::function<void(Node*)> counter() {
        return [this](Node*) { ++calls; };
    }
    int calls = 0;
};

TEST_F(PictureButtons, LabeledLayoutAtHundredByHundredTwenty) {
    auto b = place(LabeledButton::create("Bank", "GreenCheckMark.png", "AlertIcon.png", counter()));
    EXPECT_EQ(b->getContentSize(), Size(0, 0));
    EXPECT_FALSE(touch.tap(at(*b, 0, 0)));  // unsized: no area to press
    b->setButtonSize({100, 120});
    // The font is 0.15 of the height, 18, and the caption hangs from the top edge: 60 - 18 / 2 =
    // 51.
    EXPECT_NEAR(b->getLabel()->getPositionY(), 51, 1e-4);
    EXPECT_NEAR(b->getFontSize(), 18, 1e-4);
    const auto pic = b->getButtonSprite()->getBoundingBox();
    EXPECT_NEAR(pic.size.width, 100, 1e-3);
    // The caption takes 18 of the 120, which leaves -60 to 42 for the picture; the middle of that
    // is -9.
    EXPECT_NEAR(pic.getMidY(), -9, 1e-3);
    // The hit rectangle starts at the picture's lower-left corner and has the button's size.
    const auto hit = b->getHitRect();
    EXPECT_NEAR(hit.getMinX(), -50, 1e-3);
    EXPECT_NEAR(hit.getMinY(), -59, 1e-3);
    // The rectangle runs from -50 to 50 across and from -59 to 61 up, so it sits one point higher
    // than the button's own box. The four taps lie just inside and just outside it.
    EXPECT_TRUE(touch.tap(at(*b, -49, -58)));
    EXPECT_TRUE(touch.tap(at(*b, 49, 60)));
    EXPECT_FALSE(touch.tap(at(*b, 0, -60)));
    EXPECT_FALSE(touch.tap(at(*b, 0, 62)));
    EXPECT_EQ(calls, 2);
    b->setFontPercent(0.2f);
    EXPECT_NEAR(b->getFontSize(), 24, 1e-4);
    // A font of 0.2 x 120 = 24 moves the caption down to 60 - 12 = 48.
    EXPECT_NEAR(b->getLabel()->getPositionY(), 48, 1e-4);
}

TEST_F(PictureButtons, ALongCaptionIsShrunkToOneAndAQuarterWidths) {
    auto b = place(LabeledButton::create("A rather long caption here", "GreenCheckMark.png", "AlertIcon.png",
                                         counter()));
    b->setButtonSize({100, 120});
    auto* label = b->getLabel();
    // The caption must be wider than 125 to begin with, or the check after it would not show any
    // shrinking.
    ASSERT_GT(label->getContentSize().width, 125);
    // The content size does not change with the scale, so the width seen is the product of the
    // two.
    EXPECT_NEAR(label->getContentSize().width * label->getScale(), 125, 1e-3);
    b->setConstrainLabel(false);
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
}

TEST_F(PictureButtons, LabeledShowsTheSelectedPictureWhilePressed) {
    auto b = place(LabeledButton::createWithSpriteFrame("Home", "HomeButtonUnselected.png",
                                                        "HomeButtonSelected.png", counter()));
    b->setButtonSize({100, 120});
    auto& cache = SpriteFrameCache::getInstance();
    const auto normal = cache.getSpriteFrameByName("HomeButtonUnselected.png");
    const auto selected = cache.getSpriteFrameByName("HomeButtonSelected.png");
    touch.begin(at(*b, 0, 0));
    EXPECT_TRUE(b->getButtonSprite()->isFrameDisplayed(selected));
    // 300 is far above the hit area, which ends at 61. The normal picture returns while the finger
    // is still down, and lifting it there is not a press.
    touch.move(at(*b, 0, 300));
    EXPECT_TRUE(b->getButtonSprite()->isFrameDisplayed(normal));
    touch.end();
    EXPECT_EQ(calls, 0);
}

TEST_F(PictureButtons, HeldFramesSurviveAPurge) {
    auto& cache = SpriteFrameCache::getInstance();
    auto labeled = place(LabeledButton::createWithSpriteFrame("Games", "GamesButtonUnselected.png",
                                                              "GamesButtonSelected.png", counter()));
    auto area = place(DoubleAreaButton::createWithSpriteFrame("BankButtonUnselected.png",
                                                              "BankButtonSelected.png", counter()));
    auto single = place(SingleTouchButton::createWithSpriteFrame("GoalsButtonUnselected.png",
                                                                 "GoalsButtonSelected.png", counter()));
    // The purge drops frames that nothing else holds. The selected pictures are not on show now,
    // so they survive because their buttons hold them; otherwise the next press would have no
    // picture to show.
    cache.removeUnusedSpriteFrames();
    EXPECT_TRUE(cache.hasSpriteFrame("GamesButtonSelected.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("BankButtonSelected.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("GoalsButtonSelected.png"));
    // No button uses this frame, so its loss proves that the purge did remove something.
    EXPECT_FALSE(cache.hasSpriteFrame("ChoresButtonSelected.png"));
    // Replacing a picture lets the former frame go.
    cache.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    // The first purge had dropped the Lessons frame, so the sheet had to be loaded again before
    // the frame could be asked for by name.
    labeled->setSelectedImage("LessonsButtonSelected.png");
    cache.removeUnusedSpriteFrames();
    EXPECT_FALSE(cache.hasSpriteFrame("GamesButtonSelected.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("LessonsButtonSelected.png"));
}

TEST_F(PictureButtons, ColorLabeledPlateAndLooks) {
    const engine::Color3B plate{0, 144, 170};
    auto b =
        place(ColorLabeledButton::create("Save", "GreenCheckMark.png", "AlertIcon.png", plate, counter()));
    b->setButtonSize({100, 120});
    // The picture's box was 100 wide: the picture is a square of 45, the plate 100 wide on the bottom edge.
    const auto pic = b->getButtonSprite()->getBoundingBox();
    EXPECT_NEAR(pic.size.width, 45, 1e-3);
    EXPECT_NEAR(pic.size.height, 45, 1e-3);
    const auto fg = b->getColorLabelFG()->getBoundingBox();
    EXPECT_NEAR(fg.size.width, 100, 1e-3);
    EXPECT_NEAR(fg.getMinY(), -60, 1e-3);
    EXPECT_EQ(b->getColorLabelBG()->getBoundingBox(), fg);
    EXPECT_EQ(b->getColorLabelBG()->getColor(), plate);
    // The picture is sandwiched: drawn over the coloured part of the plate and under the front
    // part.
    EXPECT_LT(b->getColorLabelBG()->getLocalZOrder(), b->getButtonSprite()->getLocalZOrder());
    EXPECT_GT(b->getColorLabelFG()->getLocalZOrder(), b->getButtonSprite()->getLocalZOrder());

    touch.begin(at(*b, 0, 0));
    EXPECT_EQ(b->getColorLabelBG()->getColor(), GenericButton::kPressedGrey);
    EXPECT_EQ(b->getColorLabelFG()->getColor(), GenericButton::kPressedGrey);
    touch.end();
    // While pressed, both parts have the same grey, so the colours to return to must be kept
    // elsewhere: the given one for the back, white for the front.
    EXPECT_EQ(b->getColorLabelBG()->getColor(), plate);
    EXPECT_EQ(b->getColorLabelFG()->getColor(), engine::Color3B::white());
    EXPECT_EQ(calls, 1);

    b->setIconXOffset(10);
    EXPECT_NEAR(b->getButtonSprite()->getPositionX(), 10, 1e-4);
    // Offsets count from the middle of the plate, not from the button's centre. Setting the
    // sideways one also puts the picture at the plate's height, with no upward offset yet.
    EXPECT_NEAR(b->getButtonSprite()->getPositionY(), fg.getMidY(), 1e-3);
    b->setIconYOffset(5);
    EXPECT_NEAR(b->getButtonSprite()->getPositionY(), fg.getMidY() + 5, 1e-3);
    // The icon's opacity reaches the coloured plate too, but not the caption.
    b->setIconOpacity(155);
    EXPECT_EQ(b->getColorLabelBG()->getOpacity(), 155);
    EXPECT_EQ(b->getLabel()->getOpacity(), 255);
}

TEST_F(PictureButtons, DoubleAreaSizingAndArea) {
    auto b = place(DoubleAreaButton::create("WhiteXMark.png", "WhiteXMarkSelected.png", counter()));
    EXPECT_EQ(b->getTouchAreaSize(), Size(64, 64));
    b->setButtonSize({40, 40});
    EXPECT_EQ(b->getTouchAreaSize(), Size(64, 64));  // the area stays until set
    b->setTouchAreaSize({120, 120});
    // 50 from the centre is off the picture, which reaches 20, but inside the touch area, which
    // reaches 60.
    EXPECT_TRUE(touch.begin(at(*b, 50, 0)));
    touch.end();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(touch.tap(at(*b, 61, 0)));

    // A tall picture is scaled to the height, a wide one to the width.
    auto tall = place(DoubleAreaButton::create("ThinkerWheelBG.png", "ThinkerWheelBG.png", counter()));
    // The texture rectangle gives the sprite another shape to test with. For 50 by 100 in a button
    // of 80 by 60, the height decides: 60 / 100 = 0.6. By width the scale would be 1.6 and the
    // picture would overflow.
    tall->getButtonSprite()->setTextureRect({0, 0, 50, 100});
    tall->setButtonSize({80, 60});
    EXPECT_NEAR(tall->getButtonSprite()->getScale(), 0.6f, 1e-5);
    tall->getButtonSprite()->setTextureRect({0, 0, 100, 50});
    // The size is set again so that the scale is worked out for the new shape: 80 / 100 = 0.8.
    tall->setButtonSize({80, 60});
    EXPECT_NEAR(tall->getButtonSprite()->getScale(), 0.8f, 1e-5);
}

TEST_F(PictureButtons, SingleTouchFiresOnLiftWherever) {
    auto b = place(SingleTouchButton::create("GreenCheckMark.png", "AlertIcon.png", counter()));
    b->setButtonSize({80, 80});
    ASSERT_TRUE(touch.begin(at(*b, 39, 39)));
    EXPECT_TRUE(b->getIsTouching());
    // The whole list is compared: one click, played on the press and not on the lift.
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"menuclickv3.mp3"});
    // Leaving the area does not cancel the press, unlike with the labeled button above. The area
    // does decide where a press may start: 39 is inside, 41 is not.
    touch.move(at(*b, 400, 400));
    touch.end();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->getIsTouching());
    EXPECT_FALSE(touch.tap(at(*b, 41, 0)));
}

TEST_F(PictureButtons, SingleTouchHiddenWhileHeldKeepsItsHold) {
    auto b = place(SingleTouchButton::create("GreenCheckMark.png", "AlertIcon.png", counter()));
    touch.begin(at(*b, 0, 0));
    b->setVisible(false);
    touch.end();
    EXPECT_EQ(calls, 0);
    // A lift while hidden neither calls back nor clears the flag, so a true value does not prove
    // that a finger is still down.
    EXPECT_TRUE(b->getIsTouching());
    b->setVisible(true);
    touch.tap(at(*b, 0, 0));
    // The leftover hold does not block the next press, which calls back once and clears it.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->getIsTouching());
}

TEST_F(PictureButtons, SingleTouchSecondFingerIsANewPress) {
    auto b = place(SingleTouchButton::create("GreenCheckMark.png", "AlertIcon.png", counter()));
    touch.begin(at(*b, 0, 0), 0);
    touch.begin(at(*b, 5, 5), 1);
    EXPECT_EQ(audio->effectFiles().size(), 2u);
    // The second finger has taken over the press, so lifting the first does nothing and lifting
    // the second calls back. Two clicks were heard, but there is one call.
    touch.end(0);
    EXPECT_EQ(calls, 0);
    touch.end(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
