// The resources list: one card per record in the model's order, placed from the top of the list, the
// button texts and addresses of the records, and the rules and tip with or without records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/CWResourceData.h"
#include "data/DataModel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "screens/home/ResourcesScene.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lessons/ResourceObject.h"

using namespace engine;

namespace {

class ResourcesSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testkit::setScreenBuilder("Resources", [] { return ResourcesScene::scene(); });
        signIn("Pat");
    }
    static std::shared_ptr<CWResourceData> record(const std::string& title, const std::string& email,
                                                  const std::string& url1) {
        auto r = std::make_shared<CWResourceData>();
        r->id = title;
        r->title = title;
        r->description = "About " + title;
        r->email = email;
        r->url1 = url1;
        return r;
    }
    void setResources(RecordList<CWResourceData> records) {
        dm->apply([&](DataModel& m) { m.resources = std::move(records); });
    }
    bool labelShown(const std::string& text) {
        for (const auto& l : visibleLabels())
            if (l.text == text)
                return true;
        return false;
    }
};

TEST_F(ResourcesSceneTest, CardsInRecordOrderFromTheTopOfTheList) {
    setResources({record("First", "", "www.x.org"), record("Second", "Email us", "https://y.org"),
                  record("Third", "", "z.org")});
    auto* screen = show<ResourcesScene>("Resources");
    ASSERT_TRUE(screen);
    const auto& cards = screen->getCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->getLabels()[0]->getString(), "First");
    EXPECT_EQ(cards[1]->getLabels()[0]->getString(), "Second");
    EXPECT_EQ(cards[2]->getLabels()[0]->getString(), "Third");

    auto* scroller = screen->getResourceScroller();
    const float inner = scroller->getInnerContainerSize().height;
    const float K = 0.95f * scroller->getContentSize().width;
    const float g = 0.05f * 960;  // of the design box, 540 by 960 here
    EXPECT_NEAR(cards[0]->getPositionY(), 0.98f * inner, 0.5f);
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR(cards[i]->getBoundingBox().size.width, K, 0.5f);
        if (i > 0) {
            EXPECT_NEAR(cards[i]->getPositionY(),
                        cards[i - 1]->getPositionY() - cards[i - 1]->getBoundingBox().size.height - g, 0.5f);
        }
    }

    // The record's "email" is the button text; without it the default stays.
    EXPECT_EQ(cards[0]->getActionButton()->getText(), "Get Started!");
    EXPECT_EQ(cards[1]->getActionButton()->getText(), "Email us");
    cards[2]->getActionButton()->buttonSelected();
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"http://z.org"});
}

TEST_F(ResourcesSceneTest, NoRecordsStillShowsTheRulesAndTheTip) {
    auto* screen = show<ResourcesScene>("Resources");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->getCards().empty());
    auto* scroller = screen->getResourceScroller();
    // One card's height, though never less than the list's own height.
    EXPECT_NEAR(scroller->getInnerContainerSize().height,
                std::max(0.2f * 960, scroller->getContentSize().height), 1.f);
    ASSERT_TRUE(screen->getTopRule() && screen->getBottomRule());
    EXPECT_TRUE(screen->getTopRule()->isVisible());
    EXPECT_NEAR(screen->getTopRule()->getPositionY(),
                scroller->getPositionY() + scroller->getContentSize().height, 0.5f);
    EXPECT_NEAR(screen->getBottomRule()->getPositionY() + screen->getBottomRule()->getContentSize().height,
                scroller->getPositionY(), 0.5f);
    EXPECT_TRUE(labelShown("Tips, tools, and programs from Ostrander Federal Credit Union"));
}

TEST_F(ResourcesSceneTest, TwoCardsStayInsideTheWindow) {
    setResources({record("Saving for college", "", "www.x.org"), record("Kids and credit", "", "www.y.org")});
    auto* screen = show<ResourcesScene>("Resources");
    ASSERT_TRUE(screen);
    driver.frames(90);  // the scroll to the top is over
    EXPECT_TRUE(labelShown("Saving for college"));
    EXPECT_TRUE(labelShown("Kids and credit"));
    // The cards' texts lie inside the window (a card is placed by its upper-left corner and a button
    // by its centre, so their own boxes say nothing of where they draw).
    const Rect window(0, 0, 540, 960);
    for (const auto& l : visibleLabels(screen->getResourceScroller())) {
        SCOPED_TRACE(l.text);
        EXPECT_TRUE(window.containsPoint(l.box.origin) &&
                    window.containsPoint({l.box.getMaxX(), l.box.getMaxY()}));
    }
}

}  // namespace
