/*
 * Checks the helpers that measure the window and that place, scale and colour scene nodes, letters
 * and widgets. Tests that load pictures or fonts run on ArtFixture, which registers the assets
 * folder and sets a 1080 x 2340 window; the expected line width follows from that window. Badge
 * and highlight positions follow from the size, anchor and position given to the node under test.
 * Inside a test the steps share one node or label and build on what earlier steps left, so their
 * order matters.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "core/LabelTools.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"
#include "support/FrameDriver.h"
#include "support/TestEnvironment.h"

namespace {

// Builds the picture in memory, so its size is known exactly and no asset file has to exist.
engine::Image solidImage(int w, int h) {
    engine::Image image;
    image.initWithColor(w, h, engine::Color4B(200, 0, 0, 255));
    return image;
}

// gtest makes a new fixture for each test, so nodes and window size do not carry over. env is
// declared before driver, so it is built first and destroyed last.
struct ArtFixture : ::testing::Test {
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    void SetUp() override {
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({1080, 2340});
    }
};

// None of these is black, because letterColours uses black for a blank and the two could not be
// told apart.
const engine::Color3B kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Gives one entry per character, blanks included, so an index in the result is the same index as
// in the label's string.
std::vector<engine::Color3B> letterColours(engine::Label& label) {
    std::vector<engine::Color3B> out;
    for (int i = 0; i < label.getStringLength(); ++i) {
        engine::Sprite* letter = label.getLetter(i);
        out.push_back(letter ? letter->getColor() : engine::Color3B(0, 0, 0));  // black marks a blank
    }
    return out;
}

}  // namespace

TEST(UITools, WindowMetrics) {
    testkit::FrameDriver driver;
    struct Case {
        float w, h;
        bool tall;
        float boxW, boxH, topBar, top;
    } cases[] = {
        {1080, 1920, false, 1080, 1920, 158.4f, 1920},
        {1080, 2340, true, 1080, 1920, 280.8f, 2252.25f},
        {1536, 2048, false, 1152, 2048, 168.96f, 2048},
        {2048, 1536, false, 864, 1536, 126.72f, 1536},
    };
    for (const Case& c : cases) {
        // Set before the queries because the metrics follow the current window size; one driver
        // therefore serves all the rows.
        driver.director().setWinSize({c.w, c.h});
        EXPECT_EQ(UITools::getIsTall(), c.tall) << c.w << "x" << c.h;
        engine::Size box = UITools::getScaleScreen();
        EXPECT_NEAR(box.width, c.boxW, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(box.height, c.boxH, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(UITools::getTopBarHeight(), c.topBar, 0.01f);
        // Unlike the top bar this one keeps the same share on a tall window: 2340 * 0.0825 =
        // 193.05.
        EXPECT_NEAR(UITools::getRegularBarHeight(), 0.0825f * c.h, 0.01f);
        EXPECT_NEAR(UITools::getTopOfScreen(), c.top, 0.01f);
    }
}

// Hiding an ancestor does not touch the leaf's own flag, so the helper has to look at the parents
// as well as the node.
TEST(NodeTools, VisibleOnlyWhenEveryAncestorIs) {
    auto root = engine::Node::create(), mid = engine::Node::create(), leaf = engine::Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(NodeTools::isVisible(leaf.get()));
    root->setVisible(false);
    EXPECT_FALSE(NodeTools::isVisible(leaf.get()));
    EXPECT_FALSE(NodeTools::isVisible(root.get()));
    // The root is shown again first, so the leaf's own flag is the sole cause of the next false.
    root->setVisible(true);
    leaf->setVisible(false);
    EXPECT_FALSE(NodeTools::isVisible(leaf.get()));
    // Hiding a child says nothing about its parent.
    EXPECT_TRUE(NodeTools::isVisible(mid.get()));
    EXPECT_FALSE(NodeTools::isVisible(nullptr));
}

TEST_F(ArtFixture, PicturesAreFittedAndMissingOnesStayEmpty) {
    // A missing file gives a sprite without a texture rather than null, so callers can place and
    // size it without a check.
    auto missing = NodeTools::pictureOrEmpty("NoSuchPicture.png");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->getTexture());
    ASSERT_TRUE(NodeTools::frameOrEmpty("NoSuchFrame.png"));
    NodeTools::stretchTo(*missing, 30, 20);  // no size of its own: the size becomes its content
    EXPECT_EQ(missing->getContentSize(), engine::Size(30, 20));
    // There is no width to divide by here, and no result is checked: the call just has to return.
    NodeTools::scaleToWidth(*NodeTools::pictureOrEmpty("NoSuchPicture.png"), 10);

    auto picture = engine::Sprite::createWithTexture(engine::Texture::create(solidImage(40, 20)));
    // Each axis gets its own factor: 80 / 40 = 2 and 10 / 20 = 0.5, so the proportions may change.
    NodeTools::stretchTo(*picture, 80, 10);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.5f);
    // One factor for both axes, taken from the unscaled width: 20 / 40 = 0.5. Measured from the
    // width of 80 that the sprite shows by now, it would come out as 0.25.
    NodeTools::scaleToWidth(*picture, 20);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.5f);
    // Again from the unscaled size: 60 / 20 = 3 on both axes.
    NodeTools::scaleToHeight(*picture, 60);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 3.f);
}

TEST_F(ArtFixture, BadgesSitOnTheirNode) {
    auto parent = engine::Node::create();
    auto node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    parent->addChild(node, 5);

    // The last argument is the node that receives the badge. Here it is the parent, so the badge's
    // position is in the parent's coordinates and includes the node's own position.
    UITools::turnGreenCheckOn(node.get(), 20, parent.get());
    auto* check = parent->getChildByName(UITools::checkTag);
    ASSERT_NE(check, nullptr);
    // The badge's centre lies half a badge inside the node's upper right corner, at (240, 315).
    EXPECT_TRUE(check->getPosition().fuzzyEquals({200 + 50 - 10, 300 + 25 - 10}, 1e-3f));
    EXPECT_NEAR(check->getBoundingBox().size.width, 20.f, 1e-3f);
    // One above the node's order of 5, so the check is drawn over the node.
    EXPECT_EQ(check->getLocalZOrder(), 6);

    UITools::turnAlertOn(node.get(), 20, parent.get());
    auto* alert = parent->getChildByName(UITools::alertTag);
    ASSERT_NE(alert, nullptr);
    // A quarter of the node's size left of and above its centre, then 9.6 back towards the centre
    // on both axes: (184.6, 302.9).
    EXPECT_TRUE(alert->getPosition().fuzzyEquals({200 + 9.6f - 25, 300 + 12.5f - 9.6f}, 1e-3f));

    // On the node itself nothing is added for the node's position.
    UITools::turnBoxHighlightOn(node.get(), engine::Color4B(27, 187, 194, 255), {100, 50}, node.get());
    auto* box = node->getChildByName(UITools::boxhighlightTag);
    ASSERT_NE(box, nullptr);
    // Both sides grow by the same 5, not by a share of their own length: 50 becomes 55, not 52.5.
    EXPECT_EQ(box->getContentSize(), engine::Size(105, 55));
    // The anchor's offset inside the node plus half the growth, both negated: -(50 + 2.5) and -(25
    // + 2.5).
    EXPECT_TRUE(box->getPosition().fuzzyEquals({-52.5f, -27.5f}, 1e-3f));
    // One below the node's own order of 5, although the frame is the node's child here.
    EXPECT_EQ(box->getLocalZOrder(), 4);
    EXPECT_EQ(box->getColor(), engine::Color3B(27, 187, 194));

    auto corner = engine::Node::create();  // anchor (0, 0): the frame starts half the growth below
    // The expected -1 means a growth of 2 on a size of 40, the same twentieth as 5 on 100.
    UITools::turnBoxHighlightOn(corner.get(), engine::Color4B::white(), {40, 40}, corner.get());
    EXPECT_TRUE(corner->getChildByName(UITools::boxhighlightTag)->getPosition().fuzzyEquals({-1, -1}, 1e-3f));

    // The off calls take the node that holds the badge, not the one it marks: the parent for the
    // check and the alert, the node itself for the highlight.
    UITools::turnGreenCheckOff(parent.get());
    UITools::turnAlertOff(parent.get());
    UITools::turnBoxHighlightOff(node.get());
    UITools::turnBoxHighlightOff(node.get());  // none left: nothing happens
    // The child left over is the node itself.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

// A width of 0 stands for the full window width, 1080 here; 300 is taken as given.
TEST_F(ArtFixture, HorizontalLine) {
    auto line = UITools::getHorizontalLine(0);
    EXPECT_EQ(line->getContentSize(), engine::Size(1080, 1.25f));
    EXPECT_EQ(line->getColor(), engine::Color3B(88, 89, 91));
    EXPECT_EQ(line->getOpacity(), 255);
    EXPECT_EQ(UITools::getHorizontalLine(300)->getContentSize().width, 300.f);
}

TEST_F(ArtFixture, ColouringLetters) {
    auto label = engine::Label::createWithTTF("ab cd", "fonts/Roboto-Regular.ttf", 30);
    ASSERT_EQ(label->getStringLength(), 5);
    // The blank counts in the string length but has no sprite, so code that walks the letters must
    // expect null.
    ASSERT_EQ(label->getLetter(2), nullptr);

    // Start 1 and count 3 cover indexes 1 to 3; the blank at 2 uses up one of the three.
    LabelTools::labelColorCharacters(label.get(), 1, 3, kRed);
    using C = std::vector<engine::Color3B>;
    const engine::Color3B blank{0, 0, 0};
    EXPECT_EQ(letterColours(*label), (C{kWhite, kRed, blank, kRed, kWhite}));
    LabelTools::labelColorCharacters(label.get(), 3, 100, kGreen);  // stops at the last letter
    LabelTools::labelColorCharacters(label.get(), 5, 1, kBlue);     // past the end: nothing
    LabelTools::labelColorCharacters(label.get(), 0, 0, kBlue);     // no count: nothing
    LabelTools::labelColorCharacters(label.get(), -2, 3, kBlue);    // only the part inside the label
    // Start -2 with count 3 covers -2, -1 and 0, so just the first letter turns blue. The other
    // colours are left from the calls before.
    EXPECT_EQ(letterColours(*label), (C{kBlue, kRed, blank, kGreen, kGreen}));

    // The lists are read in parallel as starts, counts and colours. The run at 9 lies past the
    // five characters and ends the whole call, so the last letter keeps its green instead of
    // turning red.
    LabelTools::labelColorMulti(label.get(), {1, 9, 4}, {1, 1, 1}, {kGreen, kRed, kRed});
    EXPECT_EQ(letterColours(*label), (C{kBlue, kGreen, blank, kGreen, kGreen}));  // stopped at the run at 9
    LabelTools::labelColorMulti(label.get(), {0, 4}, {1, 1}, {kWhite});           // one colour: one run
    EXPECT_EQ(letterColours(*label), (C{kWhite, kGreen, blank, kGreen, kGreen}));
}

TEST_F(ArtFixture, ResizingLettersKeepsThemSideBySide) {
    auto label = engine::Label::createWithTTF("ab cd", "fonts/Roboto-Regular.ttf", 30);
    // Read before the resize, which must leave the letter's height on the line as it was.
    float y1 = label->getLetter(1)->getPositionY();
    LabelTools::labelResizeCharacters(label.get(), 1, 1, 60);
    engine::Sprite* b = label->getLetter(1);
    EXPECT_NEAR(b->getBoundingBox().size.height, 60.f, 0.01f);
    EXPECT_EQ(b->getPositionY(), y1);
    float w0 = label->getLetter(0)->getBoundingBox().size.width;
    // A letter's position is its centre, so its edges lie half a width to either side. The
    // bounding box is used because it includes the scale.
    auto right = [](engine::Sprite* s) { return s->getPositionX() + s->getBoundingBox().size.width / 2; };
    auto left = [](engine::Sprite* s) { return s->getPositionX() - s->getBoundingBox().size.width / 2; };
    EXPECT_NEAR(left(b), right(label->getLetter(0)), 0.01f);
    // The blank between the words counts as 0.65 of the first letter's width.
    EXPECT_NEAR(left(label->getLetter(3)) - right(b), 0.65f * w0, 0.01f);
    // Letters after the resized one keep their size but move along, so they still touch.
    EXPECT_NEAR(left(label->getLetter(4)), right(label->getLetter(3)), 0.01f);
    LabelTools::labelResizeCharacters(label.get(), 7, 1, 10);  // past the end: nothing
    EXPECT_NEAR(b->getBoundingBox().size.height, 60.f, 0.01f);
}

TEST_F(ArtFixture, StandardEditBoxAndScrollView) {
    auto box = UITools::getStandardEBConifg({600, 90}, "GreenCheckMark.png", 31.8f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(600, 90));
    EXPECT_EQ(box->getFontName(), "fonts/Roboto-Regular.ttf");
    // The fraction is cut off, not rounded: 31.8 gives 31.
    EXPECT_EQ(box->getFontSize(), 31.f);
    EXPECT_EQ(box->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(box->getInputFlag(), engine::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box->getText(), "");

    // The first size is the visible area, the second the content that moves inside it; 2400
    // against 800 leaves 1600 to scroll.
    auto view = UITools::getStandardSVConfig({1080, 800}, {1080, 2400});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "scrollView");
    EXPECT_EQ(view->getContentSize(), engine::Size(1080, 800));
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(1080, 2400));
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::VERTICAL);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(view->isVisible());
}
