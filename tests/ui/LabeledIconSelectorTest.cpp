// The icon grid: layout by rows, the check mark through filters and selections, which icons take
// touches inside the scroll window, and the arrow that says more icons lie below.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

namespace {

using engine::Vec2;

class IconGrid : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        testkit::WidgetTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("CW_SpendChoiceSS.plist");
    }
    // Seven records: five of tag 0, two of tag 2 (the fourth and the sixth).
    static std::vector<LIData> seven() {
        return {{"Toys", "SpendChoice_Toys.png", 0},      {"Games", "SpendChoice_Games.png", 0},
                {"Treats", "SpendChoice_Treats.png", 0},  {"Gift", "SpendChoice_Gift.png", 2},
                {"Food", "SpendChoice_Food.png", 0},      {"Job", "SpendChoice_Job.png", 2},
                {"Clothes", "SpendChoice_Clothes.png", 0}};
    }
    std::shared_ptr<LabeledIconSelector> grid(const std::vector<LIData>& items, int perRow = 3) {
        auto g = LabeledIconSelector::createWithSpriteFrames(items, perRow);
        EXPECT_NE(g, nullptr);
        g->setPosition(0, 400);
        scene->addChild(g);
        return g;
    }
    LabeledButton* button(const LabeledIconSelector& g, const std::string& label) {
        for (const auto& b : g.getAllButtons())
            if (b->getLabelText() == label)
                return b.get();
        return nullptr;
    }
    // A tap on the middle of a button's picture.
    bool tapIcon(LabeledButton* b) {
        const auto pic = b->getButtonSprite()->getBoundingBox();
        return touch.tap(b->convertToWorldSpace({pic.getMidX(), pic.getMidY()}));
    }
    std::vector<bool> enabledStates(const LabeledIconSelector& g) {
        std::vector<bool> states;
        for (const auto& b : g.getAllButtons()) states.push_back(b->getButtonEnabled());
        return states;
    }
    // The window is 1080 by 1920, so the design box is too: icons are 1080 / 4.4 by 384 at three a row.
    const float w = 1080.f / 4.4f;
    const float h = 384.f;
};

TEST_F(IconGrid, SevenRecordsFillRowsOfThreeThreeAndOne) {
    auto g = grid(seven());
    EXPECT_EQ(g->getContentSize(), engine::Size(1080, 1080));
    auto* view = g->getScroller();
    EXPECT_EQ(view->getName(), "resourceScroller");
    EXPECT_TRUE(view->isBounceEnabled());
    const float hs = 3 * 1.25f * h;  // taller than the 1080 window
    EXPECT_NEAR(view->getInnerContainerSize().height, hs, 1e-3);
    const auto& all = g->getAllButtons();
    ASSERT_EQ(all.size(), 7u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->getContentSize(), engine::Size(w, h));
        EXPECT_NEAR(all[i]->getPositionX(), 0.55f * w + 1.6f * w * float(i % 3), 1e-3);
        EXPECT_NEAR(all[i]->getPositionY(), hs - 0.65f * h - 1.25f * h * float(i / 3), 1e-3);
    }
    // Four records in rows of three fit the window: the area keeps the window's height.
    const auto records = seven();
    auto small = grid({records.begin(), records.begin() + 4});
    EXPECT_NEAR(small->getScroller()->getInnerContainerSize().height, 1080, 1e-3);
    EXPECT_NEAR(small->getAllButtons()[3]->getPositionY(), 1080 - 0.65f * h - 1.25f * h, 1e-3);
    // No column to lay out.
    EXPECT_EQ(LabeledIconSelector::createWithSpriteFrames(seven(), 0), nullptr);
}

TEST_F(IconGrid, AFilterAfterAChoiceHidesTheMarkUntilTheNextTap) {
    auto g = grid(seven());
    ASSERT_TRUE(tapIcon(button(*g, "Treats")));
    EXPECT_EQ(g->getSelectedItem(), "Treats");
    auto* treats = button(*g, "Treats");
    const auto box = treats->getBoundingBox();
    EXPECT_NEAR(g->getCheckMark()->getPositionX(), box.getMinX() + 0.45f * w, 1e-3);
    EXPECT_NEAR(g->getCheckMark()->getPositionY(), box.getMinY() - h / 3, 1e-3);
    EXPECT_NEAR(g->getCheckMark()->getBoundingBox().size.height, h / 3, 1e-2);

    g->filterItemsByTag(2);
    EXPECT_EQ(g->getSelectedItem(), "Treats");  // the choice stays, its mark leaves the view
    EXPECT_EQ(g->getCheckMark()->getPosition(), Vec2(-1080, 0));
    ASSERT_EQ(g->getShownButtons().size(), 2u);
    EXPECT_EQ(g->getShownButtons()[0]->getLabelText(), "Gift");
    EXPECT_FALSE(treats->isVisible());
    EXPECT_NEAR(g->getScroller()->getInnerContainerSize().height, 1080, 1e-3);
    auto* job = button(*g, "Job");
    EXPECT_NEAR(job->getPositionX(), 0.55f * w + 1.6f * w, 1e-3);
    EXPECT_NEAR(job->getPositionY(), 1080 - 0.65f * h, 1e-3);

    // Re-selecting the current label leaves the mark out of view; a tap marks the icon.
    g->setSelectedItem("Treats");
    EXPECT_EQ(g->getCheckMark()->getPosition(), Vec2(-1080, 0));
    driver.seconds(1.1);  // the layout's scroll to the top
    ASSERT_TRUE(tapIcon(job));
    EXPECT_EQ(g->getSelectedItem(), "Job");
    EXPECT_NEAR(g->getCheckMark()->getPositionX(), job->getBoundingBox().getMinX() + 0.45f * w, 1e-3);

    // A label no icon has is kept as the choice, with the mark out of view.
    g->setSelectedItem("Rent");
    EXPECT_EQ(g->getSelectedItem(), "Rent");
    EXPECT_EQ(g->getCheckMark()->getPosition(), Vec2(-1080, 0));
    g->setSelectedItem("Gift");
    EXPECT_NEAR(g->getCheckMark()->getPositionX(), button(*g, "Gift")->getBoundingBox().getMinX() + 0.45f * w,
                1e-3);
    g->selectItem(nullptr);
    EXPECT_EQ(g->getSelectedItem(), "Gift");
}

TEST_F(IconGrid, HidingLabelsAndFilteringCombine) {
    auto g = grid(seven());
    // Before any filter every tag shows: hiding one label leaves the other six.
    g->hideItemsByLabel("Games");
    EXPECT_EQ(g->getShownButtons().size(), 6u);
    g->hideItemsByLabel("Games");
    EXPECT_EQ(g->getShownButtons().size(), 6u);
    EXPECT_EQ(g->getShownButtons()[1]->getLabelText(), "Treats");
    g->filterItemsByTag(0);
    EXPECT_EQ(g->getShownButtons().size(), 4u);
    g->hideItemsByLabel("Food");
    EXPECT_EQ(g->getShownButtons().size(), 3u);
    g->clearHiddenLabels();
    EXPECT_EQ(g->getShownButtons().size(), 5u);
    // A filter that matches nothing: an empty grid of the window's height.
    g->filterItemsByTag(7);
    EXPECT_TRUE(g->getShownButtons().empty());
    EXPECT_NEAR(g->getScroller()->getInnerContainerSize().height, 1080, 1e-3);
    for (const auto& b : g->getAllButtons()) EXPECT_FALSE(b->isVisible());
}

TEST_F(IconGrid, OnlyIconsInsideTheWindowAreEnabled) {
    auto g = grid(seven());
    driver.seconds(1.1);  // the scroll to the top has reported its events
    // The area is 1440 high in a 1080 window: at the top, the third row lies below the window.
    const std::vector<bool> top{true, true, true, true, true, true, false};
    EXPECT_EQ(enabledStates(*g), top);
    EXPECT_FALSE(tapIcon(button(*g, "Clothes")));

    g->setEnabled(false);
    EXPECT_EQ(enabledStates(*g), std::vector<bool>(7, false));
    tapIcon(button(*g, "Toys"));  // the scroll view takes it; the icon does not
    EXPECT_EQ(g->getSelectedItem(), "");
    g->setEnabled(true);
    EXPECT_EQ(enabledStates(*g), top);

    // Scrolled to the bottom, the first row has left the window.
    g->getScroller()->scrollToBottom(0.2f, false);
    driver.seconds(0.3);
    const std::vector<bool> bottom{false, false, false, true, true, true, true};
    EXPECT_EQ(enabledStates(*g), bottom);
    g->setEnabled(false);
    g->setEnabled(true);
    EXPECT_EQ(enabledStates(*g), bottom);
    EXPECT_TRUE(tapIcon(button(*g, "Clothes")));
    EXPECT_EQ(g->getSelectedItem(), "Clothes");
}

TEST_F(IconGrid, HidingTheGridDisablesEveryIcon) {
    auto g = grid(seven());
    driver.seconds(1.1);
    g->setVisible(false);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(enabledStates(*g), std::vector<bool>(7, false));
    // While hidden a scroll event changes nothing.
    g->getScroller()->scrollToBottom(0.1f, false);
    driver.seconds(0.2);
    EXPECT_EQ(enabledStates(*g), std::vector<bool>(7, false));
    g->setVisible(true);
    EXPECT_EQ(enabledStates(*g), (std::vector<bool>{false, false, false, true, true, true, true}));
}

TEST_F(IconGrid, TheArrowShowsOnceTheAreaHasBeenTallerThanTheWindow) {
    const auto records = seven();
    auto fits = grid({records.begin(), records.begin() + 4});
    EXPECT_FALSE(fits->getMoreArrow()->isVisible());
    EXPECT_FLOAT_EQ(fits->getMoreArrow()->getRotation(), 90);
    EXPECT_NEAR(fits->getMoreArrow()->getBoundingBox().size.height, h / 10, 1e-2);  // width h/10, turned
    EXPECT_NEAR(fits->getMoreArrow()->getPositionX(), 540, 1e-3);

    auto tall = grid(seven());
    EXPECT_TRUE(tall->getMoreArrow()->isVisible());
    tall->filterItemsByTag(2);  // two icons fit, the arrow stays
    EXPECT_TRUE(tall->getMoreArrow()->isVisible());
}

}  // namespace
