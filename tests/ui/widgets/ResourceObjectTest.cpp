// The resource card: its picture, labels and button, its size from the top of the title to the bottom
// of the button, and the address its button opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/ScreenTest.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lessons/ResourceObject.h"

using namespace engine;

namespace {

class ResourceObjectTest : public testkit::ScreenTest {};

TEST_F(ResourceObjectTest, LaysOutPictureLabelsAndButtonBelowItsOrigin) {
    auto card = ResourceObject::create("Budget Basics", "Learn to plan a month.", "", "", "www.x.org");
    ASSERT_TRUE(card);
    // An empty picture name gives the default picture, brought to 3.5 text sizes square.
    EXPECT_EQ(card->getPicture()->getTexture(), TextureCache::getInstance().addImage("GreenCheckMark.png"));
    const float b = 0.03f * 960, h = 3.5f * b;
    EXPECT_NEAR(card->getPicture()->getBoundingBox().size.width, h, 0.5f);
    EXPECT_NEAR(card->getPicture()->getBoundingBox().size.height, h, 0.5f);
    ASSERT_EQ(card->getLabels().size(), 2u);
    EXPECT_EQ(card->getLabels()[0]->getName(), "title");
    EXPECT_EQ(card->getLabels()[0]->getString(), "Budget Basics");
    EXPECT_EQ(card->getLabels()[1]->getName(), "desc");
    EXPECT_EQ(card->getActionButton()->getText(), "Get Started!");

    const Size size = card->getContentSize();
    const Rect button = card->getActionButton()->getTouchRect();  // centred on its position
    EXPECT_NEAR(button.getMidX(), size.width / 2, 0.5f);
    EXPECT_NEAR(-size.height, button.getMinY(), 0.5f);  // the bottom of the button closes the card
    for (const auto& child : card->getChildren()) {
        const Rect box = child->getBoundingBox();
        EXPECT_GE(box.getMinX(), -0.5f);
        EXPECT_LE(box.getMaxY(), 0.5f);
    }
}

TEST_F(ResourceObjectTest, ButtonTextAndPictureFromTheRecord) {
    auto card = ResourceObject::create("T", "D", "EditBoxBG.png", "Email us", "https://x");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getActionButton()->getText(), "Email us");
    EXPECT_NE(card->getPicture()->getTexture(), TextureCache::getInstance().addImage("GreenCheckMark.png"));
}

TEST_F(ResourceObjectTest, ButtonOpensTheAddressWithTheHttpPrefixOnce) {
    struct Case {
        std::string link;
        std::string opened;  // what the browser got (empty: refused)
        std::string kept;
    };
    const Case cases[] = {
        {"www.x.org", "http://www.x.org", "http://www.x.org"},
        {"https://x", "https://x", "https://x"},
        {"http://x.org/a", "http://x.org/a", "http://x.org/a"},
        // The test is case-sensitive: a scheme in capitals is prefixed.
        {"HTTPS://x", "http://HTTPS://x", "http://HTTPS://x"},
        {"", "", "http://"},  // no host: the browser refuses it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        browser->clear();
        auto card = ResourceObject::create("T", "D", "", "", c.link);
        ASSERT_TRUE(card);
        card->getActionButton()->buttonSelected();
        EXPECT_EQ(card->getLink(), c.kept);
        if (c.opened.empty())
            EXPECT_TRUE(browser->opened().empty());
        else
            EXPECT_EQ(browser->opened(), std::vector<std::string>{c.opened});
        // A second tap does not add the prefix again.
        card->getActionButton()->buttonSelected();
        EXPECT_EQ(card->getLink(), c.kept);
    }
}

TEST_F(ResourceObjectTest, TouchesOutsideTheButtonAreNotClaimed) {
    auto card = ResourceObject::create("T", "D", "", "", "www.x.org");
    ASSERT_TRUE(card);
    Touch touch;
    EXPECT_FALSE(card->onTouchBegan(&touch, nullptr));
    // Only a label named by the second address takes a touch; it opens that address.
    card->setMoreInfoLink("title");
    card->setPosition(0, 0);
    const Rect title = card->getLabels()[0]->getBoundingBox();
    touch.setTouchInfo(0, Vec2(title.getMidX(), title.getMidY()));
    EXPECT_TRUE(card->onTouchBegan(&touch, nullptr));
}

}  // namespace
