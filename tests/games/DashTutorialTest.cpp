// The runner's tutorial overlay: its pieces, the 8.5 s demonstration loop, "Okay" handing over the
// overlay itself, and its texts inside the window and clear of the button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/dash/Tutorial.h"
#include "tests/games/DashFixture.h"
#include "ui/widgets/buttons/RepeaterButton.h"

using dashtest::DashTest;
using dashtest::kH;
using dashtest::kW;
using namespace engine;

namespace {

using DashTutorialTest = DashTest;

Rect worldBox(const Node& node) {
    const Rect box = node.getBoundingBox();
    const Node* parent = node.getParent();
    if (!parent)
        return box;
    const Vec2 low = parent->convertToWorldSpace(box.origin);
    const Vec2 high = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

std::vector<Label*> labelsOf(const Node& node) {
    std::vector<Label*> out;
    for (const auto& child : node.getChildren())
        if (auto* label = dynamic_cast<Label*>(child.get()))
            out.push_back(label);
    return out;
}

TEST_F(DashTutorialTest, TheDemonstrationLoopsEveryEightAndAHalfSeconds) {
    Node* sender = nullptr;
    auto tutorial = Tutorial::create([&](Node* s) { sender = s; });
    ASSERT_TRUE(tutorial);
    scene->addChild(tutorial, 5);
    const float P = 0.5625f * kH;
    EXPECT_FLOAT_EQ(tutorial->getRunner()->getPositionX(), kW / 2);
    EXPECT_TRUE(tutorial->getHand()->isVisible());
    EXPECT_FLOAT_EQ(tutorial->getHand()->getPositionX(), 0.75f * P);
    EXPECT_FALSE(tutorial->getFirstStar()->isVisible());
    driver.seconds(0.6);
    EXPECT_TRUE(tutorial->getFirstStar()->isVisible());
    driver.seconds(0.5);  // 1.1 s: the second finger's first tap
    EXPECT_TRUE(tutorial->getSecondStar()->isVisible());
    driver.seconds(6.0);  // 7.1 s
    EXPECT_FALSE(tutorial->getFirstStar()->isVisible());
    driver.seconds(0.8);  // 7.9 s: the runner's cycle ends in the middle lane
    EXPECT_NEAR(tutorial->getRunner()->getPositionX(), kW / 2, 0.5f);
    driver.seconds(1.2);  // 9.1 s: the second cycle has shown the first star again
    EXPECT_TRUE(tutorial->getFirstStar()->isVisible());
    EXPECT_EQ(played("Jump.wav"), 0u);

    // "Okay" at any moment hands the overlay itself to the callback.
    tutorial->startDash(tutorial->getOkayButton());
    EXPECT_EQ(sender, tutorial.get());
}

TEST_F(DashTutorialTest, TextsStayInsideTheWindowAndClearOfTheOkayButton) {
    for (float width : {540.f, 720.f}) {
        driver.director().setWinSize({width, kH});
        auto tutorial = Tutorial::create([](Node*) {});
        ASSERT_TRUE(tutorial);
        scene->addChild(tutorial, 5);
        // The button's picture is drawn centred on its position.
        const RepeaterButton& button = *tutorial->getOkayButton();
        const Size size = button.getContentSize();
        const Rect okay(button.getPositionX() - size.width / 2, button.getPositionY() - size.height / 2,
                        size.width, size.height);
        const auto labels = labelsOf(*tutorial);
        ASSERT_EQ(labels.size(), 3u);
        std::vector<Rect> texts;
        for (Label* label : labels) {
            // The drawn lines, not the box they are laid out in.
            const Rect box = worldBox(*label);
            const float h = float(label->getLineCount()) * label->getLineHeight();
            const Rect drawn(box.origin.x, box.getMidY() - h / 2, box.size.width, h);
            EXPECT_GE(drawn.getMinX(), 0.f) << label->getString();
            EXPECT_LE(drawn.getMaxX(), width) << label->getString();
            EXPECT_GE(drawn.getMinY(), 0.f) << label->getString();
            EXPECT_LE(drawn.getMaxY(), kH) << label->getString();
            EXPECT_LE(h, box.size.height) << label->getString() << ": cut";
            EXPECT_FALSE(drawn.intersectsRect(okay)) << label->getString();
            texts.push_back(drawn);
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].intersectsRect(texts[j])) << i << " " << j << " at " << width;
        tutorial->removeFromParent();
    }
}

}  // namespace
