// The speech bubble and the tutorial pointers (arrow and hand).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/kit/MagicArrow.h"
#include "games/kit/MagicHand.h"
#include "games/kit/SpeechBubble.h"
#include "tests/games/KitFixture.h"

using engine::Vec2;
using kittest::KitTest;

namespace {

// On a 540 x 960 window: a = 0.025 x 960 = 24.
constexpr float kA = 24.f;

std::string bytes(size_t n) {
    return std::string(n, 'a');
}

// What one bob of a picture did: its farthest place, how long it took to get there from the
// first move, and whether it came back to the origin afterwards.
struct Bob {
    Vec2 extreme;
    double moveSeconds = 0;
    bool cameBack = false;
};

class BubbleTest : public KitTest {};
class ArrowTest : public KitTest {
  protected:
    Bob watchBob(const engine::Node& picture, double seconds) {
        Bob bob;
        double started = -1, reached = -1;
        const double end = driver.now() + seconds;
        while (driver.now() < end) {
            driver.frame();
            const Vec2 p = picture.getPosition();
            const float d = std::abs(p.x) + std::abs(p.y);
            if (d > 0 && started < 0)
                started = driver.now() - driver.frameSeconds();
            if (d > std::abs(bob.extreme.x) + std::abs(bob.extreme.y) + 1e-4f) {
                bob.extreme = p;
                reached = driver.now();
                bob.cameBack = false;
            } else if (reached > 0 && d < 1e-3f) {
                bob.cameBack = true;
                break;
            }
        }
        bob.moveSeconds = reached - started;
        return bob;
    }
};
class HandTest : public KitTest {};

}  // namespace

TEST_F(BubbleTest, CreationSizesTheBubbleAndShrinksLongMessages) {
    struct Case {
        std::vector<std::string> messages;
        std::string shown;
        float font;
    };
    const Case cases[] = {
        {{bytes(30)}, bytes(30), kA},
        {{bytes(60)}, bytes(60), kA},
        {{bytes(120), "short"}, bytes(120), kA / 2},
        {{}, "Error No Messages", kA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.size());
        auto bubble = SpeechBubble::create(c.messages);
        ASSERT_TRUE(bubble);
        auto* label = bubble->getLabel();
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.font);
        EXPECT_EQ(label->getTextColor(), engine::Color4B::black());
        const engine::Rect b = bubble->getBubble()->getBoundingBox();
        EXPECT_NEAR(b.size.width, 0.95f * 540, 0.01);
        EXPECT_NEAR(b.size.height, 4 * kA, 0.01);
        EXPECT_NEAR(b.getMidY(), 0.5f * kA, 0.01);
        EXPECT_TRUE(bubble->getBubble()->isFlippedX());
        EXPECT_TRUE(bubble->getBubble()->isFlippedY());
        EXPECT_NEAR(bubble->getContentSize().width, 0.95f * 0.95f * 540, 0.01);
        EXPECT_NEAR(bubble->getContentSize().height, 3 * c.font, 0.01);
        EXPECT_NEAR(label->getPositionY(), -0.3f * c.font, 0.01);
    }
}

TEST_F(BubbleTest, SizingAndShowingMessages) {
    auto bubble = SpeechBubble::create({"Hello!", bytes(120), "Bye"});
    bubble->setMessageSize({400, 120});
    const engine::Rect b = bubble->getBubble()->getBoundingBox();
    EXPECT_NEAR(b.size.width, 400, 0.01);
    EXPECT_NEAR(b.size.height, 120, 0.01);
    EXPECT_NEAR(bubble->getBubble()->getPositionY(), 10, 0.01);
    EXPECT_FLOAT_EQ(bubble->getLabel()->getFontSize(), 20);
    EXPECT_EQ(bubble->getContentSize(), engine::Size(372, 80));
    EXPECT_EQ(bubble->getLabel()->getDimensions(), engine::Size(372, 80));
    EXPECT_NEAR(bubble->getLabel()->getPositionY(), -8, 0.01);

    struct Case {
        int n;
        int current;
        std::string shown;
        float font;
    };
    const Case cases[] = {
        {1, 1, bytes(120), 10},  // 0.25 x 80 x 0.5
        {0, 0, "Hello!", 20},
        {7, 2, "Bye", 20},
        {-1, 2, "Bye", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        bubble->setMessageToMessageNum(c.n);
        EXPECT_EQ(bubble->getCurrentMessageNum(), c.current);
        EXPECT_EQ(bubble->getLabel()->getString(), c.shown);
        EXPECT_FLOAT_EQ(bubble->getLabel()->getFontSize(), c.font);
        EXPECT_EQ(bubble->getContentSize(), engine::Size(372, 80));  // the box stays
    }
}

TEST_F(BubbleTest, RewritingAndReadingMessages) {
    auto bubble = SpeechBubble::create({"one", "two", "three"});
    bubble->setMessageNumToMessage(1, "TWO");
    bubble->setMessageNumToMessage(3, "four");
    bubble->setMessageNumToMessage(-2, "five");
    bubble->addMessage("six");
    EXPECT_EQ(bubble->getMessageCount(), 6u);
    EXPECT_EQ(bubble->getLabel()->getString(), "one");  // rewriting changes nothing shown
    struct Case {
        int n;
        std::string text;
    };
    for (const Case& c : {Case{0, "one"}, Case{1, "TWO"}, Case{3, "four"}, Case{4, "five"}, Case{5, "six"},
                          Case{6, "No Message"}, Case{-1, "No Message"}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(bubble->getMessageAtMessageNum(c.n), c.text);
    }
}

TEST_F(BubbleTest, PointingTheTail) {
    auto bubble = SpeechBubble::create({"Hi"});
    auto* sprite = bubble->getBubble();
    auto* label = bubble->getLabel();
    const float y = label->getPositionY();
    const float shift = 0.6f * bubble->getContentSize().height;
    struct Case {
        std::string side;
        bool flipX, flipY;
        float labelY;
    };
    const Case cases[] = {
        {"left", false, true, y},
        {"right", true, true, y},
        {"below", true, false, y + shift},
        {"below", true, false, y + shift},
        {"sideways", true, false, y + shift},
        {"above", true, true, y},
        {"above", true, true, y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        bubble->setSpeakerPosition(c.side);
        EXPECT_EQ(sprite->isFlippedX(), c.flipX);
        EXPECT_EQ(sprite->isFlippedY(), c.flipY);
        EXPECT_NEAR(label->getPositionY(), c.labelY, 0.001);
    }
}

TEST_F(ArrowTest, DirectionsRotateAndBobAsATable) {
    struct Case {
        std::string direction;
        float rotation;
        Vec2 first;  // the fill's place after the first half of a bob, in fill widths/heights
    };
    const Case cases[] = {
        {"RIGHT", 0, {-0.5f, 0}},  {"UP", -90, {0, -0.5f}},     {"LEFT", -180, {0.5f, 0}},
        {"DOWN", -270, {0, 0.5f}}, {"diagonal", 0, {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        auto arrow = MagicArrow::create(c.direction, true, engine::Color3B(255, 0, 0));
        ASSERT_TRUE(arrow);
        scene->addChild(arrow);
        auto* fill = arrow->getFill();
        auto* outline = arrow->getOutline();
        EXPECT_EQ(arrow->getChildByName("arrowBG"), fill);
        EXPECT_EQ(arrow->getChildByName("arrowFG"), outline);
        EXPECT_EQ(fill->getColor(), engine::Color3B(255, 0, 0));
        EXPECT_FLOAT_EQ(fill->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(outline->getRotation(), c.rotation);
        EXPECT_EQ(arrow->getContentSize(), outline->getContentSize());
        const float fw = fill->getContentSize().width, fh = fill->getContentSize().height;
        const Bob bob = watchBob(*fill, 2.2);
        EXPECT_NEAR(bob.extreme.x, c.first.x * fw, 0.01);
        EXPECT_NEAR(bob.extreme.y, c.first.y * fh, 0.01);
        EXPECT_NEAR(bob.moveSeconds, 0.5, 2.5 / 60);
        EXPECT_TRUE(bob.cameBack);
        EXPECT_EQ(outline->getPosition(), fill->getPosition());
        arrow->removeFromParent();
    }
}

TEST_F(ArrowTest, SizeIntervalColourAndOrientationChanges) {
    auto arrow = MagicArrow::create("LEFT", false, engine::Color3B(0, 0, 255));
    scene->addChild(arrow);
    auto* fill = arrow->getFill();
    driver.seconds(2);
    EXPECT_EQ(fill->getNumberOfRunningActions(), 0u);  // made without animation

    arrow->setArrowSize({64, 10});
    EXPECT_FLOAT_EQ(fill->getScale(), 64 / fill->getContentSize().width);
    EXPECT_FLOAT_EQ(arrow->getOutline()->getScale(), fill->getScale());
    EXPECT_EQ(arrow->getContentSize(), engine::Size(64, 10));

    arrow->changeColor(engine::Color3B(0, 255, 0));
    EXPECT_EQ(fill->getColor(), engine::Color3B(0, 255, 0));

    // Every 2 s, each move 1 s: half the fill's drawn width away.
    arrow->changeAnimationInterval(2);
    EXPECT_FLOAT_EQ(arrow->getBobInterval(), 2);
    const Bob bob = watchBob(*fill, 4.2);
    EXPECT_NEAR(bob.extreme.x, 32, 0.01);
    EXPECT_NEAR(bob.moveSeconds, 1.0, 2.5 / 60);
    EXPECT_TRUE(bob.cameBack);
    arrow->unscheduleAll();
    driver.seconds(2.5);

    // A text outside the four keeps the rotation but bobs like a right arrow.
    arrow->changeOrientation("UP");
    EXPECT_FLOAT_EQ(fill->getRotation(), -90);
    arrow->changeOrientation("north");
    EXPECT_EQ(arrow->getDirection(), "north");
    EXPECT_FLOAT_EQ(fill->getRotation(), -90);
    arrow->runPointingAnimation();
    const Bob sideways = watchBob(*fill, 2.2);
    EXPECT_NEAR(sideways.extreme.x, -32, 0.01);
    EXPECT_NEAR(sideways.extreme.y, 0, 0.01);
}

TEST_F(HandTest, CreationPressReleaseAndReset) {
    auto hand = MagicHand::create();
    ASSERT_TRUE(hand);
    scene->addChild(hand);
    auto* h = hand->getHand();
    auto* star = hand->getStar();
    EXPECT_EQ(hand->getChildByName("hand"), h);
    EXPECT_EQ(hand->getChildByName("star"), star);
    EXPECT_EQ(h->getAnchorPoint(), Vec2(0, 1));
    EXPECT_NEAR(h->getBoundingBox().size.width, 54, 0.01);
    EXPECT_NEAR(star->getBoundingBox().size.width, 40.5, 0.01);
    EXPECT_EQ(h->getPosition(), Vec2(10, -10));
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(h->getLocalZOrder(), 1);
    EXPECT_EQ(star->getLocalZOrder(), 0);
    EXPECT_NEAR(hand->getContentSize().width, 54, 0.01);

    hand->setTouchDown();
    driver.seconds(0.05);
    EXPECT_EQ(h->getPosition(), Vec2(0, 0));
    EXPECT_EQ(star->getOpacity(), 255);
    hand->setTouchUp();
    driver.seconds(0.05);
    EXPECT_EQ(h->getPosition(), Vec2(10, -10));
    EXPECT_EQ(star->getOpacity(), 0);
    hand->resetHand();
    EXPECT_EQ(h->getPosition(), Vec2(0, 0));

    hand->setHandSize({80, 80});
    EXPECT_NEAR(h->getBoundingBox().size.width, 80, 0.01);
    EXPECT_NEAR(star->getBoundingBox().size.width, 68, 0.01);
    EXPECT_EQ(hand->getContentSize(), engine::Size(80, 80));
    hand->setColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(h->getColor(), engine::Color3B(1, 2, 3));
}

TEST_F(HandTest, TappingOnAScheduleAndStoppingMidTap) {
    auto hand = MagicHand::create();
    scene->addChild(hand);
    auto* h = hand->getHand();
    auto* star = hand->getStar();
    hand->setTapInterval(1.0f);
    driver.seconds(0.9);
    EXPECT_EQ(h->getPosition(), Vec2(10, -10));  // the first tap comes one interval later
    driver.seconds(0.1);
    driver.seconds(0.05);
    EXPECT_EQ(h->getPosition(), Vec2(0, 0));
    EXPECT_EQ(star->getOpacity(), 255);
    driver.seconds(0.5);
    EXPECT_EQ(h->getPosition(), Vec2(10, -10));
    EXPECT_EQ(star->getOpacity(), 0);

    // Stopped during the next tap: the star goes at once, the hand finishes its move.
    driver.seconds(0.5);
    EXPECT_EQ(h->getPosition(), Vec2(0, 0));
    hand->stopTapping();
    EXPECT_EQ(star->getOpacity(), 0);
    driver.seconds(0.5);
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(h->getPosition(), Vec2(10, -10));
    driver.seconds(2);
    EXPECT_EQ(h->getPosition(), Vec2(10, -10));
    EXPECT_EQ(h->getNumberOfRunningActions(), 0u);
}
