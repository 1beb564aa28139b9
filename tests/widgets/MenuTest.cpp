/*
 * Puts menus, buttons and touchable text in an empty scene and sends touches to them, checking who
 * takes a touch, when a callback fires and how items are laid out. The fixture's menu holds one
 * 100 x 40 item whose callback counts in fired. The injector's begin and tap return whether
 * anything took the touch, so a false result means it passed through the whole scene. Tests that
 * tap in a loop set the counter back between rows. The button and text tests build their own
 * scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/Text.h"
#include "support/FrameDriver.h"
#include "support/TouchInjector.h"

using engine::Vec2;
using engine::Widget;

namespace {

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = driver.runEmptyScene();
        // The callback reads the item through this when it fires, by which time the assignment has
        // been made. The sender must be the item itself, not the menu.
        item = engine::MenuItem::create([this](engine::Node* sender) {
            ++fired;
            EXPECT_EQ(sender, item.get());
        });
        item->setContentSize({100, 40});
        menu = engine::Menu::create({item});
        menu->setPosition(200, 200);  // the item is centred there: x 150..250, y 180..220
        // The order of 5 puts the menu above nodes added with a lower one, such as the button at 1
        // in a later test.
        scene->addChild(menu, 5);
    }

    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::MenuItem> item;
    std::shared_ptr<engine::Menu> menu;
    int fired = 0;
};

}  // namespace

TEST_F(MenuTest, FiresOnReleaseInsideOnly) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool claims, fires;
    };
    // Claiming is decided where the touch begins, firing where it ends, and both must be on the
    // item. The last row ends at the item's centre but began at x 260, beyond its edge at 250, so
    // it neither selects nor fires.
    const Case cases[] = {
        {"tap in the middle", {200, 200}, {200, 200}, true, true},
        {"release elsewhere on the item", {160, 185}, {245, 215}, true, true},
        {"release outside", {200, 200}, {300, 200}, true, false},
        {"begin outside", {260, 200}, {200, 200}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired = 0;
        EXPECT_EQ(input.begin(c.from), c.claims);
        EXPECT_EQ(item->isSelected(), c.claims);
        input.drag(c.to, 3);
        input.end();
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MenuTest, MovingOffAndBackOnStillFires) {
    input.begin({200, 200});
    // Moving off only takes the selection away. The menu keeps the touch, so coming back selects
    // the item again and the release fires.
    input.move({400, 400});
    EXPECT_FALSE(item->isSelected());
    input.move({210, 205});
    EXPECT_TRUE(item->isSelected());
    input.end();
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, HiddenOrDisabledRefuse) {
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    auto parent = engine::Node::create();
    const Case cases[] = {
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"ancestor hidden",
         [&] {
             // Removed without clean-up, the menu keeps its listeners for its new place. It stays
             // under this parent afterwards; the undo only shows the parent again.
             menu->removeFromParentAndCleanup(false);
             parent->addChild(menu);
             scene->addChild(parent);
             parent->setVisible(false);
         },
         [&] { parent->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Nothing else in the scene takes touches, so a refusal by the menu makes the whole tap
        // return false.
        EXPECT_FALSE(input.tap({200, 200}));
        EXPECT_EQ(fired, 0);
        c.undo();
        // The same tap must work after the undo, which shows that the state set by the row was the
        // only reason for the refusal.
        EXPECT_TRUE(input.tap({200, 200}));
        EXPECT_EQ(fired, 1);
        fired = 0;
    }
}

TEST_F(MenuTest, SwallowedTouchNeverReachesAButtonBelow) {
    auto button = engine::Button::create();
    // Wider than the item, so that (320, 200) lies on the button but off the item.
    button->setContentSize({300, 300});
    button->setPosition(200, 200);
    std::vector<Widget::TouchEventType> events;
    button->addTouchEventListener([&](engine::Node*, Widget::TouchEventType t) { events.push_back(t); });
    scene->addChild(button, 1);  // drawn below the menu

    input.tap({200, 200});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(events.empty());
    // Off the item the menu takes nothing, and the button gets the touch.
    input.tap({320, 200});
    EXPECT_EQ(events, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN,
                                                           Widget::TouchEventType::ENDED}));
}

TEST_F(MenuTest, ScaledItemTakesTouchesOnItsScaledArea) {
    item->setScale(0.5f);  // now x 175..225, y 190..210
    // x 165 lies on the unscaled item, from 150 on, but left of the scaled one, which begins at
    // 175.
    EXPECT_FALSE(input.tap({165, 200}));
    EXPECT_TRUE(input.tap({220, 205}));
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ItemsAlignInARowAroundTheMenuOrigin) {
    auto second = engine::MenuItem::create();
    second->setContentSize({50, 20});
    menu->addChild(second);
    menu->alignItemsHorizontallyWithPadding(10);
    // Row width 100 + 10 + 50 = 160, centred on the origin.
    EXPECT_FLOAT_EQ(item->getPositionX(), -30);
    // The row runs from -80 to 80. The first centre is at -80 + 50 = -30, the second at -80 + 100
    // + 10 + 25 = 55.
    EXPECT_FLOAT_EQ(second->getPositionX(), 55);
    EXPECT_FLOAT_EQ(second->getPositionY(), 0);
}

TEST_F(MenuTest, LabelItemFiresAndGreysOutWhenDisabled) {
    auto label = engine::Label::createWithTTF("Forgot password?", "Archer-Semibold.otf", 20);
    ASSERT_TRUE(label);
    int taps = 0;
    auto link = engine::MenuItemLabel::create(label, [&](engine::Node*) { ++taps; });
    auto linkMenu = engine::Menu::create({link});
    linkMenu->setPosition(500, 500);
    scene->addChild(linkMenu);
    EXPECT_EQ(link->getContentSize(), label->getContentSize());
    EXPECT_TRUE(input.tap({500, 500}));
    driver.seconds(0.2);
    EXPECT_EQ(taps, 1);
    // Any scaling done for the press must be over within the 0.2 seconds run above.
    EXPECT_FLOAT_EQ(link->getScale(), 1.f);
    link->setEnabled(false);
    // Disabling colours the label itself, and enabling the item turns it white again.
    EXPECT_EQ(label->getColor(), link->getDisabledColor());
    EXPECT_FALSE(input.tap({500, 500}));
    link->setEnabled(true);
    EXPECT_EQ(label->getColor(), engine::Color3B::white());
}

// A short text link takes touches on at least its minimum size, its text centred there, through later
// texts.
TEST_F(MenuTest, ALabelItemKeepsItsMinimumSizeWithItsTextCentred) {
    auto label = engine::Label::createWithTTF("Forgot password?", "Archer-Semibold.otf", 20);
    ASSERT_TRUE(label);
    int taps = 0;
    auto link = engine::MenuItemLabel::create(label, [&](engine::Node*) { ++taps; });
    auto linkMenu = engine::Menu::create({link});
    linkMenu->setPosition(500, 500);
    scene->addChild(linkMenu);
    const engine::Size text = label->getContentSize();
    // The text must be lower than the minimum but wider than it, so that one axis is stretched and
    // the other keeps the text's own size.
    ASSERT_LT(text.height, 40.f);
    ASSERT_GT(text.width, 60.f);
    link->setMinimumSize({60, 60});
    EXPECT_EQ(link->getContentSize(), engine::Size(text.width, 60));
    // The label is placed by its lower left corner, with half of the spare room on each side: a
    // text 24 high would sit at (60 - 24) / 2 = 18. The width has no room to spare, so x stays 0.
    EXPECT_FLOAT_EQ(label->getPositionY(), (60 - text.height) / 2);
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    // Above the text's own box, inside the item's.
    EXPECT_TRUE(input.tap({500, 528}));
    driver.seconds(0.2);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(input.tap({500, 532}));

    link->setString("Go");
    const engine::Size shortText = label->getContentSize();
    // The short text is under the minimum on both axes, so the item shrinks to 60 x 60 and no
    // further, and the text is now centred across as well.
    EXPECT_EQ(link->getContentSize(), engine::Size(60, 60));
    EXPECT_FLOAT_EQ(label->getPositionX(), (60 - shortText.width) / 2);
    EXPECT_FLOAT_EQ(label->getPositionY(), (60 - shortText.height) / 2);
    EXPECT_TRUE(input.tap({528, 500}));
    driver.seconds(0.2);
    EXPECT_EQ(taps, 2);
}

// A picture that cannot be found gives an item of zero size, not a null pointer, so callers can
// still add it to a menu. No callback is needed either.
TEST_F(MenuTest, ImageItemWithMissingPicturesStillExists) {
    auto image = engine::MenuItemImage::create("NoSuchPicture.png", "NoSuchPicturePressed.png", nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getContentSize(), engine::Size::zero());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The callback removes the menu and drops the fixture's pointer while the menu is still
    // handling the release, so nothing after the call may count on those two holding the menu.
    item->setCallback([&](engine::Node*) {
        ++fired;
        menu->removeFromParent();
        menu.reset();
    });
    input.tap({200, 200});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(input.tap({200, 200}));
}

TEST(ButtonTest, ReportsTheTouchAndEndsCancelledOutside) {
    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    auto scene = driver.runEmptyScene();
    auto button = engine::Button::create();
    button->setContentSize({100, 50});
    button->setPosition(100, 100);
    button->setTitleText("Log In");
    scene->addChild(button);
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
    button->addTouchEventListener([&](engine::Node*, Widget::TouchEventType t) { events.push_back(t); });
    button->addClickEventListener([&](engine::Node*) { ++clicks; });

    input.begin({100, 100});
    EXPECT_TRUE(button->isHighlighted());
    input.move({300, 100});
    EXPECT_FALSE(button->isHighlighted());
    input.end();
    EXPECT_EQ(clicks, 0);
    // A release outside ends the touch as CANCELED in place of ENDED, and no click follows.
    EXPECT_EQ(events, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN,
                                                           Widget::TouchEventType::MOVED,
                                                           Widget::TouchEventType::CANCELED}));
    input.tap({120, 110});
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    EXPECT_FALSE(input.tap({100, 100}));
    EXPECT_EQ(button->getTitleText(), "Log In");
}

TEST(ButtonTest, TouchableTextTakesTouchesOnlyWhenAsked) {
    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    auto scene = driver.runEmptyScene();
    auto text = engine::Text::create("Sign up", "Archer-Semibold.otf", 24);
    ASSERT_TRUE(text);
    text->setPosition(300, 300);
    scene->addChild(text);
    int clicks = 0;
    text->addClickEventListener([&](engine::Node*) { ++clicks; });
    // A click listener alone does not make text take touches; that needs setTouchEnabled. The
    // buttons in these tests take them without it.
    EXPECT_FALSE(input.tap({300, 300}));
    text->setTouchEnabled(true);
    EXPECT_TRUE(input.tap({300, 300}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, MovedWithCleanUpTheyStillTakeTouches) {
    auto button = engine::Button::create();
    button->setContentSize({100, 50});
    button->setPosition(600, 100);
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](engine::Node*) { ++clicks; });
    auto other = engine::Node::create();
    scene->addChild(other);
    // The casts give the list one element type; Button and Menu pointers side by side would not
    // let it be deduced.
    for (engine::Node* n :
         {static_cast<engine::Node*>(button.get()), static_cast<engine::Node*>(menu.get())}) {
        // An owning pointer, taken before the removal, keeps the node alive between its two
        // parents and is what addChild is given.
        auto keep = n->self();
        n->removeFromParent();  // with clean-up: listeners dropped
        other->addChild(keep);
    }
    // The clean-up took the listeners away, so these taps succeed only if joining the scene again
    // registers them anew.
    EXPECT_TRUE(input.tap({600, 100}));
    EXPECT_TRUE(input.tap({200, 200}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fired, 1);
}
