// Closet boxes and their cards on a driven director: the card fit, taps against long presses, the
// lifted card and its edge signal, taking cards in and out, and the drop test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "games/kit/ClosetBox.h"
#include "games/kit/ClosetBoxItem.h"
#include "games/kit/ScrollingNode.h"
#include "tests/games/KitFixture.h"

using namespace engine;

namespace {

closetItemInfo builtIn(const std::string& name) {
    closetItemInfo info;
    info.itemName = name;
    info.displayName = name;
    info.fileName = name + ".png";
    info.displayFileName = name + "Display.png";
    info.itemType = "hat";
    return info;
}

class ClosetBoxTest : public kittest::KitTest {
  protected:
    std::shared_ptr<ClosetBoxItem> card(const std::string& name) {
        return ClosetBoxItem::create(builtIn(name), {ClosetBox::side(), ClosetBox::side()});
    }
    std::shared_ptr<ClosetBox> box(ClosetBox::Cards cards) {
        auto b = ClosetBox::create(
            cards, [this](Node*) { ++taps; }, [this](Node*) { ++drops; }, [this](Node*) { ++edges; });
        EXPECT_TRUE(b);
        b->setPosition(100, 400);
        scene->addChild(b, 2);
        b->setStartingZOrder(2);
        return b;
    }
    Vec2 centreOf(ClosetBox& b, int i) {
        return b.convertToWorldSpace(b.getItemsInBox()[size_t(i)]->getPosition());
    }
    int clicks() const {
        auto f = audio->effectFiles();
        return int(std::count(f.begin(), f.end(), "menuclickv3.mp3"));
    }
    int taps = 0, drops = 0, edges = 0;
};

}  // namespace

TEST_F(ClosetBoxTest, CardsFitWithTheirStepAndShowTheWornMark) {
    const float s = ClosetBox::side();
    ASSERT_FLOAT_EQ(s, 135.f);
    struct Case {
        std::string name;
        float drawnW, drawnH;  // the picture's drawn size
    };
    // Hats are 160 x 128 (nearly square: 75 %), coats 96 x 160 (by height), accessories 128 x 128.
    const std::vector<Case> cases{{"PartyHat", 0.75f * s, 0.75f * s * 128.f / 160.f},
                                  {"Tuxedo", s * 96.f / 160.f, s},
                                  {"Sandals", 0.75f * s, 0.75f * s}};
    for (const auto& c : cases) {
        auto k = card(c.name);
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->isPlaceholder()) << c.name;
        Node* p = k->getPicture();
        EXPECT_NEAR(p->getContentSize().width * p->getScaleX(), c.drawnW, 1e-3) << c.name;
        EXPECT_NEAR(p->getContentSize().height * p->getScaleY(), c.drawnH, 1e-3) << c.name;
        EXPECT_FALSE(k->getCheckMark()->isVisible());
        k->setItemWorn(true);
        EXPECT_TRUE(k->getCheckMark()->isVisible());
        EXPECT_EQ(p->getOpacity(), 125);
        k->setItemWorn(false);
        EXPECT_EQ(p->getOpacity(), 255);
    }
    // Names: blanks and apostrophes go from built-in names; a service item is its id.
    closetItemInfo odd = builtIn("x");
    odd.displayName = "Santa's Hat";
    EXPECT_EQ(ClosetBoxItem::create(odd, {s, s})->getItemName(), "SantasHat");
    closetItemInfo service = builtIn("12");
    service.itemSource = 1;
    service.displayName = "Blue Cape";
    auto serviceCard = ClosetBoxItem::create(service, {s, s});
    EXPECT_EQ(serviceCard->getItemName(), "12");
    // No texture, and an unknown frame: a stand-in of the card's size.
    EXPECT_TRUE(serviceCard->isPlaceholder());
    EXPECT_FLOAT_EQ(serviceCard->getPicture()->getContentSize().width, s);
    EXPECT_TRUE(card("NoSuchThing")->isPlaceholder());
}

TEST_F(ClosetBoxTest, LayoutAndDuplicateCardsCollapse) {
    auto b = box({card("PartyHat"), card("Tuxedo"), card("PartyHat")});
    const float s = ClosetBox::side();
    ASSERT_EQ(b->getNumItems(), 2);
    EXPECT_FLOAT_EQ(b->getContainer()->getContentSize().width, 2 * s);
    EXPECT_FLOAT_EQ(b->getItemsInBox()[0]->getPositionX(), 0.5f * s);
    EXPECT_FLOAT_EQ(b->getItemsInBox()[1]->getPositionX(), 1.5f * s);
    EXPECT_FLOAT_EQ(b->getItemsInBox()[0]->getPositionY(), 0.025f * s + 0.5f * s);
    auto empty = box({});
    EXPECT_FLOAT_EQ(empty->getContainer()->getContentSize().width, s);
}

TEST_F(ClosetBoxTest, TapBeforeTheHoldAndAStillPressLifts) {
    auto b = box({card("PartyHat")});
    const Vec2 at = centreOf(*b, 0);
    ASSERT_TRUE(touch.begin(at));
    EXPECT_EQ(b->getTag(), ScrollingNode::kBusyTag);
    driver.seconds(0.5);
    touch.end();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(b->getTag(), 0);

    // A slide far across the window that ends in time is a tap too, and the card stays put.
    const Vec2 home = b->getItemsInBox()[0]->getPosition();
    ASSERT_TRUE(touch.begin(at));
    touch.drag({at.x + 200, at.y + 150}, 10, &driver);
    EXPECT_EQ(b->getItemsInBox()[0]->getPosition(), home);
    touch.end();
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(b->isHeld());

    // Held still past 0.8 s: lifted and wiggling without any move; the release is a drop.
    const int before = clicks();
    ASSERT_TRUE(touch.begin(at));
    driver.seconds(0.75);
    EXPECT_FALSE(b->isHeld());
    driver.seconds(0.1);
    EXPECT_TRUE(b->isHeld());
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_GT(b->getItemsInBox()[0]->getPicture()->getNumberOfRunningActions(), 0u);
    touch.end();
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(b->getItemsInBox()[0]->getPicture()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(b->getItemsInBox()[0]->getPicture()->getRotation(), 0.f);
    EXPECT_EQ(b->getTag(), 0);

    // Outside every card: refused, tag untouched.
    EXPECT_FALSE(touch.begin({b->getPositionX() + 3 * ClosetBox::side(), at.y}, 1));
    EXPECT_EQ(b->getTag(), 0);
}

TEST_F(ClosetBoxTest, EdgeSignalStartsOnceAndRunsUntilTheTouchEnds) {
    auto b = box({card("PartyHat")});
    const Vec2 at = centreOf(*b, 0);
    ASSERT_TRUE(touch.begin(at));
    driver.seconds(0.9);
    touch.move({300, at.y});
    EXPECT_EQ(b->getLocalZOrder(), 7);
    EXPECT_NEAR(b->convertToWorldSpace(b->getItemsInBox()[0]->getPosition()).x, 300.f, 1e-3);
    driver.seconds(0.5);
    EXPECT_EQ(edges, 0);  // nothing in the middle
    touch.move({0.95f * 540.f, at.y});
    touch.move({0.97f * 540.f, at.y});  // a second move at the edge starts no second signal
    driver.seconds(0.41);
    EXPECT_EQ(edges, 2);
    touch.move({270, at.y});  // back in the middle: it keeps running
    driver.seconds(0.4);
    EXPECT_EQ(edges, 4);
    touch.end();
    EXPECT_EQ(b->getLocalZOrder(), 2);
    driver.seconds(0.6);
    EXPECT_EQ(edges, 4);
}

TEST_F(ClosetBoxTest, DroppingInAndOut) {
    auto full = box({card("PartyHat"), card("Tuxedo"), card("Sandals")});
    const int before = clicks();
    EXPECT_FALSE(full->dropInItem(card("TopHat")));
    EXPECT_EQ(clicks(), before);  // a full box refuses silently

    auto one = box({card("TopHat")});
    EXPECT_FALSE(one->dropInItem(card("TopHat")));  // same name: refused after the click
    EXPECT_EQ(clicks(), before + 1);
    auto moved = full->getItemsInBox()[2];
    moved->startWiggling();
    EXPECT_TRUE(one->dropInItem(moved));
    EXPECT_EQ(moved->getParent(), one.get());
    EXPECT_EQ(moved->getPicture()->getNumberOfRunningActions(), 0u);
    full->dropOutItem(moved.get());
    EXPECT_EQ(full->getNumItems(), 2);
    EXPECT_EQ(one->getNumItems(), 2);
    EXPECT_FLOAT_EQ(full->getContainer()->getContentSize().width, 2 * ClosetBox::side());
    // Letting go of a card it does not hold changes nothing.
    full->dropOutItem(moved.get());
    EXPECT_EQ(full->getNumItems(), 2);
}

TEST_F(ClosetBoxTest, DropTestAgainstTheBacking) {
    auto b = box({card("PartyHat")});
    auto k = card("Tuxedo");
    const float s = ClosetBox::side();
    // The box's backing spans x 100..235, y 400..535; the card is s x s around the point.
    EXPECT_TRUE(b->isItemInBox(k.get(), {160, 460}));
    EXPECT_TRUE(b->isItemInBox(k.get(), {100 - 0.4f * s, 460}));
    EXPECT_FALSE(b->isItemInBox(k.get(), {100 - 0.6f * s, 460}));
    EXPECT_FALSE(b->isItemInBox(k.get(), {160, 535 + 0.6f * s}));
}
