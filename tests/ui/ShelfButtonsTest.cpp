// The texture button with its lock, the colour bubble row and the achievement shelf.
#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/buttons/AchievementScroller.h"
#include "ui/widgets/buttons/TextureButton.h"

namespace {

using engine::Node;

class ShelfButtons : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        testkit::WidgetTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("GoalsSpriteSheet.plist");
    }
    std::shared_ptr<TextureButton> texture(const std::string& file = "GreenCheckMark.png") {
        auto b = TextureButton::create(file, [this](Node*) { ++calls; });
        EXPECT_NE(b, nullptr);
        return b;
    }
    int calls = 0;
};

TEST_F(ShelfButtons, TextureButtonLockAndGrey) {
    auto b = texture();
    b->setPosition(540, 960);
    scene->addChild(b);
    EXPECT_EQ(b->getContentSize(), engine::Size(64, 64));
    EXPECT_FALSE(b->getLockSprite()->isVisible());
    EXPECT_NEAR(b->getLockSprite()->getBoundingBox().size.width, 32, 1e-3);
    b->lockButton(true);
    EXPECT_TRUE(b->getLockSprite()->isVisible());
    EXPECT_TRUE(b->getButtonSprite()->isGrayScale());
    EXPECT_TRUE(touch.tap({540, 960}));  // a locked button still answers
    EXPECT_EQ(calls, 1);
    b->lockButton(false);
    EXPECT_FALSE(b->getLockSprite()->isVisible());
    EXPECT_FALSE(b->getButtonSprite()->isGrayScale());
    // Opacity set on the button goes to its own picture only; the lock keeps its full 255.
    b->setOpacity(100);
    EXPECT_EQ(b->getButtonSprite()->getOpacity(), 100);
    EXPECT_EQ(b->getLockSprite()->getOpacity(), 255);
}

TEST_F(ShelfButtons, TextureButtonBoxAndReleaseOff) {
    auto b = texture();
    b->setPosition(540, 960);
    scene->addChild(b);
    // A point 31 away from the centre on both axes is just inside the 32-point half size, even at
    // the corner, so the touch area is the square box. The release, 60 points off centre, ends the
    // press without a call, and 573 is 33 points out, so that tap is not taken.
    EXPECT_TRUE(touch.begin({571, 991}));
    touch.end({600, 960});
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(touch.tap({573, 960}));
    b->setVisible(false);
    EXPECT_FALSE(touch.tap({540, 960})) << "a hidden button takes no touch";
    EXPECT_EQ(calls, 0);
    b->setVisible(true);
    EXPECT_TRUE(touch.tap({540, 960}));
    EXPECT_EQ(calls, 1);
}

TEST_F(ShelfButtons, BubbleRowGeometryAndItem) {
    // The item's total of 42.5 and the text "$4.00" are given separately and differ, which shows
    // that getTotal() returns the passed text and is not worked out from the item.
    PigPieItem item{"Food", {"Lunch", "Snacks"}, 42.5f, {10, 20, 30}};
    PigPieItem got;
    auto b = ColorBubbleButton::create("Blue", item, "$4.00", [&](Node* sender) {
        got = static_cast<ColorBubbleButton*>(sender)->getItem();
    });
    ASSERT_NE(b, nullptr);
    b->setButtonSize({300, 40});
    b->setPosition(540, 960);
    scene->addChild(b);
    // The row's origin is the seam between bubble and name, not its middle: the bubble lies at -40
    // to 0 and the name runs from 0 to 260. The amount ends at 300, the width that was set, so the
    // row spans 340 points in all.
    const auto bubble = b->getBubble()->getBoundingBox();
    EXPECT_NEAR(bubble.getMinX(), -40, 1e-3);
    EXPECT_NEAR(bubble.getMaxX(), 0, 1e-3);
    const auto name = b->getNameLabel()->getBoundingBox();
    EXPECT_NEAR(name.getMinX(), 0, 1e-3);
    EXPECT_NEAR(name.getMaxX(), 260, 1e-3);
    EXPECT_NEAR(b->getTotalLabel()->getBoundingBox().getMaxX(), 300, 1e-3);
    EXPECT_EQ(b->getTotalLabel()->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);

    struct Case {
        float x;
        bool taken;
    };
    // The whole row takes touches, from the bubble's left edge to the amount's right edge.
    for (const Case& c :
         {Case{-39, true}, Case{150, true}, Case{299, true}, Case{-41, false}, Case{301, false}})
        EXPECT_EQ(touch.tap(at(*b, c.x, 0)), c.taken) << c.x;
    EXPECT_EQ(got.name, "Food");
    EXPECT_EQ(got.notes, (std::vector<std::string>{"Lunch", "Snacks"}));
    EXPECT_FLOAT_EQ(got.total, 42.5f);
    EXPECT_EQ(got.color, engine::Color3B(10, 20, 30));
    EXPECT_EQ(b->getColor(), "Blue");
    EXPECT_EQ(b->getLabelText(), "Food");
    EXPECT_EQ(b->getTotal(), "$4.00");

    // Emptied first, so that a call would show. The release at 30 is beyond the 20-point half
    // height of the row, and the name stays empty.
    got = {};
    touch.begin(at(*b, 0, 0));
    touch.end(at(*b, 0, 30));
    EXPECT_EQ(got.name, "");

    // A row given a finger's height takes touches over all of it; its face stays as it was.
    b->setTouchHeight(60);
    EXPECT_NEAR(b->getBubble()->getBoundingBox().size.height, 40, 1e-3);
    EXPECT_NEAR(b->getNameLabel()->getBoundingBox().getMaxX(), 260, 1e-3);
    // A touch height of 60 reaches 30 up and down, so 29 is taken and 31 is not, while the face
    // keeps its 40.
    const std::pair<float, bool> heights[] = {{29.f, true}, {-29.f, true}, {31.f, false}, {-31.f, false}};
    for (const auto& [y, taken] : heights) EXPECT_EQ(touch.tap(at(*b, 150, y)), taken) << y;
}

TEST_F(ShelfButtons, ShelfLayout) {
    // Design box 1080 by 1920: W 1026, H 441.6, view 923.4 by 309.12, gaps 36.936.
    std::vector<std::shared_ptr<TextureButton>> buttons = {texture(), texture("AlertIcon.png"),
                                                           texture("EditBoxBG.png")};
    auto shelf = AchievementScroller::create("TrophyCaseTopShelf.png", "Trophies", buttons);
    ASSERT_NE(shelf, nullptr);
    scene->addChild(shelf);
    EXPECT_NEAR(shelf->getContentSize().width, 1026, 1e-3);
    EXPECT_NEAR(shelf->getContentSize().height, 441.6, 1e-3);
    EXPECT_NEAR(shelf->getBGScale(), 1026.f / 1024, 1e-5);
    const float Vw = 923.4f, Vh = 309.12f, gap = 0.04f * Vw;
    auto* view = shelf->getScrollView();
    EXPECT_NEAR(view->getContentSize().width, Vw, 1e-3);
    // `left` walks along the shelf: each button starts one gap after the one before, scaled to
    // 0.85 of the view's height, 262.752 points. After two squares it stands at 636.312, still
    // inside the 923.4 view; the wide third one carries it past. It ends with a gap added, so the
    // content width checked below includes a trailing gap.
    float left = gap;
    for (const auto& b : buttons) {
        const auto box = b->getBoundingBox();
        EXPECT_NEAR(box.size.height, 0.85f * Vh, 1e-3);
        EXPECT_NEAR(box.getMinX(), left, 1e-2);
        EXPECT_NEAR(box.getMinY(), 0, 1e-3);
        left = box.getMaxX() + gap;
    }
    // Three buttons (two squares and one wide) exceed the view: the content is their width.
    EXPECT_NEAR(view->getInnerContainerSize().width, std::max(left, Vw), 1e-2);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::HORIZONTAL);
    // The title's height is counted from the shelf's centre: 1.02 of the view height is 315.3024,
    // and taking off half of 441.6 leaves about 94.5.
    EXPECT_NEAR(shelf->getTitleLabel()->getPositionY(), 1.02f * Vh - 220.8f, 1e-3);

    auto empty = AchievementScroller::create("TrophyCaseRegularShelf.png", "Other", {});
    ASSERT_NE(empty, nullptr);
    // With no buttons the content is as wide as the view, not just a bare gap.
    EXPECT_NEAR(empty->getScrollView()->getInnerContainerSize().width, Vw, 1e-3);
    // The window is narrowed before the next shelf is created, so that shelf is sized from the new
    // width: 0.95 of 540 is 513, which over 1024 gives a scale of about 0.501.
    driver.director().setWinSize({540, 1920});
    auto narrow = AchievementScroller::create("TrophyCaseRegularShelf.png", "Other", {});
    EXPECT_NEAR(narrow->getBGScale(), 0.95f * 540 / 1024, 1e-5);
}

}  // namespace
