// The clothing store's cards and racks: names, the SOLD mark, the highlight, the drag bounds, the
// bounce after a swipe, the curves and the touch refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "KitFixture.h"
#include "core/UITools.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ClosetStoreScroller.h"

using namespace engine;

namespace {

StoreItemInfo catalogue(const std::string& name, int cost = 10, const std::string& type = "hat") {
    StoreItemInfo info;
    info.itemSource = 0;
    info.displayName = name;
    std::string item = name;
    item.erase(std::remove_if(item.begin(), item.end(), [](char c) { return c == ' ' || c == '\''; }),
               item.end());
    info.fileName = item + ".png";
    info.displayFileName = item + "Display.png";
    info.itemType = type;
    info.cost = cost;
    return info;
}

class ClosetStoreRackTest : public kittest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        SceneManager::setOverlayOpen(false);
        SceneManager::setPickerOpen(false);
    }
    void TearDown() override {
        SceneManager::setOverlayOpen(false);
        SceneManager::setPickerOpen(false);
        KitTest::TearDown();
    }
    // A rack of `n` hats at (x, 500).
    std::shared_ptr<ClosetStoreScroller> rack(int n, float x = 0.f) {
        const char* names[] = {"Party Hat", "Top Hat", "Sky Cap",   "Straw Hat",
                               "Santa Hat", "Ushanka", "Bunny Ears"};
        std::vector<StoreItemInfo> items;
        for (int i = 0; i < n; ++i) items.push_back(catalogue(names[i % 7], 10 * (i + 1)));
        auto r = ClosetStoreScroller::create(items, [this](Node* sender) { tapped.push_back(sender); });
        EXPECT_TRUE(r);
        r->setPosition(x, 500);
        scene->addChild(r);
        return r;
    }
    // What the workers hand back comes in at the engine thread's next tick.
    void settle() {
        WorkerPool::shared().waitUntilIdle();
        driver.frame();
    }
    static Vec2 centre(const ClosetStoreItem& card) {
        return card.getParent()->convertToWorldSpace(card.getPosition());
    }
    size_t clicks() const {
        auto f = audio->effectFiles();
        return size_t(std::count(f.begin(), f.end(), "menuclickv3.mp3"));
    }
    const float W = 540.f;
    std::vector<Node*> tapped;
};

}  // namespace

TEST_F(ClosetStoreRackTest, NamesWithoutBlanksAndApostrophesAndServiceCardsByTheirId) {
    auto built = ClosetStoreItem::create(catalogue("Pig O' Lantern", 95, "coat"), nullptr);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->getItemName(), "PigOLantern");
    EXPECT_FALSE(built->isPlaceholder());
    EXPECT_EQ(built->getNameLabel()->getString(), "Pig O' Lantern");
    EXPECT_EQ(built->getPriceLabel()->getString(), "95");

    StoreItemInfo service;
    service.itemSource = 1;
    service.itemName = "17";
    service.displayName = "Cool Space Hat";
    service.itemType = "hat";
    service.cost = 40;
    auto served = ClosetStoreItem::create(service, nullptr);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->getItemName(), "17");
    // Without a downloaded picture the card shows a stand-in of the picture's size.
    EXPECT_TRUE(served->isPlaceholder());
    const float s = 0.3f * UITools::getScaleScreen().width;
    EXPECT_NEAR(served->getPicture()->getContentSize().width, 0.6f * s, 1e-3);

    // A catalogue frame that does not exist gives a stand-in too.
    auto missing = ClosetStoreItem::create(catalogue("No Such Thing"), nullptr);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isPlaceholder());
}

TEST_F(ClosetStoreRackTest, CardLayoutAndTheSoldMarkThroughAResize) {
    auto card = ClosetStoreItem::create(catalogue("Top Hat", 80), nullptr);
    ASSERT_TRUE(card);
    const float s = 0.3f * UITools::getScaleScreen().width;
    EXPECT_NEAR(card->getContentSize().width, s, 1e-3);
    EXPECT_NEAR(card->getContainer()->getContentSize().width * card->getContainer()->getScaleX(), s, 1e-3);
    EXPECT_NEAR(card->getNameLabel()->getPositionY(), 0.5f * s - s / 8.f, 1e-3);
    EXPECT_NEAR(card->getPriceHolder()->getRotation(), 65.f, 1e-3);
    EXPECT_NEAR(card->getPriceHolder()->getPositionX(), 0.45f * s, 1e-3);

    card->setItemPurchased(true);
    EXPECT_TRUE(card->getItemPurchased());
    card->setItemSize(Size(100, 100));
    EXPECT_EQ(card->getPriceLabel()->getString(), "SOLD");
    EXPECT_EQ(card->getPriceLabel()->getTextColor(), Color4B(250, 175, 64, 255));
    EXPECT_FALSE(card->getCoin()->isVisible());
    EXPECT_NEAR(card->getContainer()->getContentSize().width * card->getContainer()->getScaleX(), 100.f,
                1e-3);
    // Clearing the flag leaves the mark; the price comes back only when asked for.
    card->setItemPurchased(false);
    EXPECT_FALSE(card->getItemPurchased());
    EXPECT_EQ(card->getPriceLabel()->getString(), "SOLD");
    card->showPriceTag();
    EXPECT_EQ(card->getPriceLabel()->getString(), "80");
    EXPECT_TRUE(card->getCoin()->isVisible());
}

TEST_F(ClosetStoreRackTest, ALongNameShrinksToStayClearOfThePriceTag) {
    const float s = 0.3f * UITools::getScaleScreen().width;
    auto shortName = ClosetStoreItem::create(catalogue("Top Hat", 80), nullptr);
    auto longName = ClosetStoreItem::create(catalogue("Football Helmet", 75), nullptr);
    ASSERT_TRUE(shortName && longName);
    // Until a worker has sized it, the long name is drawn scaled down to its room.
    EXPECT_LE(longName->getNameLabel()->getContentSize().width * longName->getNameLabel()->getScaleX(),
              0.64f * s + 1e-3f);
    settle();
    EXPECT_NEAR(shortName->getNameLabel()->getFontSize(), s / 8.f, 1e-3);
    EXPECT_LT(longName->getNameLabel()->getFontSize(), s / 8.f);
    EXPECT_LE(longName->getNameLabel()->getContentSize().width, 0.64f * s + 1.f);
    // Still at a size a child can read.
    EXPECT_GT(longName->getNameLabel()->getFontSize(), s / 14.f);
    EXPECT_FLOAT_EQ(longName->getNameLabel()->getScale(), 1.f);
}

// The worker's size is the one a label's own measure gives (two passes of a label of the name on its own
// line, the second taking what the first left over); a card sized again before the worker answered
// keeps the later size.
TEST_F(ClosetStoreRackTest, ANameSizedOnAWorkerGetsTheSizeTheLabelsOwnFitGives) {
    const float s = 0.3f * UITools::getScaleScreen().width;
    const struct {
        const char* name;
        float side;
    } cases[] = {{"Football Helmet", s}, {"Pig O' Lantern", s}, {"Top Hat", 100.f}, {"Bunny Ears", 60.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = ClosetStoreItem::create(catalogue(c.name), nullptr, 2.f * c.side);
        ASSERT_TRUE(card);
        card->setItemSize(Size(c.side, c.side));  // the answer for the first sizing comes too late
        settle();
        float size = c.side / 8.f;
        for (int pass = 0; pass < 2; ++pass) {
            const float natural =
                Label::createWithTTF(c.name, ClosetStoreItem::kFont, size)->getContentSize().width;
            if (natural > 0.64f * c.side)
                size *= 0.64f * c.side / natural;
        }
        EXPECT_FLOAT_EQ(card->getNameLabel()->getFontSize(), size);
        EXPECT_FLOAT_EQ(card->getNameLabel()->getScale(), 1.f);
        EXPECT_EQ(card->getNameLabel()->getString(), c.name);
    }
}

TEST_F(ClosetStoreRackTest, RackPlacesItsCardsAndTapsToggleTheHighlight) {
    auto r = rack(3);
    const auto cards = r->getItemsOnRack();
    ASSERT_EQ(cards.size(), 3u);
    const float F = UITools::getScaleScreen().width;
    EXPECT_NEAR(r->getContentSize().width, W, 1e-3);
    EXPECT_NEAR(r->getContentSize().height, 1.25f * 0.21f * F, 1e-3);
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR(cards[i]->getPositionX(), 0.2f * W + 0.3f * W * float(i), 1e-3);
        EXPECT_NEAR(cards[i]->getContentSize().width, 0.21f * F, 1e-3);
    }

    ClosetStoreItem* top = cards[1].get();
    ASSERT_TRUE(touch.tap(centre(*top)));
    EXPECT_TRUE(top->getItemWorn());
    EXPECT_TRUE(top->isHighlighted());
    EXPECT_EQ(clicks(), 1u);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], top);

    // The highlighted card taken off: the click and the call all the same.
    ASSERT_TRUE(touch.tap(centre(*top)));
    EXPECT_FALSE(top->getItemWorn());
    EXPECT_FALSE(top->isHighlighted());
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(tapped.size(), 2u);

    // Between two cards nothing is activated.
    ASSERT_TRUE(touch.tap(Vec2(0.5f * (centre(*cards[0]).x + centre(*cards[1]).x), 500)));
    EXPECT_EQ(tapped.size(), 2u);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(ClosetStoreRackTest, DragStopsAtBothEnds) {
    auto r = rack(5);
    ClosetStoreItem* first = r->getItemsOnRack().front().get();
    ClosetStoreItem* last = r->getItemsOnRack().back().get();
    // Far left in one long drag: the last card stops in the middle of the window.
    ASSERT_TRUE(touch.begin(Vec2(530, 500)));
    touch.drag(Vec2(10, 500), 10, &driver);
    touch.drag(Vec2(530, 500), 1);
    touch.drag(Vec2(10, 500), 10, &driver);
    EXPECT_NEAR(r->getRack()->getPositionX(), -0.9f * W, 1e-2);
    EXPECT_NEAR(centre(*last).x, 0.5f * W, 1e-2);
    touch.end();
    driver.seconds(0.5);

    // Far right over several touches: the first card stops in the middle.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(touch.begin(Vec2(10, 500)));
        touch.drag(Vec2(530, 500), 10, &driver);
        if (i < 2) {
            touch.end();
            driver.seconds(0.5);
        }
    }
    EXPECT_NEAR(r->getRack()->getPositionX(), 0.3f * W, 1e-2);
    EXPECT_NEAR(centre(*first).x, 0.5f * W, 1e-2);
    touch.end();
    // One swipe sound per touch.
    auto f = audio->effectFiles();
    EXPECT_EQ(std::count(f.begin(), f.end(), "menuswipe.mp3"), 4);
}

TEST_F(ClosetStoreRackTest, SwipeBouncesTheWayItsLastStretchWent) {
    struct Case {
        float endX;  // after the last step at 380
        float bounce;
    };
    // A left or zero last stretch bounces left (a net -0.05 of the width), a right one right.
    for (const Case& c : {Case{375.f, -0.05f}, Case{380.f, -0.05f}, Case{385.f, +0.05f}}) {
        auto r = rack(5);
        ASSERT_TRUE(touch.begin(Vec2(200, 500)));
        touch.move(Vec2(400, 500));  // a long stretch right first
        touch.move(Vec2(380, 500));  // then left, past the threshold
        const float before = r->getRack()->getPositionX();
        touch.end(Vec2(c.endX, 500));
        driver.seconds(0.5);
        EXPECT_NEAR(r->getRack()->getPositionX() - before, c.bounce * W, 1e-2) << c.endX;
        r->removeFromParent();
    }
}

TEST_F(ClosetStoreRackTest, CurvesLiftAndTiltAwayFromTheMiddle) {
    auto r = rack(4);
    const float h = r->getContentSize().height;
    r->setCurvature("up");
    const auto cards = r->getItemsOnRack();
    // Card 1 stands at 0.5 W: no lift, no tilt.
    EXPECT_NEAR(cards[1]->getPositionY(), 0.f, 1e-3);
    EXPECT_NEAR(cards[1]->getRotation(), 0.f, 1e-3);
    // Card 0 at 0.2 W, on the left: raised and turned clockwise.
    EXPECT_NEAR(cards[0]->getPositionY(), 0.6f * 0.1f * h, 1e-3);
    EXPECT_NEAR(cards[0]->getRotation(), 0.6f * 4.f, 1e-3);

    // With the rack 0.2 W further right, card 2 stands at the right edge.
    r->setPositionX(0.2f * W);
    r->updateYPositions();
    EXPECT_NEAR(cards[2]->getPositionY(), 0.1f * h, 1e-3);
    EXPECT_NEAR(cards[2]->getRotation(), -4.f, 1e-3);

    r->setCurvature("down");
    EXPECT_NEAR(cards[2]->getPositionY(), -0.1f * h, 1e-3);
    EXPECT_NEAR(cards[2]->getRotation(), 4.f, 1e-3);

    // "none" and anything else leave the cards where they are.
    for (const char* flat : {"none", "sideways"}) {
        r->setCurvature(flat);
        r->updateYPositions();
        EXPECT_NEAR(cards[2]->getPositionY(), -0.1f * h, 1e-3) << flat;
    }
}

TEST_F(ClosetStoreRackTest, RemovingByNameAndClosingTheGaps) {
    auto r = rack(4);
    EXPECT_EQ(r->getItemByName("Nothing"), nullptr);
    r->removeItemByName("Nothing");
    EXPECT_EQ(r->getItemsOnRack().size(), 4u);
    std::weak_ptr<ClosetStoreItem> gone = r->getItemsOnRack()[1];
    r->removeItemByName("TopHat");
    EXPECT_TRUE(gone.expired());
    auto cards = r->getItemsOnRack();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_NEAR(cards[1]->getPositionX(), 0.2f * W + 0.6f * W, 1e-3);  // kept until rearranged
    r->updateItemArrangement();
    EXPECT_NEAR(cards[1]->getPositionX(), 0.2f * W + 0.3f * W, 1e-3);
    EXPECT_EQ(cards[1]->getItemName(), "SkyCap");
}

TEST_F(ClosetStoreRackTest, NoTouchesWhileAPanelOrPickerIsOpenOrOffTheRack) {
    auto r = rack(3);
    const Vec2 on = centre(*r->getItemsOnRack()[0]);
    SceneManager::setOverlayOpen(true);
    EXPECT_FALSE(touch.tap(on));
    SceneManager::setOverlayOpen(false);
    SceneManager::setPickerOpen(true);
    EXPECT_FALSE(touch.tap(on));
    SceneManager::setPickerOpen(false);
    const float h = r->getContentSize().height;
    EXPECT_FALSE(touch.tap(Vec2(on.x, 500 + 0.5f * h + 1)));
    EXPECT_TRUE(tapped.empty());
    EXPECT_TRUE(touch.tap(on));
    EXPECT_EQ(tapped.size(), 1u);
}
